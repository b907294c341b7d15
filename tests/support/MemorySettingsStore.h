#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/SettingsStore.h"

namespace kestrum::test {

// A settings store in memory that remembers its reads and writes in order.
class MemorySettingsStore : public SettingsStore {
public:
    struct StoreWrite {
        std::string section;
        std::string key;
        std::string value;
        bool operator==(const StoreWrite&) const = default;
    };

    std::string Read(const std::string& section, const std::string& key, const std::string& fallback) override {
        reads.push_back(section + "/" + key);
        const auto found = values.find(section + "/" + key);
        return found == values.end() ? fallback : found->second;
    }
    void Write(const std::string& section, const std::string& key, const std::string& value) override {
        writes.push_back({section, key, value});
        values[section + "/" + key] = value;
    }

    std::map<std::string, std::string> values;  // "SECTION/KEY" to value
    std::vector<std::string> reads;             // "SECTION/KEY"
    std::vector<StoreWrite> writes;
};

}  // namespace kestrum::test
