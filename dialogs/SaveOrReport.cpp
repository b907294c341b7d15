/*
 * Runs the given save function and turns a FileError from it into a Stop message under the
 * dialog's title; other exceptions pass on to the caller.
 */
#include "dialogs/SaveOrReport.h"

#include "platform/RunError.h"

namespace kestrum {

bool SaveOrReport(const Settings& settings, SettingsStore& store, MessageBoxes& messages, const QString& title,
                  void (*save)(const Settings&, SettingsStore&)) {
    try {
        save(settings, store);
        return true;
    } catch (const FileError& error) {
        messages.Show(title.toStdString(), FailureText("Saving the settings", error), MessageIcon::Stop);
        return false;
    }
}

}  // namespace kestrum
