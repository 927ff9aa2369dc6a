// The EQ display's costs: one band's response, a full redraw of the largest EQ
// (12 bands and two pass filters) and a one-band redraw, on the software canvas.
#include <benchmark/benchmark.h>

#include "eq/band_response.h"
#include "eq/eq_renderer.h"
#include "eq/graph_geometry.h"
#include "eq/raster_canvas.h"

namespace {

void BM_BandResponse(benchmark::State& state) {
  ze::ResponseCurve curve{};
  const auto code = static_cast<ze::BandCode>(state.range(0));
  for (auto _ : state) {
    ze::BandResponse(curve, 1000, 6.0f, 2.0f, code);
    benchmark::DoNotOptimize(curve.data());
  }
}
// PEQ, low shelf, one-section and two-section pass filters.
BENCHMARK(BM_BandResponse)->Arg(0)->Arg(1)->Arg(102)->Arg(208);

// The mic EQ: 12 PEQ bands with gain and both pass filters on two-section slopes.
void LargestEq(zp::ParameterModel& model) {
  const int g = zp::GroupMic1;
  for (int b = 0; b < zp::EqBandCount[g]; ++b) {
    const int s = zp::EqSlot(g, b, zp::EqTypeField);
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

void BM_FullRedraw(benchmark::State& state) {
  zp::ParameterModel model;
  LargestEq(model);
  ze::RasterCanvas canvas(ze::GraphWidth, ze::GraphHeight);
  ze::EqRenderer renderer;
  renderer.DrawGridAtStart(canvas);
  for (auto _ : state) {
    auto result = renderer.DrawEq(ze::AllBands, zp::GroupMic1, model, 0, canvas);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMicrosecond);

void BM_OneBandRedraw(benchmark::State& state) {
  zp::ParameterModel model;
  LargestEq(model);
  ze::RasterCanvas canvas(ze::GraphWidth, ze::GraphHeight);
  ze::EqRenderer renderer;
  renderer.DrawGridAtStart(canvas);
  renderer.DrawEq(ze::AllBands, zp::GroupMic1, model, 0, canvas);
  const int band = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto result = renderer.DrawEq(band, zp::GroupMic1, model, 0, canvas);
    benchmark::DoNotOptimize(result);
  }
}
// A PEQ band and the low-pass filter (a two-section cascade).
BENCHMARK(BM_OneBandRedraw)->Arg(3)->Arg(13)->Unit(benchmark::kMicrosecond);

void BM_GridOnly(benchmark::State& state) {
  ze::RasterCanvas canvas(ze::GraphWidth, ze::GraphHeight);
  ze::GraphGeometry geometry;
  for (auto _ : state) ze::DrawGrid(canvas, geometry, ze::GridRepaint);
}
BENCHMARK(BM_GridOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
