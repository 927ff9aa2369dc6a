/*
 * Names, reads and writes the files of a backup folder, so that each lands whole and only its
 * owner can read it. WriteFileAtomically stages the bytes in an mkstemp file and renames it over
 * the target, while WriteNewFile creates with O_EXCL and O_NOFOLLOW. Both hand their descriptor to
 * WriteAndClose, which loops over partial writes, then fsyncs and closes. ReadCheckedPreset chains
 * ReadSmallFile and CheckPreset, and FolderNameOf derives one endpoint's folder name.
 */
#include "ctl/backup_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "ctl/sha256.h"
#include "presets/device_modes.h"
#include "presets/preset_file.h"
#include "presets/preset_messages.h"

namespace ctl {

namespace {

// Reads errno, so it is called right after the failing call, before anything else can change
// errno.
std::string SystemError(const std::filesystem::path& path, const char* what) {
  return path.string() + ": " + what + " (" + std::strerror(errno) + ")";
}

// Writes every byte to an open descriptor, puts them on disk, and closes it.
bool WriteAndClose(int fd, const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    // An interrupted write is retried. A write of 0 bytes counts as a failure, so the loop cannot
    // spin forever.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *error = SystemError(path, "cannot be written");
      ::close(fd);
      return false;
    }
    // A partial write keeps the rest: for 10 bytes where write returns 4, the next pass writes the
    // remaining 6.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  if (::fsync(fd) != 0) {
    *error = SystemError(path, "cannot be written");
    ::close(fd);
    return false;
  }
  // The close's own failure is reported too, and no second close follows it.
  if (::close(fd) != 0) {
    *error = SystemError(path, "cannot be written");
    return false;
  }
  return true;
}

}  // namespace

std::string ModeFileName(int mode) {
  char name[32];
  // The mode is shown one higher and padded to two digits: mode 0 gives "mode-01.Nddt" and mode 9
  // gives "mode-10.Nddt".
  std::snprintf(name, sizeof name, "mode-%02d.Nddt", mode + 1);
  return name;
}

bool IsBackupFileName(std::string_view name) {
  if (name == CurrentFileName || name == ManifestFileName) return true;
  for (int mode = 0; mode < presets::UserModeCount; ++mode)
    if (name == ModeFileName(mode)) return true;
  return false;
}

std::optional<std::string> ReadSmallFile(const std::filesystem::path& path, std::string* error) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    *error = path.string() + ": " + ec.message();
    return std::nullopt;
  }
  // The size is checked before reading, so an oversized file is refused without loading it.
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

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  // A name of its own beside the target; mkstemp creates it exclusively (0600),
  // so whatever a link planted there points to is never written.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  // For "b/current.Nddt" this gives "b/.current.Nddt.XXXXXX". It sits in the target's own folder,
  // so the rename stays within one file system.
  std::string temporary = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    *error = SystemError(path, "cannot be written");
    return false;
  }
  // WriteAndClose has already closed the descriptor, so only the temporary name is left to remove.
  if (!WriteAndClose(fd, path, bytes, error)) {
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename replaces a link at the target itself, not what it points to.
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    *error = SystemError(path, "cannot be written");
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

bool WriteNewFile(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  // O_EXCL fails if anything exists at the path, a link included, so an existing file is never
  // overwritten.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    *error = SystemError(path, "cannot be created");
    return false;
  }
  return WriteAndClose(fd, path, bytes, error);
}

bool MakePrivateFolders(const std::filesystem::path& folder, std::string* error) {
  std::filesystem::path built;
  // Each prefix of the path is made in turn: "/a/b" gives "/", then "/a", then "/a/b". An existing
  // one (EEXIST) is accepted and keeps its own mode.
  for (const auto& part : folder) {
    built /= part;
    if (::mkdir(built.c_str(), 0700) == 0 || errno == EEXIST) continue;
    *error = SystemError(built, "cannot be created");
    return false;
  }
  std::error_code ec;
  // EEXIST is also returned for a plain file, so the last step checks that a folder really stands
  // there.
  if (!std::filesystem::is_directory(folder, ec)) {
    *error = folder.string() + ": not a folder";
    return false;
  }
  return true;
}

bool CheckPreset(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  const presets::PresetParse parse = presets::CheckPresetBytes(bytes);
  if (parse.ok()) return true;
  *error = path.string() + ": " + std::string(presets::TextOf(parse.message).english) +
           (parse.line >= 0 ? " (line " + std::to_string(parse.line) + ")" : "") +
           (parse.detail.empty() ? "" : " " + parse.detail);
  return false;
}

std::optional<std::string> ReadCheckedPreset(const std::filesystem::path& path, std::string* error) {
  auto bytes = ReadSmallFile(path, error);
  if (!bytes || !CheckPreset(path, *bytes, error)) return std::nullopt;
  return bytes;
}

std::string FolderNameOf(const std::string& endpointText) {
  std::string name;
  for (const char c : endpointText) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
    name += plain ? c : '_';
  }
  while (!name.empty() && (name.front() == '_' || name.front() == '.')) name.erase(name.begin());
  // Covers input where nothing survives, such as "::" or "".
  if (name.empty()) name = "endpoint";
  return name + "-" + Sha256Hex(endpointText).substr(0, 8);
}

}  // namespace ctl
