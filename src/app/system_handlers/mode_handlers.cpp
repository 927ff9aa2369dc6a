// The three mode boxes: load a user mode now, choose the start-up mode, save
// the current setting into a mode. Each asks first; a No, or a save by a user,
// puts the box back on the item the parameter image holds.
#include "app/system_handlers/system_handlers.h"

#include "presets/device_modes.h"
#include "presets/system_texts.h"

namespace za {

namespace {
const zpre::ModeBoxEntry* EntryOf(const zt::ComboBox& box) {
  for (const zpre::ModeBoxEntry& entry : zpre::ModeBoxes)
    if (entry.control == box.name()) return &entry;
  return nullptr;
}
}  // namespace

void SystemHandlers::onModeBoxChosen(zt::ComboBox& box) {
  const zpre::ModeBoxEntry* entry = EntryOf(box);
  zp::ParameterModel& model = form_.model();
  // Offline or during a refresh the box keeps the new item and nothing is sent.
  if (!entry || !online() || model.Refreshing) return;
  const int k = box.itemIndex();
  if (k < 0 || k >= zpre::UserModeCount) return;
  const auto restore = [&] { box.setItemIndex(model.imageAt(entry->address)); };

  if (entry->role == zpre::ModeBoxRole::Save && model.imageAt(zpre::RoleAddress) != zpre::AdministratorRole) {
    message(zpre::ConfirmCaption, zpre::SaveRefusedText().in(language()));
    restore();
    return;
  }
  if (!ask(zpre::ModeQuestion(*entry, box.text(), language()))) {
    restore();
    return;
  }
  if (entry->role != zpre::ModeBoxRole::Save) {
    // A load: the sender holds the link in Standby and reloads every
    // parameter once the processor acknowledges.
    model.WriteParameter(entry->address, k);
    return;
  }
  link_->resetMissCounter();
  model.WriteParameter(entry->address, k);
  const zpre::BilingualText saving = zpre::SavingCaption();
  link_->awaitSave(zl::Bilingual{std::string(saving.chinese), std::string(saving.english)});
}

}  // namespace za
