/*
 * Reads and writes the settings file's key=value lines: the Factory code through ParseSettings and
 * FormatSettings, the link lines through ParseLinkSettings and SaveLastPort. Every reader goes
 * through ReadSettingsText, which gives an empty text for a missing or unreadable file, and
 * through ForEachSetting, so such a file yields the defaults. SaveSettings replaces the whole file
 * with FormatSettings' text; SaveLastPort rewrites only its own line.
 */
#include "presets/settings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "presets/text_lines.h"

namespace presets {

namespace fs = std::filesystem;

namespace {

// Reading stops at this many bytes, so a longer file is read cut short rather than refused.
constexpr std::size_t MaxSettingsBytes = 64 * 1024;

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Calls fn(line number, key, value) for every key=value line, trimmed;
// comments and sections skipped. Lines count from 1.
template <class Fn>
void ForEachSetting(std::string_view text, Fn fn) {
  int number = 0;
  while (!text.empty()) {
    ++number;
    std::string_view line = TakeLine(text);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = Trim(line);
    // Lines without '=' are skipped too; a key may be empty, as in "=5", and simply matches no
    // setting.
    if (line.empty() || line.front() == '#' || line.front() == ';' || line.front() == '[') continue;
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    fn(number, Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
  }
}

std::string ReadSettingsText(const fs::path& path) {
  std::error_code error;
  if (path.empty() || !fs::is_regular_file(path, error)) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string text(MaxSettingsBytes, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

bool Printable(std::string_view value) {
  for (const char c : value) {
    const auto code = static_cast<unsigned char>(c);
    // Only C0 controls and DEL are refused; bytes 0x80 and above pass, so UTF-8 values are kept.
    if (code < 0x20 || code == 0x7F) return false;
  }
  return true;
}

bool ValidFactoryCode(std::string_view value) {
  if (value.empty() || value.size() > MaxFactoryCodeLength) return false;
  for (const char c : value)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

Settings ParseSettings(std::string_view text) {
  Settings settings;
  ForEachSetting(text, [&](int number, std::string_view key, std::string_view value) {
    if (key != "FactoryCode") return;
    // A bad code closes the Factory page rather than falling back to the
    // built-in one, which anybody who has read the manual knows.
    const bool valid = ValidFactoryCode(value);
    // Each FactoryCode line overwrites both fields, so a bad line followed by a good one leaves
    // the good code and no problem.
    settings.FactoryCode = valid ? std::string(value) : std::string();
    settings.FactoryCodeProblem =
        valid ? std::string()
              : "line " + std::to_string(number) + ": FactoryCode must be 1 to 6 digits; the Factory page stays "
                "closed until it is fixed";
  });
  return settings;
}

std::string FormatSettings(const Settings& settings) {
  // An empty FactoryCode writes "FactoryCode=", which ParseSettings reads back as a bad code, so a
  // closed Factory page stays closed.
  return "# Zorvi5.1 controller settings\n"
         "FactoryCode=" + settings.FactoryCode + "\n";
}

Settings LoadSettings(const fs::path& path) { return ParseSettings(ReadSettingsText(path)); }

bool SaveSettings(const fs::path& path, const Settings& settings) {
  std::error_code error;
  // A failure here is ignored; the open below then fails and the result is false.
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << FormatSettings(settings);
  out.flush();
  return static_cast<bool>(out);
}

fs::path DefaultSettingsPath(const EnvironmentLookup& environment) {
  const fs::path tail = fs::path("zorvi51") / "settings.ini";
  // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG rules say.
  if (const char* config = environment("XDG_CONFIG_HOME"); config && *config && fs::path(config).is_absolute()) {
    return fs::path(config) / tail;
  }
  // Example: XDG_CONFIG_HOME="cfg" is relative, so with HOME=/home/u the path is
  // /home/u/.config/zorvi51/settings.ini.
  if (const char* home = environment("HOME"); home && *home) return fs::path(home) / ".config" / tail;
  return {};
}

fs::path DefaultSettingsPath() {
  return DefaultSettingsPath([](const char* name) { return std::getenv(name); });
}

namespace {
bool IsTrue(std::string_view value) {
  std::string lower(value);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Case-insensitive, so "Yes" and "ON" count; anything else, an empty value too, is false, so a
  // later line can clear the setting.
  return lower == "true" || lower == "yes" || lower == "on" || lower == "1";
}
}  // namespace

LinkSettings ParseLinkSettings(std::string_view text) {
  LinkSettings settings;
  ForEachSetting(text, [&](int, std::string_view key, std::string_view value) {
    // A value with a control character is dropped for every key, leaving the earlier value or the
    // default.
    if (!Printable(value)) return;
    if (key == "LastPort") settings.lastPort = std::string(value);
    if (key == "PacedTransfers") settings.pacedTransfers = IsTrue(value);
    if (key != "ScanPorts") return;
    // A later ScanPorts line replaces the whole list rather than adding to it.
    settings.scanPorts.clear();
    std::size_t at = 0;
    while (at < value.size()) {
      // Example: "COM3, COM4" splits at ',' to give COM3, then at the blank to give an empty item
      // that is skipped, then gives COM4.
      const auto end = value.find_first_of(", \t", at);
      const auto item = value.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
      if (!item.empty()) settings.scanPorts.emplace_back(item);
      if (end == std::string_view::npos) break;
      at = end + 1;
    }
  });
  return settings;
}

LinkSettings LoadLinkSettings(const fs::path& path) { return ParseLinkSettings(ReadSettingsText(path)); }

bool SaveLastPort(const fs::path& path, const std::string& port) {
  if (path.empty() || !Printable(port) || port.find('\n') != std::string::npos) return false;
  std::string text = ReadSettingsText(path);
  std::string out;
  bool replaced = false;
  std::string_view rest = text;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    std::string_view key = Trim(line);
    key = Trim(key.substr(0, key.find('=')));
    // The key is the trimmed text before '=', so "  LastPort = x" matches; every such line after
    // the first is dropped, so the file ends with one LastPort line.
    if (key == "LastPort" && Trim(line).find('=') != std::string_view::npos) {
      if (!replaced) out += "LastPort=" + port + "\n";
      replaced = true;
      continue;
    }
    // Lines are kept as read, with any '\r', and each ends in '\n', so a final line without one
    // gains it.
    out += std::string(line) + "\n";
  }
  if (!replaced) out += "LastPort=" + port + "\n";
  std::error_code error;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file << out;
  file.flush();
  return static_cast<bool>(file);
}

}  // namespace presets
