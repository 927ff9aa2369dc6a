/*
 * Builds a backup in a hidden staging folder beside the target and puts it in place only once it
 * is complete, and loads a backup while checking each file against its manifest.
 * BackupStaging::Begin checks the target and makes the staging folder. Each add writes one file
 * and records its size and hash. commit writes the manifest, checks the target again and renames
 * or exchanges the folders, while the destructor discards anything left uncommitted. LoadBackup
 * reads the manifest first, then the current file and, unless the manifest records only that,
 * every mode file.
 */
#include "ctl/backup_folder.h"

#include <algorithm>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "ctl/backup_files.h"

namespace ctl {

namespace {

namespace fs = std::filesystem;

// A new empty folder beside target, named after it and hidden ("." first).
std::optional<fs::path> MakeFolderBeside(const fs::path& target, const char* purpose, std::string* error) {
  // For target "/b/proc" and purpose "new" the pattern is "/b/.proc.new-XXXXXX"; mkdtemp fills in
  // the X's and creates the folder readable by its owner alone.
  std::string pattern = (target.parent_path() / ("." + target.filename().string() + "." + purpose + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) {
    *error = target.string() + ": no folder can be made beside it (" + std::strerror(errno) + ")";
    return std::nullopt;
  }
  return fs::path(pattern);
}

// The folder's entries are on disk once the call returns.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Syncing is best effort: a folder that cannot be opened is left unsynced, and nothing is
  // reported.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Swaps two folders in one step, so the target is never missing. Where the
// file system cannot, the old one is moved aside first.
bool Exchange(const fs::path& a, const fs::path& b) {
#ifdef RENAME_EXCHANGE
  if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) return true;
  // Only an unsupported exchange (EINVAL, ENOSYS) falls back to the three renames; any other error
  // fails at once.
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  std::string error;
  const auto aside = MakeFolderBeside(b, "old", &error);
  if (!aside) return false;
  // Onto the empty folder just made: rename replaces an empty folder.
  if (::rename(b.c_str(), aside->c_str()) != 0) return false;
  // If a cannot be moved in, the old b is moved back, so the target is not left missing.
  if (::rename(a.c_str(), b.c_str()) != 0) {
    ::rename(aside->c_str(), b.c_str());
    return false;
  }
  // The last rename puts the old b at a, so the caller sees the same swap as with the exchange.
  return ::rename(aside->c_str(), a.c_str()) == 0;
}

}  // namespace

std::string CheckBackupTarget(const fs::path& target) {
  std::error_code ec;
  const auto status = fs::symlink_status(target, ec);
  // Nothing at the target is acceptable: the new backup is then simply renamed there.
  if (status.type() == fs::file_type::not_found) return {};
  if (!fs::is_directory(target, ec)) return target.string() + ": there is something that is not a folder";
  // Every entry must be a backup file name and a regular file. Any other entry refuses the target,
  // so a replacement never removes files that are not a backup's.
  for (const auto& entry : fs::directory_iterator(target, ec))
    if (!IsBackupFileName(entry.path().filename().string()) || !entry.is_regular_file(ec))
      return target.string() + ": holds " + entry.path().filename().string() +
             ", which is no backup's file; a backup replaces only a folder of one backup";
  // An error while iterating leaves ec set and the loop ends early, so it is reported here.
  if (ec) return target.string() + ": cannot be read (" + ec.message() + ")";
  return {};
}

BackupStaging::BackupStaging(fs::path target, fs::path folder) : target_(std::move(target)), folder_(std::move(folder)) {}

std::unique_ptr<BackupStaging> BackupStaging::Begin(const fs::path& target, std::string* error) {
  // A trailing slash leaves no file name: "/b/proc/" normalises to a path whose parent is
  // "/b/proc", so that parent is used.
  const fs::path whole = fs::absolute(target).lexically_normal();
  const fs::path clean = whole.has_filename() ? whole : whole.parent_path();
  // Parents are made first so that the staging folder can be created beside the target.
  if (!MakePrivateFolders(clean.parent_path(), error)) return nullptr;
  if (std::string refused = CheckBackupTarget(clean); !refused.empty()) {
    *error = std::move(refused);
    return nullptr;
  }
  const auto folder = MakeFolderBeside(clean, "new", error);
  if (!folder) return nullptr;
  return std::unique_ptr<BackupStaging>(new BackupStaging(clean, *folder));
}

BackupStaging::~BackupStaging() { discard(); }

void BackupStaging::discard() {
  // done_ makes discard run only once, and after a commit the destructor removes nothing.
  if (done_) return;
  done_ = true;
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

bool BackupStaging::add(const std::string& name, const std::string& bytes, std::string* error) {
  // WriteNewFile refuses an existing name, so adding the same name twice fails and files_ keeps
  // the first record.
  if (done_ || !WriteNewFile(folder_ / name, bytes, error)) return false;
  files_[name] = RecordOf(bytes);
  return true;
}

bool BackupStaging::commit(Manifest manifest, std::string* error) {
  if (done_) {
    *error = target_.string() + ": the backup was already ended";
    return false;
  }
  // The manifest records exactly the files that were added, whatever the caller put in its files.
  manifest.files = files_;
  if (!WriteNewFile(folder_ / ManifestFileName, ManifestText(manifest), error)) return false;
  SyncFolder(folder_);
  // Checked again now: something may have appeared at the target while the backup ran.
  if (std::string refused = CheckBackupTarget(target_); !refused.empty()) {
    *error = std::move(refused);
    return false;
  }
  std::error_code ec;
  // Decided on the link's own status, so a link standing at the target counts as something to
  // replace.
  const bool replacing = fs::exists(fs::symlink_status(target_, ec));
  if (!replacing ? ::rename(folder_.c_str(), target_.c_str()) != 0 : !Exchange(folder_, target_)) {
    *error = target_.string() + ": the backup cannot be put in place (" + std::strerror(errno) + ")";
    return false;
  }
  SyncFolder(target_.parent_path());
  // The staging name now holds the backup that was replaced, if any.
  if (replacing) fs::remove_all(folder_, ec);
  done_ = true;
  return true;
}

std::optional<BackupContents> LoadBackup(const fs::path& folder, std::string* error) {
  BackupContents contents;
  contents.folder = folder;
  auto manifest = ReadManifest(folder, error);
  if (!manifest) return std::nullopt;
  contents.manifest = std::move(*manifest);
  const auto load = [&](const std::string& name, std::string* into) {
    const fs::path path = folder / name;
    const auto record = contents.manifest.files.find(name);
    // Every file that is loaded must be recorded; an unrecorded file refuses the whole backup.
    if (record == contents.manifest.files.end()) {
      *error = path.string() + ": not recorded in " + ManifestFileName +
               " (a backup from before file records, or a mix of two, is no whole backup)";
      return false;
    }
    auto bytes = ReadSmallFile(path, error);
    if (!bytes) return false;
    // The size and SHA-256 record is compared before the preset check, so a swapped or edited file
    // is refused even when it is a valid preset.
    if (RecordOf(*bytes) != record->second) {
      *error = path.string() + ": not the file this backup wrote (its size or SHA-256 differs from " +
               ManifestFileName + ")";
      return false;
    }
    if (!CheckPreset(path, *bytes, error)) return false;
    *into = std::move(*bytes);
    return true;
  };
  if (!load(CurrentFileName, &contents.current)) return std::nullopt;
  // What the manifest records is what comes back: a --current-only backup
  // records no mode, a full one every mode.
  contents.currentOnly = std::none_of(contents.manifest.files.begin(), contents.manifest.files.end(),
                                      [](const auto& file) { return file.first != CurrentFileName; });
  if (contents.currentOnly) return contents;
  for (int mode = 0; mode < presets::UserModeCount; ++mode)
    if (!load(ModeFileName(mode), &contents.modes[mode])) return std::nullopt;
  return contents;
}

}  // namespace ctl
