// The event handlers of the parameter controls: every user edit of a combo
// box, track bar or button on the pages ends in WriteParameter, which stores it
// and, while the link is Online, sends it. One handler serves many controls by
// reading the address from the Tag of the control that raised the event.
//
//   app::EditHandlers handlers(form, screen.controls, screen.pages);
//   handlers.Attach(roles);   // wires each control's handler by its role
//
// The edits' own typing, wheel and keys, the EQ graph, the mode boxes, the
// preset and access controls and the link button have handlers elsewhere.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>

#include "app/control_role.h"
#include "app/edit_focus.h"
#include "app/main_form.h"
#include "app/page_selection.h"
#include "app/binding/refresh.h"
#include "toolkit/controls.h"

namespace app {

class EditHandlers {
 public:
  EditHandlers(MainForm& form, app::ParameterControls& controls, PageSelection& pages, EditFocus& focus);
  EditHandlers(const EditHandlers&) = delete;
  EditHandlers& operator=(const EditHandlers&) = delete;

  // Sets OnChange / OnClick of every control the page builder gave a role
  // (the controls are named in the page tables), and of the system volume bars.
  void Attach(std::span<const RoleBinding> roles);

  // Type boxes: an EQ band's, a pass filter's.
  void onEqTypeChosen(toolkit::ComboBox& box);
  void onFilterTypeChosen(toolkit::ComboBox& box);
  // A box whose item index is the value: switches, phases, the System page's boxes.
  void onSwitchChosen(toolkit::ComboBox& box);
  // System volumes, with the one-step upward limit and the coupling of each
  // source's current, start and maximum volume.
  void SysMusNormalVolBarChange(toolkit::TrackBar& bar);
  void CoupleVolumes(toolkit::TrackBar& current, toolkit::TrackBar& start, toolkit::TrackBar& maximum, int role,
                     toolkit::Control* pane);
  // Output gains and filter frequencies; the common bars of the EQ panel.
  void onLevelBarMoved(toolkit::TrackBar& bar);
  void onCommonBarMoved(toolkit::TrackBar& bar);
  // Two-state buttons and button rows.
  void onEqPassClicked(toolkit::Control& button);
  void onMuteClicked(toolkit::Control& button);
  void onFbeButtonClicked(toolkit::Control& button);
  void onFbeChosen(toolkit::ComboBox& box);
  void onPitchButtonClicked(toolkit::Control& button);
  void onPitchChosen(toolkit::ComboBox& box);
  void onModeChoiceClicked(toolkit::Control& button);
  // Bank switches and the mic EQ link.
  void onEchoToReverbClicked(toolkit::Control& button);
  void onMicAToMicBClicked(toolkit::Control& button);
  void onMicLinkChosen(toolkit::ComboBox& box);

  // The last position each system volume bar accepted; -1 for a bar that is
  // not a system volume bar.
  int LastAcceptedPosition(const toolkit::TrackBar& bar) const;

 private:
  // One system volume bar with its source's three bars and its own value pane.
  struct VolumeBar {
    toolkit::TrackBar* bar = nullptr;
    toolkit::TrackBar *current = nullptr, *start = nullptr, *maximum = nullptr;
    toolkit::Control* pane = nullptr;
    VolumeRole role = CurrentVolume;
    int lastAccepted = 0;
  };
  static constexpr int VolumeBarCount = int{VolumeSourceCount} * int{VolumeRoleCount};

  void AttachVolumeBars();
  void attachRole(const RoleBinding& binding);
  VolumeBar* FindVolumeBar(const toolkit::TrackBar& bar);
  void ShowBank(toolkit::Control& control, const char* chinese, const char* english);

  MainForm& form_;
  params::ParameterModel& model_;
  app::ParameterControls& controls_;
  app::Registry& registry_;
  PageSelection& pages_;
  EditFocus& focus_;
  std::array<VolumeBar, VolumeBarCount> volumeBars_{};
};

}  // namespace app
