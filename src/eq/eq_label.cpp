/*
 * Builds and places the summary label of the band being edited. FormatFixed formats the numbers
 * with integer arithmetic, so halves round away from zero. MakeSummaryLabel picks the text and a
 * placement rule from the band code. The four-argument PlaceSummaryLabel turns that rule into a
 * rectangle. The six-argument overload takes that rectangle as its first candidate in a search
 * scored by the area of other markers covered plus a penalty for leaving the graph area.
 */
#include "eq/eq_label.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace eq {

std::string FormatFixed(double x, int decimals) {
  // Clamped to 0..6 so that scale is an exact power of ten up to 1e6.
  decimals = decimals < 0 ? 0 : decimals > 6 ? 6 : decimals;
  const double scale = std::pow(10.0, decimals);
  // Above about 9e15 a double no longer holds every integer exactly, so such values, infinities
  // and NaN go through printf instead.
  if (!std::isfinite(x) || std::fabs(x) * scale > 9e15) {
    char wide[64];
    std::snprintf(wide, sizeof wide, "%.*f", decimals, x);
    return wide;
  }
  // For 1.25 with one decimal, units = llround(12.5) = 13, which gives "1.3". For -0.004 with two
  // decimals, units is 0, so the result is "0.00" with no minus sign.
  const long long units = std::llround(std::fabs(x) * scale);  // halves away from zero
  const long long whole = units / static_cast<long long>(scale);
  const long long fraction = units % static_cast<long long>(scale);
  std::string text = (x < 0 && units != 0) ? "-" : "";
  text += std::to_string(whole);
  if (decimals > 0) {
    char digits[32];
    // The fraction is zero-padded to the decimal count: 3.05 gives fraction 5, printed as "05".
    std::snprintf(digits, sizeof digits, "%0*lld", decimals, fraction);
    text += '.';
    text += digits;
  }
  return text;
}

SummaryLabel MakeSummaryLabel(int code, float frequency, float gain, float q, int bandMarker, int passMarker) {
  // Below 100 the label shows gain, Q and frequency on the band's own marker; a gain of 0 or more
  // puts it under the marker.
  if (code < 100) {
    return {FormatFixed(gain, 1) + "dB\rQ:" + FormatFixed(q, 2) + "\r" + FormatFixed(frequency, 2) + "Hz",
            bandMarker, gain >= 0 ? SummaryLabel::Rule::BelowMarker : SummaryLabel::Rule::AboveMarker};
  }
  // Codes 100 and 200 are the high- and low-pass filters with slope type 0.
  const bool off = code == 100 || code == 200;
  return {off ? std::string("OFF") : FormatFixed(frequency, 2) + "Hz", passMarker,
          SummaryLabel::Rule::OverPassMarker};
}

toolkit::Rect PlaceSummaryLabel(const SummaryLabel& label, const toolkit::Rect& marker, int labelWidth, int labelHeight) {
  // A marker at x 100, width 18, with a label 60 wide gives left = 100 + 9 - 30 = 79.
  const int left = marker.x + marker.width / 2 - labelWidth / 2;
  int top = 0;
  switch (label.rule) {
    case SummaryLabel::Rule::BelowMarker: top = marker.y + marker.height; break;
    case SummaryLabel::Rule::AboveMarker: top = marker.y - labelHeight - 1; break;
    case SummaryLabel::Rule::OverPassMarker: top = marker.y + marker.height - 5; break;
  }
  return {left, top, labelWidth, labelHeight};
}

