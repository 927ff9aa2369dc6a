// The three mode boxes: load a user mode now, choose the start-up mode, save
// the current setting into a mode. Each asks first; a No, or a save by a user,
// puts the box back on the item the parameter image holds.
#include "app/system_handlers/system_handlers.h"

#include "presets/device_modes.h"
#include "presets/system_texts.h"

namespace app {

void SystemHandlers::onModeBoxChosen(toolkit::ComboBox& box) {
  // Each mode box carries its parameter's address in its Tag.
  const presets::ModeBoxEntry* entry = presets::ModeBoxAt(box.tag());
  params::ParameterModel& model = form_.model();
  // Offline or during a refresh the box keeps the new item and nothing is sent.
  if (!entry || !online() || model.refreshing()) return;
  const int k = box.itemIndex();
  if (k < 0 || k >= presets::UserModeCount) return;
  const auto restore = [&] { box.setItemIndex(model.imageAt(entry->address)); };

  // The access rule: a save is the administrator's, and a locked panel takes none of the three.
  if (const auto refusal = presets::RefusedWrite(entry->address, controls_.AccessRightsNow());
      refusal != presets::AccessRefusal::None) {
    message(presets::ConfirmCaption, presets::RefusalText(refusal).in(language()));
    restore();
    return;
  }
  if (!ask(presets::ModeQuestion(*entry, box.text(), language()))) {
    restore();
    return;
  }
  if (entry->role != presets::ModeBoxRole::Save) {
    // A load: the sender holds the link in Standby and reloads every
    // parameter once the processor acknowledges.
    model.WriteParameter(entry->address, k);
    return;
  }
  link_->resetMissCounter();
  model.WriteParameter(entry->address, k);
  const presets::BilingualText saving = presets::SavingCaption();
  link_->awaitSave(device_link::Bilingual{std::string(saving.chinese), std::string(saving.english)});
}

}  // namespace app
