#include "platform/QtSettingsStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/RunError.h"

namespace kestrum {

namespace {

QString StoreKey(const std::string& section, const std::string& key) {
    return QString::fromStdString(section + "/" + key);
}

// QSettings tells only that writing failed. Opening the file, or a new file
// beside it, the way it writes them finds out why; neither changes the file.
std::string WriteFailureReason(const QString& fileName) {
    if (QFileInfo::exists(fileName)) {
        QFile existing(fileName);
        if (!existing.open(QIODevice::ReadWrite | QIODevice::Append)) return existing.errorString().toStdString();
    } else {
        QSaveFile created(fileName);
        if (!created.open(QIODevice::WriteOnly)) return created.errorString().toStdString();
        created.cancelWriting();
    }
    return "the settings could not be written";
}

std::unique_ptr<QSettings> OpenSettings(const QString& iniFile) {
    if (!iniFile.isEmpty()) return std::make_unique<QSettings>(iniFile, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KESTRUM"),
                                       QStringLiteral("KESTRUM"));
}

}  // namespace

QtSettingsStore::QtSettingsStore() : settings_(OpenSettings({})) {}

QtSettingsStore::QtSettingsStore(const std::string& iniFile)
    : settings_(OpenSettings(QString::fromStdString(iniFile))), iniFile_(QString::fromStdString(iniFile)) {}

std::string QtSettingsStore::Read(const std::string& section, const std::string& key, const std::string& fallback) {
    return settings_->value(StoreKey(section, key), QString::fromStdString(fallback)).toString().toStdString();
}

void QtSettingsStore::Write(const std::string& section, const std::string& key, const std::string& value) {
    if (settings_->status() != QSettings::NoError) settings_ = OpenSettings(iniFile_);
    settings_->setValue(StoreKey(section, key), QString::fromStdString(value));
    // Written at once, so a crash later in the session cannot lose a saved setting.
    settings_->sync();
    if (settings_->status() != QSettings::NoError)
        throw FileError(settings_->fileName().toStdString(), WriteFailureReason(settings_->fileName()));
}

}  // namespace kestrum
