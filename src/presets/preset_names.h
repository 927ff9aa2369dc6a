// Preset names and the files of the PC preset library. A preset called N is
// the file N.Nddt in the preset folder; the list shows every file whose name
// ends in ".Nddt" under its whole name without that ending, so the row chosen
// is the file loaded ("v1.2" is v1.2.Nddt, never v1.Nddt).
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "presets/preset_file_system.h"

namespace presets {

inline constexpr std::string_view PresetExtension = ".Nddt";
inline constexpr std::string_view PresetListMask = "*.Nddt";
// The list holds at most this many names; further files are not listed.
inline constexpr std::size_t MaxPresetNames = 1001;
// Leaves room for the extension and the save's temporary name within the
// 255-byte file-name limit of common file systems.
inline constexpr std::size_t MaxPresetNameBytes = 240;

enum class NameProblem { None, Empty, Separator, DotDot, LeadingDot, ControlCharacter, TooLong };

// A typed name becomes part of a path: it must stay a single file name inside
// the preset folder, so separators, "..", a leading dot (hidden files, ".")
// and control characters are refused, as is an empty name.
NameProblem CheckPresetName(std::string_view name);

// "name.Nddt"
std::string PresetFileName(std::string_view name);

// The preset folder joined with "name.Nddt"; nullopt for a name CheckPresetName refuses.
std::optional<std::filesystem::path> PresetFilePath(const std::filesystem::path& folder, std::string_view name);

// The preset a file holds: its name without the ending ".Nddt" (case-sensitive,
// as the file names themselves are), when that is a name the library can save
// and load again; nullopt for any other file (abc.Nddt.bak, .hidden.Nddt, a..b.Nddt).
std::optional<std::string> PresetNameOfFile(std::string_view fileName);

// The names of the library in list order: the names of the folder's preset
// files, sorted by name, cut at MaxPresetNames.
std::vector<std::string> ListPresetNames(const PresetFileSystem& files, const std::filesystem::path& folder);

// "Save to Pc" asks the overwrite question once per listed name equal to the
// typed one (exact, case-sensitive).
std::size_t OverwriteQuestionCount(const std::vector<std::string>& listedNames, std::string_view typed);

}  // namespace presets
