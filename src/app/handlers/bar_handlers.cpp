// Track bars that edit through a value pane or an edit: the output gains and
// filter frequencies, and the common bars beside the EQ graph.
#include "app/handlers/edit_handlers.h"

namespace app {

void EditHandlers::onLevelBarMoved(toolkit::TrackBar& bar) {
  // ApplyValue moves bars itself inside a ProgrammaticScope; that is no edit.
  if (model_.programmaticSet()) return;
  // The pane shows the value in its kind; the value is written and sent.
  toolkit::Control* pane = registry_.paneAt(bar.tag());
  if (pane && pane->kind() == toolkit::Kind::StatusPane)
    controls_.ApplyValue(*pane, app::StepNone, app::EditMode, bar.position());
  // The wheel no longer steps an edit once the person has moved a bar (a
  // refresh moving it is no such move).
  if (!model_.refreshing()) focus_.Release();
}

void EditHandlers::onCommonBarMoved(toolkit::TrackBar& bar) {
  if (model_.programmaticSet()) return;
  // The bar edits whatever edit it was last bound to.
  toolkit::Control* edit = registry_.controlAt(bar.tag());
  if (!edit || edit->kind() != toolkit::Kind::Edit || registry_.isDummy(edit)) return;
  focus_.TakeKeys(static_cast<toolkit::Edit&>(*edit));
  controls_.ApplyValue(*edit, app::StepNone, app::EditMode, bar.position());
}

}  // namespace app
