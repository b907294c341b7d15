/*
 * Keeps settings in a map keyed "SECTION/KEY" and lets tests read back every read and write in
 * order.
 */
#include "tests/support/MemorySettingsStore.h"

#include "platform/RunError.h"

namespace kestrum::test {

std::string MemorySettingsStore::Read(const std::string& section, const std::string& key, const std::string& fallback) {
    // Misses are logged too, so tests can count lookups whether or not the key is set.
    reads.push_back(section + "/" + key);
    const auto found = values.find(section + "/" + key);
    return found == values.end() ? fallback : found->second;
}

void MemorySettingsStore::Write(const std::string& section, const std::string& key, const std::string& value) {
    // Throws before logging or storing anything, so a failed write leaves both untouched.
    if (!failingFile.empty()) throw FileError(failingFile, "No space left on device");
    writes.push_back({section, key, value});
    values[section + "/" + key] = value;
}

}  // namespace kestrum::test
