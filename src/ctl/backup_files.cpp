#include "ctl/backup_files.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "ctl/json.h"
#include "presets/device_modes.h"
#include "presets/preset_file.h"
#include "presets/preset_messages.h"

namespace ctl {

std::string ModeFileName(int mode) {
  char name[32];
  std::snprintf(name, sizeof name, "mode-%02d.Nddt", mode + 1);
  return name;
}

std::optional<std::string> ReadSmallFile(const std::filesystem::path& path, std::string* error) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    *error = path.string() + ": " + ec.message();
    return std::nullopt;
  }
  if (size > presets::MaxPresetFileBytes) {
    *error = path.string() + ": too large for a preset file";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = path.string() + ": cannot be read";
    return std::nullopt;
  }
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes, std::string* error) {
  const std::filesystem::path temporary = path.string() + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.flush();
    if (!out) {
      *error = path.string() + ": cannot be written";
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    *error = path.string() + ": cannot be written";
    return false;
  }
  return true;
}

std::optional<std::string> ReadCheckedPreset(const std::filesystem::path& path, std::string* error) {
  auto bytes = ReadSmallFile(path, error);
  if (!bytes) return std::nullopt;
  const presets::PresetParse parse = presets::CheckPresetBytes(*bytes);
  if (!parse.ok()) {
    *error = path.string() + ": " + std::string(presets::TextOf(parse.message).english) +
             (parse.line >= 0 ? " (line " + std::to_string(parse.line) + ")" : "") +
             (parse.detail.empty() ? "" : " " + parse.detail);
    return std::nullopt;
  }
  return bytes;
}

std::string ManifestText(const Manifest& m) {
  std::ostringstream s;
  s << "{\n  \"endpoint\": " << JsonString(m.endpoint) << ",\n  \"deviceId\": " << JsonString(m.deviceId)
    << ",\n  \"version\": " << JsonString(m.version) << ",\n  \"mode\": " << (m.mode + 1)
    << ",\n  \"modeName\": " << JsonString("User" + std::to_string(m.mode + 1)) << ",\n  \"time\": " << JsonString(m.time)
    << ",\n  \"userModes\": " << (m.currentOnly ? 0 : presets::UserModeCount) << "\n}\n";
  return s.str();
}

std::optional<Manifest> ReadManifest(const std::filesystem::path& folder, std::string* error) {
  const auto path = folder / ManifestFileName;
  const auto text = ReadSmallFile(path, error);
  if (!text) return std::nullopt;
  const auto members = ParseFlatJson(*text);
  const auto field = [&](const char* key) -> std::string {
    if (!members) return {};
    const auto it = members->find(key);
    return it == members->end() ? std::string() : it->second;
  };
  const std::string mode = field("mode");
  int number = 0;
  if (!members || mode.empty() || mode.size() > 2 || (number = std::atoi(mode.c_str())) < 1 ||
      number > presets::UserModeCount) {
    *error = path.string() + ": not a backup manifest (no \"mode\" from 1 to 10)";
    return std::nullopt;
  }
  // A manifest without "userModes" comes from before current-only backups said so: a full one.
  const std::string userModes = field("userModes");
  if (!userModes.empty() && userModes != "0" && userModes != std::to_string(presets::UserModeCount)) {
    *error = path.string() + ": not a backup manifest (\"userModes\" is neither 0 nor 10)";
    return std::nullopt;
  }
  return Manifest{number - 1, field("endpoint"), field("deviceId"), field("version"), field("time"), userModes == "0"};
}

std::string FolderNameOf(const std::string& endpointText) {
  std::string name;
  for (const char c : endpointText) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
    name += plain ? c : '_';
  }
  while (!name.empty() && (name.front() == '_' || name.front() == '.')) name.erase(name.begin());
  return name.empty() ? "endpoint" : name;
}

}  // namespace ctl
