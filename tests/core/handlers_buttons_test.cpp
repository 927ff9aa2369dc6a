// Buttons that show their value by colour: EQ pass, mutes, and the FBE, pitch
// and signal work mode rows.
#include "handlers_fixture.h"

namespace {

using handlers_test::HandlersTest;

class ButtonsTest : public HandlersTest {
 protected:
  // Settles after each click so the pump has delivered any write before a test reads held().
  void click(const std::string& name) {
    get<toolkit::Control>(name).userClick();
    settle();
  }
  // The one button of a row that shows OnColour, by its number; -1 for none or several.
  static int chosen(const std::vector<toolkit::Button*>& row) {
    // Starts at -1 so an unlit row reports -1; a second lit button also returns -1, so a row lit
    // twice never matches an expected index.
    int found = -1;
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (row[i]->colour() != app::OnColour) continue;
      if (found >= 0) return -1;
      found = static_cast<int>(i);
    }
    return found;
  }
};

TEST_F(ButtonsTest, EqPassTogglesThePagesPassAndItsLabel) {
  // Pass held off on both sides, so the first click turns it on and the second off again.
  Hold(781, 0);
  auto& label = get<toolkit::Label>("EQPassLabel");
  click("MusEQAllpassBtn");
  EXPECT_EQ(held(781), 1);
  EXPECT_EQ(get<toolkit::Button>("MusEQAllpassBtn").colour(), app::OnColour);
  EXPECT_EQ(screen.controls.EqPassState[params::GroupMusic], 1);
  EXPECT_TRUE(label.visible());

  click("MusEQAllpassBtn");
  EXPECT_EQ(held(781), 0);
  EXPECT_EQ(screen.controls.EqPassState[params::GroupMusic], 0);
  EXPECT_FALSE(label.visible());
}

TEST_F(ButtonsTest, EqPassActsOnThePageOnScreen) {
  // The Front tab comes first, so the same pass button acts on the Front group's address and not
  // on the music address 781 used above.
  get<toolkit::Control>("FormTabBtn4").userClick();  // Front
  Hold(7 * 256 + 17, 0);
  click("MusEQAllpassBtn");
  EXPECT_EQ(held(7 * 256 + 17), 1);
  EXPECT_EQ(screen.controls.EqPassState[params::GroupFront], 1);
  // Exactly one write shows the click sent nothing to the music page.
  EXPECT_EQ(distinctWrites(), (std::vector<handlers_test::Write>{{7 * 256 + 17, 1}}));
}

TEST_F(ButtonsTest, MutesToggle) {
  for (const char* name : {"MainLmuteBtn", "MainRmuteBtn", "CentermuteBtn", "SubmuteBtn", "SurLmuteBtn", "SurRmuteBtn"}) {
    const int address = get<toolkit::Button>(name).tag();
    // Mutes start at 0, so the first click must write 1 and light the button, and the second must
    // write 0 back.
    Hold(address, 0);
    click(name);
    EXPECT_EQ(held(address), 1) << name;
    EXPECT_EQ(get<toolkit::Button>(name).colour(), app::OnColour) << name << " shows muted";
    click(name);
    EXPECT_EQ(held(address), 0) << name;
    EXPECT_EQ(get<toolkit::Button>(name).colour(), app::OffColour) << name;
  }
}

TEST_F(ButtonsTest, RowButtonsWriteTheirNumber) {
  struct Case { const char* button; int address; int value; };
  // Button number n writes n - 1 (PitchBtn8 gives 7); the cases jump about so each click moves the
  // lit button.
  const Case cases[] = {
      {"PitchBtn8", 768, 7},  {"PitchBtn1", 768, 0},   {"PitchBtn15", 768, 14},
      {"MicFBEBtn3", 1024, 2}, {"MicFBEBtn1", 1024, 0}, {"MicFBEBtn4", 1024, 3},
  };
  for (const Case& c : cases) {
    click(c.button);
    EXPECT_EQ(held(c.address), c.value) << c.button;
    const bool pitch = c.address == 768;
    // The row's combo box shows the same index as the lit button.
    EXPECT_EQ(get<toolkit::ComboBox>(pitch ? "MusPitchBox" : "MicFBEBox").itemIndex(), c.value) << c.button;
    EXPECT_EQ(chosen(pitch ? screen.registry.PitchButtons : screen.registry.FbeButtons), c.value) << c.button;
  }
}

TEST_F(ButtonsTest, SignalWorkModeEnablesTheMusicInputOnlyInManual) {
  // Button 2 writes 1 to address 24, which is not manual mode, so the music input box is disabled.
  click("ModeChoiceBtn2");
  EXPECT_EQ(held(24), 1);
  EXPECT_FALSE(get<toolkit::ComboBox>("SysMusicInputBox").enabled());
  EXPECT_EQ(chosen(screen.registry.ModeChoiceButtons), 1);

  click("ModeChoiceBtn1");
  EXPECT_EQ(held(24), 0);
  EXPECT_TRUE(get<toolkit::ComboBox>("SysMusicInputBox").enabled());
  EXPECT_EQ(chosen(screen.registry.ModeChoiceButtons), 0);
}

// The refresh runs the same handlers without sending: the buttons and rows
// show what it brought, the processor hears nothing.
TEST_F(ButtonsTest, ARefreshSettlesButtonsWithoutSending) {
  // The store holds 2 for a mute; the refresh shows it on and the image keeps 1, while the store
  // stays at 2.
  model.setStore(params::GroupFront, 4, 2);  // a mute beyond 1
  model.setStore(params::GroupMusic, 0, 3);
  model.setStore(params::GroupMic1, 0, 1);
  // Work mode 1 in the store is expected to leave the music input box disabled after the refresh.
  model.setStore(params::GroupSystem, 24, 1);
  screen.controls.RefreshControls(params::AllGroups);
  settle();
  EXPECT_EQ(get<toolkit::Button>("MainLmuteBtn").colour(), app::OnColour);
  EXPECT_EQ(model.image(params::GroupFront, 4), 1);
  EXPECT_EQ(model.store(params::GroupFront, 4), 2) << "showing a value never writes it";
  EXPECT_EQ(chosen(screen.registry.PitchButtons), 3);
  EXPECT_EQ(chosen(screen.registry.FbeButtons), 1);
  EXPECT_FALSE(get<toolkit::ComboBox>("SysMusicInputBox").enabled());
  EXPECT_TRUE(writes().empty());
}

// A value past a row (from the processor or a file) lights no button of it,
// not the one left lit from before, and writes nothing.
TEST_F(ButtonsTest, AValuePastTheRowLightsNoButton) {
  struct Case { const char* box; int address; int past; const std::vector<toolkit::Button*>* row; };
  // Each case keeps a pointer to the registry's row, so chosen() reads the live buttons.
  const Case cases[] = {
      {"MusPitchBox", params::Address(params::GroupMusic, 0), 15, &screen.registry.PitchButtons},
      {"MicFBEBox", params::Address(params::GroupMic1, 0), 9, &screen.registry.FbeButtons},
  };
  for (const Case& c : cases) {
    // A lit button is set up first; the ASSERT makes sure the later -1 comes from the past value
    // and not from a row that was never lit.
    Hold(c.address, 2);
    ASSERT_EQ(chosen(*c.row), 2) << c.box;
    // Cleared here so only writes caused by the out-of-row value would count.
    simLog.clear();
    Hold(c.address, c.past);
    settle();
    EXPECT_EQ(chosen(*c.row), -1) << c.box;
    EXPECT_TRUE(writes().empty()) << c.box;
  }
}

}  // namespace
