// What a control does when the person uses it. The page tables give each
// control that edits a parameter its role beside its name; the page builder
// records the role as it creates the control, and the edit handlers attach the
// role's handler to every recorded control, so no list of names says again
// which control does what.
#pragma once

#include "toolkit/control.h"

namespace app {

enum class Role {
  None,
  EqTypeChosen,         // an EQ band's type box
  FilterTypeChosen,     // a pass filter's type box
  SwitchChosen,         // a box whose item index is the value (switches, phases, system choices)
  LevelBarMoved,        // a gain or pass-filter frequency bar that edits through its value pane
  CommonBarMoved,       // the common value bar and the common EQ band panel's bars
  EqPassClicked,        // the shared EQ-pass button
  MuteClicked,          // an output channel's mute button
  FbeButtonClicked,     // a button of the feedback-eliminator row
  FbeChosen,            // the hidden box the feedback-eliminator row stands for
  PitchButtonClicked,   // a button of the pitch row
  PitchChosen,          // the hidden box the pitch row stands for
  ModeChoiceClicked,    // manual or automatic music input
  EchoToReverbClicked,  // the effect page's EQ switch between echo and reverb
  MicAToMicBClicked,    // the mic page's EQ switch between mic 1 and mic 2
  MicLinkChosen,        // mic 2's EQ follows mic 1's, or not
  // The System page's own controls (SystemHandlers).
  ModeBoxChosen,        // load, start-up or save mode box
  PresetRowSelected,    // a row of the PC preset list
  PresetNameKey,        // the preset file name edit (Enter saves)
  SaveToPcClicked,
  LoadToDeviceClicked,
  RoleCodeEntered,      // the button after the system password
  RoleCodeKey,          // the system password edit
  RoleChosen,           // the user and administrator radio buttons
  PasswordField,        // the old and the two new password edits
  LockCodeEntered,      // the button after the lock code
};

// One recorded control; `pane` is the value pane the builder made beside it.
struct RoleBinding {
  toolkit::Control* control = nullptr;
  Role role = Role::None;
  toolkit::Control* pane = nullptr;
};

}  // namespace app
