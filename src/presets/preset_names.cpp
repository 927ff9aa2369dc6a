/*
 * Checks typed names, maps names to and from preset file names and builds the sorted list from a
 * folder's files. PresetFilePath and PresetNameOfFile both run CheckPresetName, so only names that
 * can be saved are listed, and only those are ever joined to the folder.
 */
#include "presets/preset_names.h"

#include <algorithm>

namespace presets {

NameProblem CheckPresetName(std::string_view name) {
  if (name.empty()) return NameProblem::Empty;
  // Counts bytes, not characters, so a name of multibyte UTF-8 characters reaches the limit
  // sooner; bytes of 0x80 and above pass the later checks.
  if (name.size() > MaxPresetNameBytes) return NameProblem::TooLong;
  if (name.front() == '.') return NameProblem::LeadingDot;
  if (name.find("..") != std::string_view::npos) return NameProblem::DotDot;
  for (const char c : name) {
    if (c == '/' || c == '\\') return NameProblem::Separator;
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x20 || code == 0x7F) return NameProblem::ControlCharacter;
  }
  return NameProblem::None;
}

std::string PresetFileName(std::string_view name) {
  std::string file(name);
  file += PresetExtension;
  return file;
}

std::optional<std::filesystem::path> PresetFilePath(const std::filesystem::path& folder, std::string_view name) {
  if (CheckPresetName(name) != NameProblem::None) return std::nullopt;
  return folder / PresetFileName(name);
}

std::optional<std::string> PresetNameOfFile(std::string_view fileName) {
  if (!fileName.ends_with(PresetExtension)) return std::nullopt;
  fileName.remove_suffix(PresetExtension.size());
  if (CheckPresetName(fileName) != NameProblem::None) return std::nullopt;
  return std::string(fileName);
}

std::vector<std::string> ListPresetNames(const PresetFileSystem& files, const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const std::string& file : files.listFiles(folder)) {
    if (auto name = PresetNameOfFile(file)) names.push_back(std::move(*name));
  }
  // Byte order, so upper-case names come before lower-case ones; the cut after sorting keeps the
  // first names in that order.
  std::sort(names.begin(), names.end());
  if (names.size() > MaxPresetNames) names.resize(MaxPresetNames);
  return names;
}

std::size_t OverwriteQuestionCount(const std::vector<std::string>& listedNames, std::string_view typed) {
  return static_cast<std::size_t>(std::count(listedNames.begin(), listedNames.end(), typed));
}

}  // namespace presets
