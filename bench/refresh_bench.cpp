// A full refresh of every control from the image (after a download), headless.
#include <benchmark/benchmark.h>

#include "app/headless_screen.h"

namespace {

void BM_RefreshControlsAll(benchmark::State& state) {
  app::HeadlessScreen headless;
  params::ParameterModel& model = headless.model;
  app::Screen& screen = headless.screen;
  screen.controls.linkOffline = [] { return false; };
  int flip = 0;
  for (auto _ : state) {
    // Alternate two stores so that every bar, box and edit really changes.
    for (int g = 0; g < params::GroupCount; ++g)
      for (int s = 0; s < params::GroupSize[g]; ++s) model.setStore(g, s, (s + flip) % 3);
    flip ^= 1;
    screen.controls.RefreshControls(params::AllGroups);
  }
}
BENCHMARK(BM_RefreshControlsAll)->Unit(benchmark::kMillisecond);

}  // namespace
