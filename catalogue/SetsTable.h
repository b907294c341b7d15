#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kestrum {

// The years of release of official sets by set number ("10182-1"), from a
// table in the layout of Rebrickable's sets.csv: the header line
// "set_num,name,year,theme_id,num_parts,img_url", comma-separated values with
// RFC 4180 quoting, UTF-8, plain or gzip-compressed.
class SetYears {
public:
    // The set's year, when the table holds the set with a year from 1900 to 2099.
    std::optional<int> YearOf(std::string_view setNumber) const;
    void Add(std::string setNumber, int year);
    std::size_t Size() const { return years_.size(); }

private:
    std::unordered_map<std::string, int> years_;
};

// Reads the table at `path`. Throws FileError naming the file and the reason
// when it cannot be read (missing, not a regular file, too large, broken
// compression) or is no table of that layout.
SetYears ReadSetsTable(const std::string& path);

// The same from the table's bytes, compressed or not; `path` names it in errors.
SetYears SetYearsFromBytes(std::string bytes, const std::string& path);

// The set number a model file's name gives: its leading digits, then "-" and
// the digits of an immediately following "-<digits>" when there is one, else
// "-1". "10182 - Cafe Corner" gives 10182-1, "4489-1-AT-AT-Mini" 4489-1; a name
// without leading digits ("m6459") gives none.
std::string SetNumberFromName(std::string_view name);

}  // namespace kestrum
