// The EQ display's costs: one band's response, a full redraw of the largest EQ
// (12 bands and two pass filters) with the same values and with every band
// changed, and a one-band redraw, on the software canvas.
#include <benchmark/benchmark.h>

#include "eq/band_response.h"
#include "eq/eq_renderer.h"
#include "eq/graph_geometry.h"
#include "eq/raster_canvas.h"

namespace {

void BM_BandResponse(benchmark::State& state) {
  eq::ResponseCurve curve{};
  const auto code = static_cast<eq::BandCode>(state.range(0));
  for (auto _ : state) {
    eq::BandResponse(curve, 1000, 6.0f, 2.0f, code);
    benchmark::DoNotOptimize(curve.data());
  }
}
// PEQ, low shelf, one-section and two-section pass filters.
BENCHMARK(BM_BandResponse)->Arg(0)->Arg(1)->Arg(102)->Arg(208);

// The mic EQ: 12 PEQ bands with gain and both pass filters on two-section slopes.
void LargestEq(params::ParameterModel& model) {
  const int g = params::GroupMic1;
  for (int b = 0; b < params::EqBandCount[g]; ++b) {
    const int s = params::EqSlot(g, b, params::EqTypeField);
    model.setImage(g, s, b % 3);
    model.setImage(g, s + 1, 20 + 28 * b);
    model.setImage(g, s + 2, 60 + 10 * b);
    model.setImage(g, s + 3, 16 + b);
    model.setImage(g, s + 4, 10 + b);
  }
  model.setImage(g, 9, 6);
  model.setImage(g, 10, 60);
  model.setImage(g, 11, 5);
  model.setImage(g, 12, 330);
}

// Moves every band's gain and both filters' frequencies by shift steps.
void ShiftEveryBand(params::ParameterModel& model, int shift) {
  const int g = params::GroupMic1;
  for (int b = 0; b < params::EqBandCount[g]; ++b)
    model.setImage(g, params::EqSlot(g, b, params::EqGainField), 60 + 10 * b + shift);
  model.setImage(g, 10, 60 + shift);
  model.setImage(g, 12, 330 - shift);
}

// Argument 0: the same values each time. 1: every band changed since the last
// redraw (as after a page switch or a download), the EQ moving between two sets.
void BM_FullRedraw(benchmark::State& state) {
  params::ParameterModel model;
  LargestEq(model);
  eq::RasterCanvas canvas(eq::GraphWidth, eq::GraphHeight);
  eq::EqRenderer renderer;
  renderer.DrawGridAtStart(canvas);
  const bool everyBandChanged = state.range(0) == 1;
  int round = 0;
  for (auto _ : state) {
    if (everyBandChanged) ShiftEveryBand(model, (++round % 2) * 3);
    auto result = renderer.DrawEq(eq::AllBands, params::GroupMic1, model, 0, canvas);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_FullRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_OneBandRedraw(benchmark::State& state) {
  params::ParameterModel model;
  LargestEq(model);
  eq::RasterCanvas canvas(eq::GraphWidth, eq::GraphHeight);
  eq::EqRenderer renderer;
  renderer.DrawGridAtStart(canvas);
  renderer.DrawEq(eq::AllBands, params::GroupMic1, model, 0, canvas);
  const int band = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto result = renderer.DrawEq(band, params::GroupMic1, model, 0, canvas);
    benchmark::DoNotOptimize(result);
  }
}
// A PEQ band and the low-pass filter (a two-section cascade).
BENCHMARK(BM_OneBandRedraw)->Arg(3)->Arg(13)->Unit(benchmark::kMicrosecond);

void BM_GridOnly(benchmark::State& state) {
  eq::RasterCanvas canvas(eq::GraphWidth, eq::GraphHeight);
  eq::GraphGeometry geometry;
  for (auto _ : state) eq::DrawGrid(canvas, geometry, eq::GridRepaint);
}
BENCHMARK(BM_GridOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
