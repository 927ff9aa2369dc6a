// A full refresh of every control from the image (after a download), headless.
#include <benchmark/benchmark.h>

#include "app/main_form.h"
#include "app/screen.h"
#include "toolkit/scripted_dialogs.h"
#include "toolkit/virtual_scheduler.h"

namespace {

void BM_RefreshControlsAll(benchmark::State& state) {
  zp::ParameterModel model;
  zt::ScriptedDialogs dialogs;
  zt::VirtualScheduler clock;
  za::MainForm form(model, dialogs, clock);
  za::Screen screen(form, model);
  form.FormCreate();
  screen.controls.linkOffline = [] { return false; };
  int flip = 0;
  for (auto _ : state) {
    // Alternate two stores so that every bar, box and edit really changes.
    for (int g = 0; g < zp::GroupCount; ++g)
      for (int s = 0; s < zp::GroupSize[g]; ++s) model.setStore(g, s, (s + flip) % 3);
    flip ^= 1;
    screen.controls.RefreshControls(zp::AllGroups);
  }
}
BENCHMARK(BM_RefreshControlsAll)->Unit(benchmark::kMillisecond);

}  // namespace
