// The keyboard's way round the main window: Tab and Shift+Tab through a page's
// fields in reading order, Ctrl+1 .. Ctrl+8 and Ctrl+Tab / Ctrl+Shift+Tab for
// the page buttons, Ctrl+L for the link window.
#pragma once

#include <functional>
#include <vector>

class QWidget;

namespace app {
class MainForm;
}

namespace platform {

class FormView;

// The fields of the EQ side groups, then of every page, each page group box by
// group box; inside a box left to right, top to bottom. Hidden pages are
// skipped by Qt, so Tab stays on the page on screen.
std::vector<QWidget*> ReadingOrder(app::MainForm& form, const FormView& view);
void SetReadingTabOrder(app::MainForm& form, const FormView& view);

// The shortcuts act through the page buttons' own click, so the lock still refuses.
void InstallPageShortcuts(QWidget& window, app::MainForm& form);
void InstallLinkWindowShortcut(QWidget& window, std::function<void()> showLinkWindow);

}  // namespace platform
