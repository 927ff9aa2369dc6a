/*
 * Draws the EQ graph of one group. DrawEq refills the band table from the parameter image and
 * repaints the grid. It recomputes a band's response curve only when that band's inputs have
 * changed, either for the selected band or for all bands. Marker moves and the summary label come
 * back as data for the app to apply. The stroked curve is the dB sum of every band curve up to the
 * last filled slot, mapped to pixels and drawn as a cardinal spline. computedFrom_ keeps, per
 * slot, the inputs its cached curve was computed from.
 */
#include "eq/eq_renderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "eq/band_response.h"

namespace eq {

int MarkerSize(int marker) { return marker >= HighPassMarker ? 24 : 18; }

int PixelOf(double position) {
  // NaN becomes 0, and the clamp keeps the rounded value within int range.
  if (std::isnan(position)) return 0;
  return static_cast<int>(Nearest(std::clamp(position, -1.0e6, 1.0e6)));
}

MarkerChange PlaceMarker(const GraphGeometry& geometry, int marker, double frequency, double gain) {
  const int h = MarkerSize(marker) / 2;
  // Subtracting half the marker size puts the marker's centre on the point; for an 18-pixel band
  // marker that is 9.
  return {MarkerChange::Action::Place, PixelOf(FreqToX(geometry, frequency) - h), PixelOf(DbToY(geometry, gain) - h)};
}

int MarkerForCode(int code, int slot) {
  // A code below 100 uses its own slot as its marker; codes 100..199 use the high-pass marker,
  // 200..299 the low-pass marker, and 300 or more get no marker.
  if (code < 100) return slot;
  if (code < 200) return HighPassMarker;
  if (code < 300) return LowPassMarker;
  return -1;
}

std::array<toolkit::PointF, GridPoints> SummedCurvePoints(const EqBandTable& bands, int last, int width, int height) {
  const GraphGeometry geometry = GraphGeometry::ForSize(width, height);
  last = std::clamp(last, 0, EqBandSlots - 1);
  std::array<toolkit::PointF, GridPoints> points{};
  for (int i = 0; i < GridPoints; ++i) {
    float sum = 0.0f;
    for (int j = 0; j <= last; ++j) sum += bands[j].curve[i];
    // The product is taken before dividing, so i = 0 maps to pixel 0 and i = GridSteps to width.
    const long long x = static_cast<long long>(i) * width;
    points[i] = {static_cast<double>(PixelOf(static_cast<double>(x) / GridSteps)),
                 static_cast<double>(PixelOf(DbToY(geometry, sum)))};
  }
  return points;
}

void EqRenderer::UpdateCurve(EqBand& band, BandInputs& computedFrom) {
  // Gain and q are compared by their bits, so -0 and 0 (or a NaN) count as different inputs.
  const BandInputs inputs{static_cast<long long>(Nearest(band.frequency)), band.gain, band.q, band.code & 0xFF};
  const bool same = inputs.frequency == computedFrom.frequency && inputs.code == computedFrom.code &&
                    std::bit_cast<std::uint32_t>(inputs.gain) == std::bit_cast<std::uint32_t>(computedFrom.gain) &&
                    std::bit_cast<std::uint32_t>(inputs.q) == std::bit_cast<std::uint32_t>(computedFrom.q);
  // Unchanged inputs keep the cached curve, so editing one band does not recompute the others.
  if (same) return;
  BandResponse(band.curve, inputs.frequency, inputs.gain, inputs.q, static_cast<BandCode>(inputs.code));
  computedFrom = inputs;
}

std::vector<AxisLabel> EqRenderer::DrawGridAtStart(toolkit::Canvas& canvas, GraphOrigin origin) {
  return DrawGrid(canvas, geometry_, GridCreate, origin);
}

EqDrawResult EqRenderer::DrawEq(int selection, int group, const params::ParameterModel& model, int eqPassState,
                                toolkit::Canvas& canvas) {
  EqDrawResult result;
  // A bulk refresh ends with its own all-bands redraw.
  if (model.bulkUpdating() || group < 0 || group > params::GroupSurround) return result;
  result.drawn = true;
  result.eqPassVisible = EqPassLabelVisible(eqPassState);

  const int count = FillBandTable(bands_, model, group);
  DrawGrid(canvas, geometry_, GridRepaint);

  const int peqLast = count % 100;
  const int passCount = count / 100;
  const bool all = selection == AllBands;
  if (all) {
    // In all-bands mode, every marker after the last PEQ band is hidden first; the pass markers
    // are then shown again when the group has them.
    for (int m = peqLast + 1; m < MarkerCount; ++m) result.markers[m].action = MarkerChange::Action::Hide;
    if (passCount > 0) result.markers[HighPassMarker].action = MarkerChange::Action::Show;
    if (passCount > 1) result.markers[LowPassMarker].action = MarkerChange::Action::Show;
  }

  // Music returns 206, so peqLast is 6 and passCount is 2: slots 0..6 are PEQ bands, slot 7 the
  // high pass and slot 8 the low pass.
  const int last = peqLast + passCount;  // the low-pass slot, or the last band without filters
  for (int j = 0; j <= last && j < EqBandSlots; ++j) {
    if (!all && selection != j) continue;
    EqBand& band = bands_[j];
    UpdateCurve(band, computedFrom_[j]);
    const int marker = MarkerForCode(band.code, j);
    if (marker < 0) continue;
    result.markers[marker] = PlaceMarker(geometry_, marker, band.frequency, band.gain);
    // Remembers the last pass marker placed, so that a later single-band redraw can label it.
    if (marker >= HighPassMarker) labelMarker_ = marker;
  }

  if (!all && selection >= 0 && selection < EqBandSlots) {
    const EqBand& band = bands_[selection];
    // A label is produced only when one band is selected.
    result.label = MakeSummaryLabel(band.code, band.frequency, band.gain, band.q, selection, labelMarker_);
  }

  // All slots up to last are summed, with the curves not recomputed this time taken from the
  // cache.
  const auto points = SummedCurvePoints(bands_, last, canvas.width(), canvas.height());
  canvas.cardinalSpline(points, CurveTension, CurvePenWidth, CurveColour);
  return result;
}

}  // namespace eq