namespace {

// Rectangles that only touch, or do not meet, overlap by 0.
int OverlapArea(const toolkit::Rect& a, const toolkit::Rect& b) {
  const int w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const int h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

bool Inside(const toolkit::Rect& r, const toolkit::Rect& area) {
  return r.x >= area.x && r.y >= area.y && r.x + r.width <= area.x + area.width &&
         r.y + r.height <= area.y + area.height;
}

}  // namespace

namespace {

long Cost(const toolkit::Rect& c, std::span<const toolkit::Rect> markers, const toolkit::Rect& area) {
  long cost = 0;
  for (const toolkit::Rect& other : markers) cost += OverlapArea(c, other);
  // Leaving the graph costs more than covering a marker.
  if (!Inside(c, area)) cost += 1L + static_cast<long>(c.width) * c.height * 4;
  return cost;
}

// The same place moved the least to lie inside the area (as far as it fits).
toolkit::Rect SlidInside(toolkit::Rect r, const toolkit::Rect& area) {
  // Each axis is clamped to the area. A label wider or taller than the area is pinned to its left
  // or top edge, because max is applied last.
  r.x = std::max(area.x, std::min(r.x, area.x + area.width - r.width));
  r.y = std::max(area.y, std::min(r.y, area.y + area.height - r.height));
  return r;
}

long DistanceSquared(const toolkit::Rect& a, const toolkit::Rect& b) {
  // Doubled centres avoid halving: a rectangle at x 0, width 10, has a doubled centre of 10.
  const long dx = (2L * a.x + a.width) - (2L * b.x + b.width);
  const long dy = (2L * a.y + a.height) - (2L * b.y + b.height);
  return dx * dx + dy * dy;
}

}  // namespace

toolkit::Rect PlaceSummaryLabel(const SummaryLabel& label, const toolkit::Rect& marker, int labelWidth, int labelHeight,
                           std::span<const toolkit::Rect> otherMarkers, const toolkit::Rect& area) {
  const toolkit::Rect ruled = PlaceSummaryLabel(label, marker, labelWidth, labelHeight);
  const int middle = marker.y + marker.height / 2 - labelHeight / 2;
  // One pixel lower than the BelowMarker rule's place, while above matches the AboveMarker rule.
  // For OverPassMarker, below is tried before above.
  const toolkit::Rect below{ruled.x, marker.y + marker.height + 1, labelWidth, labelHeight};
  const toolkit::Rect above{ruled.x, marker.y - labelHeight - 1, labelWidth, labelHeight};
  const bool ruledBelow = label.rule == SummaryLabel::Rule::BelowMarker;
  const toolkit::Rect classic[] = {
      ruled,
      ruledBelow ? above : below,
      ruledBelow ? below : above,
      {marker.x + marker.width + 2, middle, labelWidth, labelHeight},
      {marker.x - labelWidth - 2, middle, labelWidth, labelHeight},
  };
  toolkit::Rect best = ruled;
  long bestCost = std::numeric_limits<long>::max();
  // Keeps the cheapest candidate seen, with the earlier one winning ties. A cost of 0 means the
  // candidate lies inside the area and covers nothing, which ends the search.
  const auto consider = [&](const toolkit::Rect& c, long cost) {
    if (cost < bestCost) {
      bestCost = cost;
      best = c;
    }
    return cost == 0;
  };
  // 1. The classic places, in their order.
  for (const toolkit::Rect& c : classic)
    if (consider(c, Cost(c, otherMarkers, area))) return c;

  // Beyond the classic places the label must not hide its own marker either.
  std::vector<toolkit::Rect> markers(otherMarkers.begin(), otherMarkers.end());
  // The own marker is added only from step 2 on, so step 1 scores the classic places against the
  // other markers alone.
  markers.push_back(marker);
  // 2. Near an edge of the graph: the same places slid back inside it.
  for (const toolkit::Rect& c : classic) {
    const toolkit::Rect slid = SlidInside(c, area);
    if (consider(slid, Cost(slid, markers, area))) return slid;
  }
  // 3. Among crowded markers: the free place nearest the marker, on a 4-pixel
  // grid over the graph. Rare, so its cost is paid only then.
  constexpr int Step = 4;
  bool found = false;
  toolkit::Rect nearest{};
  long nearestDistance = 0;
  // Every candidate lies inside the area by construction.
  for (int y = area.y; y + labelHeight <= area.y + area.height; y += Step) {
    for (int x = area.x; x + labelWidth <= area.x + area.width; x += Step) {
      const toolkit::Rect c{x, y, labelWidth, labelHeight};
      const long distance = DistanceSquared(c, marker);
      if (found && distance >= nearestDistance) continue;
      if (std::any_of(markers.begin(), markers.end(), [&](const toolkit::Rect& m) { return OverlapArea(c, m) > 0; }))
        continue;
      found = true;
      nearest = c;
      nearestDistance = distance;
    }
  }
  // 4. No free place: the one that covers the least.
  return found ? nearest : best;
}

}  // namespace eq
