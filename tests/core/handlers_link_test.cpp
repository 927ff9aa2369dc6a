// Every parameter control's edit reaches the processor while the link is
// Online, none does while it is Standby or Offline, and a refresh sends nothing.
#include <functional>

#include "handlers_fixture.h"

namespace {

using handlers_test::HandlersTest;

// The mode boxes write through the mode and library handlers, not these.
bool HasOwnHandlerElsewhere(const zt::Control& c) {
  return c.name() == "SysModeBox" || c.name() == "SysSaveModeBox" || c.name() == "SysStartModeBox";
}

// Every combo box, track bar and button in the parameter map, edited once as
// a user would, lands at its (bank) address in the processor.
TEST_F(HandlersTest, EveryMappedControlsEditReachesTheProcessor) {
  Hold(24, 0);  // manual work mode, so the music input box takes a choice
  int edited = 0;
  for (int g = 0; g < zp::GroupCount; ++g) {
    for (int s = 0; s < zp::GroupSize[g]; ++s) {
      zt::Control* c = screen.registry.ControlMap[g][s];
      if (!c || c->tag() != zp::Address(g, s) || HasOwnHandlerElsewhere(*c)) continue;
      int expected = 0;
      if (auto* box = dynamic_cast<zt::ComboBox*>(c)) {
        expected = (std::max(box->itemIndex(), 0) + 1) % static_cast<int>(box->items().size());
        box->userSelect(expected);
      } else if (auto* bar = dynamic_cast<zt::TrackBar*>(c)) {
        // Down by one: a system volume bar takes any downward move whole.
        expected = bar->position() > bar->min() ? bar->position() - 1 : bar->position() + 1;
        bar->userSetPosition(expected);
      } else if (c->kind() == zt::Kind::Button && c->name() != "MusEQAllpassBtn") {
        expected = c->colour() == za::OnColour ? 0 : 1;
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

class LinkGateTest : public HandlersTest, public ::testing::WithParamInterface<zl::LinkState> {};

// One edit of each handler family.
const std::vector<std::pair<const char*, std::function<void(za::MainForm&)>>> Edits = {
    {"EQ type", [](za::MainForm& f) { f.get<zt::ComboBox>("MusModeBox1").userSelect(2); }},
    {"filter type", [](za::MainForm& f) { f.get<zt::ComboBox>("MicLPTypeBox").userSelect(4); }},
    {"music input", [](za::MainForm& f) { f.get<zt::ComboBox>("SysMusicInputBox").userSelect(3); }},
    {"volume", [](za::MainForm& f) { f.get<zt::TrackBar>("SysMusMaxVolBar").userSetPosition(2); }},
    {"gain", [](za::MainForm& f) { f.get<zt::TrackBar>("SubGainBar").userSetPosition(77); }},
    {"band bar", [](za::MainForm& f) { f.get<zt::TrackBar>("ComEQGainBar").userSetPosition(33); }},
    {"EQ pass", [](za::MainForm& f) { f.get<zt::Control>("MusEQAllpassBtn").userClick(); }},
    {"mute", [](za::MainForm& f) { f.get<zt::Control>("SurRmuteBtn").userClick(); }},
    {"FBE", [](za::MainForm& f) { f.get<zt::Control>("MicFBEBtn2").userClick(); }},
    {"pitch", [](za::MainForm& f) { f.get<zt::Control>("PitchBtn3").userClick(); }},
    {"work mode", [](za::MainForm& f) { f.get<zt::Control>("ModeChoiceBtn1").userClick(); }},
    {"reverb bank", [](za::MainForm& f) { f.get<zt::Control>("EchoToRvbBtn").userClick(); }},
    {"mic bank", [](za::MainForm& f) { f.get<zt::Control>("MicAToMicBBtn").userClick(); }},
    {"mic link", [](za::MainForm& f) { f.get<zt::ComboBox>("MICABLinkBox").userSelect(1); }},
};

TEST_P(LinkGateTest, NoHandlerSendsUnlessOnline) {
  Hold(24, 0);
  Hold(zp::MicLinkAddress, 0);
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
  EXPECT_EQ(model.imageAt(zp::MicLinkAddress), 1);
}

INSTANTIATE_TEST_SUITE_P(NotOnline, LinkGateTest, ::testing::Values(zl::LinkState::Standby, zl::LinkState::Offline),
                         [](const auto& info) { return info.param == zl::LinkState::Standby ? "Standby" : "Offline"; });

// The same edits while Online do reach the processor: the gate test above
// is not passing for want of a link.
TEST_F(HandlersTest, TheSameEditsSendWhileOnline) {
  Hold(24, 0);
  Hold(zp::MicLinkAddress, 0);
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
  for (int g = 0; g < zp::GroupCount; ++g)
    for (int s = 0; s < zp::GroupSize[g]; ++s) model.setStore(g, s, (g * 11 + s * 5) % 40);
  const int frames = framesBesidesPolls();
  screen.controls.RefreshControls(zp::AllGroups);
  settle();
  screen.controls.RefreshControls(zp::GroupMic1);
  screen.controls.RefreshControls(1);
  settle();
  EXPECT_EQ(framesBesidesPolls(), frames);
  EXPECT_TRUE(writes().empty());
  EXPECT_FALSE(model.Refreshing);
}

}  // namespace
