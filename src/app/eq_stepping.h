// Value stepping: the four handlers every value edit shares (click, key
// filter, arrow keys, leaving the edit), the wheel, parsing a typed number
// into its raw value, and the EQ reset button. Every value ends in
// ApplyValue, so it is clamped to its kind, shown in the kind's format,
// stored, and sent while the link is Online.
#pragma once

#include <string>

#include "app/edit_focus.h"
#include "app/main_form.h"
#include "app/binding/refresh.h"

namespace app {

class PageSelection;

inline constexpr toolkit::Colour ActiveSliderBorder = toolkit::Colour::rgb(255, 255, 221);
inline constexpr int KeyLeft = 37, KeyUp = 38, KeyRight = 39, KeyDown = 40;

class EqStepping {
 public:
  EqStepping(MainForm& form, app::ParameterControls& controls, PageSelection& pages, EditFocus& focus);
  EqStepping(const EqStepping&) = delete;
  EqStepping& operator=(const EqStepping&) = delete;

  // Plugs the shared handlers into every value edit (an edit whose Hint is a
  // value kind) and the reset button; returns how many edits were wired.
  int WireValueEdits();

  // Focusing an edit (a click, or a marker press): the edit becomes the one
  // stepping acts on, and its text is rewritten in its kind's format and
  // stored without being sent.
  void MusFreEdit1Click(toolkit::Control& edit);
  // The key filter: backspace, Enter, "-", "." and digits pass; Enter also
  // leaves. The keys act on the edit they were typed into.
  void MusFreEdit1KeyPress(toolkit::Edit& edit, char& key);
  // Up/Right step up, Down/Left step down the edit that has the keys; the key
  // goes on to the edit too.
  void MusFreEdit1KeyDown(toolkit::Edit& edit, int key);
  // Leaving an edit applies what was typed into it.
  void MusFreEdit1Exit(toolkit::Edit& edit);
  // The wheel over a value edit, while wheel stepping is on: the edit under
  // the pointer is focused first, then stepped once per event. Returns
  // whether it acted.
  bool FormMouseWheel(toolkit::Edit& edit, int delta);

  // Steps (or, with StepNone, applies the text of) the focused edit.
  void StepFocusedValue(int step);
  void EQResetBtnClick();

  EditFocus& focus() { return focus_; }

 private:
  toolkit::Edit* FocusedEdit() const;
  void RestoreLastGoodText(toolkit::Edit& edit);

  MainForm& form_;
  app::ParameterControls& controls_;
  PageSelection& pages_;
  EditFocus& focus_;
};

}  // namespace app
