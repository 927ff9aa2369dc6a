/*
 * Picks the folders where the program keeps its files. The executable's own folder is used when it
 * can be written and is not part of an install. Otherwise a per-user data folder is used and
 * created if needed. The Mode and preset folders are always built from whichever base folder was
 * chosen.
 */
#include "app/program_folders.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "toolkit/version.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// Write permission alone is not enough: X_OK is also needed to create files inside the folder, and
// an empty path is never writable.
bool Writable(const std::string& folder) {
  return !folder.empty() && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// cmake --install and the .deb put the desktop entry there; a build folder has none.
bool InstalledProgram(const std::string& folder) {
  std::error_code ignored;
  return fs::exists(fs::path(folder) / ".." / "share" / "applications" /
                        (std::string(toolkit::ApplicationId) + ".desktop"),
                    ignored);
}

// Keeps a lone "/", so "/opt/app//" becomes "/opt/app" and "/" stays "/".
std::string WithoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string UserDataFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // Only an absolute XDG_DATA_HOME is used; a relative or empty value falls through to HOME.
  if (dataHome && *dataHome == '/') return WithoutTrailingSeparator(dataHome) + "/zorvi51";
  const char* home = std::getenv("HOME");
  // With HOME unset or empty, the folder ends up under /tmp.
  return WithoutTrailingSeparator(home && *home ? home : "/tmp") + "/.local/share/zorvi51";
}

ProgramFolders ResolveProgramFolders(const std::string& executableFolder) {
  ProgramFolders f;
  f.ProgramFolder = WithoutTrailingSeparator(executableFolder);
  // Either test alone moves the folder, so an install in a writable prefix still writes per user.
  if (!Writable(f.ProgramFolder) || InstalledProgram(f.ProgramFolder)) {
    f.ProgramFolder = UserDataFolder();
    std::error_code ignored;
    fs::create_directories(f.ProgramFolder, ignored);
  }
  f.ModeFolder = f.ProgramFolder + "/Mode";
  f.PresetFolder = f.ModeFolder + "/Zorvi2Mode";
  return f;
}

void EnsureProgramFolders(const ProgramFolders& folders) {
  std::error_code ignored;
  fs::create_directory(folders.ModeFolder, ignored);
  fs::create_directory(folders.PresetFolder, ignored);
}

}  // namespace app
