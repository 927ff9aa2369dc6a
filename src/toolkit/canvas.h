// A small drawing surface: what the EQ graph needs and nothing more.
#pragma once

#include <span>

#include "toolkit/control.h"

namespace toolkit {

struct PointF {
  double x = 0, y = 0;
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Fills the rectangle, right and bottom edges excluded.
  virtual void fillRect(Rect rect, Colour colour) = 0;
  // A 1-pixel line from (x0, y0) up to but not including (x1, y1).
  virtual void line(int x0, int y0, int x1, int y1, Colour colour) = 0;
  // An anti-aliased cardinal spline through the points.
  virtual void cardinalSpline(std::span<const PointF> points, double tension, double penWidth,
                              Colour colour) = 0;
};

}  // namespace toolkit
