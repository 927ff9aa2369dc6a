// The files of a backup folder, how they are written (never through a planted
// link, readable by their owner alone) and the checks made on a preset file
// before anything is sent.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ctl {

inline constexpr const char* CurrentFileName = "current.Nddt";
inline constexpr const char* ManifestFileName = "manifest.json";
// "mode-01.Nddt" .. "mode-10.Nddt" for modes 0..9.
std::string ModeFileName(int mode);
// One of the names above: the only files a backup folder holds.
bool IsBackupFileName(std::string_view name);

// The whole file, or nullopt (too large for a preset, unreadable, missing).
std::optional<std::string> ReadSmallFile(const std::filesystem::path& path, std::string* error);
// Writes through a temporary file of its own (created exclusively, so a link
// planted beside the target is never followed) and a rename, so a failed write
// leaves no half file. The file is the owner's alone (0600): it holds a
// processor's settings.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error);
// Creates a file that must not exist yet (0600, never through a link).
bool WriteNewFile(const std::filesystem::path& path, std::string_view bytes, std::string* error);
// Creates the folder and any missing parents, each the owner's alone (0700).
bool MakePrivateFolders(const std::filesystem::path& folder, std::string* error);

// Preset bytes that pass every check of the reader; the error names the file and the check.
bool CheckPreset(const std::filesystem::path& path, std::string_view bytes, std::string* error);
std::optional<std::string> ReadCheckedPreset(const std::filesystem::path& path, std::string* error);

// The folder of one endpoint's backup when several are backed up at once: its
// name made safe for a file name, then a short hash of the whole name, so two
// endpoints that read alike ("r:1", "r_1") never share a folder.
std::string FolderNameOf(const std::string& endpointText);

}  // namespace ctl
