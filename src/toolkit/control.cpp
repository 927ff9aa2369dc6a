/*
 * Implements the base control: each setter compares the new value with the stored one, returns
 * early when they match, and otherwise stores it and calls changed, which passes the property to
 * the attached peer if there is one. Focus is kept by the owning form rather than by the control.
 * The user* entry points wrap their handler calls in a UserActionScope, so the form hears Begins
 * before the handler runs and Ends after it.
 */
#include "toolkit/control.h"

#include "toolkit/form.h"

namespace toolkit {

Control::Control(Form& owner, std::string name, Kind kind)
    : owner_(owner), name_(std::move(name)), kind_(kind) {}

Control::~Control() = default;

// With no peer attached the new value is only stored, and nothing replays earlier changes to a
// peer attached later.
void Control::changed(Property property) {
  if (peer_) peer_->propertyChanged(property);
}

void Control::setTag(int tag) {
  if (tag_ == tag) return;
  tag_ = tag;
  changed(Property::Tag);
}

void Control::setHint(std::string hint) {
  if (hint_ == hint) return;
  hint_ = std::move(hint);
  changed(Property::Hint);
}

void Control::setCaption(std::string caption) {
  if (caption_ == caption) return;
  caption_ = std::move(caption);
  changed(Property::Caption);
}

void Control::setToolTip(std::string text) {
  if (toolTip_ == text) return;
  toolTip_ = std::move(text);
  changed(Property::ToolTip);
}

void Control::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  changed(Property::Enabled);
}

void Control::setVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  changed(Property::Visible);
}

void Control::setColour(Colour colour) {
  if (colour_ == colour) return;
  colour_ = colour;
  changed(Property::Colour);
}

// Colour and bold are compared together, so a change to either sends a single Font notice;
// setFontSize reports through the same Font property.
void Control::setFont(Colour colour, bool bold) {
  if (fontColour_ == colour && bold_ == bold) return;
  fontColour_ = colour;
  bold_ = bold;
  changed(Property::Font);
}

void Control::setFontSize(int pixels) {
  if (fontSize_ == pixels) return;
  fontSize_ = pixels;
  changed(Property::Font);
}

void Control::setBorderColour(Colour colour) {
  if (borderColour_ == colour) return;
  borderColour_ = colour;
  changed(Property::Border);
}

void Control::setBounds(Rect bounds) {
  if (bounds_ == bounds) return;
  bounds_ = bounds;
  changed(Property::Bounds);
}

// Unlike the other setters, this one sends the peer no notice.
void Control::setParent(Control* parent) { parent_ = parent; }

void Control::setCursor(Cursor cursor) {
  if (cursor_ == cursor) return;
  cursor_ = cursor;
  changed(Property::Cursor);
}

// The Focus notice is sent even when this control already had focus, and the control that loses
// focus is not told.
void Control::setFocus() {
  owner_.setFocusedControl(this);
  changed(Property::Focus);
}

bool Control::focused() const { return owner_.focusedControl() == this; }

UserActionScope::UserActionScope(Control& control) : control_(control) {
  control_.owner().tellUserAction(control_, UserAction::Begins);
}

UserActionScope::~UserActionScope() { control_.owner().tellUserAction(control_, UserAction::Ends); }

// A disabled control returns before the scope opens, so the form hears nothing of the click.
void Control::userClick() {
  if (!enabled_) return;
  const UserActionScope action(*this);
  if (OnClick) OnClick(*this);
}

// The scope opens before the enabled check, so the form hears Begins and Ends even when a disabled
// control skips its handler.
void Control::userMouseDown(MouseButton button, int x, int y) {
  const UserActionScope action(*this);
  if (enabled_ && OnMouseDown) OnMouseDown(*this, button, x, y);
}

void Control::userMouseMove(MouseButton button, int x, int y) {
  const UserActionScope action(*this);
  if (enabled_ && OnMouseMove) OnMouseMove(*this, button, x, y);
}

void Control::userMouseUp(MouseButton button, int x, int y) {
  const UserActionScope action(*this);
  if (enabled_ && OnMouseUp) OnMouseUp(*this, button, x, y);
}

}  // namespace toolkit
