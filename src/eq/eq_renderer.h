// Drawing the EQ graph of one group: the band table, each band's response,
// the summed curve over a fresh grid, and what the app must do with the band
// markers and the summary labels (returned as data, applied by the screen).
//
// The app calls DrawEq(AllBands, group) on a page switch and after a full
// refresh, DrawEq(band, group) when one band was edited; a one-band call
// recomputes only that band and reuses the other bands' stored curves. Each
// band's curve also remembers what it was computed from, so a full redraw
// recomputes only the bands whose values changed since.
#pragma once

#include <array>
#include <optional>

#include "eq/band_table.h"
#include "eq/eq_grid.h"
#include "eq/eq_label.h"
#include "params/parameter_model.h"
#include "toolkit/canvas.h"

namespace eq {

inline constexpr int AllBands = 20;
inline constexpr int MarkerCount = 17;  // EP1..EP15 are 0..14, HPF 15, LPF 16
inline constexpr double CurveTension = 0.5;
inline constexpr double CurvePenWidth = 1.8;

// Marker size: EP1..EP15 18 x 18, HPF and LPF 24 x 24.
int MarkerSize(int marker);

// What a redraw does to one marker control.
struct MarkerChange {
  enum class Action { Keep, Hide, Show, Place };  // Place also makes it visible
  Action action = Action::Keep;
  int left = 0;
  int top = 0;
};

struct EqDrawResult {
  bool drawn = false;  // false: dropped (bulk update, or no such group); nothing else applies
  bool eqPassVisible = false;
  std::array<MarkerChange, MarkerCount> markers{};
  std::optional<SummaryLabel> label;  // one-band calls only
};

// Integer pixel (nearest, halves to even) of a position; non-finite or far-off
// values are limited so that conversion to int is always defined.
int PixelOf(double position);

// The marker's top-left corner for a band at (frequency, gain).
MarkerChange PlaceMarker(const GraphGeometry& geometry, int marker, double frequency, double gain);

// The marker a band's code moves: the band's own slot below 100, HPF for
// 100..199, LPF for 200..299, none (-1) otherwise.
int MarkerForCode(int code, int slot);

// The 513 integer points of the summed curve of slots 0..last, summed in band
// order in single precision, for a graph width x height.
std::array<toolkit::PointF, GridPoints> SummedCurvePoints(const EqBandTable& bands, int last, int width, int height);

// What a band's curve is computed from: equal inputs give the same curve.
struct BandInputs {
  long long frequency = 0;
  float gain = 0;
  float q = 0;
  int code = -1;  // the BandCode, -1 before the first computation
};

class EqRenderer {
 public:
  // Start-up: draws the grid on the canvas and returns the axis labels to create.
  std::vector<AxisLabel> DrawGridAtStart(toolkit::Canvas& canvas, GraphOrigin origin = {});

  // selection: AllBands or a band slot. eqPassState: the group's EQ pass value.
  EqDrawResult DrawEq(int selection, int group, const params::ParameterModel& model, int eqPassState,
                      toolkit::Canvas& canvas);

  const EqBandTable& bands() const { return bands_; }
  // The coordinate system of the last repaint, for the inverse mappings of dragging.
  const GraphGeometry& geometry() const { return geometry_; }

 private:
  // Recomputes a band's curve unless it was last computed from the same inputs.
  void UpdateCurve(EqBand& band, BandInputs& computedFrom);

  EqBandTable bands_{};
  std::array<BandInputs, EqBandSlots> computedFrom_{};
  GraphGeometry geometry_{};
  int labelMarker_ = HighPassMarker;  // the pass-filter marker placed last
};

}  // namespace eq
