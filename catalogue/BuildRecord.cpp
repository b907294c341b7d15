/*
 * Keeps, for pages and for pictures, the ModelFileIdentity each output was made from, keyed by
 * model key, and turns it to and from tab-separated text. KnowModels must run first so that
 * MustMake and Made skip models after the first of a duplicated key. Made sets the changed flag,
 * which Text clears once the record is written out. FromText rebuilds both maps and throws
 * ValueError on any malformed line.
 */
#include "catalogue/BuildRecord.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "platform/EscapedText.h"
#include "platform/RunError.h"

namespace kestrum {

namespace {

// FromText demands this exact first line, newline included.
constexpr std::string_view kFirstLine = "# Kestrum build record: output, model, size, modified ns, changed ns\n";

// The five fields of a line; false when it has another number of them.
bool SplitFields(std::string_view line, std::string_view (&fields)[5]) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        // Fields 0 to 3 end at a tab, and the fifth runs to the line's end and must hold no tab.
        // For example, "page\tk\t1\t2\t3" splits into five fields, while "page\tk\t1\t2" finds no
        // fourth tab and fails.
        const std::size_t tab = i < 4 ? line.find('\t', start) : line.size();
        if (tab == std::string_view::npos || (i == 4 && line.find('\t', start) != std::string_view::npos)) return false;
        fields[i] = line.substr(start, tab - start);
        start = tab + 1;
    }
    return true;
}

bool ReadNumber(std::string_view text, std::int64_t& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole field must be consumed, so "12x" fails. Empty text also fails.
    return error == std::errc() && end == text.data() + text.size();
}

void AppendLines(std::string& text, const char* output,
                 const std::unordered_map<std::string, ModelFileIdentity>& made) {
    // Sorting pointers to the entries leaves the map untouched and copies no keys.
    std::vector<const std::pair<const std::string, ModelFileIdentity>*> entries;
    entries.reserve(made.size());
    for (const auto& entry : made) entries.push_back(&entry);
    // In key order, so that the same record gives the same file.
    std::sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
    for (const auto* entry : entries) {
        const ModelFileIdentity& identity = entry->second;
        // The key is written through EscapedText, and FromText reverses it with UnescapedText.
        text.append(output).append("\t").append(EscapedText(entry->first));
        for (const std::int64_t number : {identity.size, identity.modifiedNanoseconds, identity.changedNanoseconds})
            text.append("\t").append(std::to_string(number));
        text.append("\n");
    }
}

}  // namespace

void BuildRecord::KnowModels(const Models& sortedModels) {
    // Rebuilt on each call. Duplicates are only found when adjacent, so the input must be sorted
    // by key: keys a, a, b put the second a in later_.
    later_.clear();
    for (std::size_t i = 1; i < sortedModels.size(); ++i)
        if (sortedModels[i]->strMPDFileName == sortedModels[i - 1]->strMPDFileName)
            later_.insert(sortedModels[i].get());
}

bool BuildRecord::MustMake(Output output, const cls_LDrawModel& model, OutputState state) {
    if (state != OutputState::Current) return true;
    // The time stamps already said Current, so a model not held to the record needs nothing more.
    if (!HeldToRecord(model)) return false;
    const Identities& made = Of(output);
    const auto entry = made.find(model.strMPDFileName);
    // With no entry, the time stamps decide, which gives false. With an entry, any difference in
    // size or either time gives true.
    return entry != made.end() && entry->second != model.identity;
}

void BuildRecord::Made(Output output, const cls_LDrawModel& model) {
    if (!HeldToRecord(model)) return;
    // Replaces whatever identity the key held before.
    Of(output)[model.strMPDFileName] = model.identity;
    changed_ = true;
}

std::string BuildRecord::Text() {
    std::string text(kFirstLine);
    // About 80 bytes per line is a size estimate only.
    text.reserve(text.size() + 80 * (pages_.size() + pictures_.size()));
    AppendLines(text, "page", pages_);
    AppendLines(text, "picture", pictures_);
    // Changed() reports false after this call, until Made runs again.
    changed_ = false;
    return text;
}

BuildRecord BuildRecord::FromText(std::string_view text) {
    if (!text.starts_with(kFirstLine)) throw ValueError("", "not a Kestrum build record");
    BuildRecord record;
    text.remove_prefix(kFirstLine.size());
    // The newline count is an upper bound on the entries of either map.
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    record.pages_.reserve(lines);
    record.pictures_.reserve(lines);
    for (std::size_t start = 0; start < text.size();) {
        // A last line without a newline runs to the end of the text.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view fields[5];
        const bool split = SplitFields(text.substr(start, end - start), fields);
        // After a final newline, `start` equals the size and the loop ends. An empty line in the
        // middle fails to split and throws.
        start = end + 1;
        ModelFileIdentity identity;
        const std::optional<std::string> key = split ? UnescapedText(fields[1]) : std::nullopt;
        if (!key || (fields[0] != "page" && fields[0] != "picture") || !ReadNumber(fields[2], identity.size) ||
            !ReadNumber(fields[3], identity.modifiedNanoseconds) || !ReadNumber(fields[4], identity.changedNanoseconds))
            throw ValueError("", "not a Kestrum build record");
        // On a repeated key, emplace keeps the first line's identity.
        record.Of(fields[0] == "page" ? Output::Page : Output::Picture).emplace(std::move(*key), identity);
    }
    return record;
}

}  // namespace kestrum
