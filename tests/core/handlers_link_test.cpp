// Every parameter control's edit reaches the processor while the link is
// Online, none does while it is Standby or Offline, and a refresh sends nothing.
#include <functional>

#include "handlers_fixture.h"

namespace {

using handlers_test::HandlersTest;

// The mode boxes write through the mode and library handlers, not these.
bool HasOwnHandlerElsewhere(const toolkit::Control& c) {
  return c.name() == "SysModeBox" || c.name() == "SysSaveModeBox" || c.name() == "SysStartModeBox";
}

// Every combo box, track bar and button in the parameter map, edited once as
// a user would, lands at its (bank) address in the processor.
TEST_F(HandlersTest, EveryMappedControlsEditReachesTheProcessor) {
  Hold(24, 0);  // manual work mode, so the music input box takes a choice
  int edited = 0;
  for (int g = 0; g < params::GroupCount; ++g) {
    for (int s = 0; s < params::GroupSize[g]; ++s) {
      toolkit::Control* c = screen.registry.ControlMap[g][s];
      if (!c || c->tag() != params::Address(g, s) || HasOwnHandlerElsewhere(*c)) continue;
      int expected = 0;
      if (auto* box = dynamic_cast<toolkit::ComboBox*>(c)) {
        expected = (std::max(box->itemIndex(), 0) + 1) % static_cast<int>(box->items().size());
        box->userSelect(expected);
      } else if (auto* bar = dynamic_cast<toolkit::TrackBar*>(c)) {
        // Down by one: a system volume bar takes any downward move whole.
        expected = bar->position() > bar->min() ? bar->position() - 1 : bar->position() + 1;
        bar->userSetPosition(expected);
      } else if (c->kind() == toolkit::Kind::Button && c->name() != "MusEQAllpassBtn") {
        expected = c->colour() == app::OnColour ? 0 : 1;
        c->userClick();
      } else {
        continue;
      }
      settle();
      EXPECT_EQ(held(model.BankAddress(c->tag())), expected) << c->name();
      ++edited;
    }
  }
  EXPECT_GT(edited, 140) << "combo boxes, bars and buttons of every page";
}

class LinkGateTest : public HandlersTest, public ::testing::WithParamInterface<device_link::LinkState> {};

// One edit of each handler family.
const std::vector<std::pair<const char*, std::function<void(app::MainForm&)>>> Edits = {
    {"EQ type", [](app::MainForm& f) { f.get<toolkit::ComboBox>("MusModeBox1").userSelect(2); }},
    {"filter type", [](app::MainForm& f) { f.get<toolkit::ComboBox>("MicLPTypeBox").userSelect(4); }},
    {"music input", [](app::MainForm& f) { f.get<toolkit::ComboBox>("SysMusicInputBox").userSelect(3); }},
    {"volume", [](app::MainForm& f) { f.get<toolkit::TrackBar>("SysMusMaxVolBar").userSetPosition(2); }},
    {"gain", [](app::MainForm& f) { f.get<toolkit::TrackBar>("SubGainBar").userSetPosition(77); }},
    {"band bar", [](app::MainForm& f) { f.get<toolkit::TrackBar>("ComEQGainBar").userSetPosition(33); }},
    {"EQ pass", [](app::MainForm& f) { f.get<toolkit::Control>("MusEQAllpassBtn").userClick(); }},
    {"mute", [](app::MainForm& f) { f.get<toolkit::Control>("SurRmuteBtn").userClick(); }},
    {"FBE", [](app::MainForm& f) { f.get<toolkit::Control>("MicFBEBtn2").userClick(); }},
    {"pitch", [](app::MainForm& f) { f.get<toolkit::Control>("PitchBtn3").userClick(); }},
    {"work mode", [](app::MainForm& f) { f.get<toolkit::Control>("ModeChoiceBtn1").userClick(); }},
    {"reverb bank", [](app::MainForm& f) { f.get<toolkit::Control>("EchoToRvbBtn").userClick(); }},
    {"mic bank", [](app::MainForm& f) { f.get<toolkit::Control>("MicAToMicBBtn").userClick(); }},
    {"mic link", [](app::MainForm& f) { f.get<toolkit::ComboBox>("MICABLinkBox").userSelect(1); }},
};

TEST_P(LinkGateTest, NoHandlerSendsUnlessOnline) {
  Hold(24, 0);
  Hold(params::MicLinkAddress, 0);
  session.state = GetParam();
  const int frames = framesBesidesPolls();
  for (const auto& [family, edit] : Edits) {
    edit(form);
    settle();
    EXPECT_EQ(framesBesidesPolls(), frames) << family;
  }
  EXPECT_TRUE(writes().empty());
  // The edits were made all the same: the PC holds them.
  EXPECT_EQ(model.imageAt(768), 2);
  EXPECT_EQ(model.imageAt(params::MicLinkAddress), 1);
}

INSTANTIATE_TEST_SUITE_P(NotOnline, LinkGateTest, ::testing::Values(device_link::LinkState::Standby, device_link::LinkState::Offline),
                         [](const auto& info) { return info.param == device_link::LinkState::Standby ? "Standby" : "Offline"; });

// The same edits while Online do reach the processor: the gate test above
// is not passing for want of a link.
TEST_F(HandlersTest, TheSameEditsSendWhileOnline) {
  Hold(24, 0);
  Hold(params::MicLinkAddress, 0);
  for (const auto& [family, edit] : Edits) {
    simLog.clear();
    edit(form);
    settle();
    if (std::string(family) == "reverb bank" || std::string(family) == "mic bank") continue;  // they only show
    EXPECT_FALSE(writes().empty()) << family;
  }
}

// A refresh of every group sends no frame at all, however much it changes.
TEST_F(HandlersTest, ARefreshSendsNothing) {
  for (int g = 0; g < params::GroupCount; ++g)
    for (int s = 0; s < params::GroupSize[g]; ++s) model.setStore(g, s, (g * 11 + s * 5) % 40);
  const int frames = framesBesidesPolls();
  screen.controls.RefreshControls(params::AllGroups);
  settle();
  screen.controls.RefreshControls(params::GroupMic1);
  screen.controls.RefreshControls(1);
  settle();
  EXPECT_EQ(framesBesidesPolls(), frames);
  EXPECT_TRUE(writes().empty());
  EXPECT_FALSE(model.refreshing());
}

}  // namespace
