#include "platform/QtSettingsStore.h"

namespace kestrum {

namespace {

QString StoreKey(const std::string& section, const std::string& key) {
    return QString::fromStdString(section + "/" + key);
}

}  // namespace

QtSettingsStore::QtSettingsStore()
    : settings_(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KESTRUM"),
                QStringLiteral("KESTRUM")) {}

std::string QtSettingsStore::Read(const std::string& section, const std::string& key,
                                  const std::string& fallback) {
    return settings_.value(StoreKey(section, key), QString::fromStdString(fallback)).toString().toStdString();
}

void QtSettingsStore::Write(const std::string& section, const std::string& key, const std::string& value) {
    settings_.setValue(StoreKey(section, key), QString::fromStdString(value));
    // Written at once, so a crash later in the session cannot lose a saved setting.
    settings_.sync();
}

}  // namespace kestrum
