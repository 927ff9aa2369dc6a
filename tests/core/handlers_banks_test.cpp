// The echo/reverb and mic 1/mic 2 bank switches with their captions in both
// languages, and the mic EQ link question.
#include "handlers_fixture.h"

namespace {

using handlers_test::HandlersTest;
using handlers_test::Write;

// These are the item indexes of the language box RzComboBox80.
constexpr int English = 0, Chinese = 1;

class BanksTest : public HandlersTest {
 protected:
  void language(int index) { get<toolkit::ComboBox>("RzComboBox80").userSelect(index); }
  void page(const char* button) { get<toolkit::Control>(button).userClick(); }
  // Returns the caption and hint together. In the cases below the hint always holds the text of
  // the other language.
  std::pair<std::string, std::string> texts(const char* name) {
    auto& c = get<toolkit::Control>(name);
    return {c.caption(), c.hint()};
  }
  using Texts = std::pair<std::string, std::string>;
};

TEST_F(BanksTest, EchoReverbCaptionsNameTheNextBankInBothLanguages) {
  struct Case { int language; Texts reverbShown, echoShown; };
  const Case cases[] = {
      {Chinese, {"切换到回声", "To EchoEQ"}, {"切换到混响", "To RvbEQ"}},
      {English, {"To EchoEQ", "切换到回声"}, {"To RvbEQ", "切换到混响"}},
  };
  auto& button = get<toolkit::Button>("EchoToRvbBtn");
  for (const Case& c : cases) {
    language(c.language);
    button.userClick();
    EXPECT_EQ(texts("EchoToRvbBtn"), c.reverbShown);
    EXPECT_EQ(button.tag(), 1);
    EXPECT_EQ(model.EffectEqBank, 1);
    button.userClick();
    EXPECT_EQ(texts("EchoToRvbBtn"), c.echoShown);
    EXPECT_EQ(model.EffectEqBank, 0);
  }
  // The texts survive a language swap.
  language(Chinese);
  EXPECT_EQ(texts("EchoToRvbBtn"), (Texts{"切换到混响", "To RvbEQ"}));
}

// While the reverb bank is shown the Effect page's filters, EQ pass and bands
// stand for the reverb group; echo-only parameters stay with the echo.
TEST_F(BanksTest, EditsWhileTheReverbBankIsShownLandAtTheReverb) {
  page("FormTabBtn3");
  // Echo and reverb hold their HP type at the same offset 8 in neighbouring 256-address blocks (5
  // * 256 + 8 and 6 * 256 + 8). Distinct values show which bank the combo box is showing.
  Hold(1288, 1);  // echo HP type
  Hold(1544, 2);  // reverb HP type
  auto& hpType = get<toolkit::ComboBox>("EchoHPTypeBox");
  EXPECT_EQ(hpType.itemIndex(), 1);
  get<toolkit::Control>("EchoToRvbBtn").userClick();
  EXPECT_EQ(hpType.itemIndex(), 2) << "the refresh shows the reverb bank";

  // The log is cleared so that writes() holds only the five edits below. settle() runs after each
  // edit so that each one's write is sent before the next.
  simLog.clear();
  hpType.userSelect(5);
  settle();
  get<toolkit::TrackBar>("EchoLPFreBar").userSetPosition(123);
  settle();
  get<toolkit::ComboBox>("EchoModeBox2").userSelect(2);
  settle();
  get<toolkit::Control>("MusEQAllpassBtn").userClick();
  settle();
  get<toolkit::ComboBox>("EchoEffPhaseBox").userSelect(1);
  settle();
  EXPECT_EQ(held(1544), 5);
  EXPECT_EQ(held(1547), 123);
  EXPECT_EQ(held(1536 + 18), 2);  // reverb band 2 type
  // The EQ pass write must equal whatever the reverb group's store holds at slot 12.
  EXPECT_EQ(held(1548), model.store(params::GroupReverb, 12));
  EXPECT_EQ(held(1282), 1) << "the echo's own phase is not switched";
  EXPECT_EQ(held(1288), 1) << "the echo bank is untouched";
  // Every write lands in the reverb group, except the echo phase at 1282.
  for (const Write& w : writes())
    EXPECT_TRUE(w.first == 1282 || params::GroupOf(w.first) == params::GroupReverb) << w.first;

  // Back to the echo bank: edits go to the echo again.
  get<toolkit::Control>("EchoToRvbBtn").userClick();
  EXPECT_EQ(hpType.itemIndex(), 1);
  // Once back on the echo bank, the type goes to 1288 and the reverb's 5 stays.
  hpType.userSelect(4);
  settle();
  EXPECT_EQ(held(1288), 4);
  EXPECT_EQ(held(1544), 5);
}

TEST_F(BanksTest, MicBankCaptionsInBothLanguages) {
  struct Case { int language; Texts button2, label2, button1, label1; };
  // As with echo/reverb, each caption and hint pair swaps with the language; CurMicLabel names the
  // bank now shown.
  const Case cases[] = {
      {Chinese, {"切换到话筒1", "To MIC1EQ"}, {"当前：话筒2", "EQ：Mic2"}, {"切换到话筒2", "To MIC2EQ"}, {"当前：话筒1", "EQ：Mic1"}},
      {English, {"To MIC1EQ", "切换到话筒1"}, {"EQ：Mic2", "当前：话筒2"}, {"To MIC2EQ", "切换到话筒2"}, {"EQ：Mic1", "当前：话筒1"}},
  };
  auto& button = get<toolkit::Button>("MicAToMicBBtn");
  for (const Case& c : cases) {
    language(c.language);
    button.userClick();
    EXPECT_EQ(texts("MicAToMicBBtn"), c.button2);
    EXPECT_EQ(texts("CurMicLabel"), c.label2);
    EXPECT_EQ(model.MicEqBank, 1);
    button.userClick();
    EXPECT_EQ(texts("MicAToMicBBtn"), c.button1);
    EXPECT_EQ(texts("CurMicLabel"), c.label1);
    EXPECT_EQ(model.MicEqBank, 0);
  }
}

TEST_F(BanksTest, MicTwoBankSelectsTheMicPageAndTakesTheEdits) {
  page("FormTabBtn1");
  get<toolkit::Control>("MicAToMicBBtn").userClick();
  // Switching to mic 2 from the Music page moves to page 1, and the current EQ group reads
  // GroupMic1 even with bank 2 shown.
  EXPECT_EQ(form.pageControl().activePage(), 1);
  EXPECT_EQ(model.CurrentEqGroup, params::GroupMic1);
  EXPECT_FALSE(draws.empty()) << "the Mic graph is drawn for the bank shown";

  get<toolkit::ComboBox>("MicHPTypeBox").userSelect(3);
  settle();
  get<toolkit::ComboBox>("MicRmsSWBox").userSelect(1);
  settle();
  // The HP type lands at slot 9 of block 11, while the RMS switch at 1032 is written the same
  // whichever bank is shown.
  EXPECT_EQ(held(11 * 256 + 9), 3);
  EXPECT_EQ(held(1032), 1) << "the compressor exists once";
}

class MicLinkTest : public BanksTest {
 protected:
  void SetUp() override {
    // Each test starts on page 2 with the link held at 0 and with empty write and draw logs, so
    // only its own actions are counted.
    BanksTest::SetUp();
    page("FormTabBtn2");
    Hold(params::MicLinkAddress, 0);
    simLog.clear();
    draws.clear();
  }
  toolkit::ComboBox& box() { return get<toolkit::ComboBox>("MICABLinkBox"); }
};

TEST_F(MicLinkTest, NoLeavesTheBoxAndTheProcessorAsTheyWere) {
  dialogs.answers = {toolkit::DialogAnswer::No};
  box().userSelect(1);
  settle();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].caption, "提示");
  EXPECT_EQ(dialogs.shown[0].text, "EQ联调：ON?");
  EXPECT_EQ(dialogs.shown[0].buttons, toolkit::DialogButtons::YesNo);
  // Answering No puts the box back to the held state and writes nothing.
  EXPECT_EQ(box().itemIndex(), 0);
  EXPECT_EQ(model.imageAt(params::MicLinkAddress), 0);
  EXPECT_TRUE(writes().empty());
}

