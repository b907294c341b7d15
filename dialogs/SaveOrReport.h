#pragma once

#include <QString>

#include "platform/MessageBoxes.h"
#include "platform/Settings.h"
#include "platform/SettingsIo.h"
#include "platform/SettingsStore.h"

namespace kestrum {

// A dialog's Save: stores its settings with `save` (the ten of folders and
// LDView, unless told otherwise). When the store cannot be written, tells the
// user which file and why, under the dialog's `title`, and returns false so
// that the dialog stays open with the edits.
bool SaveOrReport(const Settings& settings, SettingsStore& store, MessageBoxes& messages, const QString& title,
                  void (*save)(const Settings&, SettingsStore&) = SaveSettings);

}  // namespace kestrum
