// A cardinal spline through points as cubic Bezier segments, for 2D libraries
// that draw Beziers but no cardinal splines. Segment i runs from points[i] to
// points[i + 1]; its control points follow the tangent through the neighbours,
// scaled by tension / 3 (tension 0.5 is the EQ curve's), and the end points use
// themselves as their missing neighbour.
#pragma once

#include <span>
#include <vector>

#include "toolkit/canvas.h"

namespace eq {

struct BezierSegment {
  toolkit::PointF start, control1, control2, end;
};

std::vector<BezierSegment> CardinalToBezier(std::span<const toolkit::PointF> points, double tension);

// The spline as a polyline, written into out (cleared first, capacity kept so a
// redraw allocates nothing). A segment shorter than two pixels stays straight:
// its curve differs from the chord by far less than a pixel. Longer ones are
// cut into pieces of about three pixels by the length of their control polygon.
void FlattenCardinal(std::span<const toolkit::PointF> points, double tension, std::vector<toolkit::PointF>& out);

}  // namespace eq
