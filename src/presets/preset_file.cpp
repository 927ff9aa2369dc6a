/*
 * Joins the codec and the document layer into whole files. Writing builds the plain lines from the
 * store, encodes each one and ends it with CR LF. Reading caps the size, decodes every line and
 * parses them, and only then copies the entries into the store, logging each as a hex address and
 * a decimal value. The folder-and-name entry points turn the name into a path through
 * PresetFilePath and use PresetFileSystem for every read and write.
 */
#include "presets/preset_file.h"

#include <cstdio>

#include "presets/preset_codec.h"
#include "presets/preset_names.h"

namespace presets {

namespace {

PresetParse Failed(PresetMessage message, std::string detail) {
  PresetParse parse;
  parse.message = message;
  parse.detail = std::move(detail);
  return parse;
}

}  // namespace

std::string EncodePresetFile(const params::ParameterModel& model) {
  std::vector<std::string> lines = BuildPresetLines(model);
  for (auto& line : lines) line = EncodeLine(line);
  return JoinFileLines(lines);
}

PresetParse CheckPresetBytes(std::string_view bytes) {
  if (bytes.size() > MaxPresetFileBytes) {
    return Failed(PresetMessage::FileFormatError, "file is larger than " + std::to_string(MaxPresetFileBytes) + " bytes");
  }
  const auto encoded = SplitFileLines(bytes);
  std::vector<std::string> plain;
  plain.reserve(encoded.size());
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    std::size_t pair = 0;
    auto line = DecodeLine(encoded[i], &pair);
    // Decoding stops at the first line with a non-hex pair and reports that line counted from 1,
    // with the pair's index from 0.
    if (!line) {
      return Failed(PresetMessage::FileFormatError,
                    "line " + std::to_string(i + 1) + ": character pair " + std::to_string(pair) + " is not hexadecimal");
    }
    plain.push_back(std::move(*line));
  }
  return ParsePresetLines(plain);
}

std::string PresetLogLine(const PresetEntry& entry) {
  char buffer[32];
  // At least four upper-case hex digits for the address, zero-padded: address 769 with value 5
  // gives "0301 5".
  std::snprintf(buffer, sizeof buffer, "%.4X %d", static_cast<unsigned>(entry.address), static_cast<int>(entry.value));
  return buffer;
}

PresetReadResult ReadPresetBytes(params::ParameterModel& model, std::string_view bytes) {
  PresetParse parse = CheckPresetBytes(bytes);
  PresetReadResult result;
  // The parse's outcome is copied even on failure, so the caller gets headerPassed and the line
  // along with the message.
  result.message = parse.message;
  result.detail = std::move(parse.detail);
  result.headerPassed = parse.headerPassed;
  result.line = parse.line;
  if (!parse.ok()) return result;
  // Every address was checked against the store by the parse; setStore checks again.
  for (const PresetEntry& entry : parse.entries) {
    // GroupOf and SlotOf split the checked address back into the group and slot that setStore
    // takes.
    model.setStore(params::GroupOf(entry.address), params::SlotOf(entry.address), entry.value);
    result.log.push_back(PresetLogLine(entry));
  }
  result.stored = parse.entries.size();
  return result;
}

PresetWriteResult WritePresetFile(const params::ParameterModel& model, PresetFileSystem& files,
                                  const std::filesystem::path& folder, std::string_view name) {
  const auto path = PresetFilePath(folder, name);
  if (!path) return {PresetMessage::InvalidName, "the name is not a safe file name"};
  if (!files.writeFile(*path, EncodePresetFile(model))) {
    return {PresetMessage::CannotWriteFile, "cannot create " + path->string()};
  }
  return {};
}

PresetReadResult ReadPresetFile(params::ParameterModel& model, const PresetFileSystem& files,
                                const std::filesystem::path& folder, std::string_view name) {
  PresetReadResult result;
  if (name.empty()) {
    result.message = PresetMessage::FileNotFound;
    result.detail = "no preset name";
    return result;
  }
  const auto path = PresetFilePath(folder, name);
  if (!path) {
    result.message = PresetMessage::InvalidName;
    result.detail = "the name is not a safe file name";
    return result;
  }
  // Passes the same byte limit that CheckPresetBytes enforces.
  const auto bytes = files.readFile(*path, MaxPresetFileBytes);
  if (!bytes) {
    result.message = PresetMessage::FileNotFound;
    result.detail = "cannot open " + path->string();
    return result;
  }
  return ReadPresetBytes(model, *bytes);
}

}  // namespace presets
