// Output gain and filter frequency bars show their value in their pane and
// send it; the common bars edit the edit they are bound to.
#include "handlers_fixture.h"

namespace {

using handlers_test::HandlersTest;

struct BarCase {
  const char* bar;
  const char* pane;
  int position;
  const char* text;
};

const BarCase GainAndFrequencyBars[] = {
    {"MainOutGainBar", "MainOutGainPane", 37, "37%"},
    {"CenterGainBar", "CenterGainPane", 100, "100%"},
    {"SubGainBar", "SubGainPane", 0, "0%"},
    {"SurOutGainBar", "SurOutGainPane", 64, "64%"},
    {"MusHPFreBar", "MusHPFrePane", 204, "1000.0Hz"},
    {"MusLPFreBar", "MusLPFrePane", 361, "20600.0Hz"},
    {"MicHPFreBar", "MicHPFrePane", 0, "19.7Hz"},
    {"MicLPFreBar", "MicLPFrePane", 240, "2000.0Hz"},
    {"EchoHPFreBar", "EchoHPFrePane", 5, "21.7Hz"},
    {"EchoLPFreBar", "EchoLPFrePane", 300, "6350.0Hz"},
    {"MainHPFreBar", "MainHPFrePane", 81, "94.0Hz"},
    {"MainLPFreBar", "MainLPFrePane", 350, "16600.0Hz"},
    {"CenterHPFreBar", "CenterHPFrePane", 100, "135.0Hz"},
    {"CenterLPFreBar", "CenterLPFrePane", 360, "20200.0Hz"},
    {"SubHPFreBar", "SubHPFrePane", 20, "28.9Hz"},
    {"SubLPFreBar", "SubLPFrePane", 140, "292.0Hz"},
    {"SurHPFreBar", "SurHPFrePane", 60, "62.5Hz"},
    {"SurLPFreBar", "SurLPFrePane", 320, "9330.0Hz"},
};

TEST_F(HandlersTest, GainAndFrequencyBarsShowAndSendTheirValue) {
  for (const BarCase& c : GainAndFrequencyBars) {
    auto& bar = get<toolkit::TrackBar>(c.bar);
    // Away first, so that the case's position is a real change.
    bar.userSetPosition(c.position == 0 ? 1 : 0);
    bar.userSetPosition(c.position);
    settle();
    EXPECT_EQ(held(bar.tag()), c.position) << c.bar;
    EXPECT_EQ(get<toolkit::StatusPane>(c.pane).caption(), c.text) << c.bar;
    EXPECT_EQ(screen.focus.focused(), nullptr) << "the keys leave the edits alone";
    EXPECT_FALSE(screen.focus.wheelStepping()) << "the wheel leaves the edits alone";
  }
}

// A refresh moves the bars; their panes show the values, and nothing is sent.
TEST_F(HandlersTest, PanesShowTheValuesARefreshBrings) {
  for (const BarCase& c : GainAndFrequencyBars) {
    const int address = get<toolkit::TrackBar>(c.bar).tag();
    model.setStore(params::GroupOf(address), params::SlotOf(address), c.position);
  }
  screen.controls.RefreshControls(params::AllGroups);
  settle();
  for (const BarCase& c : GainAndFrequencyBars) EXPECT_EQ(get<toolkit::StatusPane>(c.pane).caption(), c.text) << c.pane;
  EXPECT_TRUE(writes().empty());
}

// Before any connection the bars stand at the start-up values and their panes
// read them, the pass-filter frequencies included.
TEST(HandlersStartup, PanesReadTheStartupValues) {
  params::ParameterModel model;
  toolkit::ScriptedDialogs dialogs;
  toolkit::VirtualScheduler clock;
  app::MainForm form{model, dialogs, clock};
  app::Screen screen{form, model};
  form.FormCreate();
  EXPECT_EQ(form.get<toolkit::StatusPane>("MusHPFrePane").caption(), "19.7Hz");
  EXPECT_EQ(form.get<toolkit::StatusPane>("SurLPFrePane").caption(), "20600.0Hz");
  EXPECT_EQ(form.get<toolkit::StatusPane>("MainOutGainPane").caption(), "1%");
  EXPECT_EQ(form.get<toolkit::StatusPane>("SysMusNormalVolPane").caption(), "1");
  EXPECT_EQ(form.get<toolkit::StatusPane>("SysEffMaxVolPane").caption(), "1");
}

// The band panel's bars edit the band on show: the page's focused band 1.
TEST_F(HandlersTest, BandPanelBarsEditTheBandShown) {
  Hold(782, 0);  // music band 1 peaking
  screen.controls.ShowBandInPanel(783);
  struct Case { const char* bar; int position; const char* edit; const char* text; int address; };
  const Case cases[] = {
      {"ComEQFreBar", 204, "MusFreEdit1", "1000.0", 783},
      {"ComEQGainBar", 150, "MusGainEdit1", "6.0dB", 784},
      {"ComEQQValueBar", 50, "MusQEdit1", "7.10", 785},  // the Q in use is already 4.00
  };
  for (const Case& c : cases) {
    get<toolkit::TrackBar>(c.bar).userSetPosition(c.position);
    settle();
    EXPECT_EQ(held(c.address), c.position) << c.bar;
    EXPECT_EQ(get<toolkit::Edit>(c.edit).text(), c.text) << c.bar;
    EXPECT_EQ(screen.focus.focused(), &get<toolkit::Edit>(c.edit)) << c.bar;
  }
}

// The common value bar edits the last edit shown outside a bulk update.
TEST_F(HandlersTest, CommonValueBarEditsTheBoundEdit) {
  auto& edit = get<toolkit::Edit>("EchoEffLevelEdit");
  screen.controls.ApplyValue(edit, app::StepNone, app::DisplayMode, model.imageAt(edit.tag()));
  get<toolkit::TrackBar>("ComObjectBar").userSetPosition(70);
  settle();
  EXPECT_EQ(held(1281), 70);
  EXPECT_EQ(edit.text(), "70%");
}

// Bars moved by the program inside a ProgrammaticScope are no edit.
TEST_F(HandlersTest, ProgramMadeBarMovesAreNoEdit) {
  {
    const auto programmatic = model.ProgrammaticScope();
    get<toolkit::TrackBar>("MainOutGainBar").setPosition(90);
    get<toolkit::TrackBar>("ComEQGainBar").setPosition(10);
  }
  settle();
  EXPECT_TRUE(writes().empty());
}

}  // namespace
