// The window's form and screen built without a display: the page tables, the
// parameter map and the registry exactly as the window has them, for the tools
// that need the parameters' names, captions and display units.
//
//   const app::HeadlessScreen headless;
//   for (const app::Binding& b : headless.screen.bindings()) ...
#pragma once

#include "app/main_form.h"
#include "app/screen.h"
#include "params/parameter_model.h"
#include "toolkit/scripted_dialogs.h"
#include "toolkit/virtual_scheduler.h"

namespace app {

struct HeadlessScreen {
  HeadlessScreen() { form.FormCreate(); }
  HeadlessScreen(const HeadlessScreen&) = delete;
  HeadlessScreen& operator=(const HeadlessScreen&) = delete;

  params::ParameterModel model;
  toolkit::ScriptedDialogs dialogs;
  toolkit::VirtualScheduler clock;
  MainForm form{model, dialogs, clock};
  Screen screen{form, model};
};

}  // namespace app
