// The keys of the open file and the edit history: Ctrl+O, Ctrl+S,
// Ctrl+Shift+S, Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z anywhere in the main window,
// also inside an edit (whose own text undo would otherwise take Ctrl+Z). They
// press the title strip's buttons, so a disabled button refuses its key.
#pragma once

class QWidget;

namespace app {
class MainForm;
}

namespace platform {

void InstallDocumentKeys(QWidget& window, app::MainForm& form);

}  // namespace platform
