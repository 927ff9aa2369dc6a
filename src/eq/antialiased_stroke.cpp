#include "eq/antialiased_stroke.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>

#include "eq/cardinal_spline.h"

namespace eq {

PixelTarget PixelTarget::Rgb24(std::uint8_t* pixels, int width, int height) {
  return {pixels, width, height, static_cast<std::ptrdiff_t>(width) * 3, 3, 0, 1, 2};
}

PixelTarget PixelTarget::Xrgb32(std::uint8_t* pixels, int width, int height, std::ptrdiff_t stride) {
  if constexpr (std::endian::native == std::endian::little) return {pixels, width, height, stride, 4, 2, 1, 0};
  else return {pixels, width, height, stride, 4, 1, 2, 3};
}

namespace {

bool Finite(toolkit::PointF p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The pixel indices whose centre (index + 0.5) lies in [low, high], limited to
// [0, size - 1]; empty when first > last.
struct IndexRange {
  int first, last;
};
IndexRange CentresWithin(double low, double high, int size) {
  if (!(high >= 0.5) || !(low <= size - 0.5)) return {1, 0};
  return {static_cast<int>(std::max(std::ceil(low - 0.5), 0.0)),
          static_cast<int>(std::min(std::floor(high - 0.5), size - 1.0))};
}

// A pixel whose centre lies farther than the stroke's edge from the segment
// gets no coverage; the visit reaches a hair farther so that rounding in the
// range arithmetic never leaves out a pixel that the distance test would cover.
constexpr double ReachMargin = 1e-6;
// Squared-distance tests that settle a pixel without its square root: beyond
// a level's limit the coverage certainly rounds to that level or less, inside
// the inner one it is certainly full. The factors keep both well clear of
// rounding.
constexpr double Clearly = 1e-9;

}  // namespace

void AntialiasedStroker::coverSegment(toolkit::PointF a, toolkit::PointF b, double halfWidth, int width, int height) {
  const double edge = halfWidth + 0.5;  // coverage is edge minus the distance, limited to 0..1
  const double reach = edge + ReachMargin;
  if (edge != limitsEdge_) {
    // A pixel at level L rises only with a coverage of (L + 0.5) / 255 or more.
    for (int level = 0; level < 256; ++level) {
      const double radius = edge - (level + 0.5) / 255.0;
      raiseLimit_[static_cast<std::size_t>(level)] = radius > 0.0 ? radius * radius * (1.0 + Clearly) : -1.0;
    }
    limitsEdge_ = edge;
  }
  const double inner = edge - 1.0;
  const double fullInside = inner > 0.0 ? inner * inner * (1.0 - Clearly) : -1.0;
  const IndexRange rows = CentresWithin(std::min(a.y, b.y) - reach, std::max(a.y, b.y) + reach, height);
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  const double inverse = length2 > 0.0 ? 1.0 / length2 : 0.0;  // a zero-length segment is a round dot
  for (int y = rows.first; y <= rows.last; ++y) {
    const double py = y + 0.5;
    // Only the part of the segment within reach of this row can cover it, so a
    // long steep segment visits a narrow band, not its whole bounding box.
    double t0 = 0.0, t1 = 1.0;
    if (dy != 0.0) {
      t0 = std::clamp((py - reach - a.y) / dy, 0.0, 1.0);
      t1 = std::clamp((py + reach - a.y) / dy, 0.0, 1.0);
    }
    const double xa = a.x + t0 * dx, xb = a.x + t1 * dx;
    const IndexRange cols = CentresWithin(std::min(xa, xb) - reach, std::max(xa, xb) + reach, width);
    if (cols.first > cols.last) continue;
    std::uint8_t* row = coverage_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = cols.first; x <= cols.last; ++x) {
      if (row[x] == 255) continue;  // already full: the largest coverage cannot grow
      const double px = x + 0.5;
      const double t = std::clamp(((px - a.x) * dx + (py - a.y) * dy) * inverse, 0.0, 1.0);
      const double ex = a.x + t * dx - px, ey = a.y + t * dy - py;
      const double distance2 = ex * ex + ey * ey;
      // Too far to raise the pixel's level; also drops NaN from overflowing far-off points.
      if (!(distance2 <= raiseLimit_[row[x]])) continue;
      if (distance2 < fullInside) {
        row[x] = 255;
        continue;
      }
      const double cover = edge - std::sqrt(distance2);
      if (!(cover > 0.0)) continue;
      const auto level = static_cast<std::uint8_t>(cover >= 1.0 ? 255 : static_cast<int>(cover * 255.0 + 0.5));
      row[x] = std::max(row[x], level);
    }
    rowFirst_[y] = std::min(rowFirst_[y], cols.first);
    rowLast_[y] = std::max(rowLast_[y], cols.last);
  }
}

toolkit::Rect AntialiasedStroker::blend(toolkit::Colour colour, const PixelTarget& target) {
  const int w = target.width;
  int left = INT_MAX, right = -1, top = -1, bottom = -1;
  for (int y = 0; y < target.height; ++y) {
    if (rowFirst_[y] > rowLast_[y]) continue;
    left = std::min(left, rowFirst_[y]);
    right = std::max(right, rowLast_[y]);
    if (top < 0) top = y;
    bottom = y;
    std::uint8_t* cover = coverage_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    std::uint8_t* pixel = target.pixels + y * target.stride;
    for (int x = rowFirst_[y]; x <= rowLast_[y]; ++x) {
      const unsigned alpha = cover[x];
      if (alpha == 0) continue;
      cover[x] = 0;  // ready for the next stroke
      std::uint8_t* p = pixel + static_cast<std::ptrdiff_t>(x) * target.bytesPerPixel;
      const auto mix = [alpha](std::uint8_t& channel, unsigned source) {
        channel = static_cast<std::uint8_t>((source * alpha + channel * (255u - alpha) + 127u) / 255u);
      };
      mix(p[target.red], colour.r);
      mix(p[target.green], colour.g);
      mix(p[target.blue], colour.b);
    }
    rowFirst_[y] = INT_MAX;
    rowLast_[y] = -1;
  }
  if (top < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

toolkit::Rect AntialiasedStroker::stroke(std::span<const toolkit::PointF> points, double width, toolkit::Colour colour,
                                         const PixelTarget& target) {
  if (points.empty() || target.pixels == nullptr || target.width <= 0 || target.height <= 0) return {};
  if (!(width > 0.0) || !std::isfinite(width)) return {};
  const std::size_t cells = static_cast<std::size_t>(target.width) * static_cast<std::size_t>(target.height);
  if (coverage_.size() != cells) coverage_.assign(cells, 0);
  if (rowFirst_.size() != static_cast<std::size_t>(target.height)) {
    rowFirst_.assign(static_cast<std::size_t>(target.height), INT_MAX);
    rowLast_.assign(static_cast<std::size_t>(target.height), -1);
  }
  const double halfWidth = width / 2.0;
  if (points.size() == 1 && Finite(points[0])) coverSegment(points[0], points[0], halfWidth, target.width, target.height);
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    if (!Finite(points[i]) || !Finite(points[i + 1])) continue;
    coverSegment(points[i], points[i + 1], halfWidth, target.width, target.height);
  }
  return blend(colour, target);
}

toolkit::Rect AntialiasedStroker::strokeCardinal(std::span<const toolkit::PointF> points, double tension, double width,
                                                 toolkit::Colour colour, const PixelTarget& target,
                                                 toolkit::PointF shift) {
  FlattenCardinal(points, tension, polyline_);
  for (auto& p : polyline_) {
    p.x += shift.x;
    p.y += shift.y;
  }
  return stroke(polyline_, width, colour, target);
}

}  // namespace eq
