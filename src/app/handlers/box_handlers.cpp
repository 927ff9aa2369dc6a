// Combo boxes that write their item index: EQ band types, filter types, and the
// switches, phases and System page boxes.
#include "app/handlers/edit_handlers.h"

namespace app {

void EditHandlers::onEqTypeChosen(toolkit::ComboBox& box) {
  const int address = box.tag();
  const int value = box.itemIndex();
  // A refresh shows the type it read; it must not write it back.
  if (model_.refreshing() || value < 0) return;
  model_.WriteParameter(address, value);

  // The band's one Q edit now stands for the Q slot of the new type: focus it
  // and show that slot's value.
  toolkit::Control* q = registry_.controlAt(address + 3);
  if (q && q->kind() == toolkit::Kind::Edit && !registry_.isDummy(q)) {
    focus_.TakeKeys(static_cast<toolkit::Edit&>(*q));
    controls_.ApplyValue(*q, app::StepNone, app::DisplayMode, model_.imageAt(model_.ActiveQAddress(q->tag())));
  }
  // The EQ display redraws the band from this.
  controls_.MarkEdited({address, value});
}

void EditHandlers::onFilterTypeChosen(toolkit::ComboBox& box) {
  const int address = box.tag();
  const int value = box.itemIndex();
  if (model_.refreshing() || value < 0) return;
  model_.WriteParameter(address, value);
  controls_.MarkEdited({address, value});
}

void EditHandlers::onSwitchChosen(toolkit::ComboBox& box) {
  const int value = box.itemIndex();
  if (value < 0) return;
  model_.WriteParameter(box.tag(), value);
  // A low music volume is sent again after the input changes, so that the
  // new input starts at it too.
  if (box.name() != "SysMusicInputBox") return;
  const auto& music = form_.get<toolkit::TrackBar>("SysMusNormalVolBar");
  if (music.position() < 16) model_.WriteParameter(music.tag(), music.position());
}

}  // namespace app
