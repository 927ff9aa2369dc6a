// The parameter controls at work: showing the parameter image on every control
// without sending (RefreshControls), showing one value in its kind
// (ApplyValue), and the small operations the refresh and the edit handlers
// share: two-state buttons, button rows, the focused EQ band and the common
// EQ band panel.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/binding/apply_value.h"
#include "app/binding/registry.h"
#include "app/binding/screen_parts.h"
#include "eq/eq_renderer.h"
#include "params/parameter_model.h"
#include "presets/access_rules.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/version.h"

namespace app {

// Two-state buttons show their value only by colour (toolkit literals, BGR).
inline constexpr toolkit::Colour OnColour = toolkit::Colour::fromBgr(0x80FF80);
inline constexpr toolkit::Colour OffColour = toolkit::Colour::fromBgr(0xAFAFAF);

using eq::AllBands;  // DrawEq's selection "every band"
// The window's caption once the processor has told the role: the program's
// title (as the title strip and --version give it), then the role's button
// text in brackets.
inline const std::string TitleText = std::string(toolkit::ProgramTitle) + " ";

struct AddressValue {
  int address = 0;
  int value = 0;
  friend bool operator==(const AddressValue&, const AddressValue&) = default;
};

class ParameterControls {
 public:
  // `parts` are the controls the page builder recorded (the common EQ band
  // panel, the common value bar, the button rows, the System page's role and
  // lock controls); they live as long as the form.
  ParameterControls(toolkit::Form& form, params::ParameterModel& model, Registry& registry, const ScreenParts& parts);

  // scope: a group 0..11, 1 for both factory groups, AllGroups (20) for all.
  void RefreshControls(int scope);
  void ApplyValue(toolkit::Control& control, int step, ApplyMode mode, double x);

  int ToggleButtonState(toolkit::Control& button);
  // The button's Tag is its number in the row; it alone takes OnColour.
  int SelectInButtonRow(toolkit::Control& button, const std::vector<toolkit::Button*>& row);
  // The band of an EQ edit, noted as the focused band of CurrentEqGroup; -1
  // when nothing was noted (during a bulk update, or not an EQ edit).
  int NoteFocusedBand(toolkit::Control& control);
  // The common EQ band panel shows the band of an EQ address, with the Q slot
  // the band's type uses.
  void ShowBandInPanel(int address);
  // The panel shows the focused band of a group with the values now in force
  // (after a page switch and after every refresh: a download, an EQ reset, a
  // bank switch, the mic EQ link).
  void ShowFocusedBandInPanel(int group);
  // The shared EQ-pass button takes the group's address and shows its state:
  // any non-zero value is on. The state is recorded for the EQ display.
  void SettleEqPassButton(int group);
  // The music input box is usable in manual signal mode while the mode row
  // itself is: in auto mode the processor chooses the input, and a disabled
  // row (the System values of a file open without a processor) keeps it
  // disabled too.
  void SettleMusicInput();

  std::array<int, params::GroupCount> FocusedBand{};
  std::array<int, params::GroupCount> EqPassState{};
  // Tells the EQ display which EQ value was edited last, so it redraws that band.
  void MarkEdited(AddressValue edited) {
    if (onEdited) onEdited(edited);
  }
  // Plugged in by the EQ display, which keeps what the graph still has to
  // redraw: an EQ value was edited; a full refresh is redrawing every band.
  std::function<void(AddressValue edited)> onEdited;
  std::function<void()> onRefreshRedraw;

  // Access state that every refresh applies while a link exists. The access
  // rights and the link own these once they exist; until then they are plain.
  int PanelLockState = 1;  // 0 locked, 1 open, 2 unlocked by the lock code
  std::string SystemPassword;
  bool FactoryPageOpened = false;  // the Factory code opened the Factory page in this session
  // The rights the access rule weighs every write and page against: the
  // processor's role, the panel lock and the Factory code.
  presets::AccessRights AccessRightsNow() const;

  // Plugged in by the link: true while the link state is Offline. Unset means Offline.
  std::function<bool()> linkOffline;
  // Plugged in by the EQ display: redraw band `selection` (or AllBands) of a group.
  std::function<void(int selection, int group)> drawEq;

  Registry& registry() { return registry_; }
  const ScreenParts& parts() const { return parts_; }
  params::ParameterModel& model() { return model_; }

 private:
  void RefreshGroup(int group);
  void RefreshButton(toolkit::Control& button);
  void RunRowBox(toolkit::ComboBox& box, const std::vector<toolkit::Button*>& row);
  void RunModeChoice();
  void ApplyDeviceInformation();
  void BindCommonValueBar(int address, int kind, int value, const std::string& text);
  void SetBarQuietly(toolkit::TrackBar& bar, int position);

  toolkit::Form& form_;
  params::ParameterModel& model_;
  Registry& registry_;
  const ScreenParts& parts_;
  toolkit::TrackBar &comObjectBar_, &comEqFreBar_, &comEqGainBar_, &comEqQBar_;
  toolkit::StatusPane &comObjectPane_, &comEqFreEdit_, &comEqGainEdit_, &comEqQEdit_;
  toolkit::Label& comEqLabel_;
  toolkit::Button& eqPassButton_;
};

}  // namespace app
