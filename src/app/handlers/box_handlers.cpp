// Combo boxes that write their item index: EQ band types, filter types, and the
// switches, phases and System page boxes.
#include "app/handlers/edit_handlers.h"

namespace za {

void EditHandlers::onEqTypeChosen(zt::ComboBox& box) {
  const int address = box.tag();
  const int value = box.itemIndex();
  // A refresh shows the type it read; it must not write it back.
  if (model_.Refreshing || value < 0) return;
  model_.WriteParameter(address, value);

  // The band's one Q edit now stands for the Q slot of the new type: focus it
  // and show that slot's value.
  zt::Control* q = registry_.controlAt(address + 3);
  if (q && q->kind() == zt::Kind::Edit && !registry_.isDummy(q)) {
    focus_.TakeKeys(static_cast<zt::Edit&>(*q));
    controls_.ApplyValue(*q, za::StepNone, za::DisplayMode, model_.imageAt(model_.ActiveQAddress(q->tag())));
  }
  // The EQ display redraws the band from this.
  controls_.MarkEdited({address, value});
}

void EditHandlers::onFilterTypeChosen(zt::ComboBox& box) {
  const int address = box.tag();
  const int value = box.itemIndex();
  if (model_.Refreshing || value < 0) return;
  model_.WriteParameter(address, value);
  controls_.MarkEdited({address, value});
}

void EditHandlers::onSwitchChosen(zt::ComboBox& box) {
  const int value = box.itemIndex();
  if (value < 0) return;
  model_.WriteParameter(box.tag(), value);
  // A low music volume is sent again after the input changes, so that the
  // new input starts at it too.
  if (box.name() != "SysMusicInputBox") return;
  const auto& music = form_.get<zt::TrackBar>("SysMusNormalVolBar");
  if (music.position() < 16) model_.WriteParameter(music.tag(), music.position());
}

}  // namespace za
