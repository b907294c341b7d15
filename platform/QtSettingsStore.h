#pragma once

#include <QSettings>

#include "platform/SettingsStore.h"

namespace kestrum {

// The user's settings file, $XDG_CONFIG_HOME/KESTRUM/KESTRUM.ini
// (~/.config/KESTRUM/KESTRUM.ini by default), sections [PATH] and [LDVIEW].
class QtSettingsStore : public SettingsStore {
public:
    QtSettingsStore();
    std::string Read(const std::string& section, const std::string& key,
                     const std::string& fallback) override;
    void Write(const std::string& section, const std::string& key, const std::string& value) override;

    // Where the values are kept, for messages and the README.
    QString FileName() const { return settings_.fileName(); }

private:
    QSettings settings_;
};

}  // namespace kestrum
