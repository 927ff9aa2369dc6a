// The folders the program keeps: ProgramFolder, its Mode folder and the preset
// library inside it.
#pragma once

#include <string>

namespace app {

struct ProgramFolders {
  std::string ProgramFolder;  // no trailing separator
  std::string ModeFolder;     // ProgramFolder + "/Mode"
  std::string PresetFolder;   // ModeFolder + "/Zorvi2Mode"
};

// The folders beside the executable, or, for an installed program (its folder
// cannot be written, or it is the bin/ folder of an install: its desktop entry
// lies in ../share/applications), under $XDG_DATA_HOME/zorvi51 (default
// ~/.local/share/zorvi51). So a program run as root never writes into /usr/bin.
ProgramFolders ResolveProgramFolders(const std::string& executableFolder);

// The data folder used when the executable's folder is read-only.
std::string UserDataFolder();

// Creates ModeFolder, then PresetFolder; existing folders are left alone and a
// failure is not reported (the preset list is then simply empty).
void EnsureProgramFolders(const ProgramFolders& folders);

}  // namespace app
