/*
 * Clicks the screen fixture's tab buttons and checks the page each one selects, the EQ group it
 * makes current, the graph panels shown, the EQ-pass button and the tab styling. The fixture's
 * draw log records what the EQ graph is asked to draw, as pairs of band and group. The last test
 * sets the panel lock state and the language directly, then checks which page clicks are refused
 * and what dialog they raise.
 */
#include "screen_fixture.h"

namespace {

using screen_test::ScreenTest;

class PageSelectionTest : public ScreenTest {
 protected:
  // Button names count from 1, pages from 0.
  void click(int page) { get<toolkit::PictureButton>("FormTabBtn" + std::to_string(page + 1)).userClick(); }
  // The graph counts as shown only when all four of its panels are visible.
  bool graphShown() {
    for (const char* n : {"AdvPanel1", "ComEQControlGrop", "COMEQPassGrop", "ComObjectGrop"})
      if (!form.findControl(n)->visible()) return false;
    return true;
  }
};

struct PageCase {
  int page, code, group;
  bool graph;
};

TEST_F(PageSelectionTest, EachButtonChoosesItsPageAndGroup) {
  // The page code is group * 256 + page, for example 1025 = 4 * 256 + 1; the System page and the
  // last page have group 0 and no graph.
  const PageCase cases[] = {{0, 768, 3, true},    {1, 1025, 4, true},  {2, 1282, 5, true},
                            {3, 1795, 7, true},   {4, 2052, 8, true},  {5, 2309, 9, true},
                            {6, 2566, 10, true},  {7, 7, 0, false},    {8, 8, 0, false}};
  for (const auto& c : cases) {
    // Cleared so that each click's draws are counted on their own.
    draws.clear();
    click(c.page);
    EXPECT_EQ(screen.pages.CurrentPageCode, c.code) << c.page;
    EXPECT_EQ(model.CurrentEqGroup, c.group) << c.page;
    EXPECT_EQ(form.pageControl().activePage(), c.page);
    EXPECT_EQ(graphShown(), c.graph) << c.page;
    EXPECT_EQ(get<toolkit::Button>("MusEQAllpassBtn").tag(), params::EqPassAddress(c.group));
    ASSERT_EQ(draws.size(), 2u);
    // The first draw covers every band of the group, and the second covers the focused band.
    EXPECT_EQ(draws[0], std::make_pair(app::AllBands, c.group));
    // Only the button whose tag is the chosen page shows pressed, bold and in the chosen colour.
    for (const auto* b : screen.registry.TabButtons) {
      const bool chosen = b->tag() == c.page;
      EXPECT_EQ(b->pressedLook(), chosen);
      EXPECT_EQ(b->bold(), chosen);
      EXPECT_EQ(b->fontColour(), chosen ? app::ChosenCaptionColour : app::PlainCaptionColour);
    }
  }
  EXPECT_FALSE(get<toolkit::GroupBox>("ComObjectGroup").enabled());
}

// The EQ-pass button: 0 shows off and records 0, anything else shows on.
TEST_F(PageSelectionTest, EqPassButtonFollowsThePageGroup) {
  // Slot 13 holds the group's EQ pass value; 2 shows the button on and is recorded as 1.
  model.setImage(params::GroupMic1, 13, 2);
  click(1);
  EXPECT_EQ(get<toolkit::Button>("MusEQAllpassBtn").colour(), app::OnColour);
  EXPECT_EQ(screen.controls.EqPassState[params::GroupMic1], 1);
  model.setImage(params::GroupMusic, 13, 0);
  click(0);
  EXPECT_EQ(get<toolkit::Button>("MusEQAllpassBtn").colour(), app::OffColour);
  EXPECT_EQ(screen.controls.EqPassState[params::GroupMusic], 0);
}

TEST_F(PageSelectionTest, FocusedBandFillsTheBandPanel) {
  screen.controls.FocusedBand[params::GroupFront] = 4;
  click(3);
  EXPECT_EQ(draws[1], std::make_pair(4, 7));
  // The value is group 7's base of 7 * 256, plus 18 for the group's first EQ slot, plus 20 for
  // band 4's five fields each, plus 1 for the frequency field; the label shows the band counted
  // from 1.
  EXPECT_EQ(get<toolkit::TrackBar>("ComEQFreBar").tag(), 7 * 256 + 18 + 20 + 1);
  EXPECT_EQ(get<toolkit::Label>("COMEQlabel").caption(), "5");
  // A focused band without a frequency edit (the reverb's 255) shows the page's
  // own band 1, never the band another page left in the panel.
  screen.controls.FocusedBand[params::GroupEcho] = 255;
  click(2);
  EXPECT_EQ(get<toolkit::TrackBar>("ComEQFreBar").tag(), params::EqAddress(params::GroupEcho, 0, params::EqFrequencyField));
  EXPECT_EQ(get<toolkit::Label>("COMEQlabel").caption(), "1");
}

struct LockCase {
  int language;
  int fromPage;
  const char* text;
  bool focusesLockEdit;
};

// While the panel is locked only the System page opens.
TEST_F(PageSelectionTest, LockedPanelRefusesEveryPageButSystem) {
  const LockCase cases[] = {{1, 7, "请输入正确的解锁密码!", true},
                            {0, 7, "Please enter the correct password to unlock!", true},
                            {0, 8, "Please enter the correct password to unlock!", false}};
  for (const auto& c : cases) {
    click(7);
    // Setting the page directly, not through its button, leaves the page code at 7.
    if (c.fromPage == 8) form.pageControl().setActivePage(8);
    // 0 locks the panel, and each case sets it back to 1 at its end.
    screen.controls.PanelLockState = 0;
    form.LanguageIndex = c.language;
    form.setFocusedControl(nullptr);
    dialogs.shown.clear();
    click(2);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Confirm");
    EXPECT_EQ(dialogs.shown[0].text, c.text);
    EXPECT_EQ(form.pageControl().activePage(), c.fromPage);
    EXPECT_EQ(screen.pages.CurrentPageCode, 7);
    // Only a refusal made from the System page focuses the lock code edit.
    EXPECT_EQ(get<toolkit::Edit>("PanelPassEdit").focused(), c.focusesLockEdit);
    click(7);
    EXPECT_EQ(dialogs.shown.size(), 1u) << "the System page needs no code";
    screen.controls.PanelLockState = 1;
  }
}

}  // namespace
