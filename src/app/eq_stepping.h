// Value stepping: the four handlers every value edit shares (click, key
// filter, arrow keys, leaving the edit), the wheel, parsing a typed number
// into its raw value, and the EQ reset button. Every value ends in
// ApplyValue, so it is clamped to its kind, shown in the kind's format,
// stored, and sent while the link is Online.
#pragma once

#include <string>

#include "app/main_form.h"
#include "params/refresh.h"

namespace za {

class PageSelection;

inline constexpr zt::Colour ActiveSliderBorder = zt::Colour::rgb(255, 255, 221);
inline constexpr int KeyLeft = 37, KeyUp = 38, KeyRight = 39, KeyDown = 40;

class EqStepping {
 public:
  EqStepping(MainForm& form, zp::ParameterControls& controls, PageSelection& pages);
  EqStepping(const EqStepping&) = delete;
  EqStepping& operator=(const EqStepping&) = delete;

  // Plugs the shared handlers into every value edit (an edit whose Hint is a
  // value kind) and the reset button; returns how many edits were wired.
  int WireValueEdits();

  // Focusing an edit (a click, or a marker press): the edit becomes the one
  // stepping acts on, and its text is rewritten in its kind's format and
  // stored without being sent.
  void MusFreEdit1Click(zt::Control& edit);
  // The key filter: backspace, Enter, "-", "." and digits pass; Enter also leaves.
  void MusFreEdit1KeyPress(zt::Edit& edit, char& key);
  // Up/Right step up, Down/Left step down; the key goes on to the edit too.
  void MusFreEdit1KeyDown(zt::Edit& edit, int key);
  void MusFreEdit1Exit();
  // One step per event while wheel stepping is on; returns whether it acted.
  bool FormMouseWheel(int delta);

  void StepFocusedValue(int step);
  void EQResetBtnClick();

  // A moved track bar ends wheel stepping (the common track-bar handler
  // clears this and points FocusedControl at Example).
  bool WheelStepping = false;
  std::string LastGoodText;

 private:
  zt::Edit* FocusedEdit() const;
  void RestoreLastGoodText(zt::Edit& edit);

  MainForm& form_;
  zp::ParameterControls& controls_;
  PageSelection& pages_;
};

}  // namespace za
