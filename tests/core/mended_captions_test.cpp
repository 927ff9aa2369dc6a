// What the screen shows differently from the classic window on purpose: English
// captions that name the control they stand beside (the Chinese ones stay),
// and the EQ graph's level labels above its frame kept out of sight.
#include "screen_fixture.h"

namespace {

using screen_test::ScreenTest;

class MendedCaptions : public ScreenTest {
 protected:
  void showLanguage(int index) { get<toolkit::ComboBox>("RzComboBox80").userSelect(index); }
};

TEST_F(MendedCaptions, EnglishCaptionsNameTheirControlAndChineseOnesStay) {
  struct Case {
    const char* control;
    const char* english;
    const char* chinese;
  };
  const Case cases[] = {
      {"CenterGainBarLabel", "Center Vol", "中置音量"},
      {"RvbDirectLevelEditLabel", "Rvb Direct Vol", "混响直达声音量"},
      {"SubAutoVolBoxLabel", "Mic Auto Detect", "话筒自动识别开关"},
      {"MainMicLevelEditLabel", "Direct Mixer Vol", "直达声音量"},
      {"CenterMicLevelEditLabel", "Direct Mixer Vol", "直达声音量"},
      {"SubMicLevelEditLabel", "Direct Mixer Vol", "直达声音量"},
      {"SurMicLevelEditLabel", "Direct Mixer Vol", "直达声音量"},
      {"MainMusLevelEditLabel", "Music Mixer Vol", "音乐音量"},
      {"CenterMusLevelEditLabel", "Music Mixer Vol", "音乐音量"},
      {"SubMusLevelEditLabel", "Music Mixer Vol", "音乐音量"},
      {"SurMusLevelEditLabel", "Music Mixer Vol", "音乐音量"},
      // The Factory sets name the bands they really have.
      {"HintMusGroup", "Music(5 Band EQ)", "音乐5段EQ"},
      {"HintMicGroup", "Mic Direct(5 Band EQ)", "直达声5段EQ"},
      {"HintEchoAGroup", "Eff-EchoA(4 Band EQ)", "回声A 4段EQ"},
      {"HintEffGroup", "Eff Direct(6 Band EQ)", "效果声8段EQ"},
      {"HintRvbGroup", "Eff-Rvb(4 Band EQ)", "混响4段EQ"},
  };
  showLanguage(0);
  for (const Case& c : cases) EXPECT_EQ(get<toolkit::Control>(c.control).caption(), c.english) << c.control;
  EXPECT_EQ(get<toolkit::Label>("Label77").caption(), "Zorvi5.1 Audio Effect Controller 0.4.0");  // the one title
  showLanguage(1);
  for (const Case& c : cases) EXPECT_EQ(get<toolkit::Control>(c.control).caption(), c.chinese) << c.control;
}

// The graph's levels run from -24 to +36 dB in 6 dB steps, but its frame ends
// at +12 dB: the labels of +18 .. +36 dB would float above it.
TEST_F(MendedCaptions, OnlyTheLevelLabelsInsideTheGraphShow) {
  int shown = 0, hidden = 0;
  for (int i = 0; i <= 10; ++i) {
    const int level = -24 + 6 * i;
    const auto& label = get<toolkit::Label>("EQLabelY" + std::to_string(i));
    EXPECT_EQ(label.caption(), std::to_string(level) + "dB");
    EXPECT_EQ(label.visible(), level <= 12) << label.caption();
    ++(label.visible() ? shown : hidden);
  }
  EXPECT_EQ(shown, 7);
  EXPECT_EQ(hidden, 4);
}

}  // namespace
