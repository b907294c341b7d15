#pragma once

#include <QSettings>
#include <memory>

#include "platform/SettingsStore.h"

namespace kestrum {

// The user's settings file, $XDG_CONFIG_HOME/KESTRUM/KESTRUM.ini
// (~/.config/KESTRUM/KESTRUM.ini by default), sections [PATH] and [LDVIEW].
class QtSettingsStore : public SettingsStore {
public:
    QtSettingsStore();
    // Another file of the same format.
    explicit QtSettingsStore(const std::string& iniFile);
    std::string Read(const std::string& section, const std::string& key, const std::string& fallback) override;
    // Throws FileError naming the settings file when it cannot be written.
    void Write(const std::string& section, const std::string& key, const std::string& value) override;

private:
    // A QSettings keeps the first error it met for good; after one, the next
    // write starts a fresh one, so that a later save can succeed.
    std::unique_ptr<QSettings> settings_;
    QString iniFile_;  // empty for the user's own file
};

}  // namespace kestrum
