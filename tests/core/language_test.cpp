/*
 * Checks the language switch of the main window. Picking a language in the combo box exchanges
 * caption and hint on the kinds of control that switch, so the shown text and the hint trade
 * places. Picking the same index again does nothing, and two swaps give every control its caption
 * and hint back. Labels that the runtime predicate names are left alone, and SetCaptionByLanguage
 * writes its two texts only onto labels.
 */
#include "app/language.h"
#include "screen_fixture.h"

namespace {

using screen_test::ScreenTest;

class LanguageTest : public ScreenTest {};

// The window starts at index 1. Picking 0 swaps once, so the picture button shows "Music" and
// keeps the other text in its hint. Label38 goes blank because it has no English text. Edits and
// status panes are not swapped, so their hint and caption stay as they were.
TEST_F(LanguageTest, SwapExchangesCaptionAndHintOfSwitchableKindsOnly) {
  auto& box = get<toolkit::ComboBox>("RzComboBox80");
  auto& music = get<toolkit::PictureButton>("FormTabBtn1");
  auto& pane = get<toolkit::StatusPane>("ComEQGainEdit");
  const std::string paneCaption = pane.caption();
  ASSERT_EQ(box.itemIndex(), 1);
  box.userSelect(0);
  EXPECT_EQ(form.LanguageIndex, 0);
  EXPECT_EQ(music.caption(), "Music");
  EXPECT_EQ(music.hint(), "音乐");
  EXPECT_EQ(get<toolkit::GroupBox>("LockGorpBox4").caption(), "PC File Manager");
  EXPECT_EQ(get<toolkit::RadioButton>("AdminRadioButton").caption(), "Manager");
  EXPECT_EQ(get<toolkit::Label>("Label126").caption(), "File Name:");
  EXPECT_EQ(get<toolkit::Button>("MusEQAllpassBtn").caption(), "EQ Pass");
  EXPECT_EQ(get<toolkit::Label>("Label38").caption(), "") << "no English text: blank";
  // Kinds that never switch: their hint is a value kind, not a translation.
  EXPECT_EQ(get<toolkit::Edit>("MusGainEdit1").hint(), "3");
  EXPECT_EQ(pane.caption(), paneCaption);
  EXPECT_EQ(box.items()[1], "中文");

  box.userSelect(0);  // the same language again: no second swap
  EXPECT_EQ(music.caption(), "Music");
  // Going back to index 1 swaps again: the first caption returns and "Music" moves into the hint.
  box.userSelect(1);
  EXPECT_EQ(music.caption(), "音乐");
  EXPECT_EQ(music.hint(), "Music");
  EXPECT_EQ(get<toolkit::Label>("Label38").caption(), "当前模式保存为:");
}

// Swapping to 0 and back to 1 must restore each control's pair exactly, compared by position in
// controls(). A failure names the control.
TEST_F(LanguageTest, SwapIsItsOwnInverseOverTheWholeWindow) {
  std::vector<std::pair<std::string, std::string>> before;
  for (const auto& c : form.controls()) before.emplace_back(c->caption(), c->hint());
  screen.language.SwapLanguage(0);
  screen.language.SwapLanguage(1);
  for (std::size_t i = 0; i < form.controls().size(); ++i)
    EXPECT_EQ(std::make_pair(form.controls()[i]->caption(), form.controls()[i]->hint()), before[i]) << form.controls()[i]->name();
}

TEST_F(LanguageTest, RuntimeLabelsOfTheGraphStayAsTheyAre) {
  auto& axis = form.add<toolkit::Label>("AxisLabel1", form.findControl("AdvPanel1"));
  axis.setCaption("1k");
  // rfind at position 0 is a prefix test, so only names starting with AxisLabel are treated as
  // runtime labels and skipped by the swap.
  screen.language.isRuntimeLabel = [](const toolkit::Control& c) { return c.name().rfind("AxisLabel", 0) == 0; };
  screen.language.SwapLanguage(0);
  EXPECT_EQ(axis.caption(), "1k");
}

TEST_F(LanguageTest, SetCaptionByLanguageTouchesOnlyLabels) {
  auto& link = get<toolkit::Label>("LinkLabel");
  app::SetCaptionByLanguage(link, 0, "Saving...", "保存中...");
  EXPECT_EQ(link.caption(), "Saving...");
  EXPECT_EQ(link.hint(), "保存中...");
  app::SetCaptionByLanguage(link, 1, "Saving...", "保存中...");
  EXPECT_EQ(link.caption(), "保存中...");
  auto& button = get<toolkit::Button>("LinkBtn");
  // A button is not a label, so its caption stays as it was even for index 0.
  app::SetCaptionByLanguage(button, 0, "x", "y");
  EXPECT_EQ(button.caption(), "联机");
}

}  // namespace