TEST_F(MicLinkTest, YesSendsTheLinkAndMicTwoFollowsMicOne) {
  model.setStore(params::GroupMic1, 20, 77);
  model.setStore(params::GroupMic2, 20, 5);
  box().userSelect(1);
  settle();
  EXPECT_EQ(held(params::MicLinkAddress), 1);
  // Only the link is written; mic 2's EQ is rebuilt from the store rather than sent.
  EXPECT_EQ(distinctWrites(), (std::vector<Write>{{params::MicLinkAddress, 1}}));
  EXPECT_EQ(model.store(params::GroupMic2, 20), 77) << "the refresh's rebuild copied mic 1's EQ";
  ASSERT_FALSE(draws.empty());
  // The last redraw shows mic 1's focused band in the mic 1 group.
  EXPECT_EQ(draws.back(), (std::pair<int, int>{screen.controls.FocusedBand[params::GroupMic1], params::GroupMic1}));
}

TEST_F(MicLinkTest, TheQuestionFollowsTheLanguageOfTheLabel) {
  language(English);
  dialogs.answers = {toolkit::DialogAnswer::No};
  box().userSelect(1);
  EXPECT_EQ(dialogs.lastText(), "EQ Link:ON?");
}

TEST_F(MicLinkTest, ChoosingTheStateHeldAsksNothing) {
  // Item 0 matches the held 0, so there is no change to confirm.
  box().userSelect(0);
  settle();
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_TRUE(writes().empty());
}

}  // namespace
