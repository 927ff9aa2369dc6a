// The value edit that the arrow keys, the wheel and leaving an edit act on, the
// text it had before the person typed, and whether the wheel steps it. Only the
// person's own actions change it (a click on an edit or a marker, a key in an
// edit, the wheel over an edit, a moved track bar, a page switch); a refresh,
// an EQ reset or a bank switch never does, so stepping keeps the address the
// person chose.
#pragma once

#include <string>

#include "toolkit/controls.h"

namespace app {

class EditFocus {
 public:
  // `initial`: the edit focused at start-up (MusFreEdit1).
  explicit EditFocus(toolkit::Edit& initial) : focused_(&initial) {}
  EditFocus(const EditFocus&) = delete;
  EditFocus& operator=(const EditFocus&) = delete;

  // The focused edit; nullptr after a track bar was moved.
  toolkit::Edit* focused() const { return focused_; }
  bool isFocused(const toolkit::Control& control) const { return focused_ == &control; }
  // The edit focused before the current one (nullptr when none was).
  toolkit::Edit* previous() const { return previous_; }
  bool wheelStepping() const { return wheelStepping_; }

  // A click on the edit (or on the marker of its band): the wheel steps it from now on.
  void Focus(toolkit::Edit& edit) {
    Take(edit);
    wheelStepping_ = true;
    LastGoodText = edit.text();
  }
  // A key typed into the edit: the keys act on it; the wheel is left as it was.
  void TakeKeys(toolkit::Edit& edit) { Take(edit); }
  // A moved track bar: no edit is stepped until one is clicked again.
  void Release() {
    if (focused_) previous_ = focused_;
    focused_ = nullptr;
    wheelStepping_ = false;
  }
  // A page switch: the wheel no longer steps an edit of the page left behind.
  void EndWheelStepping() { wheelStepping_ = false; }

  // The focused edit's text before the person typed; restored on bad input.
  std::string LastGoodText;

 private:
  void Take(toolkit::Edit& edit) {
    if (focused_ != &edit) previous_ = focused_;
    focused_ = &edit;
  }

  toolkit::Edit* focused_;
  toolkit::Edit* previous_ = nullptr;
  bool wheelStepping_ = false;
};

}  // namespace app
