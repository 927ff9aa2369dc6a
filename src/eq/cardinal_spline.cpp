#include "eq/cardinal_spline.h"

namespace ze {

std::vector<BezierSegment> CardinalToBezier(std::span<const zt::PointF> points, double tension) {
  std::vector<BezierSegment> segments;
  if (points.size() < 2) return segments;
  segments.reserve(points.size() - 1);
  const double scale = tension / 3.0;
  const std::size_t last = points.size() - 1;
  for (std::size_t i = 0; i < last; ++i) {
    const zt::PointF& before = points[i == 0 ? 0 : i - 1];
    const zt::PointF& p1 = points[i];
    const zt::PointF& p2 = points[i + 1];
    const zt::PointF& after = points[i + 1 == last ? last : i + 2];
    segments.push_back({p1,
                        {p1.x + scale * (p2.x - before.x), p1.y + scale * (p2.y - before.y)},
                        {p2.x - scale * (after.x - p1.x), p2.y - scale * (after.y - p1.y)},
                        p2});
  }
  return segments;
}

}  // namespace ze
