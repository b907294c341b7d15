#include "catalogue/BuildRecord.h"

#include <charconv>
#include <vector>

#include "platform/EscapedText.h"
#include "platform/RunError.h"

namespace kestrum {

namespace {

constexpr std::string_view kFirstLine = "# Kestrum build record: output, model, size, modified ns, changed ns\n";

const char* OutputName(BuildRecord::Output output) { return output == BuildRecord::Output::Page ? "page" : "picture"; }

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

bool ReadNumber(std::string_view text, std::int64_t& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool BuildRecord::Claim(Output output, const cls_LDrawModel& model) {
    const auto [entry, first] = claimed_.emplace(Key{output, model.strMPDFileName}, &model);
    return first || entry->second == &model;
}

bool BuildRecord::MustMake(Output output, const cls_LDrawModel& model, OutputState state) {
    if (state != OutputState::Current) return true;
    if (!Claim(output, model)) return false;
    const auto made = made_.find({output, model.strMPDFileName});
    return made != made_.end() && made->second != model.identity;
}

void BuildRecord::Made(Output output, const cls_LDrawModel& model) {
    if (!Claim(output, model)) return;
    made_[{output, model.strMPDFileName}] = model.identity;
    changed_ = true;
}

std::string BuildRecord::Text() {
    std::string text(kFirstLine);
    for (const auto& [key, identity] : made_)
        text.append(OutputName(key.first))
            .append("\t")
            .append(EscapedText(key.second))
            .append("\t" + std::to_string(identity.size) + "\t" + std::to_string(identity.modifiedNanoseconds) + "\t" +
                    std::to_string(identity.changedNanoseconds) + "\n");
    changed_ = false;
    return text;
}

BuildRecord BuildRecord::FromText(std::string_view text) {
    if (!text.starts_with(kFirstLine)) throw ValueError("", "not a Kestrum build record");
    BuildRecord record;
    text.remove_prefix(kFirstLine.size());
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::vector<std::string_view> fields = Fields(text.substr(start, end - start));
        start = end + 1;
        ModelFileIdentity identity;
        const std::optional<std::string> key = fields.size() == 5 ? UnescapedText(fields[1]) : std::nullopt;
        if (!key || (fields[0] != "page" && fields[0] != "picture") || !ReadNumber(fields[2], identity.size) ||
            !ReadNumber(fields[3], identity.modifiedNanoseconds) || !ReadNumber(fields[4], identity.changedNanoseconds))
            throw ValueError("", "not a Kestrum build record");
        record.made_[{fields[0] == "page" ? Output::Page : Output::Picture, *key}] = identity;
    }
    return record;
}

}  // namespace kestrum
