#include "presets/preset_names.h"

#include <algorithm>

namespace zpre {

NameProblem CheckPresetName(std::string_view name) {
  if (name.empty()) return NameProblem::Empty;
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

bool MatchesPresetMask(std::string_view fileName) { return fileName.find(PresetExtension) != std::string_view::npos; }

std::string PresetNameOfFile(std::string_view fileName) { return std::string(fileName.substr(0, fileName.find('.'))); }

std::vector<std::string> ListPresetNames(const PresetFileSystem& files, const std::filesystem::path& folder) {
  std::vector<std::string> fileNames = files.listFiles(folder);
  std::erase_if(fileNames, [](const std::string& f) { return f.empty() || f.front() == '.' || !MatchesPresetMask(f); });
  std::sort(fileNames.begin(), fileNames.end());
  if (fileNames.size() > MaxPresetNames) fileNames.resize(MaxPresetNames);
  std::vector<std::string> names;
  names.reserve(fileNames.size());
  for (const auto& f : fileNames) names.push_back(PresetNameOfFile(f));
  return names;
}

std::size_t OverwriteQuestionCount(const std::vector<std::string>& listedNames, std::string_view typed) {
  return static_cast<std::size_t>(std::count(listedNames.begin(), listedNames.end(), typed));
}

}  // namespace zpre
