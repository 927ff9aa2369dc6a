// The anti-aliased curve stroker: coverage across a line, symmetry, clipping
// and the curve's flattening.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "eq/antialiased_stroke.h"
#include "eq/cardinal_spline.h"

namespace eq {
namespace {

constexpr toolkit::Colour Blue = toolkit::Colour::rgb(0, 143, 215);
constexpr toolkit::Colour White = toolkit::Colour::rgb(255, 255, 255);

// A 32-bit picture inside a larger buffer: a margin of guard bytes on every
// side (and row padding) shows any write outside the target.
class GuardedPicture {
 public:
  static constexpr int Margin = 4;  // pixels
  static constexpr std::uint8_t Guard = 0xA5;
  GuardedPicture(int width, int height)
      : width_(width), height_(height), stride_((width + 2 * Margin) * 4),
        bytes_(static_cast<std::size_t>(stride_) * (height + 2 * Margin), Guard) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) set(x, y, toolkit::Colour{});
  }
  PixelTarget target() { return PixelTarget::Xrgb32(at(0, 0), width_, height_, stride_); }
  toolkit::Colour pixel(int x, int y) {
    const std::uint8_t* p = at(x, y);
    const PixelTarget t = target();
    return {p[t.red], p[t.green], p[t.blue]};
  }
  // Every byte outside the picture, and every pixel's fourth byte, still as set.
  bool guardsIntact() const {
    for (int y = -Margin; y < height_ + Margin; ++y)
      for (int x = -Margin; x < width_ + Margin; ++x) {
        const bool inside = x >= 0 && y >= 0 && x < width_ && y < height_;
        const std::uint8_t* p = &bytes_[offset(x, y)];
        for (int c = 0; c < 4; ++c) {
          const bool channel = inside && c != alphaByte();
          if (!channel && p[c] != (inside ? 0xFF : Guard)) return false;
        }
      }
    return true;
  }

 private:
  static int alphaByte() { return 3 - PixelTarget::Xrgb32(nullptr, 0, 0, 0).blue; }
  std::size_t offset(int x, int y) const {
    return static_cast<std::size_t>(y + Margin) * stride_ + static_cast<std::size_t>(x + Margin) * 4;
  }
  std::uint8_t* at(int x, int y) { return &bytes_[offset(x, y)]; }
  void set(int x, int y, toolkit::Colour c) {
    std::uint8_t* p = at(x, y);
    const PixelTarget t = PixelTarget::Xrgb32(nullptr, 0, 0, 0);
    p[t.red] = c.r;
    p[t.green] = c.g;
    p[t.blue] = c.b;
    p[alphaByte()] = 0xFF;
  }
  int width_, height_;
  std::ptrdiff_t stride_;
  std::vector<std::uint8_t> bytes_;
};

// White over black: the blue channel is the coverage in 0..255.
int Coverage(GuardedPicture& picture, int x, int y) { return picture.pixel(x, y).b; }

TEST(AntialiasedStroke, HorizontalLineCoversItsRowAndSoftEdges) {
  // Width 1.8 centred on row 10: the row's centre is on the line (full), rows
  // 9 and 11 are 1 away (0.9 + 0.5 - 1 = 0.4), rows 8 and 12 are out of reach.
  GuardedPicture picture(40, 20);
  AntialiasedStroker stroker;
  const toolkit::PointF line[] = {{2, 10.5}, {38, 10.5}};
  stroker.stroke(line, 1.8, White, picture.target());
  for (int x : {5, 20, 34}) {
    EXPECT_EQ(Coverage(picture, x, 10), 255) << x;
    EXPECT_EQ(Coverage(picture, x, 9), 102) << x;  // 0.4 * 255
    EXPECT_EQ(Coverage(picture, x, 11), 102) << x;
    EXPECT_EQ(Coverage(picture, x, 8), 0) << x;
    EXPECT_EQ(Coverage(picture, x, 12), 0) << x;
  }
  EXPECT_EQ(Coverage(picture, 0, 10), 0) << "1.5 before the start is out of reach";
  EXPECT_TRUE(picture.guardsIntact());
}

TEST(AntialiasedStroke, ColourIsExactAtTheCentreAndBlendedAtTheEdge) {
  GuardedPicture picture(20, 20);
  AntialiasedStroker stroker;
  const toolkit::PointF line[] = {{0, 5.5}, {20, 5.5}};
  stroker.stroke(line, 1.8, Blue, picture.target());
  EXPECT_EQ(picture.pixel(7, 5), Blue);
  // 40% of the colour over black.
  EXPECT_EQ(picture.pixel(7, 4), toolkit::Colour::rgb(0, 57, 86));
}

