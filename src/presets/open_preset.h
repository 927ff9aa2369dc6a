// A preset file opened for editing without the processor: which file is open,
// the values it held when opened or last saved (so the window can tell whether
// there are unsaved changes), and saving it again with every check of the
// writer. The values being edited live in the parameter store, as a
// processor's do; this object never holds a second copy to edit.
//
//   presets::OpenPreset file;
//   auto read = file.open(model, disk, "/home/me/room.Nddt");  // every check of the reader
//   model.WriteParameter(0x0301, 5);                            // file.modified(model) is now true
//   file.save(model, disk);                                     // room.Nddt again
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "params/parameter_model.h"
#include "presets/preset_file.h"
#include "presets/preset_file_system.h"

namespace presets {

class OpenPreset {
 public:
  // Reads the file with every check. Only a good file is opened: the store then
  // holds its values. A bad one changes nothing and leaves the open file open.
  PresetReadResult open(params::ParameterModel& model, const PresetFileSystem& files, const std::filesystem::path& path);
  // Writes the store's groups 1 to 11 to the open file.
  PresetWriteResult save(const params::ParameterModel& model, PresetFileSystem& files);
  // Writes to another file, which becomes the open one; ".Nddt" is added when
  // the name lacks it, and the name must be one the library could save.
  PresetWriteResult saveAs(const params::ParameterModel& model, PresetFileSystem& files, std::filesystem::path path);
  void close();
  // Makes a checked file the open one without putting its values into the
  // store (the processor's settings stay in force; saving writes them there).
  void adopt(const params::ParameterModel& model, const std::filesystem::path& path, const std::vector<PresetEntry>& entries);

  bool isOpen() const { return !path_.empty(); }
  const std::filesystem::path& path() const { return path_; }
  // The file's name as a title shows it ("room.Nddt").
  std::string fileName() const { return path_.filename().string(); }
  // True when the store's groups 1 to 11 differ from the file as last opened or saved.
  bool modified(const params::ParameterModel& model) const;
  // The file's values as last opened or saved, in file order (PresetAddresses()).
  std::vector<PresetEntry> savedEntries() const;

 private:
  void noteSaved(const params::ParameterModel& model);

  std::filesystem::path path_;
  std::vector<int> saved_;  // per PresetAddresses(), as last opened or saved
};

// The file's bytes checked as the reader checks them; FileNotFound when it cannot be read.
PresetParse CheckPresetFile(const PresetFileSystem& files, const std::filesystem::path& path);

}  // namespace presets
