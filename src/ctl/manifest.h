// A backup folder's manifest.json: where and when the backup was made, the mode
// that was current, and the size and SHA-256 of every file the backup wrote,
// so a restore can tell a whole backup from a mix of two.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ctl {

struct FileRecord {
  std::uint64_t size = 0;
  std::string sha256;  // 64 lower-case hex digits
  friend bool operator==(const FileRecord&, const FileRecord&) = default;
};

FileRecord RecordOf(std::string_view bytes);

struct Manifest {
  int mode = 0;  // 0..9, the mode that was current
  std::string endpoint, deviceId, version, time;
  std::map<std::string, FileRecord> files;  // by file name
};

// Members "mode" (1..10), "endpoint", "deviceId", "version", "modeName",
// "time", and "NAME.size" and "NAME.sha256" for every file.
std::string ManifestText(const Manifest& manifest);
// The error says what is wrong, without the file's name.
std::optional<Manifest> ParseManifest(std::string_view text, std::string* error);
std::optional<Manifest> ReadManifest(const std::filesystem::path& folder, std::string* error);

}  // namespace ctl
