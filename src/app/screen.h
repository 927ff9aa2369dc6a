// The main window's screen: every page and its controls, the parameter map
// built from the same tables, the refresh, the page buttons and the language
// box. Creating a Screen on a MainForm fills the form; FormCreate then builds
// the registry and selects the first page through the services plugged here.
//
//   app::MainForm form(model, dialogs, scheduler);
//   app::Screen screen(form, model);
//   form.FormCreate();
#pragma once

#include <vector>

#include "app/control_role.h"
#include "app/edit_focus.h"
#include "app/eq_display.h"
#include "app/handlers/edit_handlers.h"
#include "app/language.h"
#include "app/main_form.h"
#include "app/page_selection.h"
#include "app/system_handlers/system_handlers.h"
#include "app/binding/refresh.h"
#include "app/binding/registry.h"
#include "app/binding/screen_parts.h"

namespace app {

class Screen {
 public:
  Screen(MainForm& form, params::ParameterModel& model);
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // The parameter map's bindings, as the page tables give them.
  const std::vector<app::Binding>& bindings() const { return bindings_; }

 private:
  MainForm& form_;
  params::ParameterModel& model_;
  std::vector<RoleBinding> roles_;  // filled with the bindings, before them
  ScreenParts parts_;               // likewise
  std::vector<app::Binding> bindings_;

 public:
  app::Registry registry;
  app::ParameterControls controls;
  EditFocus focus;  // the edit the keys and the wheel step
  PageSelection pages;
  Language language;
  SystemHandlers system;
  EditHandlers handlers;
  EqDisplay eq;  // the EQ graph, value stepping and marker dragging
};

}  // namespace app
