/*
 * Installs an application-wide event filter that turns the document and history shortcuts into
 * clicks on the main form's named buttons. Events for widgets outside the given window are
 * ignored. For a matching key, the filter accepts the ShortcutOverride so a focused edit does not
 * take the key for itself, then clicks the button on the KeyPress that follows.
 */
#include "platform/document_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "app/main_form.h"

namespace platform {

namespace {

// The button a key presses, or nullptr.
const char* ButtonFor(const QKeyEvent& key) {
  // Only Ctrl, Shift and Alt count, and they must match exactly, so for example Ctrl+Alt+S presses
  // nothing.
  const Qt::KeyboardModifiers mods = key.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  const bool ctrl = mods == Qt::ControlModifier;
  const bool ctrlShift = mods == (Qt::ControlModifier | Qt::ShiftModifier);
  switch (key.key()) {
    case Qt::Key_O: return ctrl ? "OpenFileBtn" : nullptr;
    case Qt::Key_S: return ctrl ? "SaveFileBtn" : ctrlShift ? "SaveAsFileBtn" : nullptr;
    case Qt::Key_Z: return ctrl ? "UndoBtn" : ctrlShift ? "RedoBtn" : nullptr;
    case Qt::Key_Y: return ctrl ? "RedoBtn" : nullptr;
    default: return nullptr;
  }
}

class DocumentKeyFilter : public QObject {
 public:
  DocumentKeyFilter(QWidget& window, app::MainForm& form) : QObject(&window), window_(window), form_(form) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool press = event->type() == QEvent::KeyPress;
    if (!press && event->type() != QEvent::ShortcutOverride) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only the window itself and widgets inside it react; other top-level windows keep their keys.
    if (!widget || (widget != &window_ && !window_.isAncestorOf(widget))) return false;
    const char* name = ButtonFor(*static_cast<QKeyEvent*>(event));
    if (!name) return false;
    if (!press) {
      // An edit claims Ctrl+Z for its own text; the key goes to the history instead.
      event->accept();
      return true;
    }
    // The key is consumed even when no button of that name is found.
    if (auto* button = form_.find<toolkit::Button>(name)) button->userClick();
    return true;
  }

 private:
  QWidget& window_;
  app::MainForm& form_;
};

}  // namespace

void InstallDocumentKeys(QWidget& window, app::MainForm& form) {
  // The filter is parented to the window, so it is deleted along with it.
  qApp->installEventFilter(new DocumentKeyFilter(window, form));
}

}  // namespace platform
