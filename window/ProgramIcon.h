#pragma once

#include <QIcon>

namespace kestrum {

// The program's mark, the same picture the desktop menu shows, for the frames of the main
// window and the dialogs. Null only when the picture built into the program cannot be read.
QIcon ProgramIcon();

}  // namespace kestrum
