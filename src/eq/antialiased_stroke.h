// An anti-aliased wide polyline drawn straight into 24- or 32-bit RGB pixel
// rows, so the EQ curve costs the same on the software canvas and on screen
// without a general-purpose path stroker.
//
// Pixel (x, y) covers [x, x + 1) x [y, y + 1): its centre is (x + 0.5, y + 0.5).
// A pixel's coverage is width / 2 + 0.5 minus the distance of its centre to
// the nearest segment, limited to 0..1, so a line is the width wide with a
// one-pixel soft edge and joins are round. Each pixel takes the largest
// coverage of all segments near it, so joins are blended once, not twice.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "toolkit/canvas.h"

namespace eq {

// Raw pixel rows: where each colour channel sits in a pixel's bytes.
struct PixelTarget {
  std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;  // bytes from one row to the next
  int bytesPerPixel = 3;
  int red = 0, green = 1, blue = 2;  // byte offsets within a pixel

  // Three bytes per pixel, red first, rows packed.
  static PixelTarget Rgb24(std::uint8_t* pixels, int width, int height);
  // One native 32-bit word 0xAARRGGBB per pixel; the top byte is left alone.
  static PixelTarget Xrgb32(std::uint8_t* pixels, int width, int height, std::ptrdiff_t stride);
};

// Keeps its buffers between calls: after the first stroke on a picture of a
// given size, a stroke allocates nothing.
class AntialiasedStroker {
 public:
  // Blends colour over the pixels the polyline covers; segments with a
  // non-finite end are skipped, and everything outside the target is clipped.
  // Returns a box that holds every pixel it changed (empty when none).
  toolkit::Rect stroke(std::span<const toolkit::PointF> points, double width, toolkit::Colour colour,
                       const PixelTarget& target);

  // A cardinal spline through points, flattened and then stroked. shift moves
  // every point first (a canvas whose integer coordinates name pixel centres
  // passes {0.5, 0.5}).
  toolkit::Rect strokeCardinal(std::span<const toolkit::PointF> points, double tension, double width,
                               toolkit::Colour colour, const PixelTarget& target, toolkit::PointF shift = {});

 private:
  void coverSegment(toolkit::PointF a, toolkit::PointF b, double halfWidth, int width, int height);
  toolkit::Rect blend(toolkit::Colour colour, const PixelTarget& target);

  std::vector<std::uint8_t> coverage_;  // width x height, zero between strokes
  std::vector<int> rowFirst_, rowLast_;  // the columns touched in each row
  std::vector<toolkit::PointF> polyline_;
  // Per coverage level, the squared distance beyond which a segment cannot
  // raise a pixel at that level, for the stroke edge they were made for.
  std::array<double, 256> raiseLimit_{};
  double limitsEdge_ = -1.0;
};

}  // namespace eq
