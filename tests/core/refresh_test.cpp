#include "params/value_tables.h"
#include "screen_fixture.h"

namespace {

using screen_test::ScreenTest;

class RefreshTest : public ScreenTest {
 protected:
  app::ParameterControls& controls() { return screen.controls; }
  toolkit::Colour colour(const char* name) { return form.findControl(name)->colour(); }
  void linkUp() {
    sender.online = true;
    controls().linkOffline = [] { return false; };
  }
};

// A button shows its state by colour; the refresh shows any non-zero value as
// 1 and leaves the store as it was (showing a value never writes it).
TEST_F(RefreshTest, ButtonsTakeTheirStateFromTheImage) {
  sender.online = true;
  struct Case { int value; toolkit::Colour shown; int imaged; };
  for (const Case c : {Case{2, app::OnColour, 1}, Case{1, app::OnColour, 1}, Case{0, app::OffColour, 0}}) {
    model.setStore(params::GroupFront, 4, c.value);  // MainLmuteBtn
    controls().RefreshControls(params::GroupFront);
    EXPECT_EQ(colour("MainLmuteBtn"), c.shown) << c.value;
    EXPECT_EQ(model.image(params::GroupFront, 4), c.imaged);
    EXPECT_EQ(model.store(params::GroupFront, 4), c.value);
  }
  EXPECT_TRUE(sender.sent.empty());
  EXPECT_FALSE(model.refreshing());
  EXPECT_FALSE(model.bulkUpdating());
}

// The EQ-pass button reads one rule wherever it is settled: any non-zero
// value is on, after a refresh and after a page switch alike.
TEST_F(RefreshTest, EqPassCountsAnyNonZeroAsOn) {
  struct Case { int value; toolkit::Colour shown; int state; };
  for (const Case c : {Case{2, app::OnColour, 1}, Case{255, app::OnColour, 1}, Case{1, app::OnColour, 1},
                       Case{0, app::OffColour, 0}}) {
    model.setStore(params::GroupMusic, 13, c.value);
    controls().RefreshControls(params::GroupMusic);
    EXPECT_EQ(colour("MusEQAllpassBtn"), c.shown) << c.value;
    EXPECT_EQ(controls().EqPassState[params::GroupMusic], c.state) << c.value;
    EXPECT_EQ(model.store(params::GroupMusic, 13), c.value) << "the pass value is not written back";
    get<toolkit::PictureButton>("FormTabBtn1").userClick();  // the Music page chosen again
    EXPECT_EQ(colour("MusEQAllpassBtn"), c.shown) << "page switch, " << c.value;
    EXPECT_EQ(controls().EqPassState[params::GroupMusic], c.state) << "page switch, " << c.value;
  }
  EXPECT_EQ(get<toolkit::Button>("MusEQAllpassBtn").tag(), 781);
}

TEST_F(RefreshTest, ButtonRowsFollowTheirBoxes) {
  model.setStore(params::GroupMusic, 0, 7);
  model.setStore(params::GroupMic1, 0, 2);
  model.setStore(params::GroupSystem, 24, 1);
  controls().RefreshControls(params::AllGroups);
  const auto& r = screen.registry;
  for (int i = 0; i < 15; ++i) EXPECT_EQ(r.PitchButtons[i]->colour(), i == 7 ? app::OnColour : app::OffColour) << i;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(r.FbeButtons[i]->colour(), i == 2 ? app::OnColour : app::OffColour) << i;
  EXPECT_EQ(r.ModeChoiceButtons[1]->colour(), app::OnColour);
  EXPECT_EQ(r.ModeChoiceButtons[0]->colour(), app::OffColour);
  EXPECT_FALSE(get<toolkit::ComboBox>("SysMusicInputBox").enabled());
  model.setStore(params::GroupSystem, 24, 0);
  controls().RefreshControls(params::GroupSystem);
  EXPECT_TRUE(get<toolkit::ComboBox>("SysMusicInputBox").enabled());
}

// A bar that already holds the value raises no change event, so its pane
// keeps what it showed.
TEST_F(RefreshTest, TrackBarAtTheValueRaisesNoEvent) {
  auto& bar = get<toolkit::TrackBar>("MainOutGainBar");
  auto& pane = get<toolkit::StatusPane>("MainOutGainPane");
  int events = 0;
  bar.OnChange = [&](toolkit::TrackBar& b) {
    ++events;
    screen.controls.ApplyValue(pane, app::StepNone, app::EditMode, b.position());
  };
  model.setStore(params::GroupFront, 0, 40);
  controls().RefreshControls(params::GroupFront);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(pane.caption(), "40%");
  pane.setCaption("kept");
  controls().RefreshControls(params::GroupFront);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(pane.caption(), "kept");
}

// Mic 2's filters and bands, mic 1's gate and compressor, the stored link flag.
TEST_F(RefreshTest, MicBankShowsMic2WhereItSwitches) {
  model.setStore(params::GroupMic1, 1, 10);   // noise threshold: mic 1 only
  model.setStore(params::GroupMic2, 1, 30);
  model.setStore(params::GroupMic1, 9, 2);    // HP type
  model.setStore(params::GroupMic2, 9, 5);
  model.setStore(params::GroupMic2, 16, 150); // band 1 gain
  model.setStore(params::GroupMic2, 0, 0);    // link flag off
  model.MicEqBank = 1;
  controls().RefreshControls(params::GroupMic1);
  EXPECT_EQ(get<toolkit::Edit>("MicNoiseThroholdEdit").text(), "-80dB");
  EXPECT_EQ(get<toolkit::ComboBox>("MicHPTypeBox").itemIndex(), 5);
  EXPECT_EQ(get<toolkit::Edit>("MicGainEdit1").text(), "6.0dB");
  EXPECT_EQ(get<toolkit::ComboBox>("MICABLinkBox").itemIndex(), 0);
  // With the link on as the processor reports it, mic 2's bank still shows the
  // values the processor holds for mic 2: a refresh copies nothing.
  model.setStore(params::GroupMic2, 0, 1);
  controls().RefreshControls(params::GroupMic1);
  EXPECT_EQ(get<toolkit::Edit>("MicGainEdit1").text(), "6.0dB");
  EXPECT_EQ(model.store(params::GroupMic2, 16), 150);
  EXPECT_EQ(get<toolkit::ComboBox>("MicHPTypeBox").itemIndex(), 5);
  EXPECT_EQ(get<toolkit::ComboBox>("MICABLinkBox").itemIndex(), 1);
}

TEST_F(RefreshTest, ScopeOneRefreshesBothFactoryGroups) {
  model.setStore(params::GroupFactoryA, 2, 150);
  model.setStore(params::GroupFactoryB, 2, 130);
  controls().RefreshControls(2);
  EXPECT_EQ(get<toolkit::Edit>("HintMusGainEdit1").text(), "-23.8dB");  // still the start-up value 1
  EXPECT_EQ(get<toolkit::Edit>("HintEchoAGainEdit1").text(), "2.0dB");
  controls().RefreshControls(1);
  EXPECT_EQ(get<toolkit::Edit>("HintMusGainEdit1").text(), "6.0dB");
}

TEST_F(RefreshTest, RefreshIsNoEditAndRedrawsThePage) {
  app::EqView& view = screen.eq.view;
  view.NoteEdited({5, 6});
  view.TakeEditToRedraw();  // {5, 6} is the edit drawn last
  view.NoteEdited({7, 8});  // an edit the refresh overtakes
  model.setStore(params::GroupMusic, 16, 130);
  controls().RefreshControls(params::GroupMusic);
  EXPECT_EQ(view.lastEdited(), (app::AddressValue{5, 6}));
  EXPECT_FALSE(view.RedrawPending());
  // Every band, then the focused band again so its label shows the new values.
  ASSERT_GE(draws.size(), 2u);
  EXPECT_EQ(draws[draws.size() - 2], std::make_pair(app::AllBands, static_cast<int>(params::GroupMusic)));
  EXPECT_EQ(draws.back(), std::make_pair(controls().FocusedBand[params::GroupMusic], static_cast<int>(params::GroupMusic)));
}

struct BandPanelCase {
  int address;
  bool shown;
  int qTag;
};

// Only frequency, gain and Q fields reach the band panel; every one of them
// shows the Q slot the band's type uses (a shelf's second slot), as the
// band's Q edit does.
TEST_F(RefreshTest, BandPanelShowsOnlyBandFields) {
  model.WriteParameter(787, 1);  // band 2 low shelf
  const BandPanelCase cases[] = {
      {788, true, 791}, {789, true, 791}, {791, true, 791}, {790, true, 791},
      {787, false, 0}, {781, false, 0}, {778, false, 0}, {1545, false, 0},
  };
  for (const auto& c : cases) {
    get<toolkit::TrackBar>("ComEQQValueBar").setTag(0);
    controls().ShowBandInPanel(c.address);
    EXPECT_EQ(get<toolkit::TrackBar>("ComEQQValueBar").tag(), c.qTag) << c.address;
    if (c.shown) {
      EXPECT_EQ(get<toolkit::Label>("COMEQlabel").caption(), "2") << c.address;
    }
  }
  model.setImage(3, 790 - 768, 40);
  model.setImage(3, 791 - 768, 10);
  controls().ShowBandInPanel(788);
  EXPECT_EQ(get<toolkit::StatusPane>("ComEQQvalueEdit").caption(), "0.71") << "the shelf's Q, not the inactive 4.00";
  EXPECT_EQ(get<toolkit::TrackBar>("ComEQQValueBar").position(), 10);
  model.WriteParameter(787, 0);  // a peaking band again: its first Q slot
  controls().ShowBandInPanel(788);
  EXPECT_EQ(get<toolkit::StatusPane>("ComEQQvalueEdit").caption(), "4.00");
  EXPECT_EQ(get<toolkit::StatusPane>("ComEQFreEdit").caption(), std::string(params::FreqText(model.imageAt(788))) + "Hz");
}

TEST_F(RefreshTest, ToggleAndRowSelection) {
  auto& b = get<toolkit::Button>("MainRmuteBtn");
  b.setColour(toolkit::Colour::rgb(1, 2, 3));  // a third colour turns on
  EXPECT_EQ(controls().ToggleButtonState(b), 1);
  EXPECT_EQ(controls().ToggleButtonState(b), 0);
  EXPECT_EQ(b.colour(), app::OffColour);
  const auto& row = screen.registry.PitchButtons;
  EXPECT_EQ(controls().SelectInButtonRow(*row[3], row), 3);
  EXPECT_EQ(row[3]->colour(), app::OnColour);
  EXPECT_EQ(row[7]->colour(), app::OffColour);
}

// Device information and the access rules apply only while a link exists.
TEST_F(RefreshTest, DeviceInformationOnlyWithALink) {
  auto& id = get<toolkit::Label>("DeviceIDLabel");
  id.setCaption("untouched");
  model.setStore(0, 2, 12);
  model.setStore(0, 3, 3456);
  controls().RefreshControls(params::AllGroups);
  EXPECT_EQ(id.caption(), "untouched");
  EXPECT_EQ(form.caption(), "Form1");

  linkUp();
  model.setStore(0, 1, 0x0102);
  model.setStore(0, 4, 3);
  model.setStore(0, 6, 14);
  model.setStore(0, 35, 12);
  model.setStore(0, 36, 5);
  model.setStore(0, 33, 1);
  controls().RefreshControls(params::AllGroups);
  EXPECT_EQ(id.caption(), "00123456");
  EXPECT_EQ(get<toolkit::Label>("SoftVersionLabel").caption(), "v2.3.14");
  EXPECT_EQ(controls().SystemPassword, "001205");
  EXPECT_EQ(form.caption(), "Zorvi5.1 Audio Effect Controller 0.4.0 [管理员]");
  EXPECT_TRUE(get<toolkit::RadioButton>("AdminRadioButton").checked());
  EXPECT_TRUE(sender.sent.empty());
}

struct LockCase {
  int role, lockCode, stateBefore, stateAfter;
  bool groupsEnabled;
};

TEST_F(RefreshTest, AccessRulesSetTheLockState) {
  linkUp();
  const LockCase cases[] = {
      {1, 1234, 0, 1, true}, {0, 0, 0, 1, true}, {0, 1234, 1, 0, false}, {0, 1234, 2, 2, true},
  };
  for (const auto& c : cases) {
    for (const char* g : {"LockGorpBox1", "LockGorpBox2", "LockGorpBox3", "LockGorpBox4"}) get<toolkit::GroupBox>(g).setEnabled(true);
    model.setStore(0, 33, c.role);
    model.setStore(0, 37, c.lockCode);
    controls().PanelLockState = c.stateBefore;
    controls().RefreshControls(params::AllGroups);
    EXPECT_EQ(controls().PanelLockState, c.stateAfter) << c.role << " " << c.lockCode << " " << c.stateBefore;
    EXPECT_EQ(get<toolkit::GroupBox>("LockGorpBox3").enabled(), c.groupsEnabled);
    EXPECT_EQ(get<toolkit::GroupBox>("SysUserMangerGrop").enabled(), c.role == 1);
  }
  EXPECT_EQ(form.caption(), "Zorvi5.1 Audio Effect Controller 0.4.0 [用户]");
}

}  // namespace
