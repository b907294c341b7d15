/*
 * Keeps settings in a map keyed by section and key, and appends every write to the public writes
 * list so a test can compare the exact sequence. Read returns the last value written for a pair,
 * or the caller's fallback if that pair was never written.
 */
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/SettingsStore.h"

namespace kestrum::test {

// An in-memory settings store that remembers every write in the order made.
class RecordingSettingsStore : public SettingsStore {
public:
    struct StoreWrite {
        std::string section;
        std::string key;
        std::string value;
        bool operator==(const StoreWrite&) const = default;
    };

    std::string Read(const std::string& section, const std::string& key,
                     const std::string& fallback) override {
        const auto found = values_.find({section, key});
        return found == values_.end() ? fallback : found->second;
    }

    void Write(const std::string& section, const std::string& key,
               const std::string& value) override {
        // The log keeps repeated writes to one pair, while the map below keeps only the latest
        // value.
        writes.push_back({section, key, value});
        values_[{section, key}] = value;
    }

    std::vector<StoreWrite> writes;

private:
    std::map<std::pair<std::string, std::string>, std::string> values_;
};

}  // namespace kestrum::test
