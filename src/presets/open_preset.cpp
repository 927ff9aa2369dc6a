/*
 * Tracks one preset file opened for editing: its path and saved_, a snapshot of the store's groups
 * 1 to 11 in PresetAddresses order as last opened or saved. open checks the file through
 * ReadPresetBytes, which fills the store only on success, and only then takes the path and the
 * snapshot. save and saveAs write through WriteTo and take a new snapshot only after a successful
 * write. modified and savedEntries read saved_ by that same address order.
 */
#include "presets/open_preset.h"

#include <algorithm>

#include "presets/preset_names.h"

namespace presets {

namespace {
// Splits the path into its folder and its name without PresetExtension, because WritePresetFile
// takes those two and rebuilds the path itself. A name lacking the extension is refused here
// before any file is touched.
PresetWriteResult WriteTo(const params::ParameterModel& model, PresetFileSystem& files, const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  if (!name.ends_with(PresetExtension)) return {PresetMessage::InvalidName, "a preset file ends in .Nddt"};
  // The library's writer: the same name checks, the same bytes, the same safe replace.
  return WritePresetFile(model, files, path.parent_path(), std::string_view(name).substr(0, name.size() - PresetExtension.size()));
}
}  // namespace

PresetParse CheckPresetFile(const PresetFileSystem& files, const std::filesystem::path& path) {
  const auto bytes = files.readFile(path, MaxPresetFileBytes);
  if (!bytes) {
    PresetParse parse;
    parse.message = PresetMessage::FileNotFound;
    parse.detail = "cannot open " + path.string();
    return parse;
  }
  return CheckPresetBytes(*bytes);
}

PresetReadResult OpenPreset::open(params::ParameterModel& model, const PresetFileSystem& files,
                                  const std::filesystem::path& path) {
  PresetReadResult result;
  const auto bytes = files.readFile(path, MaxPresetFileBytes);
  if (!bytes) {
    result.message = PresetMessage::FileNotFound;
    result.detail = "cannot open " + path.string();
    return result;
  }
  result = ReadPresetBytes(model, *bytes);
  if (!result.ok()) return result;
  path_ = path;
  noteSaved(model);
  return result;
}

PresetWriteResult OpenPreset::save(const params::ParameterModel& model, PresetFileSystem& files) {
  if (!isOpen()) return {PresetMessage::CannotWriteFile, "no file is open"};
  PresetWriteResult result = WriteTo(model, files, path_);
  if (result.ok()) noteSaved(model);
  return result;
}

PresetWriteResult OpenPreset::saveAs(const params::ParameterModel& model, PresetFileSystem& files,
                                     std::filesystem::path path) {
  // The extension is appended only when the file name lacks it, so WriteTo's own check then passes
  // for any path saveAs receives.
  if (!path.filename().string().ends_with(PresetExtension)) path += std::string(PresetExtension);
  PresetWriteResult result = WriteTo(model, files, path);
  if (!result.ok()) return result;
  path_ = std::move(path);
  noteSaved(model);
  return result;
}

void OpenPreset::adopt(const params::ParameterModel& model, const std::filesystem::path& path,
                       const std::vector<PresetEntry>& entries) {
  path_ = path;
  // The snapshot first takes the store's values. Then each entry whose address is in the file
  // order overwrites its slot, so modified compares the store against the adopted file. Addresses
  // the entries lack keep the store's value, and entries at any other address are ignored.
  noteSaved(model);
  const std::vector<int> addresses = PresetAddresses();
  for (const PresetEntry& entry : entries) {
    const auto at = std::find(addresses.begin(), addresses.end(), entry.address);
    if (at != addresses.end()) saved_[static_cast<std::size_t>(at - addresses.begin())] = entry.value;
  }
}

void OpenPreset::close() {
  path_.clear();
  saved_.clear();
}

void OpenPreset::noteSaved(const params::ParameterModel& model) {
  saved_.clear();
  for (int address : PresetAddresses()) saved_.push_back(model.storeAt(address));
}

bool OpenPreset::modified(const params::ParameterModel& model) const {
  if (!isOpen()) return false;
  const std::vector<int> addresses = PresetAddresses();
  for (std::size_t i = 0; i < addresses.size() && i < saved_.size(); ++i)
    if (model.storeAt(addresses[i]) != saved_[i]) return true;
  return false;
}

std::vector<PresetEntry> OpenPreset::savedEntries() const {
  std::vector<PresetEntry> entries;
  const std::vector<int> addresses = PresetAddresses();
  for (std::size_t i = 0; i < addresses.size() && i < saved_.size(); ++i) entries.push_back({addresses[i], saved_[i]});
  return entries;
}

}  // namespace presets
