#include "app/binding/refresh.h"

#include <cstdio>

#include "app/device_information.h"
#include "params/value_kinds.h"
#include "params/value_tables.h"
#include "presets/device_modes.h"

namespace app {

namespace {
// "#0000" and "#00": at least that many digits.
std::string Digits(int value, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
  return buffer;
}
}  // namespace

ParameterControls::ParameterControls(toolkit::Form& form, params::ParameterModel& model, Registry& registry,
                                     const ScreenParts& parts)
    : form_(form),
      model_(model),
      registry_(registry),
      parts_(parts),
      comObjectBar_(*parts.valueBar),
      comEqFreBar_(*parts.eqPanel.frequencyBar),
      comEqGainBar_(*parts.eqPanel.gainBar),
      comEqQBar_(*parts.eqPanel.qBar),
      comObjectPane_(*parts.valuePane),
      comEqFreEdit_(*parts.eqPanel.frequencyText),
      comEqGainEdit_(*parts.eqPanel.gainText),
      comEqQEdit_(*parts.eqPanel.qText),
      comEqLabel_(*parts.eqPanel.band),
      eqPassButton_(*parts.eqPass) {}

int ParameterControls::ToggleButtonState(toolkit::Control& button) {
  if (button.colour() == OnColour) {
    button.setColour(OffColour);
    return 0;
  }
  button.setColour(OnColour);
  return 1;
}

int ParameterControls::SelectInButtonRow(toolkit::Control& button, const std::vector<toolkit::Button*>& row) {
  const int k = button.tag();
  for (std::size_t i = 0; i < row.size(); ++i)
    row[i]->setColour(static_cast<int>(i) == k ? OnColour : OffColour);
  return k;
}

presets::AccessRights ParameterControls::AccessRightsNow() const {
  return {.administrator = model_.imageAt(presets::RoleAddress) == presets::AdministratorRole,
          .panelLocked = PanelLockState == presets::PanelLocked,
          .factoryOpen = FactoryPageOpened};
}

int ParameterControls::NoteFocusedBand(toolkit::Control& control) {
  if (model_.bulkUpdating() || control.kind() != toolkit::Kind::Edit) return -1;
  const params::EqField f = model_.LocateEqField(control.tag());
  // The edit's own group, not the page's: an edit left by a page switch applies
  // its text after the new page's group took over, and its band is its page's.
  const int group = params::GroupOf(control.tag());
  if (f.none() || group < 0 || group >= params::GroupCount) return -1;
  FocusedBand[group] = f.band;
  return f.band;
}

void ParameterControls::SetBarQuietly(toolkit::TrackBar& bar, int position) {
  const params::FlagScope quiet = model_.ProgrammaticScope();
  bar.setPosition(position);
}

void ParameterControls::ShowBandInPanel(int address) {
  const params::EqField f = model_.LocateEqField(address);
  if (f.field < 1 || f.field > 4) return;
  const int base = address - f.field;
  // The Q the band's type uses (a shelf's lives in its second slot), as its Q edit shows it.
  const int qAddress = model_.ActiveQAddress(base + 3);
  const params::FlagScope quiet = model_.ProgrammaticScope();
  comEqFreBar_.setTag(base + 1);
  comEqGainBar_.setTag(base + 2);
  comEqQBar_.setTag(qAddress);
  // The band number reads the same in both languages, so it survives a swap.
  comEqLabel_.setCaption(std::to_string(f.band + 1));
  comEqLabel_.setHint(std::to_string(f.band + 1));
  comEqQEdit_.setCaption(std::string(params::QText(model_.imageAt(qAddress))));
  comEqGainEdit_.setCaption(params::ValueKindText(params::KindNumber(params::ValueKind::EqGain), params::ClampTruncate(model_.imageAt(base + 2), -1000000, 1000000)));
  comEqFreEdit_.setCaption(std::string(params::FreqText(model_.imageAt(base + 1))) + "Hz");
  comEqFreBar_.setPosition(model_.imageAt(base + 1));
  comEqGainBar_.setPosition(model_.imageAt(base + 2));
  comEqQBar_.setPosition(model_.imageAt(qAddress));
}

void ParameterControls::ShowFocusedBandInPanel(int group) {
  if (group < 0 || group >= params::GroupCount) return;
  // The focused band may be a pass filter's or none (255): only a band of this
  // group's own row has a frequency edit, so the panel then shows band 1, never
  // the band another page left in it.
  const int count = params::EqBandCount[static_cast<std::size_t>(group)];
  if (count == 0) return;
  int band = FocusedBand[static_cast<std::size_t>(group)];
  if (band < 0 || band >= count) band = 0;
  toolkit::Control* frequency = registry_.controlAt(params::EqAddress(group, band, params::EqFrequencyField));
  if (frequency && frequency->kind() == toolkit::Kind::Edit && !registry_.isDummy(frequency))
    ShowBandInPanel(frequency->tag());
}

void ParameterControls::SettleEqPassButton(int group) {
  if (group < 0 || group >= params::GroupCount) return;
  // Painted as the inverse, then toggled: 0 ends OffColour and records 0,
  // any other value ends OnColour and records 1.
  const int address = params::EqPassAddress(group);
  eqPassButton_.setTag(address);
  eqPassButton_.setColour(model_.imageAt(address) != 0 ? OffColour : OnColour);
  EqPassState[static_cast<std::size_t>(group)] = ToggleButtonState(eqPassButton_);
}

void ParameterControls::RefreshButton(toolkit::Control& button) {
  // Painted as the inverse of its state, then clicked: the click turns it
  // round and writes the normalised 0 or 1 back (nothing is sent while
  // a refresh is running). The EQ-pass button is settled separately.
  const int v = model_.imageAt(button.tag());
  button.setColour(v != 0 ? OffColour : OnColour);
  if (&button == &eqPassButton_) return;
  if (button.OnClick) button.OnClick(button);
  else model_.WriteParameter(button.tag(), ToggleButtonState(button));
}

void ParameterControls::RefreshGroup(int g) {
  for (int s = 0; s < params::GroupSize[g]; ++s) {
    toolkit::Control* c = registry_.ControlMap[g][s];
    if (!c) continue;
    const int v = model_.image(g, s);
    switch (c->kind()) {
      case toolkit::Kind::TrackBar: static_cast<toolkit::TrackBar*>(c)->setPosition(v); break;
      case toolkit::Kind::Button: RefreshButton(*c); break;
      case toolkit::Kind::ComboBox: static_cast<toolkit::ComboBox*>(c)->setItemIndex(v); break;
      case toolkit::Kind::Edit: ApplyValue(*c, StepNone, DisplayMode, v); break;
      default: break;
    }
  }
}

void ParameterControls::RunRowBox(toolkit::ComboBox& box, const std::vector<toolkit::Button*>& row) {
  if (box.OnChange) {
    box.OnChange(box);
    return;
  }
  // What the box's own change handler does: select its button, write its value.
  const int index = box.itemIndex();
  if (index < 0 || index >= static_cast<int>(row.size())) return;
  model_.WriteParameter(box.tag(), SelectInButtonRow(*row[static_cast<std::size_t>(index)], row));
}

void ParameterControls::RunModeChoice() {
  const auto& row = parts_.modeChoice;
  if (row.size() < 2) return;
  toolkit::Button& button = *row[model_.image(params::GroupSystem, 24) == 0 ? 0 : 1];
  if (button.OnClick) {
    button.OnClick(button);
    return;
  }
  const int value = SelectInButtonRow(button, row);
  model_.WriteParameter(24, value);
  SettleMusicInput();
}

void ParameterControls::SettleMusicInput() {
  if (!parts_.musicInput) return;
  const auto& row = parts_.modeChoice;
  const bool rowUsable = row.empty() || row.front()->enabled();
  parts_.musicInput->setEnabled(model_.image(params::GroupSystem, 24) == 0 && rowUsable);
}

void ParameterControls::ApplyDeviceInformation() {
  const auto sys = [this](int slot) { return model_.image(params::GroupSystem, slot); };
  toolkit::Label& deviceId = *parts_.deviceId;
  toolkit::Label& version = *parts_.version;
  // Numbers read the same in both languages: caption and hint alike.
  const std::string id = DeviceIdText(model_);
  deviceId.setCaption(id);
  deviceId.setHint(id);
  const std::string v = VersionText(model_);
  version.setCaption(v);
  version.setHint(v);
  SystemPassword = Digits(sys(35) % 10000, 4) + Digits(sys(36) % 100, 2);

  toolkit::RadioButton& admin = *parts_.admin;
  toolkit::RadioButton& user = *parts_.user;
  toolkit::GroupBox& roleGroup = *parts_.roleGroup;
  if (sys(33) == 1) {
    form_.setCaption(std::string(TitleText) + "[" + admin.caption() + "]");
    roleGroup.setEnabled(true);
    admin.setChecked(true);
    user.setChecked(false);
    PanelLockState = 1;
    return;
  }
  form_.setCaption(std::string(TitleText) + "[" + user.caption() + "]");
  roleGroup.setEnabled(false);
  user.setChecked(true);
  admin.setChecked(false);
  if (sys(37) == 0) {
    PanelLockState = 1;
  } else if (PanelLockState != 2) {
    PanelLockState = 0;
    for (toolkit::GroupBox* box : parts_.lockBoxes) box->setEnabled(false);
  }
}

void ParameterControls::RefreshControls(int scope) {
  const auto refreshing = model_.RefreshingScope();
  const int group = model_.CurrentEqGroup;
  {
    const auto bulk = model_.BulkUpdateScope();
    model_.RebuildImage();
    for (int g = 0; g < params::GroupCount; ++g)
      if (g == scope || scope == params::AllGroups || (scope == 1 && g == 2)) RefreshGroup(g);

    parts_.micLink->setItemIndex(model_.store(params::GroupMic2, 0));
    RunRowBox(*parts_.pitch.box, parts_.pitch.buttons);
    RunRowBox(*parts_.fbe.box, parts_.fbe.buttons);

    SettleEqPassButton(group);
    RunModeChoice();
    if (linkOffline && !linkOffline()) ApplyDeviceInformation();

    if (onRefreshRedraw) onRefreshRedraw();
  }
  if (drawEq && group >= 0 && group < params::GroupCount) {
    drawEq(AllBands, group);
    // The summary label shows the focused band's new values, not those it had
    // before the refresh (after a download they would be the start-up defaults).
    drawEq(FocusedBand[group], group);
  }
  // The panel's bars edit by position: left showing the values before the
  // refresh, a nudge of one would write a value far from the one in force.
  ShowFocusedBandInPanel(group);
}

}  // namespace app
