// The user's side of a widget peer: the widget's signals and the events it
// filters, forwarded to the control's user* entry points.
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTableWidget>
#include <QWheelEvent>

#include "platform/widget_peer.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"

namespace zq {

namespace {

// Right and middle map directly; every other button reports as left.
zt::MouseButton ToButton(Qt::MouseButton b) {
  if (b == Qt::RightButton) return zt::MouseButton::Right;
  if (b == Qt::MiddleButton) return zt::MouseButton::Middle;
  return zt::MouseButton::Left;
}

// Right outranks left when both are held; with neither held a move reports middle.
zt::MouseButton HeldButton(Qt::MouseButtons buttons) {
  if (buttons & Qt::RightButton) return zt::MouseButton::Right;
  if (buttons & Qt::LeftButton) return zt::MouseButton::Left;
  return zt::MouseButton::Middle;
}

}  // namespace

void WidgetPeer::connectSignals() {
  using zt::Kind;
  // Each kind listens only to the widget signal that stands for a user action; kinds not named get
  // no connection.
  switch (control_.kind()) {
    case Kind::Button:
    case Kind::PictureButton:
      connect(static_cast<QPushButton*>(widget_.data()), &QPushButton::clicked, this, [this] { control_.userClick(); });
      break;
    case Kind::RadioButton:
      connect(static_cast<QRadioButton*>(widget_.data()), &QRadioButton::clicked, this, [this] {
        control_.userClick();
        // A click on a checked button toggles it in Qt; the model says what shows.
        static_cast<QRadioButton*>(widget_.data())->setChecked(static_cast<zt::RadioButton&>(control_).checked());
      });
      break;
    case Kind::ComboBox:
      // activated fires only for a user's choice, not when the index is set in code, so no
      // applying_ test is needed.
      connect(static_cast<QComboBox*>(widget_.data()), qOverload<int>(&QComboBox::activated), this, [this](int index) {
        static_cast<zt::ComboBox&>(control_).userSelect(index);
      });
      break;
    case Kind::TrackBar:
      connect(static_cast<QSlider*>(widget_.data()), &QSlider::valueChanged, this, [this](int value) {
        // valueChanged also fires when the peer itself moves the slider, so such changes are
        // dropped while applying_ is set.
        if (!applying_) static_cast<zt::TrackBar&>(control_).userSetPosition(value);
      });
      break;
    case Kind::Edit:
      // textEdited, unlike textChanged, fires only for typing, so text set in code sends nothing
      // back.
      connect(static_cast<QLineEdit*>(widget_.data()), &QLineEdit::textEdited, this, [this](const QString& text) {
        static_cast<zt::Edit&>(control_).userType(text.toStdString());
      });
      break;
    case Kind::ValueList:
      connect(static_cast<QTableWidget*>(widget_.data()), &QTableWidget::cellClicked, this,
              [this](int row, int) { static_cast<zt::ValueList&>(control_).userSelectRow(row); });
      break;
    default: break;
  }
}

bool WidgetPeer::eventFilter(QObject* watched, QEvent* event) {
  if (watched != widget_) return false;
  using zt::Kind;
  const Kind kind = control_.kind();
  switch (event->type()) {
    case QEvent::KeyPress: {
      // Only edits filter keys; every other kind gets its keys unchanged.
      if (kind != Kind::Edit) return false;
      auto* key = static_cast<QKeyEvent*>(event);
      // Tab and Shift+Tab move the focus; no key filter sees them.
      if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
      auto& edit = static_cast<zt::Edit&>(control_);
      if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
        edit.userKeyDown(key->key() == Qt::Key_Up ? zt::Edit::KeyUp : zt::Edit::KeyDown);
        // Up and Down are swallowed after the control sees them, so the line edit never acts on
        // them itself.
        return true;
      }
      // Left and right step too, and still move the caret.
      if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) {
        edit.userKeyDown(key->key() == Qt::Key_Left ? 37 : 39);
        return false;
      }
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        char c = '\r';
        // Return goes to acceptsKey and is swallowed whatever it answers.
        edit.acceptsKey(c);
        return true;
      }
      const QString text = key->text();
      // Only single characters from 8 to 127 reach the key filter; longer or non-ASCII text, and
      // keys with no text, go to the widget unfiltered. Backspace, 8, is the lowest that passes.
      if (text.size() == 1 && text[0].unicode() < 128 && text[0].unicode() >= 8) {
        char c = static_cast<char>(text[0].unicode());
        if (!edit.acceptsKey(c)) return true;  // the key filter swallowed it
      }
      return false;
    }
    case QEvent::Show:
      if (kind == Kind::Memo) syncMemo();
      return false;
    case QEvent::FocusIn:
      if (kind == Kind::Edit) {
        // The form is told of the focus first, then OnEnter runs with the edit.
        control_.owner().setFocusedControl(&control_);
        auto& edit = static_cast<zt::Edit&>(control_);
        if (edit.OnEnter) edit.OnEnter(edit);
      }
      return false;
    case QEvent::FocusOut:
      if (kind == Kind::Edit) {
        auto& edit = static_cast<zt::Edit&>(control_);
        if (edit.OnExit) edit.OnExit(edit);
      }
      return false;
    case QEvent::Wheel:
      if (kind == Kind::Edit) {
        auto& edit = static_cast<zt::Edit&>(control_);
        if (edit.OnMouseWheel) {
          // Only the vertical wheel delta is passed, in Qt's angle units; the event is swallowed
          // only when an OnMouseWheel handler exists.
          edit.userWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
          return true;
        }
      }
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
      if (kind == Kind::LevelMeter) {
        // A click on a meter puts its clip mark out.
        if (event->type() == QEvent::MouseButtonRelease) control_.userClick();
        return false;
      }
      // Apart from meters, only these kinds forward the mouse; the others keep Qt's own handling.
      if (kind != Kind::Panel && kind != Kind::Label && kind != Kind::Image && kind != Kind::Edit &&
          kind != Kind::TrackBar)
        return false;
      auto* mouse = static_cast<QMouseEvent*>(event);
      const int x = static_cast<int>(mouse->position().x()), y = static_cast<int>(mouse->position().y());
      if (event->type() == QEvent::MouseButtonPress && control_.OnMouseDown) {
        control_.userMouseDown(ToButton(mouse->button()), x, y);
        // Edits and track bars still get the press, so the caret and the slider keep working; the
        // other kinds swallow a handled press.
        return kind != Kind::Edit && kind != Kind::TrackBar;
      }
      if (event->type() == QEvent::MouseMove && control_.OnMouseMove) {
        control_.userMouseMove(HeldButton(mouse->buttons()), x, y);
        return kind != Kind::Edit && kind != Kind::TrackBar;
      }
      if (event->type() == QEvent::MouseButtonRelease) {
        if (control_.OnMouseUp) control_.userMouseUp(ToButton(mouse->button()), x, y);
        // Only edits and labels click on release; buttons click through their clicked signal
        // instead.
        if ((kind == Kind::Edit || kind == Kind::Label) && control_.OnClick) control_.userClick();
      }
      return false;
    }
    default:
      return false;
  }
}

}  // namespace zq
