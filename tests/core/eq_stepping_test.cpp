// Value stepping: typed numbers to raw values, the key filter, arrows and
// wheel at the ends of a range, the "OFF" threshold, and the EQ reset question.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "eq/text_to_raw.h"
#include "params/value_tables.h"
#include "eq_view_fixture.h"

namespace {

using eq_test::EqScreenTest;

// Addresses here are full processor addresses; the tests take address % 256 as the slot in the
// group's image, so band 1's gain at 784 is slot 16 and its Q at 785 is slot 17.
constexpr int Music = params::GroupMusic;
constexpr int Band1Frequency = 783;  // Music band 1: frequency, gain, Q at 783, 784, 785
constexpr int Band1Gain = 784;
constexpr int NoiseThreshold = 769;  // MusNoiseThroholdEdit, value kind 22

// One conversion check: kind is the value kind handed to TextToRaw, x the number as typed, raw the
// expected result, and why is printed when the check fails.
struct RawCase {
  int kind;
  double x;
  double raw;
  const char* why;
};

TEST(TextToRaw, EveryKindGivesItsRawValue) {
  // Gain (kind 3) is (dB + 24) * 5 with ties to even. For example, 0.1 dB gives 24.1 * 5 = 120.5,
  // which becomes 120, and 12 dB gives 36 * 5 = 180. Kind 22 is dB + 90, so -89 gives 1, while 0
  // and -90 both give raw 0.
  const RawCase cases[] = {
      {2, 1000.0, 204, "an exact table frequency"},
      {2, 1004.0, 204, "nearer the lower entry"},
      {2, 1016.0, 205, "nearer the upper entry (1020)"},
      {2, 1010.0, 204, "halfway between 1000 and 1020: the lower entry"},
      {2, 20200.0, 360, "the second-highest entry itself"},
      {2, 20300.0, 361, "above 20200 the top entry, though 20200 is as near"},
      {2, 20250.0, 361, "nearer 20200 but still the top entry"},
      {2, 1.0e9, 361, "above the table"},
      {2, 5.0, 0, "below the table"},
      {3, 12.0, 180, "+12 dB"},
      {3, -24.0, 0, "-24 dB"},
      {3, 0.1, 120, "120.5 rounds to the even neighbour"},
      {3, 0.3, 122, "121.5 rounds to the even neighbour"},
      {4, 200.0, 110, "above the Q table: one past, ApplyValue limits it"},
      {4, 1.0, 16, "Q 1.00"},
      {4, 0.41, 1, "the first entry not below"},
      {9, 50.0, 25, "percent in steps of 2"},
      {11, 3.0, 2, "1.5 to the even neighbour"},
      {12, 125.0, 2, "62.5 ms steps"},
      {14, -25.0, 0, "dBu offset"},
      {15, 1000.0, 40, "ratio above the table"},
      {15, 2.0, 5, "ratio 2.0"},
      {16, 5.0, 2, "release: first not below (6)"},
      {16, 99.0, 7, "release above the table"},
      {17, 100.0, 15, "attack above the table"},
      {18, 1.25, 12, "12.5 to the even neighbour"},
      {22, 0.0, 0, "exactly 0 is OFF"},
      {22, -90.0, 0, "-90 dB"},
      {22, -89.0, 1, "-89 dB"},
      {23, 250.0, 2, "2.5 to the even neighbour"},
      {99, 7.5, 7.5, "a kind without a rule passes the number on"},
  };
  for (const auto& c : cases) EXPECT_EQ(eq::TextToRaw(c.kind, c.x), c.raw) << c.kind << " " << c.x << ": " << c.why;
}

// A number as a person types it: decimal text parsed to a double, as the edits do.
double Typed(long long hundredths) {
  // The sign is written separately because a / 100 is 0 below one unit. For -5 hundredths, "%lld"
  // of 0 would drop the minus, while this builds "-0.05".
  const char* sign = hundredths < 0 ? "-" : "";
  const long long a = hundredths < 0 ? -hundredths : hundredths;
  char text[32];
  // %02lld keeps the leading zero of the fraction, so 305 becomes "3.05" rather than "3.5".
  std::snprintf(text, sizeof text, "%s%lld.%02lld", sign, a / 100, a % 100);
  return std::strtod(text, nullptr);
}

// Halfway between two frequency entries the lower one is taken, decided on the
// decimal number typed, not on the nearest binary doubles (21.1 lies halfway
// between 20.9 and 21.3, though as doubles it looks nearer 21.3).
TEST(TextToRaw, EveryFrequencyMidpointGoesToTheLowerEntry) {
  const int last = static_cast<int>(params::FreqTable.size()) - 1;
  // The loop stops before the top pair because above the second-highest entry the top entry always
  // wins, as the table cases show for 20250.
  for (int i = 1; i < last; ++i) {
    // Frequencies are taken in tenths of a hertz and the midpoint in hundredths. For 20.9 and 21.3
    // that gives 209 and 213, then (209 + 213) * 5 = 2110, which is typed as "21.10".
    const long long lower = std::llround(params::FreqHz(i - 1) * 10), upper = std::llround(params::FreqHz(i) * 10);
    const double midpoint = Typed((lower + upper) * 5);
    EXPECT_EQ(eq::TextToRaw(2, midpoint), i - 1) << "halfway between " << params::FreqText(i - 1) << " and "
                                                   << params::FreqText(i);
  }
  EXPECT_EQ(eq::TextToRaw(2, 21.1), 3) << "20.9 Hz, not 21.3 Hz";
}

// Halfway between two 0.2 dB steps the even raw value is taken.
TEST(TextToRaw, EveryGainHalfStepGoesToTheEvenRawValue) {
  for (int raw = 0; raw < 240; ++raw) {
    // Each midpoint lies between raw and raw + 1 in 0.2 dB steps. For raw 0 it is -2390
    // hundredths, or -23.90 dB, halfway between -24.0 (raw 0) and -23.8 (raw 1).
    const double midpoint = Typed(-2400 + 20 * raw + 10);
    // An odd raw value loses the tie to the even value above it, so raw 1 at -23.70 dB expects 2.
    const int even = raw % 2 == 0 ? raw : raw + 1;
    EXPECT_EQ(eq::TextToRaw(3, midpoint), even) << midpoint << " dB";
  }
  EXPECT_EQ(eq::TextToRaw(3, -23.9), 0);
}

class EqSteppingTest : public EqScreenTest {
 protected:
  void SetUp() override {
    EqScreenTest::SetUp();
    // The send checks below expect each edit's write to show up in sender.sent, so the sender is
    // marked online before every test.
    sender.online = true;
  }
  // A person types into the edit and presses Enter.
  void typeAndEnter(toolkit::Edit& edit, const std::string& text) {
    // The click comes first because it gives the edit the focus and rewrites its text from the
    // stored value; only then is the typed text handled.
    edit.userClick();
    edit.userType(text);
    edit.userKeyPress('\r');
  }
  int sentTo(int address) const {
    // Counts the writes to one address, whatever their values. The reset test uses this to see
    // that band 1's gain went out exactly once.
    return static_cast<int>(std::count_if(sender.sent.begin(), sender.sent.end(),
                                          [&](const auto& w) { return w.first == address; }));
  }
  toolkit::Edit& frequency1() { return get<toolkit::Edit>("MusFreEdit1"); }
  toolkit::Edit& gain1() { return get<toolkit::Edit>("MusGainEdit1"); }
};

TEST_F(EqSteppingTest, EveryValueEditSharesTheHandlers) {
  EXPECT_GE(eq.wiredEdits, 200);
  for (const char* name : {"MusFreEdit1", "MicQEdit12", "SubGainEdit5", "HintMusFreEdit1", "MusNoiseThroholdEdit"}) {
    const auto& edit = get<toolkit::Edit>(name);
    EXPECT_TRUE(edit.OnClick && edit.OnKeyPress && edit.OnKeyDown && edit.OnExit && edit.OnMouseWheel) << name;
  }
  // An edit that holds no parameter value gets none of the shared handlers.
  EXPECT_FALSE(get<toolkit::Edit>("Example").OnClick);
}

struct TypedCase {
  const char* edit;
  const char* typed;
  const char* shown;
  int address;
  int raw;
};

TEST_F(EqSteppingTest, TypedNumbersBecomeTheNearestRawValueAndAreSent) {
  // Typed values are limited to the table or range. 20300 takes the top entry, shown as 20600.0.
  // 13 dB is held at 180 (12.0 dB). -3.1 gives 104.5, which becomes the even 104 (-3.2 dB). Q 200
  // converts to 110, but it is stored as 89 and shown as 68.00.
  const TypedCase cases[] = {
      {"MusFreEdit1", "1000", "1000.0", Band1Frequency, 204},
      {"MusFreEdit1", "20300", "20600.0", Band1Frequency, 361},
      {"MusFreEdit1", "1010", "1000.0", Band1Frequency, 204},
      {"MusGainEdit1", "13", "12.0dB", Band1Gain, 180},
      {"MusGainEdit1", "-3.1", "-3.2dB", Band1Gain, 104},
      {"MusQEdit1", "200", "68.00", 785, 89},  // a peaking band's Q lives in its fourth field
  };
  for (const auto& c : cases) {
    // The log is cleared on each pass, so back() is this case's own write.
    sender.sent.clear();
    auto& edit = get<toolkit::Edit>(c.edit);
    typeAndEnter(edit, c.typed);
    EXPECT_EQ(edit.text(), c.shown) << c.typed;
    EXPECT_EQ(model.image(Music, c.address % 256), c.raw) << c.typed;
    ASSERT_FALSE(sender.sent.empty()) << c.typed;
    EXPECT_EQ(sender.sent.back(), std::make_pair(c.address, c.raw)) << c.typed;
  }
}

TEST_F(EqSteppingTest, ClickingRewritesTheTextButSendsNothing) {
  model.setImage(Music, Band1Frequency % 256, 204);
  // Slot 17 is band 1's Q. With 204 in slot 15, the rewritten text and the label below come from
  // these two values.
  model.setImage(Music, Band1Frequency % 256 + 2, 16);  // Q 1.00
  // This text differs from the stored value, so the click is seen to replace it with the text of
  // raw 204.
  frequency1().setText("999");
  frequency1().userClick();
  EXPECT_EQ(frequency1().text(), "1000.0");
  EXPECT_TRUE(sender.sent.empty());
  EXPECT_EQ(screen.focus.focused(), &frequency1());
  EXPECT_EQ(screen.focus.LastGoodText, "1000.0");
  // The next poll redraws the band with its label.
  show();
  // show() starts the 10 ms poll, so advancing the clock by 10 runs it once and relabels the
  // focused band.
  clock.advance(10);
  EXPECT_EQ(get<toolkit::Label>("EQlabel").caption(), "0.0dB\nQ:1.00\n1000.00Hz");
}

TEST_F(EqSteppingTest, KeyFilterPassesDigitsSignPointBackspaceAndEnter) {
  auto& edit = gain1();
  edit.userClick();
  const std::string before = edit.text();
  for (char key : {'a', 'Z', ' ', '+', 'e', ','}) edit.userKeyPress(key);
  EXPECT_EQ(edit.text(), before) << "letters and other characters are rejected as typed";
  // Typing an empty text clears the edit, so the keys below build the number from nothing.
  edit.userType("");
  // The backspace removes the '9', leaving "-1.5". On Enter, (-1.5 + 24) * 5 = 112.5 rounds to the
  // even 112, which is shown as -1.6dB.
  for (char key : {'-', '1', '.', '5', '9', '\b'}) edit.userKeyPress(key);
  EXPECT_EQ(edit.text(), "-1.5");
  edit.userKeyPress('\r');
  EXPECT_EQ(edit.text(), "-1.6dB");
  EXPECT_EQ(sender.sent.back(), std::make_pair(Band1Gain, 112));
}

TEST_F(EqSteppingTest, BadTextOnLeavingBringsThePreviousTextBack) {
  auto& edit = frequency1();
  edit.userClick();
  const std::string good = edit.text();
  // These texts arrive whole, without going through the key filter. Calling the exit handler
  // directly stands for leaving the edit, and each text must fall back to the one saved at the
  // click.
  for (const char* pasted : {"", "abc", "--", "1.2.3", "5-"}) {
    edit.userType(pasted);
    eq.stepping.MusFreEdit1Exit(edit);
    EXPECT_EQ(edit.text(), good) << "'" << pasted << "'";
  }
  EXPECT_TRUE(sender.sent.empty());
}

TEST_F(EqSteppingTest, EditWithoutValueKindShowsErrorAndKeepsItsText) {
  auto& edit = frequency1();
  edit.userClick();
  const std::string good = edit.text();
  // The edit's hint carries its value kind; with the hint empty, the exit handler reports an error
  // instead of converting.
  edit.setHint("");
  edit.userType("500");
  eq.stepping.MusFreEdit1Exit(edit);
  EXPECT_EQ(dialogs.lastText(), "error");
  EXPECT_EQ(edit.text(), good);
  EXPECT_TRUE(sender.sent.empty());
}

struct StepCase {
  int raw;      // value before
  int key;      // arrow key, or 0 for the wheel
  int delta;    // wheel delta
  int after;
};

TEST_F(EqSteppingTest, ArrowsAndWheelStepOneRawUnitAndStopAtTheEnds) {
  // One wheel event moves one raw unit whatever its size: +120 steps up, and -360 steps down only
  // once. A delta of 0 changes nothing. 180 is the top of the gain range and 0 its bottom, so
  // stepping past them leaves the value.
  const StepCase cases[] = {
      {120, app::KeyUp, 0, 121},   {120, app::KeyRight, 0, 121}, {120, app::KeyDown, 0, 119},
      {120, app::KeyLeft, 0, 119}, {120, 0, 120, 121},          {120, 0, -360, 119},
      {120, 0, 0, 120},           {180, app::KeyUp, 0, 180},    {180, 0, 120, 180},
      {0, app::KeyDown, 0, 0},     {0, 0, -120, 0},
  };
  for (const auto& c : cases) {
    model.setImage(Music, Band1Gain % 256, c.raw);
    // The edit's text is set from the same raw value, so the click's rewrite agrees with the model
    // before the step.
    screen.controls.ApplyValue(gain1(), app::StepNone, app::DisplayMode, c.raw);
    gain1().userClick();
    if (c.key) gain1().userKeyDown(c.key);
    else gain1().userWheel(c.delta);
    EXPECT_EQ(model.image(Music, Band1Gain % 256), c.after) << c.raw << " key " << c.key << " wheel " << c.delta;
  }
}

TEST_F(EqSteppingTest, WheelWaitsForAnEditToBeClicked) {
  const int before = model.image(Music, Band1Gain % 256);
  gain1().userWheel(120);
  EXPECT_EQ(model.image(Music, Band1Gain % 256), before);
  EXPECT_TRUE(sender.sent.empty());
  gain1().userClick();
  screen.focus.Release();  // what a moved track bar does
  // After the focus is released the wheel is ignored again, just as it was before any click.
  gain1().userWheel(120);
  EXPECT_EQ(model.image(Music, Band1Gain % 256), before);
}

TEST_F(EqSteppingTest, OffThresholdStepsFromMinus90AndTypingZeroTurnsItOff) {
  auto& edit = get<toolkit::Edit>("MusNoiseThroholdEdit");
  // Raw 0 of this kind is shown as "OFF"; the click keeps that text.
  screen.controls.ApplyValue(edit, app::StepNone, app::DisplayMode, 0);
  ASSERT_EQ(edit.text(), "OFF");
  edit.userClick();
  EXPECT_EQ(edit.text(), "OFF");
  // Stepping up from OFF (raw 0) goes to raw 1, which is -89 dB; there is no -90 dB step in
  // between.
  edit.userKeyDown(app::KeyUp);
  EXPECT_EQ(edit.text(), "-89dB");
  EXPECT_EQ(sender.sent.back(), std::make_pair(NoiseThreshold, 1));
  // A typed 0 is taken as OFF and sends raw 0.
  typeAndEnter(edit, "0");
  EXPECT_EQ(edit.text(), "OFF");
  EXPECT_EQ(sender.sent.back(), std::make_pair(NoiseThreshold, 0));
  EXPECT_TRUE(get<toolkit::GroupBox>("ComObjectGroup").enabled()) << "a kind above 7 opens the common value slider";
}

struct ResetCase {
  int language;
  toolkit::DialogAnswer answer;
  const char* text;
};

TEST_F(EqSteppingTest, EqResetAsksAndOnlyYesResets) {
  const ResetCase cases[] = {{1, toolkit::DialogAnswer::No, "重置所有EQ参数?"},
                             {0, toolkit::DialogAnswer::No, "Reset all EQ parameters?"},
                             {0, toolkit::DialogAnswer::Yes, "Reset all EQ parameters?"}};
  for (const auto& c : cases) {
    form.LanguageIndex = c.language;
    // Setting band 1's gain to 6 dB stores raw (6 + 24) * 5 = 150, so a refused reset can be seen
    // to leave it there.
    typeAndEnter(gain1(), "6");
    // The log is cleared after the gain write, so the checks below count only what the reset
    // sends.
    sender.sent.clear();
    dialogs.answers = {c.answer};
    get<toolkit::Button>("EQResetBtn").userClick();
    EXPECT_EQ(dialogs.shown.back().caption, "Confirm");
    EXPECT_EQ(dialogs.shown.back().text, c.text);
    EXPECT_EQ(dialogs.shown.back().buttons, toolkit::DialogButtons::YesNo);
    if (c.answer == toolkit::DialogAnswer::No) {
      EXPECT_TRUE(sender.sent.empty()) << "No sends nothing";
      EXPECT_EQ(model.image(Music, Band1Gain % 256), 150);
    } else {
      EXPECT_EQ(sentTo(Band1Gain), 1);
      // Seven Music bands with five fields each make 35 writes, one of them band 1's gain.
      EXPECT_EQ(sender.sent.size(), 7u * 5u) << "every field of the seven bands";
      EXPECT_EQ(model.image(Music, Band1Gain % 256), 120);
      EXPECT_EQ(gain1().text(), "0.0dB");
      const std::string label = get<toolkit::Label>("EQlabel").caption();
      EXPECT_EQ(label.substr(0, 6), "0.0dB\n") << "the focused band relabelled";
      // The last eight characters hold the frequency line of the focused band 1 after the reset.
      EXPECT_EQ(label.substr(label.size() - 8), "\n21.70Hz") << "band 1's default frequency";
    }
  }
}

}  // namespace
