/*
 * Implements the setters and user entry points of the concrete control kinds. Program-made setters
 * tell the peer through changed and usually raise no event, while the user* methods check enabled,
 * open a UserActionScope, go through the same setter and then raise the handler.
 * TrackBar::setPosition raises OnChange itself, so a position set by the program fires it too.
 * Some kinds report state through a nearby property: Label alignment goes through Caption, and
 * LevelMeter's value, peak and clip all go through Position.
 */
#include "toolkit/controls.h"

#include <algorithm>

#include "toolkit/form.h"

namespace toolkit {

void PictureButton::setPressedLook(bool pressed) {
  if (pressedLook_ == pressed) return;
  pressedLook_ = pressed;
  changed(Property::Picture);
}

void PictureButton::setGlyph(Glyph glyph) {
  if (glyph_ == glyph) return;
  glyph_ = glyph;
  // The glyph replaces both the caption and the pictures.
  changed(Property::Caption);
  changed(Property::Picture);
}

void Label::setAlignment(Alignment alignment) {
  if (alignment_ == alignment) return;
  alignment_ = alignment;
  changed(Property::Caption);  // the caption is laid out anew
}

void Edit::setText(std::string text) {
  if (text_ == text) return;
  text_ = std::move(text);
  changed(Property::Text);
}

// No equality check here, so setting the same value still sends a Text notice.
void Edit::setReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  changed(Property::Text);
}

void Edit::userType(std::string text) {
  if (!enabled() || readOnly_) return;
  const UserActionScope action(*this);
  // maxLength_ counts bytes, and 0 or less means no limit; with maxLength_ 4, "12345" becomes
  // "1234".
  if (maxLength_ > 0 && static_cast<int>(text.size()) > maxLength_) text.resize(maxLength_);
  // The scope is already open, so the form hears a begin and an end even when the text stays the
  // same and OnChange is skipped.
  if (text == text_) return;
  setText(std::move(text));
  if (OnChange) OnChange(*this);
}

void Edit::userKeyPress(char key) {
  if (!enabled()) return;
  const UserActionScope action(*this);
  if (OnKeyPress) OnKeyPress(*this, key);
  // The filter gets the key by reference and runs first; a handler that sets it to 0 stops any
  // edit.
  if (key == 0 || readOnly_) return;
  if (key == '\b') {
    // Backspace drops the last byte through userType, so truncation and OnChange apply, and the
    // form hears a nested action inside this one.
    if (!text_.empty()) userType(text_.substr(0, text_.size() - 1));
    return;
  }
  if (static_cast<unsigned char>(key) < 32) return;
  userType(text_ + key);
}

void Edit::userKeyDown(int key) {
  const UserActionScope action(*this);
  if (enabled() && OnKeyDown) OnKeyDown(*this, key);
}

void Edit::userWheel(int delta) {
  const UserActionScope action(*this);
  if (enabled() && OnMouseWheel) OnMouseWheel(*this, delta);
}

void ComboBox::setItems(std::vector<std::string> items) {
  items_ = std::move(items);
  // An index that is still in range is kept, even though the item at that position may now be
  // different.
  if (itemIndex_ >= static_cast<int>(items_.size())) itemIndex_ = -1;
  changed(Property::Items);
}

void ComboBox::setItemIndex(int index) {
  // With three items, index 5 or -2 both become -1, meaning no selection.
  if (index < 0 || index >= static_cast<int>(items_.size())) index = -1;
  if (index == itemIndex_) return;
  itemIndex_ = index;
  changed(Property::ItemIndex);
}

std::string ComboBox::text() const {
  return itemIndex_ >= 0 ? items_[static_cast<std::size_t>(itemIndex_)] : std::string();
}

void ComboBox::userSelect(int index) {
  // An out-of-range index returns before any scope opens, so the form hears nothing.
  if (!enabled() || index < 0 || index >= static_cast<int>(items_.size())) return;
  const UserActionScope action(*this);
  setItemIndex(index);
  // A list choice raises the change event even when the same item is picked again,
  // as the toolkit this layer follows does.
  if (OnChange) OnChange(*this);
}

