/*
 * Turns a cardinal spline through a list of points into cubic Bezier segments, or straight into a
 * polyline. Both functions build the same control points for each segment: the chord from the
 * previous point to the next one, scaled by tension / 3, with the end points standing in as their
 * own missing neighbour. FlattenCardinal samples each segment through the cubic Bernstein form.
 * How many samples it takes depends on the length of the segment's control polygon.
 */
#include "eq/cardinal_spline.h"

#include <algorithm>
#include <cmath>

namespace eq {

std::vector<BezierSegment> CardinalToBezier(std::span<const toolkit::PointF> points, double tension) {
  std::vector<BezierSegment> segments;
  // Fewer than two points give no segment; n points give n - 1 segments.
  if (points.size() < 2) return segments;
  segments.reserve(points.size() - 1);
  // Tension 0.5 gives a scale of 1/6. For points (0,0), (10,0), (20,10), segment 0 gets control1
  // (1.67, 0) and control2 (6.67, -1.67).
  const double scale = tension / 3.0;
  const std::size_t last = points.size() - 1;
  for (std::size_t i = 0; i < last; ++i) {
    // At i == 0 the point before is p1 itself, so the start tangent is only p2 - p1; likewise the
    // last segment uses p2 as its point after.
    const toolkit::PointF& before = points[i == 0 ? 0 : i - 1];
    const toolkit::PointF& p1 = points[i];
    const toolkit::PointF& p2 = points[i + 1];
    const toolkit::PointF& after = points[i + 1 == last ? last : i + 2];
    segments.push_back({p1,
                        {p1.x + scale * (p2.x - before.x), p1.y + scale * (p2.y - before.y)},
                        {p2.x - scale * (after.x - p1.x), p2.y - scale * (after.y - p1.y)},
                        p2});
  }
  return segments;
}

namespace {

double Distance(toolkit::PointF a, toolkit::PointF b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Cubic Bernstein evaluation: t = 0 gives p0, t = 1 gives p3.
toolkit::PointF BezierAt(const toolkit::PointF& p0, const toolkit::PointF& c1, const toolkit::PointF& c2, const toolkit::PointF& p3, double t) {
  const double u = 1.0 - t;
  const double a = u * u * u, b = 3.0 * u * u * t, c = 3.0 * u * t * t, d = t * t * t;
  return {a * p0.x + b * c1.x + c * c2.x + d * p3.x, a * p0.y + b * c1.y + c * c2.y + d * p3.y};
}

}  // namespace

void FlattenCardinal(std::span<const toolkit::PointF> points, double tension, std::vector<toolkit::PointF>& out) {
  out.clear();
  // Empty input leaves out empty; a single point yields just that point.
  if (points.empty()) return;
  out.push_back(points.front());
  if (points.size() < 2) return;
  // The same control points as CardinalToBezier, computed in place so no
  // segment list is built on every redraw.
  const double scale = tension / 3.0;
  const std::size_t last = points.size() - 1;
  constexpr double PieceLength = 3.0;
  constexpr int MaxPieces = 64;  // bounds the work for points far off the picture
  for (std::size_t i = 0; i < last; ++i) {
    const toolkit::PointF& before = points[i == 0 ? 0 : i - 1];
    const toolkit::PointF& p0 = points[i];
    const toolkit::PointF& p3 = points[i + 1];
    const toolkit::PointF& after = points[i + 1 == last ? last : i + 2];
    // Only p3 is added, because p0 is already in out from the front or from the previous segment.
    if (Distance(p0, p3) < 2.0) {
      out.push_back(p3);
      continue;
    }
    const toolkit::PointF c1{p0.x + scale * (p3.x - before.x), p0.y + scale * (p3.y - before.y)};
    const toolkit::PointF c2{p3.x - scale * (after.x - p0.x), p3.y - scale * (after.y - p0.y)};
    // The control polygon is never shorter than the curve, so pieces of a third of it stay at
    // about three pixels or less. A length of 20 gives ceil(6.67) = 7 pieces: six inner samples
    // plus p3.
    const double length = Distance(p0, c1) + Distance(c1, c2) + Distance(c2, p3);
    // NaN or infinite lengths fall to one straight piece; the stroker drops those.
    const int pieces = std::isfinite(length)
                           ? static_cast<int>(std::clamp(std::ceil(length / PieceLength), 1.0, double{MaxPieces}))
                           : 1;
    // k starts at 1 because t = 0 would repeat p0.
    for (int k = 1; k < pieces; ++k) out.push_back(BezierAt(p0, c1, c2, p3, static_cast<double>(k) / pieces));
    out.push_back(p3);
  }
}

}  // namespace eq
