/*
 * Binds one toolkit control to its Qt widget: the constructor attaches the peer to the control and
 * installs it as the widget's event filter. The control reports each change through
 * propertyChanged, which applies the shared part and then the kind's own through apply and
 * applyLook; applyAll pushes a fixed list of properties once. Widget events come back through
 * eventFilter to the kind's filter, where forwardMouse turns mouse events into the control's user*
 * calls.
 */
#include "platform/widget_peer.h"

#include <QEvent>
#include <QMouseEvent>

#include "platform/peer_look.h"

namespace platform {

namespace {

toolkit::MouseButton ToButton(Qt::MouseButton b) {
  if (b == Qt::RightButton) return toolkit::MouseButton::Right;
  if (b == Qt::MiddleButton) return toolkit::MouseButton::Middle;
  // Any button other than right or middle counts as left.
  return toolkit::MouseButton::Left;
}

toolkit::MouseButton HeldButton(Qt::MouseButtons buttons) {
  if (buttons & Qt::RightButton) return toolkit::MouseButton::Right;
  if (buttons & Qt::LeftButton) return toolkit::MouseButton::Left;
  // With several buttons held, right wins over left; with none held the move reports middle.
  return toolkit::MouseButton::Middle;
}

Qt::CursorShape ShapeOf(toolkit::Cursor cursor) {
  switch (cursor) {
    case toolkit::Cursor::NotAllowed: return Qt::ForbiddenCursor;
    case toolkit::Cursor::Hand: return Qt::PointingHandCursor;
    case toolkit::Cursor::SizeAll: return Qt::SizeAllCursor;
    case toolkit::Cursor::Cross: return Qt::CrossCursor;
    case toolkit::Cursor::Default: break;
  }
  // Default, and any cursor the switch does not name, show the arrow.
  return Qt::ArrowCursor;
}

}  // namespace

WidgetPeer::WidgetPeer(toolkit::Control& control, QWidget* widget) : control_(control), widget_(widget) {
  control_.attachPeer(this);
  widget_->installEventFilter(this);
}

WidgetPeer::~WidgetPeer() {
  // Detaches only while still attached, so a newer peer attached to the same control is not cut
  // off.
  if (control_.peer() == this) control_.attachPeer(nullptr);
}

void WidgetPeer::applyAll() {
  // Colour applies the whole palette and font at once; Font would repeat it.
  for (auto p : {toolkit::Property::Bounds, toolkit::Property::Caption, toolkit::Property::Hint, toolkit::Property::Enabled,
                 toolkit::Property::Colour, toolkit::Property::Cursor, toolkit::Property::Items,
                 toolkit::Property::Range, toolkit::Property::Position, toolkit::Property::ItemIndex, toolkit::Property::Text,
                 toolkit::Property::Lines, toolkit::Property::Checked, toolkit::Property::ActivePage, toolkit::Property::Picture,
                 toolkit::Property::ToolTip, toolkit::Property::Visible})
    propertyChanged(p);
}

void WidgetPeer::propertyChanged(toolkit::Property property) {
  // widget_ is a QPointer, so once Qt has deleted the widget, changes are ignored.
  if (!widget_) return;
  // The flag covers both steps; the kind's apply runs second, so it can override what applyCommon
  // set.
  applying_ = true;
  applyCommon(property);
  apply(property);
  applying_ = false;
}

void WidgetPeer::applyCommon(toolkit::Property property) {
  using toolkit::Property;
  // Pages belong to their page control's stack, which places and shows them.
  const bool page = control_.parent() && control_.parent()->kind() == toolkit::Kind::PageControl;
  if (page && (property == Property::Bounds || property == Property::Visible)) return;
  switch (property) {
    case Property::Bounds: {
      const auto& b = control_.bounds();
      widget_->setGeometry(b.x, b.y, b.width, b.height);
      break;
    }
    case Property::Enabled: widget_->setEnabled(control_.enabled()); break;
    case Property::ToolTip: widget_->setToolTip(Q(control_.toolTip())); break;
    case Property::Visible: widget_->setVisible(control_.visible()); break;
    case Property::Colour:
    case Property::Font:
    case Property::Border:
      applyFont();
      applyLook();
      break;
    case Property::Cursor: widget_->setCursor(ShapeOf(control_.cursor())); break;
    case Property::Focus:
      // Focus is only given here; a control losing focus does not take it from the widget.
      if (control_.focused()) widget_->setFocus(Qt::OtherFocusReason);
      break;
    default: break;
  }
}

void WidgetPeer::applyFont() {
  // Palettes, not style sheets, colour most kinds: a style sheet per widget
  // costs a style polish each, which for the main window's thousand widgets
  // dominated start-up.
  const bool defaultFont = control_.fontSize() == 12 && !control_.bold();
  // setFont is skipped only when the control asks for size 12, not bold, and the widget already
  // has a non-bold font of that pixel size. A font set in points reports pixel size -1, so such a
  // widget gets its font set on the first apply.
  if (!defaultFont || widget_->font().bold() || widget_->font().pixelSize() != control_.fontSize()) {
    QFont font = widget_->font();
    font.setBold(control_.bold());
    font.setPixelSize(control_.fontSize());
    widget_->setFont(font);
  }
}

QColor WidgetPeer::textColour() const {
  const toolkit::Colour c = control_.fontColour();
  return QColor(c.r, c.g, c.b);
}

QColor WidgetPeer::backColour() const {
  const toolkit::Colour c = control_.colour();
  return QColor(c.r, c.g, c.b);
}

bool WidgetPeer::eventFilter(QObject* watched, QEvent* event) {
  // Events of other objects pass untouched; the peer watches only its own widget.
  if (watched != widget_) return false;
  return filter(event);
}

bool WidgetPeer::forwardMouse(QEvent* event, bool swallowHandled, bool clickOnRelease) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
    return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  // Positions are in the widget's own coordinates, truncated to whole pixels.
  const int x = static_cast<int>(mouse->position().x()), y = static_cast<int>(mouse->position().y());
  if (type == QEvent::MouseButtonPress && control_.OnMouseDown) {
    control_.userMouseDown(ToButton(mouse->button()), x, y);
    return swallowHandled;
  }
  if (type == QEvent::MouseMove && control_.OnMouseMove) {
    control_.userMouseMove(HeldButton(mouse->buttons()), x, y);
    return swallowHandled;
  }
  // A release is never swallowed, so the widget still sees it and finishes its own handling.
  if (type == QEvent::MouseButtonRelease) {
    if (control_.OnMouseUp) control_.userMouseUp(ToButton(mouse->button()), x, y);
    if (clickOnRelease && control_.OnClick) control_.userClick();
  }
  return false;
}

}  // namespace platform
