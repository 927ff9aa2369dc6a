/*
 * Checks the value-kind helpers and ApplyValue on the real screen. ValueKindText turns a kind and
 * a raw value into display text, ValueKindRange gives the raw limits for a kind at an address and
 * band type, and ClampTruncate, KindFromHint and the decimal formatters cover edge input. The
 * ApplyValueTest fixture runs ApplyValue against a screen whose sender is online and records each
 * sent (address, value) pair, so each case can check the shown text, the model's image and what
 * was sent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "params/value_kinds.h"
#include "screen_fixture.h"

namespace {

struct TextCase {
  int kind;
  int x;
  const char* text;
};

// Every kind at its ends and at the edge cases its format has.
TEST(ValueKindText, ReadsAsTheKindSays) {
  // The cases show, for example, kind 3 as 0.2 dB steps around raw 120 (1 gives -23.8dB, 180 gives
  // 12.0dB), and kind 12 as 62.5 ms per raw unit rounded (3 gives 187.5, shown as 188ms); kinds 0,
  // 1 and 5 give empty text.
  const TextCase cases[] = {
      {2, 0, "19.7"},        {2, 204, "1000.0"},   {2, 361, "20600.0"},
      {3, 0, "-24.0dB"},     {3, 1, "-23.8dB"},    {3, 119, "-0.2dB"},   {3, 120, "0.0dB"},  {3, 180, "12.0dB"},
      {4, 0, "0.40"},        {4, 26, "1.80"},      {4, 40, "4.00"},      {4, 89, "68.00"},
      {6, 0, "19.7Hz"},      {7, 361, "20600.0Hz"},
      {8, 0, "0%"},          {8, 100, "100%"},     {9, 50, "100%"},      {9, 100, "200%"},
      {10, 50, "50%"},       {11, 200, "400ms"},   {12, 1, "63ms"},      {12, 3, "188ms"},   {12, 80, "5000ms"},
      {14, 0, "-25dBu"},     {14, 31, "6dBu"},     {14, 40, "15dBu"},
      {15, 0, "1.0"},        {15, 40, "100"},      {16, 3, "8 x Atk"},   {16, 7, "32 x Atk"},
      {17, 0, "1.0ms"},      {17, 15, "90ms"},     {18, 0, "0.0ms"},     {18, 5, "0.5ms"},   {18, 1000, "100.0ms"},
      {22, 0, "OFF"},        {22, 1, "-89dB"},     {22, 40, "-50dB"},
      {23, 5, "500ms"},      {23, 40, "4000ms"},   {23, 1, "100ms"},     {24, 100, "100ms"},
      {0, 3, ""},            {1, 3, ""},           {5, 3, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(params::ValueKindText(c.kind, c.x), c.text) << "kind " << c.kind << " x " << c.x;
}

struct RangeCase {
  int kind;
  int address;
  int bandType;
  int min, max;
};

TEST(ValueKindRange, DependsOnAddressAndBandType) {
  // Kind 4 reaches 89 only with band type 0 and stops at 26 for types 1 and 3; kind 14 stops at 31
  // or 40 depending on the address, and kind 23 runs 1 to 30 at 2312 but 5 to 40 elsewhere.
  const RangeCase cases[] = {
      {4, 786, 0, 0, 89},   {4, 786, 1, 0, 26},    {4, 786, 3, 0, 26},
      {14, 772, 0, 0, 31},  {14, 1280, 0, 0, 31},  {14, 1805, 0, 0, 40},
      {23, 770, 0, 5, 40},  {23, 1792, 0, 5, 40},  {23, 2312, 0, 1, 30},
      {8, 1281, 0, 0, 100}, {8, params::EchoRepeatAddress, 0, 0, 90},
      {18, 1798, 0, 0, 1000}, {3, 784, 0, 0, 180},
  };
  for (const auto& c : cases) {
    const auto r = params::ValueKindRange(c.kind, c.address, c.bandType);
    EXPECT_EQ(r.min, c.min) << c.kind << "@" << c.address;
    EXPECT_EQ(r.max, c.max) << c.kind << "@" << c.address;
  }
}

TEST(ValueKindHelpers, ClampTruncateAndHints) {
  // Truncates toward zero and then clamps; NaN and minus infinity both give the minimum.
  EXPECT_EQ(params::ClampTruncate(3.9, 0, 10), 3);
  EXPECT_EQ(params::ClampTruncate(-0.5, 0, 10), 0);
  EXPECT_EQ(params::ClampTruncate(1e300, 0, 10), 10);
  EXPECT_EQ(params::ClampTruncate(std::numeric_limits<double>::quiet_NaN(), 5, 40), 5);
  EXPECT_EQ(params::ClampTruncate(-std::numeric_limits<double>::infinity(), 5, 40), 5);
  // Only digit text gives a kind; empty or other text gives 0.
  EXPECT_EQ(params::KindFromHint("14"), 14);
  EXPECT_EQ(params::KindFromHint(""), 0);
  EXPECT_EQ(params::KindFromHint("Music"), 0);
  // 62.5 rounds up to 63 at no decimals, and -0.04 prints as 0.0 with no minus sign.
  EXPECT_EQ(params::FormatDecimal(62.5, 0), "63");
  EXPECT_EQ(params::FormatDecimal(-0.04, 1), "0.0");
  EXPECT_EQ(params::FormatTenths(-3), "-0.3");
}

// ApplyValue on the real screen.
class ApplyValueTest : public screen_test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Online, so edit mode sends what it stores.
    sender.online = true;
  }
  void apply(const char* name, double x, app::ApplyMode mode = app::EditMode, int step = app::StepNone) {
    screen.controls.ApplyValue(*form.findControl(name), step, mode, x);
  }
  std::string text(const char* name) { return get<toolkit::Edit>(name).text(); }
};

struct EditCase {
  const char* edit;
  double x;
  int step;
  const char* text;
  int address;
  int stored;
};

// In edit mode the value is stepped, clamped, shown, stored and sent.
TEST_F(ApplyValueTest, EditModeClampsShowsAndSends) {
  // Each case is the applied value and step, the text expected, the address and the raw value
  // stored and sent: 181 clamps to 180, 0 stepped down stays at the minimum 0, 119 stepped up
  // becomes 120, and 100 for the echo repeat clamps to 90.
  const EditCase cases[] = {
      {"MusGainEdit1", 181, app::StepNone, "12.0dB", 784, 180},
      {"MusGainEdit1", 0, app::StepDown, "-24.0dB", 784, 0},
      {"MusGainEdit1", 119, app::StepUp, "0.0dB", 784, 120},
      {"MusNoiseAttackEdit", 2, app::StepNone, "500ms", 770, 5},
      {"SubAutoAttackEdit", 2, app::StepNone, "200ms", 2312, 2},
      {"MusRmsThroholdEdit", 40, app::StepNone, "6dBu", 772, 31},
      {"MainRmsLevelEdit", 40, app::StepNone, "15dBu", 1804, 40},
      {"EchoRepeatEdit", 100, app::StepNone, "90%", 1286, 90},
      {"EchoEffLevelEdit", 100, app::StepNone, "100%", 1281, 100},
      {"MainLdelayEdit", -7, app::StepNone, "0.0ms", 1798, 0},
      {"MusFreEdit2", 400, app::StepNone, "20600.0", 788, 361},
  };
  for (const auto& c : cases) {
    // Cleared per case, so exactly one send is expected from each apply.
    sender.sent.clear();
    apply(c.edit, c.x, app::EditMode, c.step);
    EXPECT_EQ(text(c.edit), c.text) << c.edit;
    EXPECT_EQ(model.imageAt(c.address), c.stored) << c.edit;
    ASSERT_EQ(sender.sent.size(), 1u) << c.edit;
    EXPECT_EQ(sender.sent[0], std::make_pair(c.address, c.stored)) << c.edit;
  }
}

// The Q limit follows the band's type; display mode shows the image unclamped.
TEST_F(ApplyValueTest, QDependsOnTheBandType) {
  // Band type 1 puts the Q at 786 in force with a limit of 26, so 40 is stored as 26 and shown as
  // 1.80.
  model.WriteParameter(782, 1);  // band 1 low shelf: its field-4 Q (786) is in force
  apply("MusQEdit1", 40);
  EXPECT_EQ(text("MusQEdit1"), "1.80");
  EXPECT_EQ(model.imageAt(786), 26);
  model.WriteParameter(782, 0);  // peaking: field 3 (785)
  apply("MusQEdit1", 40);
  EXPECT_EQ(text("MusQEdit1"), "4.00");
  EXPECT_EQ(model.imageAt(785), 40);
  model.WriteParameter(782, 1);
  model.setImage(3, 18, 40);
  // In display mode the image of 40 is shown as 4.00, although band type 1 would clamp it to 26 in
  // edit mode.
  apply("MusQEdit1", 40, app::DisplayMode);
  EXPECT_EQ(text("MusQEdit1"), "4.00");
}

TEST_F(ApplyValueTest, DisplayModeSendsNothingAndAPaneMovesItsBarQuietly) {
  int handlerRuns = 0;
  auto& bar = get<toolkit::TrackBar>("MusHPFreBar");
  // Counts only changes made while programmaticSet is off, that is ones the handler would take as
  // the person's.
  bar.OnChange = [&](toolkit::TrackBar&) {
    if (!model.programmaticSet()) ++handlerRuns;
  };
  bar.setPosition(100);
  // Reset after the test's own setPosition, so only changes made by the apply are counted.
  handlerRuns = 0;
  sender.sent.clear();
  apply("MusHPFrePane", 0, app::DisplayMode);
  EXPECT_EQ(get<toolkit::StatusPane>("MusHPFrePane").caption(), "19.7Hz");
  EXPECT_EQ(bar.position(), 0);
  EXPECT_EQ(handlerRuns, 0);
  EXPECT_TRUE(sender.sent.empty());
  // The programmatic flag is off again once the apply returns.
  EXPECT_FALSE(model.programmaticSet());
}

TEST_F(ApplyValueTest, DummyAndOtherKindsOfControlAreIgnored) {
  auto& example = get<toolkit::Edit>("Example");
  const std::string before = example.text();
  apply("Example", 5);
  apply("MusRmsSWBox", 1);   // a combo box
  apply("MusHPFreBar", 5);   // a track bar
  EXPECT_EQ(example.text(), before);
  // None of the three applies sent anything, and the dummy edit kept its text.
  EXPECT_TRUE(sender.sent.empty());
}

// An EQ edit notes its band and fills the common band panel; any other edit
// binds the common value bar to itself.
TEST_F(ApplyValueTest, BookkeepingFollowsTheKind) {
  // Raw 130 at 794 is 2.0 dB; the common EQ panel takes its label, caption and bar tag and
  // position from this edit's band.
  apply("MusGainEdit3", 130);
  EXPECT_EQ(screen.eq.view.lastEdited(), (app::AddressValue{794, 130}));
  EXPECT_EQ(screen.controls.FocusedBand[3], 2);
  EXPECT_EQ(get<toolkit::Label>("COMEQlabel").caption(), "3");
  EXPECT_EQ(get<toolkit::StatusPane>("ComEQGainEdit").caption(), "2.0dB");
  EXPECT_EQ(get<toolkit::TrackBar>("ComEQGainBar").tag(), 794);
  EXPECT_EQ(get<toolkit::TrackBar>("ComEQGainBar").position(), 130);

  // A non-EQ edit binds the common bar to its own address 771 with its kind's range 5 to 40 and
  // leaves the last edited EQ value alone.
  apply("MusNoiseReleaseEdit", 12);
  auto& bar = get<toolkit::TrackBar>("ComObjectBar");
  EXPECT_EQ(bar.tag(), 771);
  EXPECT_EQ(bar.min(), 5);
  EXPECT_EQ(bar.max(), 40);
  EXPECT_EQ(bar.position(), 12);
  EXPECT_EQ(get<toolkit::StatusPane>("ComObjectPane").caption(), "1200ms");
  EXPECT_EQ(screen.eq.view.lastEdited(), (app::AddressValue{794, 130}));

  // During a bulk update neither binding moves.
  {
    // The bindings stay put while the scope object lives; it ends at the closing brace, before the
    // checks.
    const auto bulk = model.BulkUpdateScope();
    apply("MusRmsRatioEdit", 3);
    apply("MusGainEdit1", 100);
  }
  EXPECT_EQ(bar.tag(), 771);
  EXPECT_EQ(screen.eq.view.lastEdited(), (app::AddressValue{794, 130}));
}

// Which edit the keys and the wheel step is the person's choice: showing or
// applying a frequency (as a refresh, an EQ reset or a bank switch does) never
// retargets them.
TEST_F(ApplyValueTest, ShowingAFrequencyLeavesTheFocusedEditAlone) {
  // Neither an edit-mode apply nor a display-mode apply to a frequency edit may move the focus.
  toolkit::Edit* focused = screen.focus.focused();
  apply("MicFreEdit4", 100);
  screen.controls.ApplyValue(get<toolkit::Edit>("SubFreEdit2"), app::StepNone, app::DisplayMode, 90);
  EXPECT_EQ(screen.focus.focused(), focused);
}

}  // namespace
