/*
 * Compares preset entries with the store or with another file, builds the row-choice dialog
 * content for a comparison, and writes a chosen value back through the model's normal edit path.
 * The two difference functions only read their inputs. CompareChoice turns differences into
 * localised rows through ParameterTexts. WriteStoreValue briefly switches the model's EQ bank
 * fields so a second-bank store address is reached through its first-bank address, then restores
 * them.
 */
#include "app/document/compare.h"

#include <algorithm>
#include <unordered_map>

#include "app/document/document_texts.h"

namespace app {

std::vector<Difference> DifferencesFrom(const params::ParameterModel& model, const std::vector<presets::PresetEntry>& file) {
  std::vector<Difference> out;
  for (const presets::PresetEntry& entry : file)
    if (model.storeAt(entry.address) != entry.value) out.push_back({entry.address, model.storeAt(entry.address), entry.value});
  return out;
}

std::vector<FileDifference> DifferencesBetween(const std::vector<presets::PresetEntry>& first,
                                               const std::vector<presets::PresetEntry>& second) {
  std::unordered_map<int, int> inSecond;
  // A later duplicate in the second file overwrites an earlier one, so its last value for an
  // address is the one compared.
  for (const auto& e : second) inSecond[e.address] = e.value;
  std::vector<FileDifference> out;
  for (const auto& e : first) {
    const auto it = inSecond.find(e.address);
    if (it == inSecond.end()) {
      out.push_back({e.address, e.value, std::nullopt});
      continue;
    }
    if (it->second != e.value) out.push_back({e.address, e.value, it->second});
    // Erasing matched addresses leaves in inSecond only those the first file lacks, which the
    // final loop appends in the second file's order.
    inSecond.erase(it);
  }
  for (const auto& e : second)
    if (inSecond.count(e.address)) out.push_back({e.address, std::nullopt, e.value});
  return out;
}

toolkit::RowChoice CompareChoice(const std::vector<Difference>& differences, const ParameterTexts& texts,
                                 const std::string& fileName, bool againstDocument, int language) {
  namespace t = document_texts;
  toolkit::RowChoice choice;
  choice.caption = std::string(t::CompareCaption.in(language));
  std::string note = t::Fill(t::CompareNote.in(language), fileName);
  // Only the first "%d" of the filled note is replaced, with the number of differences.
  if (const auto at = note.find("%d"); at != std::string::npos) note.replace(at, 2, std::to_string(differences.size()));
  choice.note = note;
  choice.columns = {std::string(t::ComparePage.in(language)), std::string(t::CompareName.in(language)),
                    std::string((againstDocument ? t::CompareDocument : t::CompareDevice).in(language)),
                    std::string(t::CompareFile.in(language))};
  for (const Difference& d : differences) {
    choice.rows.push_back({texts.pageOf(d.address, language), texts.nameOf(d.address, language),
                           texts.valueText(d.address, d.ours, language), texts.valueText(d.address, d.theirs, language)});
  }
  choice.takeButton = std::string(t::TakeButton.in(language));
  choice.closeButton = std::string(t::CloseButton.in(language));
  return choice;
}

void WriteStoreValue(params::ParameterModel& model, int storeAddress, int value) {
  const int g = params::GroupOf(storeAddress), s = params::SlotOf(storeAddress);
  const int effect = model.EffectEqBank, mic = model.MicEqBank;
  int address = storeAddress;
  // Example: a Reverb slot at or past EchoBankFirstSlot selects bank 1 and is written at the same
  // slot of the Echo group; an Echo slot there selects bank 0 and keeps its address.
  if (g == params::GroupEcho && s >= params::EchoBankFirstSlot) model.EffectEqBank = 0;
  if (g == params::GroupReverb && s >= params::EchoBankFirstSlot) {
    model.EffectEqBank = 1;
    address = params::Address(params::GroupEcho, s);
  }
  if (g == params::GroupMic1 && s >= params::MicBankFirstSlot) model.MicEqBank = 0;
  if (g == params::GroupMic2 && s >= params::MicBankFirstSlot) {
    model.MicEqBank = 1;
    address = params::Address(params::GroupMic1, s);
  }
  // The bank fields saved above are restored afterwards, so the write leaves the pages' bank
  // selection as it was.
  model.WriteParameter(address, value);
  model.EffectEqBank = effect;
  model.MicEqBank = mic;
}

}  // namespace app
