/*
 * Checks how frequency and dB map to graph pixels, what DrawGrid paints into a RasterCanvas, the
 * canvas's line and fill rules, and the cardinal-spline-to-Bezier conversion. DrawGrid fills a
 * default GraphGeometry from the canvas size. The pixel checks then rely on that geometry's
 * mappings. Each table row streams its name into failures, so a broken row is named.
 */
#include <gtest/gtest.h>

#include "eq/cardinal_spline.h"
#include "eq/eq_grid.h"
#include "eq/raster_canvas.h"

namespace {

using namespace eq;

constexpr toolkit::Colour Back = GraphBackColour, Major = GridMajorColour, Minor = GridMinorColour,
                     Faint = GridFaintColour;

// The axis runs from 10 Hz at x 0 to 24 kHz at the full width of 774, and from +12 dB at y 0 to
// -24 dB at y 200. 0 dB therefore lies a third of the 36 dB span down: 200 / 3 = 66.7.
TEST(EqGeometry, MappingsAtTheGraphSize) {
  const auto g = GraphGeometry::ForSize(774, 201);
  struct Case { const char* name; double value; double expected; };
  const Case cases[] = {
      {"x 20 Hz", FreqToX(g, 20), 68.9},      {"x 1 kHz", FreqToX(g, 1000), 458.0},
      {"x 20 kHz", FreqToX(g, 20000), 755.9}, {"x 10 Hz", FreqToX(g, 10), 0.0},
      {"x 24 kHz", FreqToX(g, 24000), 774.0}, {"y 0 dB", DbToY(g, 0), 66.7},
      {"y -24 dB", DbToY(g, -24), 200.0},     {"y +12 dB", DbToY(g, 12), 0.0},
      {"x 0 Hz is 1 Hz", FreqToX(g, 0), FreqToX(g, 1)},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.value, c.expected, 0.05) << c.name;
  // 0 Hz is read as 1 Hz, which is below the 10 Hz left edge, so it maps to the left of the canvas
  // instead of failing.
  EXPECT_LT(FreqToX(g, 0), 0.0);
}

TEST(EqGeometry, InverseMappingsRoundTrip) {
  const auto g = GraphGeometry::ForSize(774, 201);
  // Values outside the drawn range, such as 30 dB and 10 Hz, also round-trip, so the inverses do
  // not clamp; the frequency tolerance scales with f.
  for (double f : {10.0, 19.0, 1000.0, 20600.0, 24000.0}) EXPECT_NEAR(XToFreq(g, FreqToX(g, f)), f, f * 1e-12);
  for (double v : {-24.0, -3.4, 0.0, 12.0, 30.0}) EXPECT_NEAR(YToDb(g, DbToY(g, v)), v, 1e-12);
}

struct PixelCase {
  const char* name;
  int x, y;
  toolkit::Colour colour;
};

TEST(EqGrid, PixelsAtTheGraphSize) {
  RasterCanvas canvas(774, 201);
  GraphGeometry g;
  DrawGrid(canvas, g, GridRepaint);
  // DrawGrid sets the step width from the canvas: 774 pixels over 512 grid steps.
  EXPECT_DOUBLE_EQ(g.pixelsPerStep, 774.0 / 512);
  // Fractional positions round to the nearest pixel, so 20 Hz at 68.9 lands on column 69. Vertical
  // lines are drawn over horizontal ones, and the top and bottom border rows are drawn over both.
  const PixelCase cases[] = {
      {"20 Hz line", 69, 30, Minor},
      {"100 Hz line", 229, 30, Major},
      {"1 kHz line", 458, 30, Major},
      {"20 kHz line", 756, 30, Minor},
      {"left edge", 0, 30, Major},
      {"beside 20 Hz", 68, 30, Back},
      {"no line at 24 kHz", 773, 30, Back},
      {"0 dB line", 100, 67, Major},
      {"0 dB line under 20 Hz line", 69, 67, Minor},
      {"-3 dB line", 100, 83, Minor},
      {"-1 dB line", 100, 72, Faint},
      {"top over 20 Hz", 69, 0, Major},
      {"bottom over 20 Hz", 69, 200, Major},
      {"top over 20 kHz", 756, 0, Major},
      {"bottom at the right end", 773, 200, Major},
  };
  for (const auto& c : cases) EXPECT_EQ(canvas.pixel(c.x, c.y), c.colour) << c.name;
}

TEST(EqGrid, AxisLabelsOnlyInCreateMode) {
  RasterCanvas canvas(774, 201);
  GraphGeometry g;
  const auto labels = DrawGrid(canvas, g, GridCreate);
  // Indexes 0 to 10 are dB labels in 6 dB steps from -24 to 36, and indexes 11 to 20 are frequency
  // labels. Each dB label's top is its line's row plus 7 (200 to 207, 67 to 74), so the labels
  // above +12 dB fall above the canvas.
  ASSERT_EQ(labels.size(), 21u);
  struct Case { std::size_t index; const char* name; const char* text; toolkit::Rect bounds; };
  const Case cases[] = {
      {0, "EQLabelY0", "-24dB", {6, 207, 32, 13}},
      {4, "EQLabelY4", "0dB", {6, 74, 32, 13}},
      {6, "EQLabelY6", "12dB", {6, 7, 32, 13}},
      {10, "EQLabelY10", "36dB", {6, -126, 32, 13}},
      {11, "EQLabelX11", "20Hz", {91, 214, 36, 13}},
      {16, "EQLabelX16", "1KHz", {480, 214, 36, 13}},
      {20, "EQLabelX20", "20KHz", {778, 214, 36, 13}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(labels[c.index].name, c.name);
    EXPECT_EQ(labels[c.index].text, c.text) << c.name;
    EXPECT_EQ(labels[c.index].bounds, c.bounds) << c.name;
  }
  EXPECT_EQ(labels[0].align, AxisLabel::Align::Right);
  EXPECT_EQ(labels[11].align, AxisLabel::Align::Centre);
  EXPECT_TRUE(DrawGrid(canvas, g, GridRepaint).empty());
}

TEST(EqGrid, FollowsTheCanvasSize) {
  // The geometry takes its size from whatever canvas it is drawn on, even one far smaller than the
  // usual graph.
  RasterCanvas canvas(512, 37);
  GraphGeometry g;
  DrawGrid(canvas, g, GridRepaint);
  EXPECT_EQ(g.width, 512);
  EXPECT_EQ(g.height, 37);
  EXPECT_EQ(canvas.pixel(100, 36), Major);  // bottom line at H - 1
}

TEST(RasterCanvas, LinesExcludeTheirEndAndClip) {
  RasterCanvas canvas(10, 10);
  canvas.line(1, 1, 5, 1, Major);
  EXPECT_EQ(canvas.pixel(4, 1), Major);
  // Lines stop one pixel short of their end point, both straight and diagonal; pixels never drawn
  // keep the default Colour{}.
  EXPECT_EQ(canvas.pixel(5, 1), toolkit::Colour{});
  canvas.line(0, 0, 4, 4, Minor);
  EXPECT_EQ(canvas.pixel(3, 3), Minor);
  EXPECT_EQ(canvas.pixel(4, 4), toolkit::Colour{});
  canvas.line(-100, 8, 100000, 8, Faint);  // clipped, not written outside
  EXPECT_EQ(canvas.pixel(9, 8), Faint);
  // Fills are clipped too: {-5, -5, 7, 7} covers only columns and rows 0 and 1, so (1, 1) is
  // filled and (2, 0) is not.
  canvas.fillRect({-5, -5, 7, 7}, Back);
  EXPECT_EQ(canvas.pixel(1, 1), Back);
  EXPECT_EQ(canvas.pixel(2, 0), toolkit::Colour{});
}

TEST(CardinalSpline, BezierSegmentsPassThroughThePoints) {
  const toolkit::PointF points[] = {{0, 0}, {3, 0}, {6, 3}, {9, 3}};
  const auto segments = CardinalToBezier(points, 0.5);
  ASSERT_EQ(segments.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(segments[i].start.x, points[i].x);
    EXPECT_DOUBLE_EQ(segments[i].end.y, points[i + 1].y);
  }
  // The tangent at (3, 0) follows its neighbours (0,0) -> (6,3), scaled by tension / 3.
  EXPECT_DOUBLE_EQ(segments[1].control1.x, 3 + 1.0);
  EXPECT_DOUBLE_EQ(segments[1].control1.y, 0 + 0.5);
  EXPECT_DOUBLE_EQ(segments[0].control2.x, 3 - 1.0);
  EXPECT_DOUBLE_EQ(segments[0].control2.y, 0 - 0.5);
  // A single point forms no pair, so it yields no segments.
  EXPECT_TRUE(CardinalToBezier(std::span<const toolkit::PointF>{points, 1}, 0.5).empty());
}

}  // namespace
