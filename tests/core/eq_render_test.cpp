#include <gtest/gtest.h>

#include <cstdint>

#include "eq/eq_renderer.h"
#include "eq/raster_canvas.h"

namespace {

using namespace eq;
using Action = MarkerChange::Action;

// A group's EQ in the image: every band a flat PEQ at 1 kHz, both pass filters "OFF".
void FlatEq(params::ParameterModel& model, int group) {
  const int bands = params::EqBandCount[group];
  for (int b = 0; b < bands; ++b) {
    const int s = params::EqStart[group] + 5 * b;
    model.setImage(group, s, 0);
    model.setImage(group, s + 1, 204);
    model.setImage(group, s + 2, 120);
    model.setImage(group, s + 3, 16);
    model.setImage(group, s + 4, 16);
  }
  const int e = PassFilterSlot(group);
  if (e >= 0) {
    model.setImage(group, e, 0);
    model.setImage(group, e + 1, 0);
    model.setImage(group, e + 2, 0);
    model.setImage(group, e + 3, 361);
  }
}

void SetBand(params::ParameterModel& model, int group, int band, int type, int freq, int gainRaw, int q) {
  const int s = params::EqStart[group] + 5 * band;
  model.setImage(group, s, type);
  model.setImage(group, s + 1, freq);
  model.setImage(group, s + 2, gainRaw);
  model.setImage(group, s + (type == 0 ? 3 : 4), q);
}

TEST(EqBandTable, CountsPerGroup) {
  params::ParameterModel model;
  struct Case { int group; int count; };
  const Case cases[] = {{params::GroupMusic, 206},   {params::GroupMic1, 211},    {params::GroupEcho, 204},
                        {params::GroupFront, 208},   {params::GroupCenter, 204},  {params::GroupSub, 204},
                        {params::GroupSurround, 204}, {params::GroupSystem, 0},   {params::GroupFactoryA, 1},
                        {params::GroupFactoryB, 2},  {params::GroupReverb, 0},    {params::GroupMic2, 0},
                        {-1, 0},                 {12, 0},                 {255, 0}};
  for (const auto& c : cases) {
    EqBandTable bands{};
    EXPECT_EQ(FillBandTable(bands, model, c.group), c.count) << c.group;
  }
}

TEST(EqBandTable, ReadsBandsAndPassFilters) {
  params::ParameterModel model;
  FlatEq(model, params::GroupMusic);
  SetBand(model, params::GroupMusic, 1, 1, 100, 90, 40);  // low shelf, 135 Hz, -6 dB, its own Q slot
  model.setImage(params::GroupMusic, 14 + 5 + 3, 0);      // the PEQ Q slot is not used by a shelf
  model.setImage(params::GroupMusic, 9, 6);               // high-pass "Link Riley 24dB" at 91.9 Hz
  model.setImage(params::GroupMusic, 10, 80);
  model.setImage(params::GroupMusic, 11, 2);              // low-pass "Butterworth 12dB" at 8000 Hz
  model.setImage(params::GroupMusic, 12, 312);
  EqBandTable bands{};
  ASSERT_EQ(FillBandTable(bands, model, params::GroupMusic), 206);

  EXPECT_EQ(bands[1].code, 1);
  EXPECT_FLOAT_EQ(bands[1].frequency, 135.0f);
  EXPECT_FLOAT_EQ(bands[1].gain, -6.0f);
  EXPECT_FLOAT_EQ(bands[1].q, 4.0f);
  EXPECT_EQ(bands[1].frequencyAddress, 3 * 256 + 20);
  EXPECT_EQ(bands[1].gainAddress, 3 * 256 + 21);
  EXPECT_EQ(bands[1].qAddress, 3 * 256 + 22);

  EXPECT_EQ(bands[7].code, 106);
  EXPECT_FLOAT_EQ(bands[7].frequency, 91.9f);
  EXPECT_FLOAT_EQ(bands[7].gain, 0.0f);
  EXPECT_FLOAT_EQ(bands[7].q, 0.8f);
  EXPECT_EQ(bands[8].code, 202);
  EXPECT_FLOAT_EQ(bands[8].frequency, 8000.0f);
  // The marker slots name the panes their drag edits.
  EXPECT_EQ(bands[15].frequencyAddress, 3 * 256 + 10);
  EXPECT_TRUE(bands[15].frequencyOnPane);
  EXPECT_EQ(bands[16].frequencyAddress, 3 * 256 + 12);
  EXPECT_EQ(bands[16].gainAddress, -1);
}

// Values from the wire are not trusted: indexes stay in their tables.
TEST(EqBandTable, CorruptImageValuesStayInRange) {
  params::ParameterModel model;
  FlatEq(model, params::GroupMusic);
  SetBand(model, params::GroupMusic, 0, 0, 99999, 65535, 65535);
  SetBand(model, params::GroupMusic, 1, 2, -7, -300, -1);
  EqBandTable bands{};
  FillBandTable(bands, model, params::GroupMusic);
  EXPECT_FLOAT_EQ(bands[0].frequency, 20600.0f);
  EXPECT_FLOAT_EQ(bands[0].gain, 12.0f);
  EXPECT_FLOAT_EQ(bands[0].q, 68.0f);
  EXPECT_FLOAT_EQ(bands[1].frequency, 19.7f);
  EXPECT_FLOAT_EQ(bands[1].gain, -24.0f);
  EXPECT_FLOAT_EQ(bands[1].q, 0.40f);
}

class EqRender : public testing::Test {
 protected:
  EqRender() : canvas(774, 201) {
    FlatEq(model, params::GroupMusic);
    renderer.DrawGridAtStart(canvas);
  }
  params::ParameterModel model;
  RasterCanvas canvas;
  EqRenderer renderer;
};

TEST_F(EqRender, FlatMusicEq) {
  const auto r = renderer.DrawEq(AllBands, params::GroupMusic, model, 0, canvas);
  ASSERT_TRUE(r.drawn);
  EXPECT_FALSE(r.eqPassVisible);
  EXPECT_FALSE(r.label.has_value());
  for (int m = 0; m < MarkerCount; ++m) {
    const bool shown = m <= 6 || m == HighPassMarker || m == LowPassMarker;
    EXPECT_EQ(r.markers[m].action, shown ? Action::Place : Action::Hide) << m;
  }
  // 1 kHz at 0 dB: centre (458.0, 66.7), EP 18 x 18; HPF at 19.7 Hz, 24 x 24.
  EXPECT_EQ(r.markers[0].left, 449);
  EXPECT_EQ(r.markers[0].top, 58);
  EXPECT_EQ(r.markers[HighPassMarker].left, 67 - 12);
  EXPECT_EQ(r.markers[HighPassMarker].top, 55);
  // A straight curve on the 0 dB line (y = 67), 1.8 pixels wide: full colour on
  // its row, a soft edge on the rows beside it, background beyond.
  for (int x : {0, 100, 400, 773}) EXPECT_EQ(canvas.pixel(x, 67), CurveColour) << x;
  for (int y : {66, 68}) {
    const toolkit::Colour edge = canvas.pixel(400, y);
    EXPECT_GT(edge.b, GraphBackColour.b) << y;
    EXPECT_LT(edge.b, CurveColour.b) << y;
  }
  EXPECT_EQ(canvas.pixel(400, 65), GraphBackColour);
}

TEST_F(EqRender, CurveSumsBandsAndFiltersAtTheirPoints) {
  SetBand(model, params::GroupMusic, 0, 0, 204, 180, 16);  // +12 dB PEQ at 1 kHz
  const auto r = renderer.DrawEq(AllBands, params::GroupMusic, model, 0, canvas);
  ASSERT_TRUE(r.drawn);
  // Grid point 303 lies at x = nearest(303 * 774 / 512) = 458, +12 dB at y = 0.
  EXPECT_EQ(canvas.pixel(458, 0), CurveColour);
  const auto points = SummedCurvePoints(renderer.bands(), 8, 774, 201);
  EXPECT_EQ(points[303].x, 458);
  EXPECT_EQ(points[303].y, 0);
  EXPECT_EQ(points[512].x, 774);
  EXPECT_EQ(points[0].y, 67);
}

struct LabelCase {
  const char* name;
  int selection;
  int gainRaw;
  int hpType;
  int lpType;
  const char* text;
  int marker;
  SummaryLabel::Rule rule;
};

TEST_F(EqRender, SummaryLabelForOneBand) {
  const LabelCase cases[] = {
      {"band 3 +6 dB", 3, 150, 0, 0, "6.0dB\rQ:2.00\r1000.00Hz", 3, SummaryLabel::Rule::BelowMarker},
      {"band 3 -6 dB", 3, 90, 0, 0, "-6.0dB\rQ:2.00\r1000.00Hz", 3, SummaryLabel::Rule::AboveMarker},
      {"band 3 0 dB", 3, 120, 0, 0, "0.0dB\rQ:2.00\r1000.00Hz", 3, SummaryLabel::Rule::BelowMarker},
      {"high-pass OFF", 7, 120, 0, 0, "OFF", HighPassMarker, SummaryLabel::Rule::OverPassMarker},
      {"low-pass LR24 8 kHz", 8, 120, 0, 6, "8000.00Hz", LowPassMarker, SummaryLabel::Rule::OverPassMarker},
  };
  for (const auto& c : cases) {
    SetBand(model, params::GroupMusic, 3, 0, 204, c.gainRaw, 28);
    model.setImage(params::GroupMusic, 9, c.hpType);
    model.setImage(params::GroupMusic, 11, c.lpType);
    model.setImage(params::GroupMusic, 12, 312);
    renderer.DrawEq(AllBands, params::GroupMusic, model, 0, canvas);
    const auto r = renderer.DrawEq(c.selection, params::GroupMusic, model, 0, canvas);
    ASSERT_TRUE(r.label.has_value()) << c.name;
    EXPECT_EQ(r.label->text, c.text) << c.name;
    EXPECT_EQ(r.label->marker, c.marker) << c.name;
    EXPECT_EQ(r.label->rule, c.rule) << c.name;
    // Only the selected band's marker moves.
    for (int m = 0; m < MarkerCount; ++m)
      EXPECT_EQ(r.markers[m].action == Action::Place, m == c.marker) << c.name << " marker " << m;
  }
}

TEST(EqLabelPlacement, RulesAroundTheMarker) {
  const toolkit::Rect ep{100, 50, 18, 18};
  const toolkit::Rect hpf{40, 40, 24, 24};
  struct Case { SummaryLabel::Rule rule; toolkit::Rect marker; toolkit::Rect expected; };
  const Case cases[] = {
      {SummaryLabel::Rule::BelowMarker, ep, {100 + 9 - 30, 68, 61, 39}},
      {SummaryLabel::Rule::AboveMarker, ep, {100 + 9 - 30, 50 - 39 - 1, 61, 39}},
      {SummaryLabel::Rule::OverPassMarker, hpf, {40 + 12 - 30, 40 + 24 - 5, 61, 39}},
  };
  for (const auto& c : cases) EXPECT_EQ(PlaceSummaryLabel({"x", 0, c.rule}, c.marker, 61, 39), c.expected);
}

TEST_F(EqRender, EqPassShowsTheLabelAndStillDrawsTheCurve) {
  const auto r = renderer.DrawEq(AllBands, params::GroupMusic, model, 1, canvas);
  EXPECT_TRUE(r.eqPassVisible);
  EXPECT_EQ(canvas.pixel(400, 67), CurveColour);
  EXPECT_FALSE(EqPassLabelVisible(0));
}

TEST_F(EqRender, DroppedDuringBulkUpdateAndForOtherGroups) {
  RasterCanvas untouched(774, 201);
  {
    const auto bulk = model.BulkUpdateScope();
    EXPECT_FALSE(renderer.DrawEq(AllBands, params::GroupMusic, model, 1, untouched).drawn);
  }
  EXPECT_FALSE(renderer.DrawEq(AllBands, params::GroupMic2, model, 0, untouched).drawn);
  EXPECT_FALSE(renderer.DrawEq(AllBands, -3, model, 0, untouched).drawn);
  EXPECT_EQ(untouched.pixel(10, 10), toolkit::Colour{});
}

// A one-band redraw reuses the stored curves of the other bands: the picture
// follows the image only for the band that is redrawn.
TEST_F(EqRender, OneBandRedrawKeepsTheOtherCurves) {
  SetBand(model, params::GroupMusic, 0, 0, 204, 180, 16);
  renderer.DrawEq(AllBands, params::GroupMusic, model, 0, canvas);
  SetBand(model, params::GroupMusic, 0, 0, 204, 120, 16);  // band 0 back to 0 dB, not redrawn
  SetBand(model, params::GroupMusic, 1, 0, 100, 60, 16);   // band 1 -12 dB at 135 Hz
  renderer.DrawEq(1, params::GroupMusic, model, 0, canvas);
  EXPECT_FLOAT_EQ(renderer.bands()[0].curve[303], 12.0f);
  EXPECT_LT(SummedCurvePoints(renderer.bands(), 8, 774, 201)[303].y, 10.0);  // the peak is still drawn
  EXPECT_NEAR(renderer.bands()[1].curve[static_cast<std::size_t>(GridIndexOf(135) + 0.5)], -12.0f, 0.2f);
}

// A music EQ that uses every band type, gains both ways and both pass
// filters on two-section slopes.
void VariedMusicEq(params::ParameterModel& model) {
  const int g = params::GroupMusic;
  FlatEq(model, g);
  SetBand(model, g, 0, 0, 60, 160, 20);   // PEQ +8 dB
  SetBand(model, g, 1, 1, 30, 150, 10);   // low shelf +6 dB
  SetBand(model, g, 2, 2, 300, 70, 12);   // high shelf -10 dB
  SetBand(model, g, 3, 0, 180, 40, 40);   // narrow PEQ -16 dB
  SetBand(model, g, 4, 3, 120, 120, 16);  // the band's own high-pass
  SetBand(model, g, 5, 0, 250, 175, 6);   // wide PEQ +11 dB
  SetBand(model, g, 6, 4, 320, 120, 30);  // the band's own low-pass
  model.setImage(g, 9, 6);                // high-pass Linkwitz-Riley 24 dB
  model.setImage(g, 10, 40);
  model.setImage(g, 11, 8);               // low-pass Linkwitz-Riley 48 dB
  model.setImage(g, 12, 330);
}

std::uint64_t PictureChecksum(const RasterCanvas& canvas) {
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (std::uint8_t byte : canvas.rgb()) h = (h ^ byte) * 1099511628211ull;
  return h;
}

// A change detector, not a check of correctness: the checksum was recorded
// from this renderer's own picture of a varied EQ (as it drew it before it kept
// band curves between full redraws and took one logarithm per point). The
// differential test below is the check; when a change is meant to alter the
// picture, look at the new picture and record its checksum here.
TEST_F(EqRender, ChangeDetectorAVariedEqKeepsItsRecordedPicture) {
  VariedMusicEq(model);
  renderer.DrawEq(AllBands, params::GroupMusic, model, 0, canvas);
  EXPECT_EQ(PictureChecksum(canvas), 0xb1092ea6cda391d5ull);
}

// Redrawing only what changed (the edited band after an edit; a full redraw
// that reuses the curves of unchanged bands) gives exactly the picture a full
// redraw of the same values gives on a fresh renderer.
TEST_F(EqRender, IncrementalRedrawsGiveTheFullRedrawsPicture) {
  const int g = params::GroupMusic;
  VariedMusicEq(model);
  renderer.DrawEq(AllBands, g, model, 0, canvas);
  struct Edit {
    const char* name;
    int slot;    // the image slot written
    int value;
    int redraw;  // the band table slot redrawn, or AllBands
  };
  const Edit edits[] = {
      {"band 1 gain", 14 + 2, 100, 0},
      {"band 1 frequency", 14 + 1, 200, 0},
      {"band 2 becomes a PEQ", 14 + 5, 0, 1},
      {"band 2 back to a low shelf", 14 + 5, 1, 1},
      {"band 3 shelf Q", 14 + 10 + 4, 30, 2},
      {"band 4 Q", 14 + 15 + 3, 8, 3},
      {"high-pass slope", 9, 2, 7},
      {"low-pass frequency", 12, 250, 8},
      {"band 6 gain, seen by a full redraw", 14 + 25 + 2, 20, AllBands},
      {"band 1 back to its first gain", 14 + 2, 160, 0},
      {"high-pass back, seen by a full redraw", 9, 6, AllBands},
  };
  for (const Edit& e : edits) {
    model.setImage(g, e.slot, e.value);
    renderer.DrawEq(e.redraw, g, model, 0, canvas);
    RasterCanvas fresh(774, 201);
    EqRenderer full;
    full.DrawGridAtStart(fresh);
    full.DrawEq(AllBands, g, model, 0, fresh);
    EXPECT_TRUE(canvas.rgb() == fresh.rgb()) << e.name;
    for (int slot = 0; slot <= 8; ++slot)
      EXPECT_EQ(renderer.bands()[slot].curve, full.bands()[slot].curve) << e.name << " slot " << slot;
  }
  renderer.DrawEq(AllBands, g, model, 0, canvas);
  RasterCanvas fresh(774, 201);
  EqRenderer full;
  full.DrawGridAtStart(fresh);
  full.DrawEq(AllBands, g, model, 0, fresh);
  EXPECT_TRUE(canvas.rgb() == fresh.rgb()) << "a full redraw that recomputes nothing";
}

// A pass-filter type with units digit 9 keeps its previous curve in the sum.
TEST_F(EqRender, UnitsDigitNineKeepsThePreviousFilterCurve) {
  model.setImage(params::GroupMusic, 9, 6);
  model.setImage(params::GroupMusic, 10, 204);
  renderer.DrawEq(AllBands, params::GroupMusic, model, 0, canvas);
  const ResponseCurve before = renderer.bands()[7].curve;
  model.setImage(params::GroupMusic, 9, 9);
  renderer.DrawEq(AllBands, params::GroupMusic, model, 0, canvas);
  EXPECT_EQ(renderer.bands()[7].code, 109);
  EXPECT_EQ(renderer.bands()[7].curve, before);
}

TEST(EqText, FormatFixed) {
  struct Case { double x; int decimals; const char* text; };
  const Case cases[] = {{12, 1, "12.0"},         {-6, 1, "-6.0"},  {0.2f, 1, "0.2"},     {-0.04, 1, "0.0"},
                        {2.25, 1, "2.3"},        {-2.25, 1, "-2.3"}, {20600, 2, "20600.00"}, {1.06f, 2, "1.06"},
                        {19.7f, 2, "19.70"},     {0.4f, 2, "0.40"}};
  for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.x, c.decimals), c.text) << c.x;
}

}  // namespace
