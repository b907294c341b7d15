#pragma once

#include <string>

namespace kestrum {

// A per-user store of text values by section and key.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::string Read(const std::string& section, const std::string& key, const std::string& fallback) = 0;
    virtual void Write(const std::string& section, const std::string& key, const std::string& value) = 0;
};

}  // namespace kestrum
