// The screen's EQ canvas draws the same pixels as the core's software canvas,
// whether a redraw reuses its kept background or must draw a new one.
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>

#include "eq/eq_grid.h"
#include "eq/eq_renderer.h"
#include "eq/raster_canvas.h"
#include "platform/qimage_canvas.h"

namespace {

constexpr int Music = params::GroupMusic;

void SetBand(params::ParameterModel& model, int band, int type, int freq, int gainRaw, int q) {
  const int s = params::EqSlot(Music, band, params::EqTypeField);
  model.setImage(Music, s, type);
  model.setImage(Music, s + 1, freq);
  model.setImage(Music, s + 2, gainRaw);
  model.setImage(Music, s + 3, q);
  model.setImage(Music, s + 4, q);
}

// The first pixel where the two pictures differ, or "" when they are the same.
std::string FirstDifference(const platform::QImageCanvas& screen, const eq::RasterCanvas& core) {
  const QImage& image = screen.image();
  if (image.width() != core.width() || image.height() != core.height()) return "sizes differ";
  for (int y = 0; y < core.height(); ++y)
    for (int x = 0; x < core.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      const toolkit::Colour c = core.pixel(x, y);
      if (qRed(p) != c.r || qGreen(p) != c.g || qBlue(p) != c.b)
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  return "";
}

// Draws on another canvas, giving one line of what it draws another colour.
class OneLineRecoloured final : public toolkit::Canvas {
 public:
  OneLineRecoloured(toolkit::Canvas& target, int which, toolkit::Colour colour)
      : target_(target), which_(which), colour_(colour) {}
  int width() const override { return target_.width(); }
  int height() const override { return target_.height(); }
  void fillRect(toolkit::Rect rect, toolkit::Colour colour) override { target_.fillRect(rect, colour); }
  void line(int x0, int y0, int x1, int y1, toolkit::Colour colour) override {
    target_.line(x0, y0, x1, y1, lines_++ == which_ ? colour_ : colour);
  }
  void cardinalSpline(std::span<const toolkit::PointF> points, double tension, double penWidth,
                      toolkit::Colour colour) override {
    target_.cardinalSpline(points, tension, penWidth, colour);
  }

 private:
  toolkit::Canvas& target_;
  int which_;
  toolkit::Colour colour_;
  int lines_ = 0;
};

class EqCanvasTest : public ::testing::Test {
 protected:
  EqCanvasTest() {
    for (int b = 0; b < params::EqBandCount[Music]; ++b) SetBand(model, b, 0, 60 + 35 * b, 120, 16);
    model.setImage(Music, 9, 6);
    model.setImage(Music, 10, 40);
    model.setImage(Music, 11, 5);
    model.setImage(Music, 12, 300);
    onScreen.DrawGridAtStart(screen);
    inCore.DrawGridAtStart(core);
  }
  // The same drawing on both canvases.
  void both(const std::function<void(toolkit::Canvas&)>& draw) {
    draw(screen);
    draw(core);
  }
  void redraw(int selection) {
    onScreen.DrawEq(selection, Music, model, 0, screen);
    inCore.DrawEq(selection, Music, model, 0, core);
  }

  params::ParameterModel model;
  platform::QImageCanvas screen{eq::GraphWidth, eq::GraphHeight};
  eq::RasterCanvas core{eq::GraphWidth, eq::GraphHeight};
  eq::EqRenderer onScreen, inCore;
};

TEST_F(EqCanvasTest, RedrawsOverTheKeptBackgroundMatchTheSoftwareCanvas) {
  redraw(eq::AllBands);
  EXPECT_EQ(FirstDifference(screen, core), "") << "the first redraw keeps its background";
  SetBand(model, 2, 0, 150, 180, 10);  // a tall peak, then a deep cut: the curve leaves its old rows
  redraw(2);
  EXPECT_EQ(FirstDifference(screen, core), "") << "one band, over the kept background";
  SetBand(model, 2, 1, 100, 0, 30);
  redraw(2);
  EXPECT_EQ(FirstDifference(screen, core), "") << "one band again";
  SetBand(model, 5, 2, 280, 30, 20);
  redraw(eq::AllBands);
  EXPECT_EQ(FirstDifference(screen, core), "") << "all bands";
  // The grid alone, as a page without an EQ shows it.
  both([](toolkit::Canvas& c) {
    eq::GraphGeometry geometry;
    eq::DrawGrid(c, geometry, eq::GridRepaint);
  });
  EXPECT_EQ(FirstDifference(screen, core), "") << "the grid without a curve";
}

TEST_F(EqCanvasTest, AnotherBackgroundIsDrawnAsItComes) {
  redraw(eq::AllBands);
  const toolkit::Colour grey = toolkit::Colour::rgb(90, 90, 90);
  const toolkit::Colour red = toolkit::Colour::rgb(200, 0, 0);
  const std::vector<toolkit::PointF> curve{{0, 150}, {300, 20}, {773, 120}};
  // A background that parts from the kept one after its fill, then one that
  // stops short of it, then one with a different fill.
  both([&](toolkit::Canvas& c) {
    eq::GraphGeometry geometry;
    eq::DrawGrid(c, geometry, eq::GridRepaint);
    c.line(0, 5, 774, 5, red);
    c.cardinalSpline(curve, 0.5, 1.8, red);
  });
  EXPECT_EQ(FirstDifference(screen, core), "") << "one line more";
  redraw(eq::AllBands);
  both([&](toolkit::Canvas& c) {
    OneLineRecoloured grid(c, 5, red);  // as many steps as the kept background, one of them another
    eq::GraphGeometry geometry;
    eq::DrawGrid(grid, geometry, eq::GridRepaint);
    c.cardinalSpline(curve, 0.5, 1.8, red);
  });
  EXPECT_EQ(FirstDifference(screen, core), "") << "one line in another colour";
  both([&](toolkit::Canvas& c) {
    c.fillRect({0, 0, 774, 201}, eq::GraphBackColour);
    c.line(0, 67, 774, 67, eq::GridMajorColour);
    c.cardinalSpline(curve, 0.5, 1.8, red);
  });
  EXPECT_EQ(FirstDifference(screen, core), "") << "a background of two steps";
  redraw(eq::AllBands);
  EXPECT_EQ(FirstDifference(screen, core), "") << "the graph's own background again";
  both([&](toolkit::Canvas& c) {
    c.fillRect({-10, -10, 1000, 1000}, grey);
    c.line(10, 0, 10, 201, red);
    c.line(700, 190, 20, 30, red);  // a slanted line
  });
  EXPECT_EQ(FirstDifference(screen, core), "") << "read before any curve";
  both([&](toolkit::Canvas& c) {
    c.fillRect({100, 50, 40, 40}, red);  // part of the picture: drawn over what is there
    c.cardinalSpline(curve, 0.5, 1.8, grey);
  });
  EXPECT_EQ(FirstDifference(screen, core), "");
  redraw(3);
  EXPECT_EQ(FirstDifference(screen, core), "") << "the graph after a foreign picture";
}

TEST_F(EqCanvasTest, APictureReadInTheMiddleOfItsBackgroundShowsOnlyWhatWasDrawn) {
  redraw(eq::AllBands);
  redraw(eq::AllBands);
  // The same background's first steps only, read before its other lines.
  both([](toolkit::Canvas& c) {
    c.fillRect({0, 0, 774, 201}, eq::GraphBackColour);
  });
  EXPECT_EQ(FirstDifference(screen, core), "") << "the fill alone";
  redraw(eq::AllBands);
  EXPECT_EQ(FirstDifference(screen, core), "");
}

}  // namespace
