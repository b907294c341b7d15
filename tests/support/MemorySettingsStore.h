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

    std::string Read(const std::string& section, const std::string& key, const std::string& fallback) override;
    // Throws FileError(failingFile, "No space left on device") while `failingFile` is set.
    void Write(const std::string& section, const std::string& key, const std::string& value) override;

    std::map<std::string, std::string> values;  // "SECTION/KEY" to value
    std::vector<std::string> reads;             // "SECTION/KEY"
    std::vector<StoreWrite> writes;
    std::string failingFile;
};

}  // namespace kestrum::test
