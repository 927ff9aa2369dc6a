// Which handler serves which controls: the tables, and the one place that
// wires them.
#include <string>
#include <string_view>

#include "app/handlers/edit_handlers.h"
#include "params/value_kinds.h"

namespace za {

namespace {

// EQ type boxes are numbered from 1 after their prefix.
struct NumberedBoxes {
  std::string_view prefix;
  int count;
};
constexpr NumberedBoxes EqTypeBoxes[] = {
    {"MusModeBox", 7},     {"MicModeBox", 12},    {"EchoModeBox", 5},    {"MainModeBox", 9},
    {"CenterModeBox", 5},  {"SubModeBox", 5},     {"SurModeBox", 5},     {"HintMusModeBox", 5},
    {"HintMicModeBox", 5}, {"HintEffModeBox", 6}, {"HintEchoAModeBox", 4}, {"HintRvbModeBox", 4},
};

constexpr std::string_view FilterTypeBoxes[] = {
    "MusHPTypeBox",  "MusLPTypeBox",    "MicHPTypeBox",    "MicLPTypeBox", "EchoHPTypeBox",
    "EchoLPTypeBox", "MainHPTypeBox",   "MainLPTypeBox",   "CenterHPTypeBox", "CenterLPTypeBox",
    "SubHPTypeBox",  "SubLPTypeBox",    "SurHPTypeBox",    "SurLPTypeBox",
};

constexpr std::string_view SwitchBoxes[] = {
    "MusRmsSWBox",   "MicRmsSWBox",    "EchoEffPhaseBox", "RvbDirectPhaseBox", "RvbEffPhaseBox",
    "MainLphaseBox", "MainRphaseBox",  "CenterphaseBox",  "SubphaseBox",       "SubAutoVolBox",
    "SurLphaseBox",  "SurRphaseBox",   "AutoInputModeBox", "SingModeBox",      "DiscoModeBox",
    "SysMicSenstivityBox", "SysMicAttackBox", "SysMusicInputBox", "InputAutoTimeBox", "BackLightBox",
};

constexpr std::string_view GainAndFrequencyBars[] = {
    "MainOutGainBar", "CenterGainBar", "SubGainBar",     "SurOutGainBar",  "MusHPFreBar",    "MusLPFreBar",
    "MicHPFreBar",    "MicLPFreBar",   "EchoHPFreBar",   "EchoLPFreBar",   "MainHPFreBar",   "MainLPFreBar",
    "CenterHPFreBar", "CenterLPFreBar", "SubHPFreBar",   "SubLPFreBar",    "SurHPFreBar",    "SurLPFreBar",
};

constexpr std::string_view CommonBars[] = {"ComObjectBar", "ComEQFreBar", "ComEQGainBar", "ComEQQValueBar"};

constexpr std::string_view MuteButtons[] = {"MainLmuteBtn", "MainRmuteBtn", "CentermuteBtn",
                                            "SubmuteBtn",   "SurLmuteBtn",  "SurRmuteBtn"};

template <class T>
T& Named(zt::Form& form, std::string_view name) {
  return form.get<T>(std::string(name));
}

// A bar's value pane is named after it: MusHPFreBar, MusHPFrePane.
std::string PaneOf(std::string_view bar) {
  bar.remove_suffix(3);
  return std::string(bar) + "Pane";
}

}  // namespace

EditHandlers::EditHandlers(MainForm& form, za::ParameterControls& controls, PageSelection& pages, EditFocus& focus)
    : form_(form),
      model_(controls.model()),
      controls_(controls),
      registry_(controls.registry()),
      pages_(pages),
      focus_(focus) {}

void EditHandlers::Attach() {
  zt::Form& f = form_;
  auto onBox = [&](std::string_view name, void (EditHandlers::*handler)(zt::ComboBox&)) {
    Named<zt::ComboBox>(f, name).OnChange = [this, handler](zt::ComboBox& box) { (this->*handler)(box); };
  };
  auto onBar = [&](std::string_view name, void (EditHandlers::*handler)(zt::TrackBar&)) {
    Named<zt::TrackBar>(f, name).OnChange = [this, handler](zt::TrackBar& bar) { (this->*handler)(bar); };
  };
  auto onClick = [&](std::string_view name, void (EditHandlers::*handler)(zt::Control&)) {
    Named<zt::Control>(f, name).OnClick = [this, handler](zt::Control& button) { (this->*handler)(button); };
  };
  auto numbered = [](std::string_view prefix, int n) { return std::string(prefix) + std::to_string(n); };

  for (const auto& set : EqTypeBoxes)
    for (int n = 1; n <= set.count; ++n) onBox(numbered(set.prefix, n), &EditHandlers::MusModeBox1Change);
  for (auto name : FilterTypeBoxes) onBox(name, &EditHandlers::MusHPTypeBoxChange);
  for (auto name : SwitchBoxes) onBox(name, &EditHandlers::SysMusicInputBoxChange);

  AttachVolumeBars();
  for (auto name : GainAndFrequencyBars) {
    onBar(name, &EditHandlers::MainOutGainBarChange);
    // The pane reads the bar's position from the start: a refresh that leaves
    // a bar where it stands raises no change event to fill it.
    auto& pane = Named<zt::StatusPane>(f, PaneOf(name));
    pane.setCaption(zp::ValueKindText(zp::KindFromHint(pane.hint()), Named<zt::TrackBar>(f, name).position()));
  }
  for (auto name : CommonBars) onBar(name, &EditHandlers::ComEQGainBarChange);

  onClick("MusEQAllpassBtn", &EditHandlers::MusEQAllpassBtnClick);
  for (auto name : MuteButtons) onClick(name, &EditHandlers::MainLmuteBtnClick);
  for (int n = 1; n <= 4; ++n) onClick(numbered("MicFBEBtn", n), &EditHandlers::MicFBEBtn1Click);
  onBox("MicFBEBox", &EditHandlers::MicFBEBoxChange);
  for (int n = 1; n <= 15; ++n) onClick(numbered("PitchBtn", n), &EditHandlers::PitchBtn8Click);
  onBox("MusPitchBox", &EditHandlers::MusPitchBoxChange);
  for (int n = 1; n <= 2; ++n) onClick(numbered("ModeChoiceBtn", n), &EditHandlers::ModeChoiceBtn1Click);

  onClick("EchoToRvbBtn", &EditHandlers::EchoToRvbBtnClick);
  onClick("MicAToMicBBtn", &EditHandlers::MicAToMicBBtnClick);
  onBox("MICABLinkBox", &EditHandlers::MICABLinkBoxChange);
}

}  // namespace za