TEST(AntialiasedStroke, DiagonalIsSymmetricAndJoinsAreBlendedOnce) {
  GuardedPicture picture(30, 30);
  AntialiasedStroker stroker;
  // Many short pieces along the diagonal: a pixel near several of them must
  // still get one segment's coverage, as a single long line gives it.
  std::vector<toolkit::PointF> pieces;
  for (double t = 2; t <= 28; t += 0.7) pieces.push_back({t, t});
  pieces.push_back({28, 28});
  stroker.stroke(pieces, 1.8, White, picture.target());
  GuardedPicture single(30, 30);
  const toolkit::PointF line[] = {{2, 2}, {28, 28}};
  stroker.stroke(line, 1.8, White, single.target());
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      ASSERT_EQ(Coverage(picture, x, y), Coverage(picture, y, x)) << x << "," << y;
      ASSERT_EQ(Coverage(picture, x, y), Coverage(single, x, y)) << x << "," << y;
    }
  EXPECT_GT(Coverage(picture, 14, 14), 200);  // centre (14.5, 14.5) on the line
  EXPECT_GT(Coverage(picture, 15, 14), 0);    // 0.71 away: partly covered
  EXPECT_EQ(Coverage(picture, 16, 14), 0);    // 1.41 away: outside
}

TEST(AntialiasedStroke, ClipsToThePicture) {
  struct Case {
    const char* name;
    std::vector<toolkit::PointF> points;
    enum { Nothing, Something, Either } drawn;
  };
  const double inf = INFINITY;
  const Case cases[] = {
      {"far outside on both sides", {{-1e9, 5}, {1e9, 5}}, Case::Something},
      {"steep, far above and below", {{3, -1e12}, {4, 1e12}}, Case::Something},
      {"all outside", {{-100, -100}, {-50, -3}, {200, -3}}, Case::Nothing},
      {"along the edges", {{0, 0}, {16, 0}, {16, 12}, {0, 12}, {0, 0}}, Case::Something},
      {"overflowing coordinates", {{-1e308, -1e308}, {1e308, 1e308}}, Case::Either},
      {"non-finite points skipped", {{inf, 3}, {4, 4}, {NAN, 2}, {-inf, -inf}}, Case::Nothing},
  };
  for (const auto& c : cases) {
    GuardedPicture picture(16, 12);
    AntialiasedStroker stroker;
    stroker.stroke(c.points, 1.8, White, picture.target());
    EXPECT_TRUE(picture.guardsIntact()) << c.name;
    bool any = false;
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 16; ++x) any = any || Coverage(picture, x, y) > 0;
    if (c.drawn != Case::Either) {
      EXPECT_EQ(any, c.drawn == Case::Something) << c.name;
    }
  }
}

TEST(AntialiasedStroke, ReusedStrokerStartsEachStrokeClean) {
  GuardedPicture first(20, 20), second(20, 20);
  AntialiasedStroker stroker;
  const toolkit::PointF a[] = {{0, 3.5}, {20, 3.5}};
  const toolkit::PointF b[] = {{0, 15.5}, {20, 15.5}};
  stroker.stroke(a, 1.8, White, first.target());
  stroker.stroke(b, 1.8, White, second.target());
  EXPECT_EQ(Coverage(second, 10, 3), 0);
  EXPECT_EQ(Coverage(second, 10, 15), 255);
}

TEST(FlattenCardinal, KeepsEveryPointAndBendsOnlyLongSegments) {
  const toolkit::PointF points[] = {{0, 0}, {1, 1}, {2, 1}, {3, 30}, {40, 30}};
  std::vector<toolkit::PointF> out;
  FlattenCardinal(points, 0.5, out);
  // Every input point is on the polyline, in order.
  std::size_t k = 0;
  for (const auto& p : out)
    if (k < std::size(points) && p.x == points[k].x && p.y == points[k].y) ++k;
  EXPECT_EQ(k, std::size(points));
  // The two short segments stay straight; the long ones are cut into pieces of
  // a few pixels, each on the Bezier of CardinalToBezier.
  EXPECT_EQ(out[1].x, 1);
  EXPECT_EQ(out[2].x, 2);
  EXPECT_GT(out.size(), 5u + 10u);
  for (std::size_t i = 0; i + 1 < out.size(); ++i)
    EXPECT_LT(std::hypot(out[i + 1].x - out[i].x, out[i + 1].y - out[i].y), 4.0) << i;
  // The pieces lie on the segment's Bezier: its midpoint is among them.
  const BezierSegment last = CardinalToBezier(points, 0.5).back();
  const toolkit::PointF mid{(last.start.x + 3 * last.control1.x + 3 * last.control2.x + last.end.x) / 8,
                       (last.start.y + 3 * last.control1.y + 3 * last.control2.y + last.end.y) / 8};
  bool found = false;
  for (const auto& p : out) found = found || std::hypot(p.x - mid.x, p.y - mid.y) < 1e-9;
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace eq
