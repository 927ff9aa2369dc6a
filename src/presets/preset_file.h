// Writing and reading preset files. The library's two entry points take the
// preset folder and a name; the byte-level functions below them serve the
// command-line tool and the fuzz target. Failures come back as a message id
// (shown by the caller in the current language) and an English detail for logs.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "params/parameter_model.h"
#include "presets/preset_document.h"
#include "presets/preset_file_system.h"
#include "presets/preset_messages.h"

namespace presets {

// A good file is about 20 kB; anything far larger is refused unread.
inline constexpr std::size_t MaxPresetFileBytes = 1 << 20;

struct PresetWriteResult {
  PresetMessage message = PresetMessage::None;
  std::string detail;
  bool ok() const { return message == PresetMessage::None; }
};

struct PresetReadResult {
  PresetMessage message = PresetMessage::None;
  std::string detail;         // English, never shown in the message box
  bool headerPassed = false;  // the Factory page's log is emptied once the header passes
  int line = -1;              // the line the message box names, counted from 1, if any
  std::vector<std::string> log;  // "%.4X V" per stored pair, for that log
  std::size_t stored = 0;     // values put into the store
  // True when every check passed and the store now holds the file: start the
  // upload of the whole store (link event 6).
  bool ok() const { return message == PresetMessage::None; }
};

// The whole file as bytes: encoded lines, each ended by CR LF.
std::string EncodePresetFile(const params::ParameterModel& model);

// Decodes and checks file bytes; the store is not touched.
PresetParse CheckPresetBytes(std::string_view bytes);

// Checks file bytes and, only when every check passes, puts the values into
// the store. A file that fails any check changes nothing.
PresetReadResult ReadPresetBytes(params::ParameterModel& model, std::string_view bytes);

// Writes folder/name.Nddt from groups 1 to 11 of the store, replacing a file
// of that name. Refuses a name that CheckPresetName refuses.
PresetWriteResult WritePresetFile(const params::ParameterModel& model, PresetFileSystem& files,
                                  const std::filesystem::path& folder, std::string_view name);

// Reads folder/name.Nddt into the store with every check. An empty name
// reports FileNotFound (the empty library's "Load to Device"); any other name
// that CheckPresetName refuses reports InvalidName without touching a file.
PresetReadResult ReadPresetFile(params::ParameterModel& model, const PresetFileSystem& files,
                                const std::filesystem::path& folder, std::string_view name);

// "%.4X V": the Factory page's log line of a stored pair.
std::string PresetLogLine(const PresetEntry& entry);

}  // namespace presets
