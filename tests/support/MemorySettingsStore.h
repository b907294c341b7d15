#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/SettingsStore.h"

namespace kestrum::test {

// A settings store in memory that remembers the order of its writes.
class MemorySettingsStore : public SettingsStore {
public:
    std::string Read(const std::string& section, const std::string& key, const std::string& fallback) override {
        reads.push_back(section + "/" + key);
        const auto found = values.find(section + "/" + key);
        return found == values.end() ? fallback : found->second;
    }
    void Write(const std::string& section, const std::string& key, const std::string& value) override {
        writes.push_back(section + "/" + key);
        values[section + "/" + key] = value;
    }

    std::map<std::string, std::string> values;  // "SECTION/KEY" to value
    std::vector<std::string> reads;
    std::vector<std::string> writes;
};

}  // namespace kestrum::test
