// zorvi51-preset: shows, makes and checks Zorvi5.1 preset files on the command
// line, with the controller's own reader and writer.
//
//   zorvi51-preset show FILE         print the preset as text, one parameter a line
//   zorvi51-preset make TEXT FILE    write a preset from such text ("-" reads stdin)
//   zorvi51-preset check FILE        run every check of the reader
//   zorvi51-preset diff A B [--raw]  one line per parameter whose value differs
//
// Exit code: 0 good, 1 bad file or text, 2 usage error. diff: 0 equal, 1
// different, 2 a bad file or a usage error.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/document/compare.h"
#include "app/document/parameter_texts.h"
#include "app/headless_screen.h"
#include "params/parameter_model.h"
#include "presets/preset_file.h"
#include "presets/preset_file_system.h"
#include "presets/preset_text.h"
#include "toolkit/version.h"

namespace {

constexpr int Good = 0, Bad = 1, Usage = 2;

int PrintUsage(std::ostream& out, int code) {
  out << "usage: zorvi51-preset show FILE\n"
         "       zorvi51-preset make TEXT FILE   (TEXT may be - for standard input)\n"
         "       zorvi51-preset check FILE\n"
         "       zorvi51-preset diff A B [--raw]   (address, name, page: caption, A's value, B's value; tab-separated)\n"
         "       zorvi51-preset --version | --help\n"
         "exit code: 0 good, 1 bad file, 2 usage error; diff: 0 equal, 1 different, 2 bad file\n";
  return code;
}

// The parameter labels come from the screen's control tables; until the tool
// links them, it prints none.
const presets::LabelLookup ParameterLabel{};

std::optional<std::string> ReadInput(const std::string& path, std::size_t limit) {
  if (path == "-") {
    std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    return text;
  }
  return presets::DiskFileSystem().readFile(path, limit);
}

// Reads and checks a preset file; prints what is wrong to stderr.
std::optional<presets::PresetParse> Checked(const std::string& path) {
  const auto bytes = presets::DiskFileSystem().readFile(path, presets::MaxPresetFileBytes);
  if (!bytes) {
    std::cerr << path << ": " << presets::TextOf(presets::PresetMessage::FileNotFound).english << "\n";
    return std::nullopt;
  }
  presets::PresetParse parse = presets::CheckPresetBytes(*bytes);
  if (!parse.ok()) {
    std::cerr << path << ": " << presets::TextOf(parse.message).english << " (" << parse.detail << ")\n";
    return std::nullopt;
  }
  return parse;
}

int Show(const std::string& path) {
  const auto parse = Checked(path);
  if (!parse) return Bad;
  std::cout << presets::FormatPresetText(parse->entries, ParameterLabel);
  return std::cout.flush() ? Good : Bad;
}

int Check(const std::string& path) {
  const auto parse = Checked(path);
  if (!parse) return Bad;
  std::cout << path << ": good, " << parse->entries.size() << " parameter"
            << (parse->entries.size() == 1 ? "" : "s");
  // The reader accepts any set of lines that passes its checks; the program
  // itself always saves every parameter of groups 1 to 11.
  std::vector<int> addresses;
  for (const auto& entry : parse->entries) addresses.push_back(entry.address);
  if (addresses != presets::PresetAddresses()) {
    std::cout << " (not the " << presets::PresetAddresses().size() << " parameters the program saves)";
  }
  std::cout << "\n";
  return Good;
}

int Make(const std::string& textPath, const std::string& filePath) {
  constexpr std::size_t MaxTextBytes = 4 * presets::MaxPresetFileBytes;
  const auto text = ReadInput(textPath, MaxTextBytes);
  if (!text || text->size() > MaxTextBytes) {
    std::cerr << textPath << ": cannot read, or larger than " << MaxTextBytes << " bytes\n";
    return Bad;
  }
  params::ParameterModel model;
  const auto result = presets::StoreFromPresetText(*text, model);
  if (!result.ok()) {
    std::cerr << textPath << ": " << result.error << "\n";
    return Bad;
  }
  presets::DiskFileSystem files;
  if (!files.writeFile(filePath, presets::EncodePresetFile(model))) {
    std::cerr << filePath << ": " << presets::TextOf(presets::PresetMessage::CannotWriteFile).english << "\n";
    return Bad;
  }
  return Good;
}

// The window's names and display units, from its page tables, built without a display.
class ScreenTexts {
 public:
  ScreenTexts() : texts_(headless_.screen.registry, headless_.screen.bindings()) {}
  const app::ParameterTexts& texts() const { return texts_; }

 private:
  app::HeadlessScreen headless_;
  app::ParameterTexts texts_;
};

int Diff(const std::string& first, const std::string& second, bool raw) {
  constexpr int Equal = 0, Different = 1, BadFile = 2;
  const auto a = Checked(first);
  const auto b = Checked(second);
  if (!a || !b) return BadFile;
  const auto differences = app::DifferencesBetween(a->entries, b->entries);
  if (differences.empty()) return Equal;
  const ScreenTexts screen;
  const app::ParameterTexts& texts = screen.texts();
  constexpr int English = 0;
  auto value = [&](int address, const std::optional<int>& v) {
    if (!v) return std::string("-");
    return raw ? std::to_string(*v) : texts.valueText(address, *v, English);
  };
  for (const auto& d : differences) {
    char address[16];
    std::snprintf(address, sizeof address, "0x%04X", static_cast<unsigned>(d.address));
    // The name zorvi51-ctl's names gives it (for get and set), then its page and caption.
    std::cout << address << '\t' << texts.keyOf(d.address) << '\t' << texts.pageOf(d.address, English) << ": "
              << texts.nameOf(d.address, English) << '\t' << value(d.address, d.first) << '\t'
              << value(d.address, d.second) << '\n';
  }
  return std::cout.flush() ? Different : BadFile;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view command = argc > 1 ? argv[1] : "";
  if (command == "-h" || command == "--help") return PrintUsage(std::cout, Good);
  if (command == "--version" && argc == 2) {
    std::cout << "zorvi51-preset " << toolkit::ProgramVersion << "\n";
    return Good;
  }
  if (command == "show" && argc == 3) return Show(argv[2]);
  if (command == "check" && argc == 3) return Check(argv[2]);
  if (command == "make" && argc == 4) return Make(argv[2], argv[3]);
  if (command == "diff" && (argc == 4 || (argc == 5 && std::string_view(argv[4]) == "--raw")))
    return Diff(argv[2], argv[3], argc == 5);
  return PrintUsage(std::cerr, Usage);
}
