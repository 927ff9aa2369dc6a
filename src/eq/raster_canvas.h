// A software canvas over an RGB pixel buffer: exact fills and 1-pixel lines,
// and the curve anti-aliased with the same stroker as the screen's canvas. It
// lets the core draw and test the EQ graph without a display.
#pragma once

#include <cstdint>
#include <vector>

#include "eq/antialiased_stroke.h"
#include "toolkit/canvas.h"

namespace eq {

class RasterCanvas final : public toolkit::Canvas {
 public:
  RasterCanvas(int width, int height);

  int width() const override { return width_; }
  int height() const override { return height_; }
  void fillRect(toolkit::Rect rect, toolkit::Colour colour) override;
  void line(int x0, int y0, int x1, int y1, toolkit::Colour colour) override;
  // Integer points name pixel centres, as the grid lines' pixels do.
  void cardinalSpline(std::span<const toolkit::PointF> points, double tension, double penWidth,
                      toolkit::Colour colour) override;

  // The colour at (x, y); outside the buffer it reads black.
  toolkit::Colour pixel(int x, int y) const;
  const std::vector<std::uint8_t>& rgb() const { return pixels_; }

 private:
  void plot(int x, int y, toolkit::Colour colour);

  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;  // row-major, three bytes per pixel
  AntialiasedStroker stroker_;
};

}  // namespace eq
