/*
 * Checks BandResponse, which writes one band's dB response into a ResponseCurve at every grid
 * point from 0 to GridSteps, spaced logarithmically from 10 Hz to 24 kHz. A band code selects the
 * shape: 0 to 4 are the peaking, shelf and user sections, the 100s are high-pass and the 200s are
 * low-pass. Within the 100s and 200s the units digit picks the slope family and order, and the
 * tens digit is ignored. Grid helpers place a band's centre on a whole grid point, so a response
 * depends only on the offset from that point.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "eq/band_response.h"

namespace {

using namespace eq;

// Each curve starts zeroed, so every case sees only the one band it asks for.
ResponseCurve Band(long long fc, float gain, float q, int code) {
  ResponseCurve curve{};
  BandResponse(curve, fc, gain, q, static_cast<BandCode>(code));
  return curve;
}

// Frequencies below 1 Hz index like 1 Hz, and snapping never goes below the 10 Hz bottom of the
// grid, even for negative input.
TEST(EqGrid, EndsAndSnap) {
  EXPECT_DOUBLE_EQ(GridFrequencyOf(0), 10.0);
  EXPECT_NEAR(GridFrequencyOf(512), 24000.0, 1e-6);
  EXPECT_NEAR(GridIndexOf(GridFrequencyOf(303.25)), 303.25, 1e-9);
  EXPECT_DOUBLE_EQ(GridIndexOf(0.5), GridIndexOf(1.0));
  EXPECT_DOUBLE_EQ(SnappedFrequency(1000), 1001.0);
  EXPECT_DOUBLE_EQ(SnappedFrequency(3), 10.0);
  EXPECT_DOUBLE_EQ(SnappedFrequency(-50), 10.0);
}

// Table ends land on whole points: 20 Hz on 46 and 20600 Hz on 502. Frequencies at or below the 10
// Hz bottom clamp to point 0.
TEST(EqGrid, BandPointsOfTheTableEnds) {
  struct Case { long long fc; long long point; };
  for (const Case c : {Case{20, 46}, Case{20600, 502}, Case{1000, 303}, Case{10, 0}, Case{0, 0}}) {
    EXPECT_EQ(BandGridPoint(c.fc), c.point) << c.fc;
  }
}

// With relative set, point is added to BandGridPoint(fc). This lets corner and slope cases name an
// offset instead of working out the absolute point for each frequency.
struct PointCase {
  const char* name;
  long long fc;
  float gain;
  float q;
  int code;
  int point;  // absolute grid point, or an offset from the band's point when relative
  bool relative;
  double expected;
  double tolerance;
};

class EqResponsePoints : public testing::TestWithParam<PointCase> {};

TEST_P(EqResponsePoints, ValueAtPoint) {
  const auto& c = GetParam();
  const ResponseCurve curve = Band(c.fc, c.gain, c.q, c.code);
  const long long k = c.relative ? BandGridPoint(c.fc) + c.point : c.point;
  // These asserts stop a bad offset from indexing outside the curve's GridSteps + 1 points.
  ASSERT_GE(k, 0);
  ASSERT_LE(k, GridSteps);
  EXPECT_NEAR(curve[static_cast<std::size_t>(k)], c.expected, c.tolerance) << c.name << " at " << k;
}

// A peak reaches its full gain at its point and falls symmetrically, to 7.8 dB at 20 points either
// side. A shelf is at half its gain at the corner. At the corner, Bessel gives -4.77 dB per
// two-pole section (-9.54 at 24 dB) and Butterworth gives -3.01 at either order. Linkwitz-Riley
// gives -6.02 at every order. Code 136 matches 106 because only the units digit counts. Case names
// contain spaces, so the generated names use the index.
INSTANTIATE_TEST_SUITE_P(
    Eq, EqResponsePoints,
    testing::Values(
        PointCase{"PEQ +12 centre", 1000, 12, 1.0f, 0, 303, false, 12.0, 0.01},
        PointCase{"PEQ +12 below", 1000, 12, 1.0f, 0, -20, true, 7.8, 0.1},
        PointCase{"PEQ +12 above", 1000, 12, 1.0f, 0, 20, true, 7.8, 0.1},
        PointCase{"PEQ +12 far", 1000, 12, 1.0f, 0, 0, false, 0.0, 0.05},
        PointCase{"PEQ -6 at 20 Hz", 20, -6, 2.0f, 0, 46, false, -6.0, 0.01},
        PointCase{"PEQ at 20600 Hz", 20600, 6, 2.0f, 0, 502, false, 6.0, 0.01},
        PointCase{"low shelf bottom", 1000, -6, 1.0f, 1, 0, false, -6.0, 0.05},
        PointCase{"low shelf centre", 1000, -6, 1.0f, 1, 0, true, -3.0, 0.05},
        PointCase{"low shelf top", 1000, -6, 1.0f, 1, 512, false, 0.0, 0.05},
        PointCase{"high shelf bottom", 1000, -6, 1.0f, 2, 0, false, 0.0, 0.05},
        PointCase{"high shelf centre", 1000, -6, 1.0f, 2, 0, true, -3.0, 0.05},
        PointCase{"high shelf top", 1000, -6, 1.0f, 2, 512, false, -6.0, 0.05},
        PointCase{"Bessel 12 corner", 1000, 0, 0.8f, 101, 0, true, -4.77, 0.01},
        PointCase{"Butterworth 12 corner", 1000, 0, 0.8f, 102, 0, true, -3.01, 0.01},
        PointCase{"LR 12 corner", 1000, 0, 0.8f, 103, 0, true, -6.02, 0.01},
        PointCase{"Bessel 24 corner", 1000, 0, 0.8f, 104, 0, true, -9.54, 0.01},
        PointCase{"Butterworth 24 corner", 1000, 0, 0.8f, 105, 0, true, -3.01, 0.01},
        PointCase{"LR 24 corner", 1000, 0, 0.8f, 106, 0, true, -6.02, 0.01},
        PointCase{"LR 36 corner", 1000, 0, 0.8f, 107, 0, true, -6.02, 0.01},
        PointCase{"LR 48 corner", 1000, 0, 0.8f, 108, 0, true, -6.02, 0.01},
        PointCase{"LP Bessel 12 corner", 1000, 0, 0.8f, 201, 0, true, -4.77, 0.01},
        PointCase{"LP Butterworth 24 corner", 8000, 0, 0.8f, 205, 0, true, -3.01, 0.01},
        PointCase{"LP LR 48 corner", 200, 0, 0.8f, 208, 0, true, -6.02, 0.01},
        PointCase{"tens digit ignored", 1000, 0, 0.8f, 136, 0, true, -6.02, 0.01},
        PointCase{"HP LR 24 sixty below", 1000, 0, 0.8f, 106, -60, true, -32.0, 1.0},
        PointCase{"HP LR 24 top", 1000, 0, 0.8f, 106, 512, false, 0.0, 0.01},
        PointCase{"LP LR 24 sixty above", 1000, 0, 0.8f, 206, 60, true, -32.0, 1.0},
        PointCase{"LP LR 24 bottom", 1000, 0, 0.8f, 206, 0, false, 0.0, 0.01},
        PointCase{"user HP corner (Q 0.71)", 1000, 0, 0.71f, 3, 0, true, -3.0, 0.05}),
    [](const testing::TestParamInfo<PointCase>& info) { return "case" + std::to_string(info.index); });

// Every curve that must be flat: no gain, "OFF" filters and codes of no type.
TEST(EqResponse, FlatCurves) {
  struct Case { const char* name; float gain; int code; };
  // Codes 100 and 200 are the OFF filters, while codes 5 and 99 name no shape and stay flat even
  // with a nonzero gain.
  const Case cases[] = {{"PEQ 0 dB", 0, 0}, {"low shelf 0 dB", 0, 1}, {"high shelf 0 dB", 0, 2},
                        {"HP OFF", 0, 100}, {"LP OFF", 0, 200}, {"no type 5", 12, 5}, {"no type 99", -6, 99}};
  for (const auto& c : cases) {
    const ResponseCurve curve = Band(1000, c.gain, 1.0f, c.code);
    for (int k = 0; k <= GridSteps; ++k) ASSERT_NEAR(curve[k], 0.0f, 1e-4) << c.name << " point " << k;
  }
}

TEST(EqResponse, EveryPointIsFiniteForEveryCodeAndTableEnd) {
  // Codes of 100 and above with units digit 9 leave the curve as it was, so they are checked on
  // their own further down. Every other code must stay finite even with a centre far above 24 kHz
  // and the lowest Q.
  for (int code = 0; code < 256; ++code) {
    if (code >= 100 && code % 10 == 9) continue;
    for (long long fc : {10LL, 20LL, 1000LL, 20600LL, 5'000'000LL}) {
      const ResponseCurve curve = Band(fc, -24, 0.4f, code);
      for (int k = 0; k <= GridSteps; ++k) ASSERT_TRUE(std::isfinite(curve[k])) << code << " " << fc << " " << k;
    }
  }
}

TEST(EqResponse, UnitsDigitNineKeepsThePreviousCurve) {
  for (int code : {109, 119, 209, 249}) {
    ResponseCurve curve{};
    // The curve is prefilled with 3.5 so that an untouched curve can be told apart from a freshly
    // computed one.
    curve.fill(3.5f);
    BandResponse(curve, 1000, 0, 0.8f, static_cast<BandCode>(code));
    for (float v : curve) ASSERT_EQ(v, 3.5f) << code;
  }
}

// A pass filter far up the grid: everything far below holds the deep end value.
TEST(EqResponse, TailsHoldTheEndValues) {
  // The high-pass values from point 0 to point 100 are all identical, and so are the low-pass
  // values from 450 to 512, so the far tails are flat.
  const ResponseCurve hp = Band(20600, 0, 0.8f, 106);
  EXPECT_LT(hp[0], -60.0f);
  EXPECT_EQ(hp[0], hp[100]);
  const ResponseCurve lp = Band(20, 0, 0.8f, 206);
  EXPECT_LT(lp[512], -60.0f);
  EXPECT_EQ(lp[512], lp[450]);
}

// The low-pass numerator vanishes at the top of the stretched axis; the point
// holds its neighbour instead of minus infinity.
TEST(EqResponse, LowPassZeroIsGuarded) {
  for (int code : {4, 201, 202, 203, 206, 207}) {
    ResponseCurve curve{};
    BandResponse(curve, 1000, 0, 0.8f, static_cast<BandCode>(code));
    // For a 1000 Hz band this is 303 + 372 - 256 = 419; the point there copies its lower
    // neighbour's value.
    const long long zeroAt = BandGridPoint(1000) + 372 - 256;
    EXPECT_EQ(curve[zeroAt], curve[zeroAt - 1]) << code;
    EXPECT_TRUE(std::isfinite(curve[zeroAt])) << code;
  }
}

TEST(EqResponse, QIsLimitedForShelvesAndUserSectionsOnly) {
  struct Case { int code; float gain; bool limited; };
  // Q 4 and Q 40 give identical curves for codes 1 to 4, so their Q is held at or below 4. A peak
  // (code 0) still changes with Q.
  for (const Case c : {Case{1, 6, true}, Case{2, 6, true}, Case{3, 0, true}, Case{4, 0, true}, Case{0, 6, false}}) {
    const ResponseCurve atFour = Band(1000, c.gain, 4.0f, c.code);
    const ResponseCurve atForty = Band(1000, c.gain, 40.0f, c.code);
    bool same = true;
    for (int k = 0; k <= GridSteps; ++k) same = same && atFour[k] == atForty[k];
    EXPECT_EQ(same, c.limited) << c.code;
  }
}

TEST(EqResponse, SameShapeAtEveryFrequency) {
  const ResponseCurve low = Band(100, 6, 2.0f, 0);
  const ResponseCurve high = Band(1000, 6, 2.0f, 0);
  const long long shift = BandGridPoint(1000) - BandGridPoint(100);
  // The curves must be bit-for-bit equal once shifted by the difference in band points, so a
  // band's shape depends on the offset from its point and not on where that point lies.
  for (int k = 40; k + shift <= GridSteps; ++k) ASSERT_EQ(low[k], high[k + shift]) << k;
}

}  // namespace
