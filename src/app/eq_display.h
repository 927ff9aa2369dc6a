// The EQ display on the main window, put together: the graph view, value
// stepping and marker dragging, plugged into the window's services (graph
// layout at creation, the 10 ms poll), the controls' redraw hook and the
// language switch. The screen owns one; the program lends it the canvas the
// window shows:
//
//   app::Screen screen(form, model);            // makes screen.eq
//   form.FormCreate();
//   platform::QImageCanvas graph(eq::GraphWidth, eq::GraphHeight);
//   screen.eq.view.setCanvas(graph);
#pragma once

#include "app/eq_drag.h"
#include "app/eq_stepping.h"
#include "app/eq_view.h"
#include "app/language.h"
#include "app/page_selection.h"

namespace app {

class EqDisplay {
 public:
  EqDisplay(MainForm& form, app::ParameterControls& controls, PageSelection& pages, Language& language,
            EditFocus& focus);
  ~EqDisplay();
  EqDisplay(const EqDisplay&) = delete;
  EqDisplay& operator=(const EqDisplay&) = delete;

  EqView view;
  EqStepping stepping;
  EqDragging dragging;
  int wiredEdits = 0;  // value edits that share the stepping handlers

 private:
  MainForm& form_;
  app::ParameterControls& controls_;
  Language& language_;
};

}  // namespace app