void TrackBar::setRange(int min, int max) {
  min_ = min;
  // A max below min collapses the range, so setRange(5, 2) gives 5..5; the next line re-clamps the
  // position and may raise OnChange.
  max_ = std::max(min, max);
  changed(Property::Range);
  setPosition(position_);
}

void TrackBar::setPosition(int position) {
  // With range 0..10, a request for 15 becomes 10.
  position = std::clamp(position, min_, max_);
  if (position == position_) return;
  position_ = position;
  changed(Property::Position);
  if (OnChange) OnChange(*this);
}

void TrackBar::userSetPosition(int position) {
  if (!enabled()) return;
  const UserActionScope action(*this);
  setPosition(position);
}

// Held and LetGo are sent without a Begins/Ends pair and without checking enabled.
void TrackBar::userHold() { owner().tellUserAction(*this, UserAction::Held); }

void TrackBar::userLetGo() { owner().tellUserAction(*this, UserAction::LetGo); }

void RadioButton::setChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  changed(Property::Checked);
}

void RadioButton::userClick() {
  if (!enabled()) return;
  const UserActionScope action(*this);
  // The earlier state is saved before the button is checked, so an OnClick handler can put it
  // back; other radio buttons are not unchecked here.
  checkedBeforeClick_ = checked_;
  setChecked(true);
  Control::userClick();
}

void LevelMeter::setValue(int value) {
  value = std::clamp(value, 0, max_);
  if (value == value_) return;
  value_ = value;
  changed(Property::Position);
}

void LevelMeter::setPeak(int peak) {
  // Any negative value becomes -1, meaning no mark; with max_ 100, a request for 130 becomes 100.
  peak = peak < 0 ? -1 : std::min(peak, max_);
  if (peak == peak_) return;
  peak_ = peak;
  changed(Property::Position);
}

void LevelMeter::setClipped(bool clipped) {
  if (clipped == clipped_) return;
  clipped_ = clipped;
  changed(Property::Position);
}

void LevelMeter::userClick() {
  // The clip mark is cleared even on a disabled meter, because only Control::userClick checks
  // enabled.
  setClipped(false);
  Control::userClick();
}

void ProgressBar::setRange(int min, int max) {
  min_ = min;
  // Unlike TrackBar, the position is not re-clamped to the new range here.
  max_ = std::max(min, max);
  changed(Property::Range);
}

void ProgressBar::setPosition(int position) {
  position = std::clamp(position, min_, max_);
  if (position == position_) return;
  position_ = position;
  changed(Property::Position);
}

void ValueList::setRows(std::vector<Row> rows) {
  rows_ = std::move(rows);
  // A selection past the end moves to the first row, or to -1 when the list is empty; with row 4
  // selected and 3 new rows, it becomes 0.
  if (selected_ >= static_cast<int>(rows_.size())) selected_ = rows_.empty() ? -1 : 0;
  changed(Property::Items);
}

void ValueList::setSelectedRow(int row) {
  // -1 clears the selection; a valid row is notified even when it is the one already selected.
  if (row < -1 || row >= static_cast<int>(rows_.size())) return;
  selected_ = row;
  changed(Property::ItemIndex);
}

void ValueList::userSelectRow(int row) {
  if (!enabled() || row < 0 || row >= static_cast<int>(rows_.size())) return;
  const UserActionScope action(*this);
  setSelectedRow(row);
  if (OnSelect) OnSelect(*this);
}

void PageControl::addPage(Panel& page) {
  page.setParent(this);
  // Page indices follow the order of addPage calls, and the form still owns each panel.
  pages_.push_back(&page);
  changed(Property::Items);
}

void PageControl::setActivePage(int index) {
  // An out-of-range index or the page already active is ignored without a notice.
  if (index < 0 || index >= static_cast<int>(pages_.size()) || index == active_) return;
  active_ = index;
  changed(Property::ActivePage);
}

void Memo::addLine(std::string line) {
  ++added_;
  lines_.push_back(std::move(line));
  while (maxLines_ > 0 && lines_.size() > maxLines_) lines_.pop_front();
  changed(Property::Lines);
}

void Memo::clear() {
  // A view compares this count with its own to notice that the lines were reset.
  ++clears_;
  lines_.clear();
  changed(Property::Lines);
}

}  // namespace toolkit
