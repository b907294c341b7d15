/*
 * Builds a map from set number to release year out of a sets table's bytes: gzip data is first
 * inflated, a byte-order mark dropped, then CsvReader splits the text into records. ReadHeader
 * must accept the first record before any row is read; rows whose year is no number from 1900 to
 * 2099 are passed over.
 */
#include "catalogue/SetsTable.h"

#include <charconv>
#include <vector>
#include <zlib.h>

#include "platform/RegularFile.h"
#include "platform/RunError.h"

namespace kestrum {

namespace {

// Rebrickable's table is a few megabytes; anything far larger is no such table.
constexpr std::size_t kLargestTable = std::size_t{64} << 20;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsGzip(std::string_view bytes) {
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
           static_cast<unsigned char>(bytes[1]) == 0x8b;
}

std::string Inflated(std::string_view packed, const std::string& path) {
    z_stream stream{};
    // 16 + MAX_WBITS: a gzip wrapper around the deflated data.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) throw FileError(path, "cannot be decompressed");
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    std::string text;
    int status = Z_OK;
    while (status == Z_OK) {
        // Output grows 1 MiB per round, so after 64 rounds without the stream's end the loop stops
        // with status still Z_OK, which is reported as too large.
        if (text.size() >= kLargestTable) break;
        const std::size_t done = text.size();
        text.resize(done + (std::size_t{1} << 20));
        stream.next_out = reinterpret_cast<Bytef*>(text.data() + done);
        stream.avail_out = static_cast<uInt>(text.size() - done);
        status = inflate(&stream, Z_NO_FLUSH);
        text.resize(text.size() - stream.avail_out);
    }
    inflateEnd(&stream);
    if (status == Z_OK) throw FileError(path, "larger than " + std::to_string(kLargestTable) + " bytes unpacked");
    // Truncated input ends the loop with Z_BUF_ERROR and corrupt data with Z_DATA_ERROR; both land
    // here.
    if (status != Z_STREAM_END) throw FileError(path, "broken gzip compression");
    return text;
}

// Splits RFC 4180 text into records of fields: a quoted field may hold commas,
// line ends and doubled quotes; CR LF and LF end a record.
class CsvReader {
public:
    explicit CsvReader(std::string_view text) : text_(text) {}

    // The next record, or false at the end of the text.
    bool Next(std::vector<std::string>& fields) {
        fields.clear();
        // A text ending in a line end yields no empty record after it.
        if (pos_ >= text_.size()) return false;
        // Counts records, not physical lines, so after a quoted field holding a line end the
        // numbers in errors fall behind the file's lines.
        ++line_;
        for (;;) {
            fields.push_back(Field());
            if (pos_ < text_.size() && text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
            if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
            return true;
        }
    }
    std::size_t Line() const { return line_; }

private:
    std::string Field() {
        std::string field;
        // An unterminated quote takes the rest of the text into the field.
        if (pos_ < text_.size() && text_[pos_] == '"') {
            for (++pos_; pos_ < text_.size(); ++pos_) {
                if (text_[pos_] != '"') {
                    field.push_back(text_[pos_]);
                } else if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
                    field.push_back('"');
                    ++pos_;
                } else {
                    ++pos_;
                    break;
                }
            }
        }
        // Bytes after a closing quote, or of an unquoted field, are kept up to the next delimiter:
        // "ab"c reads as abc.
        while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n')
            field.push_back(text_[pos_++]);
        return field;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t line_ = 0;
};

std::optional<int> YearNumber(std::string_view text) {
    int year = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), year);
    // from_chars takes no leading blanks or plus sign, and any trailing byte, such as a space,
    // rejects the whole value.
    if (error != std::errc() || end != text.data() + text.size() || year < 1900 || year > 2099) return std::nullopt;
    return year;
}

// The two columns read, as the header line names them.
constexpr std::size_t kSetNumberColumn = 0;
constexpr std::size_t kYearColumn = 2;

void ReadHeader(CsvReader& reader, const std::string& path) {
    std::vector<std::string> header;
    // Only the first and third columns are checked, by exact bytes; the others may differ.
    if (!reader.Next(header) || header.size() <= kYearColumn || header[kSetNumberColumn] != "set_num" ||
        header[kYearColumn] != "year")
        throw FileError(path,
                        "not a table of sets: its first line is not "
                        "\"set_num,name,year,theme_id,num_parts,img_url\"");
}

}  // namespace

std::optional<int> SetYears::YearOf(std::string_view setNumber) const {
    const auto found = years_.find(std::string(setNumber));
    if (found == years_.end()) return std::nullopt;
    return found->second;
}

// A set number seen again takes the later row's year.
void SetYears::Add(std::string setNumber, int year) { years_.insert_or_assign(std::move(setNumber), year); }

SetYears SetYearsFromBytes(std::string bytes, const std::string& path) {
    if (IsGzip(bytes)) bytes = Inflated(bytes, path);
    std::string_view text(bytes);
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark some editors add
    CsvReader reader(text);
    ReadHeader(reader, path);
    SetYears years;
    std::vector<std::string> fields;
    while (reader.Next(fields)) {
        // A blank line, or one of CR LF alone, parses as a single empty field.
        if (fields.size() == 1 && fields[0].empty()) continue;  // an empty line
        // A row too short to hold a year stops the whole read, while a malformed year only skips
        // the row.
        if (fields.size() <= kYearColumn)
            throw FileError(path, "line " + std::to_string(reader.Line()) + " is not a row of the table");
        if (const std::optional<int> year = YearNumber(fields[kYearColumn]))
            years.Add(std::move(fields[kSetNumberColumn]), *year);
    }
    return years;
}

SetYears ReadSetsTable(const std::string& path) {
    return SetYearsFromBytes(ReadRegularFile(path, kLargestTable), path);
}

std::string SetNumberFromName(std::string_view name) {
    std::size_t digits = 0;
    while (digits < name.size() && IsDigit(name[digits])) ++digits;
    if (digits == 0) return {};
    std::string number(name.substr(0, digits));
    std::size_t variant = digits + 1;
    while (variant < name.size() && IsDigit(name[variant])) ++variant;
    // Example "4489-1-AT": four digits, then name[4] is '-' and variant reaches 6, giving
    // "4489-1"; "123-" has no digit after its dash and gives "123-1".
    if (digits < name.size() && name[digits] == '-' && variant > digits + 1)
        return number + std::string(name.substr(digits, variant - digits));
    return number + "-1";
}

}  // namespace kestrum
