#pragma once

#include <string>

namespace kestrum {

// What is wrong with a settings file named on the command line, or nothing.
// It must be a regular file, looked at before it is opened (a pipe would hang
// the run), that can be read and holds a [PATH] or [LDVIEW] section: a run on
// a mistyped or wrong file would only ask for folders.
std::string SettingsFileProblem(const std::string& file);

}  // namespace kestrum
