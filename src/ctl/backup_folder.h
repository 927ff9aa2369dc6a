// A backup folder as a whole. A backup is built in a new folder beside its
// target and put in place only when every file and the manifest are written,
// so a failed run leaves the previous backup untouched; a restore reads a
// folder only when every file is the one its manifest records.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "ctl/manifest.h"
#include "presets/device_modes.h"

namespace ctl {

// Whether a backup may be put at target: nothing there yet, an empty folder,
// or a folder holding only a backup's files (which the new one replaces).
// Anything else is never replaced. An empty text when it may.
std::string CheckBackupTarget(const std::filesystem::path& target);

class BackupStaging {
 public:
  // A new private folder beside target (its missing parents made 0700); null,
  // with the reason, when it cannot be made.
  static std::unique_ptr<BackupStaging> Begin(const std::filesystem::path& target, std::string* error);
  // An unfinished backup is removed; the folder at the target stays as it was.
  ~BackupStaging();
  BackupStaging(const BackupStaging&) = delete;
  BackupStaging& operator=(const BackupStaging&) = delete;

  // Writes one of the backup's files and records its size and SHA-256.
  bool add(const std::string& name, const std::string& bytes, std::string* error);
  // Writes the manifest with the files' records last, then puts the folder at
  // the target in one step; the backup that was there is removed after.
  bool commit(Manifest manifest, std::string* error);
  // Removes the unfinished folder now (also done by the destructor).
  void discard();

  const std::filesystem::path& target() const { return target_; }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  BackupStaging(std::filesystem::path target, std::filesystem::path folder);

  std::filesystem::path target_, folder_;
  std::map<std::string, FileRecord> files_;
  bool done_ = false;
};

// A backup read whole and checked before any processor is reached: the
// manifest, then every file against its record and the preset reader's checks.
// The restore sends these bytes, never a second reading of the files.
struct BackupContents {
  std::filesystem::path folder;
  Manifest manifest;
  std::string current;
  std::array<std::string, presets::UserModeCount> modes;
  // backup --current-only: the manifest records current.Nddt and no mode.
  bool currentOnly = false;
};
std::optional<BackupContents> LoadBackup(const std::filesystem::path& folder, std::string* error);

}  // namespace ctl
