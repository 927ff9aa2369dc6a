/*
 * Turns a marker's old bounds plus a mouse offset into its new bounds, the frequency and gain its
 * centre reads, and their raw values from TextToRaw. The position is first limited in pixels. Then
 * the values read from it are limited to 19..20600 Hz and -24..+12 dB, and at the upper frequency
 * limit the bounds move back to match.
 */
#include "eq/marker_drag.h"

#include <algorithm>
#include <array>

#include "eq/band_table.h"
#include "eq/eq_renderer.h"
#include "eq/graph_geometry.h"
#include "eq/text_to_raw.h"

namespace eq {

namespace {
// The slot of each graph page's last PEQ band: Music, Mic, Effect, Front,
// Center, Sub, Surround.
constexpr std::array<int, 7> LastBandOfPage{6, 11, 4, 8, 4, 4, 4};

constexpr double LowestDragHz = 19.0;
constexpr double HighestDragHz = 20600.0;
}  // namespace

bool MovesSidewaysOnly(int page, int marker) {
  if (page < 0 || page >= static_cast<int>(LastBandOfPage.size())) return false;
  return marker > LastBandOfPage[static_cast<std::size_t>(page)];
}

MarkerDragResult DragMarker(const MarkerDrag& drag) {
  const int w = drag.width, h = drag.height;
  const int size = drag.bounds.height;
  const int half = size / 2;
  // On graph pages the pass-filter markers ignore the vertical offset.
  const int dy = MovesSidewaysOnly(drag.page, drag.marker) ? 0 : drag.dy;
  // Offsets come from the platform as ints; keep the sums inside int.
  long long left = static_cast<long long>(drag.bounds.x) + drag.dx;
  long long top = static_cast<long long>(drag.bounds.y) + dy;

  // The centre stays on the image vertically.
  top = std::clamp<long long>(top, -half, h - half);
  if (drag.marker == LowPassMarker) {
    if (left > w - half) left = w - half;
    else if (left > w - size) left = w - size;
  }
  const GraphGeometry geometry = GraphGeometry::ForSize(w, h);
  const double lowestX = FreqToX(geometry, LowestDragHz);
  // A centre left of 19 Hz is put on that pixel, about 63.8 px for a 774-wide graph.
  if (static_cast<double>(left) < lowestX - half) left = PixelOf(lowestX) - half;
  left = std::clamp<long long>(left, -1000000, 1000000);

  MarkerDragResult result;
  // The frequency is rounded to whole Hz.
  double frequency = Nearest(XToFreq(geometry, static_cast<double>(left + half)));
  double gain = YToDb(geometry, static_cast<double>(top + half));
  // The lower limit changes only the value, since left is already held there.
  if (frequency < LowestDragHz) {
    frequency = LowestDragHz;
  } else if (frequency > HighestDragHz) {
    frequency = HighestDragHz;
    left = PixelOf(FreqToX(geometry, HighestDragHz) - half);
  }
  gain = std::clamp(gain, GraphMinDb, GraphMaxDb);

  result.bounds = {static_cast<int>(left), static_cast<int>(top), drag.bounds.width, drag.bounds.height};
  result.frequency = static_cast<float>(frequency);
  result.gain = static_cast<float>(gain);
  // Kind 2 gives the frequency table index and kind 3 gives (gain + 24) * 5, so 0 dB becomes 120.
  result.frequencyRaw = static_cast<float>(TextToRaw(2, result.frequency));
  result.gainRaw = static_cast<float>(TextToRaw(3, result.gain));
  return result;
}

}  // namespace eq
