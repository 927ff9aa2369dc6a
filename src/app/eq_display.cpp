/*
 * Builds the view, the stepping and the dragging in their declaration order, which lets the
 * dragging take a view and a stepping already made. It then wires the value edits and the marker
 * mouse handlers, and points the window's, the controls' and the language's hooks at these parts.
 * The destructor clears each hook it set.
 */
#include "app/eq_display.h"

namespace app {

EqDisplay::EqDisplay(MainForm& form, app::ParameterControls& controls, PageSelection& pages, Language& language,
                     EditFocus& focus)
    : view(form, controls),
      stepping(form, controls, pages, focus),
      dragging(form, controls, pages, view, stepping),
      form_(form),
      controls_(controls),
      language_(language) {
  wiredEdits = stepping.WireValueEdits();
  dragging.WireMouseHandlers();
  form.services.layoutEqGraph = [this] { view.LayoutEqGraph(); };
  form.services.eqPoll = [this] { dragging.EqPoll(); };
  controls.drawEq = [this](int selection, int group) { view.DrawEq(selection, group); };
  // The edit is noted for its redraw and Timer1 is woken, since EqPoll puts the tick to sleep when
  // it has no work.
  controls.onEdited = [this, &form](AddressValue edited) {
    view.NoteEdited(edited);
    form.Timer1.wake();
  };
  controls.onRefreshRedraw = [this] { view.DropPendingEdit(); };
  language.isRuntimeLabel = [this](const toolkit::Control& control) { return view.IsAxisLabel(control); };
}

EqDisplay::~EqDisplay() {
  // The window and the controls may outlive the display; nothing may call back into it.
  form_.services.layoutEqGraph = nullptr;
  form_.services.eqPoll = nullptr;
  controls_.drawEq = nullptr;
  controls_.onEdited = nullptr;
  controls_.onRefreshRedraw = nullptr;
  language_.isRuntimeLabel = nullptr;
}

}  // namespace app
