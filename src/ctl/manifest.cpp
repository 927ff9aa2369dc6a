/*
 * Turns a backup's manifest into text and back. ManifestText writes the mode, where and when, and
 * for each file two members, NAME.size and NAME.sha256, in the flat form ParseFlatJson reads.
 * ParseManifest checks every member it uses before filling a Manifest. ReadManifest reads it from
 * a backup folder and puts the file's path in front of any error, and RecordOf gives the size and
 * digest that a file's record holds.
 */
#include "ctl/manifest.h"

#include <charconv>
#include <sstream>

#include "ctl/backup_files.h"
#include "ctl/json.h"
#include "ctl/sha256.h"
#include "presets/device_modes.h"
#include "presets/preset_file.h"

namespace ctl {

namespace {

constexpr std::string_view SizeSuffix = ".size";
constexpr std::string_view HashSuffix = ".sha256";

// The text must be strictly longer than the suffix, so a key that is only ".size" is not taken as
// a file record and is passed over.
bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() > end.size() && text.substr(text.size() - end.size()) == end;
}

bool IsHexDigest(std::string_view text) {
  if (text.size() != 64) return false;
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Accepts only members written as numbers; from_chars into an unsigned type stops at a leading
// minus, so "-5" gives nullopt, and the at most 10 digits the reader lets through always fit.
std::optional<std::uint64_t> WholeNumber(const FlatJsonValue& value) {
  if (!value.number) return std::nullopt;
  std::uint64_t n = 0;
  const char* end = value.text.data() + value.text.size();
  const auto [at, ec] = std::from_chars(value.text.data(), end, n);
  if (ec != std::errc() || at != end) return std::nullopt;
  return n;
}

}  // namespace

FileRecord RecordOf(std::string_view bytes) { return {bytes.size(), Sha256Hex(bytes)}; }

std::string ManifestText(const Manifest& m) {
  std::ostringstream s;
  // mode is kept 0..9 and written 1..10 with its name, so mode 2 becomes "mode": 3 and "modeName":
  // "User3"; modeName is never read back.
  s << "{\n  \"endpoint\": " << JsonString(m.endpoint) << ",\n  \"deviceId\": " << JsonString(m.deviceId)
    << ",\n  \"version\": " << JsonString(m.version) << ",\n  \"mode\": " << (m.mode + 1)
    << ",\n  \"modeName\": " << JsonString("User" + std::to_string(m.mode + 1)) << ",\n  \"time\": " << JsonString(m.time);
  for (const auto& [name, record] : m.files)
    s << ",\n  " << JsonString(name + std::string(SizeSuffix)) << ": " << record.size << ",\n  "
      << JsonString(name + std::string(HashSuffix)) << ": " << JsonString(record.sha256);
  s << "\n}\n";
  return s.str();
}

std::optional<Manifest> ParseManifest(std::string_view text, std::string* error) {
  const auto members = ParseFlatJson(text);
  if (!members) {
    *error = "not a backup manifest (not a flat JSON object of strings and whole numbers, each named once)";
    return std::nullopt;
  }
  const auto string = [&](const char* key) {
    const auto it = members->find(key);
    // A member that is missing or written as a number reads as an empty string rather than failing
    // the parse.
    return it == members->end() || it->second.number ? std::string() : it->second.text;
  };
  Manifest manifest;
  const auto mode = members->find("mode");
  const auto number = mode == members->end() ? std::nullopt : WholeNumber(mode->second);
  // The mode is the one required member: missing, non-numeric, 0 or 11 all fail.
  if (!number || *number < 1 || *number > static_cast<std::uint64_t>(presets::UserModeCount)) {
    *error = "not a backup manifest (no \"mode\" from 1 to 10)";
    return std::nullopt;
  }
  manifest.mode = static_cast<int>(*number) - 1;
  manifest.endpoint = string("endpoint");
  manifest.deviceId = string("deviceId");
  manifest.version = string("version");
  manifest.time = string("time");
  for (const auto& [key, value] : *members) {
    const bool size = EndsWith(key, SizeSuffix), hash = EndsWith(key, HashSuffix);
    // Keys with neither suffix, such as modeName, are passed over, so members this reader does not
    // know do not fail the parse.
    if (!size && !hash) continue;
    const std::string name = key.substr(0, key.size() - (size ? SizeSuffix : HashSuffix).size());
    // The name left after the suffix must be one a backup writes, and the manifest cannot record
    // itself.
    if (!IsBackupFileName(name) || name == ManifestFileName) {
      *error = "names a file no backup holds (\"" + key + "\")";
      return std::nullopt;
    }
    // Both members of one file fill the same record, whichever the map holds first.
    FileRecord& record = manifest.files[name];
    if (size) {
      const auto bytes = WholeNumber(value);
      // A size above the largest preset file fails.
      if (!bytes || *bytes > presets::MaxPresetFileBytes) {
        *error = "\"" + key + "\" is not a file size";
        return std::nullopt;
      }
      record.size = *bytes;
    } else {
      if (value.number || !IsHexDigest(value.text)) {
        *error = "\"" + key + "\" is not a SHA-256 in hex";
        return std::nullopt;
      }
      record.sha256 = value.text;
    }
  }
  for (const auto& [name, record] : manifest.files)
    if (record.sha256.empty() || !members->contains(name + std::string(SizeSuffix))) {
      *error = "records " + name + " without both its size and its SHA-256";
      return std::nullopt;
    }
  return manifest;
}

std::optional<Manifest> ReadManifest(const std::filesystem::path& folder, std::string* error) {
  const auto path = folder / ManifestFileName;
  const auto text = ReadSmallFile(path, error);
  if (!text) return std::nullopt;
  std::string why;
  auto manifest = ParseManifest(*text, &why);
  // The parse reason is kept apart so the path can lead the message, as "PATH: not a backup
  // manifest (...)".
  if (!manifest) *error = path.string() + ": " + why;
  return manifest;
}

}  // namespace ctl
