// What the desktop knows the program by: the ID its desktop entry is named by
// (so a Wayland compositor matches the window with the menu entry) and the
// window icon, found in the install prefix or, run from the build folder, there.
#pragma once

namespace platform {

// Needs the QApplication.
void ApplyProgramIdentity();

}  // namespace platform
