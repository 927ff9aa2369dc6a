// The files of a backup folder and the checks made on them before anything is
// sent: the ten modes, the current set and the manifest.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace ctl {

inline constexpr const char* CurrentFileName = "current.Nddt";
inline constexpr const char* ManifestFileName = "manifest.json";
// "mode-01.Nddt" .. "mode-10.Nddt" for modes 0..9.
std::string ModeFileName(int mode);

// The whole file, or nullopt (too large for a preset, unreadable, missing).
std::optional<std::string> ReadSmallFile(const std::filesystem::path& path, std::string* error);
// Writes through a temporary file and a rename, so a failed write leaves no half file.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes, std::string* error);

// A preset file that passes every check of the reader; the error names the file and the check.
std::optional<std::string> ReadCheckedPreset(const std::filesystem::path& path, std::string* error);

struct Manifest {
  int mode = 0;  // 0..9, the mode that was current
  std::string endpoint, deviceId, version, time;
  // backup --current-only holds current.Nddt alone; a full backup the ten modes too.
  bool currentOnly = false;
};
std::string ManifestText(const Manifest& manifest);
std::optional<Manifest> ReadManifest(const std::filesystem::path& folder, std::string* error);

// A backup folder with several endpoints: one sub-folder per endpoint, named after it.
std::string FolderNameOf(const std::string& endpointText);

}  // namespace ctl
