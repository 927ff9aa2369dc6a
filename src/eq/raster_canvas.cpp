/*
 * Implements the toolkit canvas on an owned RGB byte buffer. fillRect and line write exact pixels,
 * each checked against the bounds, while cardinalSpline hands the whole buffer to the
 * anti-aliasing stroker. Negative sizes give an empty buffer, and reads outside it return the
 * default colour.
 */
#include "eq/raster_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "eq/line_raster.h"

namespace eq {

RasterCanvas::RasterCanvas(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3, 0) {}

void RasterCanvas::plot(int x, int y, toolkit::Colour colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;  // the canvas clips
  // The byte offset is (y * width + x) * 3, so x 2, y 1 on a 774-wide canvas gives 2328.
  auto* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 3];
  p[0] = colour.r;
  p[1] = colour.g;
  p[2] = colour.b;
}

toolkit::Colour RasterCanvas::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  const auto* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 3];
  return {p[0], p[1], p[2]};
}

void RasterCanvas::fillRect(toolkit::Rect rect, toolkit::Colour colour) {
  // The edges are clamped to the buffer, the far ones in 64 bits so that x + width cannot overflow
  // int; an empty or outside rectangle draws nothing.
  const int x0 = std::clamp(rect.x, 0, width_);
  const int y0 = std::clamp(rect.y, 0, height_);
  const int x1 = static_cast<int>(std::clamp(static_cast<long long>(rect.x) + rect.width, 0LL, (long long)width_));
  const int y1 = static_cast<int>(std::clamp(static_cast<long long>(rect.y) + rect.height, 0LL, (long long)height_));
  if (x0 >= x1 || y0 >= y1) return;
  // One row is filled pixel by pixel, the others are copies of it.
  const std::size_t rowBytes = static_cast<std::size_t>(width_) * 3;
  std::uint8_t* first = &pixels_[static_cast<std::size_t>(y0) * rowBytes + static_cast<std::size_t>(x0) * 3];
  for (int x = x0; x < x1; ++x) {
    std::uint8_t* p = first + static_cast<std::size_t>(x - x0) * 3;
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
  }
  const std::size_t spanBytes = static_cast<std::size_t>(x1 - x0) * 3;
  // Each copy writes the same span, starting at x0, into the next row.
  for (int y = y0 + 1; y < y1; ++y) std::memcpy(first + static_cast<std::size_t>(y - y0) * rowBytes, first, spanBytes);
}

void RasterCanvas::line(int x0, int y0, int x1, int y1, toolkit::Colour colour) {
  // Horizontal and vertical lines (all of the grid) are clipped first, so a
  // line far outside the buffer costs nothing.
  if (y0 == y1 && (y0 < 0 || y0 >= height_)) return;
  if (x0 == x1 && (x0 < 0 || x0 >= width_)) return;
  // Other lines go pixel by pixel, each clipped by plot; the end point itself is never drawn.
  ForEachLinePixel(x0, y0, x1, y1, [&](int x, int y) { plot(x, y, colour); });
}

void RasterCanvas::cardinalSpline(std::span<const toolkit::PointF> points, double tension, double penWidth,
                                  toolkit::Colour colour) {
  // The half-pixel offset puts integer points on pixel centres.
  stroker_.strokeCardinal(points, tension, penWidth, colour, PixelTarget::Rgb24(pixels_.data(), width_, height_),
                          {0.5, 0.5});
}

}  // namespace eq
