/*
 * Looks up a mode box by its address in ModeBoxes and builds that box's question in the language
 * its index selects.
 */
#include "presets/device_modes.h"

namespace presets {

const ModeBoxEntry* ModeBoxAt(int address) {
  for (const ModeBoxEntry& entry : ModeBoxes)
    if (entry.address == address) return &entry;
  return nullptr;
}

std::string ModeQuestion(const ModeBoxEntry& entry, std::string_view itemText, int languageIndex) {
  std::string text(entry.lead.in(languageIndex));
  text += itemText;
  text += "?";
  return text;
}

}  // namespace presets
