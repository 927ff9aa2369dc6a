// The program's one settings file, settings.ini in the user's configuration
// folder. It holds the service code that opens the Factory page, so an
// installer can change it from the built-in default. The value is a secret:
// nothing here ever logs or prints it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace presets {

inline constexpr std::string_view DefaultFactoryCode = "315097";
// PanelPassEdit holds six characters: a longer code could never be typed.
inline constexpr std::size_t MaxFactoryCodeLength = 6;

struct Settings {
  // Empty when the file names a FactoryCode that is not 1 to 6 digits: the
  // Factory page stays closed until the file is fixed.
  std::string FactoryCode{DefaultFactoryCode};
  // What is wrong with the FactoryCode line, naming the line but never the
  // value; empty when the code is good or the default.
  std::string FactoryCodeProblem;
};

// key=value lines; blank lines, "#" and ";" comments and [section] lines are
// skipped; blanks around keys and values are trimmed. Without a FactoryCode
// line the default holds; the last FactoryCode line counts, and a value that is
// not 1 to 6 digits leaves no Factory code at all (never the default).
Settings ParseSettings(std::string_view text);
std::string FormatSettings(const Settings& settings);

// Defaults when the file is missing or unreadable.
Settings LoadSettings(const std::filesystem::path& path);
// Creates the folder when needed; false when the file cannot be written.
bool SaveSettings(const std::filesystem::path& path, const Settings& settings);

// $XDG_CONFIG_HOME/zorvi51/settings.ini when that variable holds an absolute
// path, else $HOME/.config/zorvi51/settings.ini; empty when neither is known.
using EnvironmentLookup = std::function<const char*(const char* name)>;
std::filesystem::path DefaultSettingsPath(const EnvironmentLookup& environment);
std::filesystem::path DefaultSettingsPath();  // from the process environment

// The link's lines of the same file. ScanPorts= lists the serial ports the
// connect scan may try, as names or patterns separated by commas or blanks
// (empty: every port); LastPort= is the port that connected last, kept by the
// program itself. PacedTransfers=true keeps every block transfer at the 50 ms
// tick's pace instead of sending the next block as soon as a reply is handled
// (for a processor that needs the pause); true, yes, on and 1 count as set.
struct LinkSettings {
  std::vector<std::string> scanPorts;
  std::string lastPort;
  bool pacedTransfers = false;
};
LinkSettings ParseLinkSettings(std::string_view text);
LinkSettings LoadLinkSettings(const std::filesystem::path& path);
// Sets LastPort= in the file and keeps every other line as it is; creates the
// file when needed. False when it cannot be written.
bool SaveLastPort(const std::filesystem::path& path, const std::string& port);

}  // namespace presets
