/*
 * Parses the command line and command files into Options and Commands. ParseOptions walks the
 * arguments once, filling options and setting aside the command's words and its own flags, then
 * hands them to ParseCommand. ParseRecipe instead runs ParseCommand on each line of a --file text.
 * ParseCommand checks flags against the command first, then the argument count against the
 * Commands table. Errors come back as text, with nullopt or a UsageError status.
 */
#include "ctl/options.h"

#include <cctype>
#include <sstream>

#include "presets/access_rules.h"

namespace ctl {

namespace {

// Allowed argument counts per command, counted after the command's flags are taken out; a name not
// listed is unknown.
struct CommandShape {
  const char* name;
  std::size_t minArgs, maxArgs;
};
constexpr CommandShape Commands[] = {
    {"list", 0, 0}, {"names", 0, 0}, {"get", 1, 10000}, {"set", 1, 10000}, {"save", 1, 1},
    {"load", 1, 1}, {"backup", 1, 1}, {"restore", 1, 1}, {"watch", 0, 1},
};

}  // namespace

std::optional<int> ParseModeName(const std::string& text) {
  // Only one or two digits may follow the four-letter word: "User3" gives 2 and "user10" gives 9,
  // while "User03", "User0" and "User11" give nullopt.
  if (text.size() < 5 || text.size() > 6) return std::nullopt;
  std::string word = text.substr(0, 4);
  // The word is matched in any case, so "USER3" counts as well.
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string number = text.substr(4);
  if (word != "user" || !presets::AllDigits(number) || number.front() == '0') return std::nullopt;
  const int mode = std::stoi(number);
  if (mode < 1 || mode > 10) return std::nullopt;
  return mode - 1;
}

// All digits and exactly one of the two lengths, the system password or the lock code.
bool ValidPassword(const std::string& text) {
  return (text.size() == presets::SystemPasswordLength || text.size() == presets::LockCodeLength) &&
         presets::AllDigits(text);
}

std::string UsageText() {
  return "usage: zorvi51-ctl [--port PATH | --port tcp://HOST:PORT]... [--usb] [--device ID] [--password DIGITS]\n"
         "                   [--factory-code DIGITS] [--raw] [--json] [--file CMDS | COMMAND [ARGS]]\n"
         "  list                 each endpoint and what answers there: model, device ID, software version,\n"
         "                       role, lock, current mode\n"
         "  names                every parameter: name, address, page, value kind, range, captions\n"
         "  get KEY...           values; KEY is a name from `names` or an address (decimal or 0x hex);\n"
         "                       display units, --raw stored numbers\n"
         "  set KEY=VALUE... [--save-to UserN]\n"
         "                       writes, each checked against its range and the access rules first\n"
         "  save FILE.Nddt       the current set as a preset file\n"
         "  save UserN           the working settings into user mode N (1..10) on the processor\n"
         "  load FILE.Nddt [--save-to UserN]\n"
         "                       a preset file into the processor (every check of the reader first)\n"
         "                       set and load change the working settings, which the next mode load\n"
         "                       (the front panel, the window, a restart) replaces; --save-to UserN\n"
         "                       then saves them into that user mode, so they last\n"
         "  backup [--current-only] DIR\n"
         "                       current.Nddt, mode-01.Nddt .. mode-10.Nddt and manifest.json.\n"
         "                       A full backup loads each user mode to read it, so the sound changes\n"
         "                       while it runs; it ends by loading the mode that was current and\n"
         "                       uploading the set it read first. --current-only saves the current\n"
         "                       set alone and touches no mode.\n"
         "  restore DIR          the ten modes, then the current set; the processor ends in the\n"
         "                       mode the backup names\n"
         "  watch [SECONDS]      level meters, volume and mode reports as they arrive\n"
         "Without --port or --usb the processors on USB are used, else the system's serial ports.\n"
         "--device ID keeps the processors with that device ID. --file CMDS runs one command a line\n"
         "(\"-\": standard input) on one connection per processor. --password opens a user role\n"
         "(the six-digit system password) or a locked panel (the four-digit lock code) for this run;\n"
         "the environment variable ZORVI51_PASSWORD does the same without showing in the process list.\n"
         "The Factory parameters (the Factory page) need the window's Factory code: --factory-code or\n"
         "ZORVI51_FACTORY_CODE. A locked panel refuses what the window refuses, `get` of every page\n"
         "but System included.\n"
         "Several endpoints run at once; each output line starts with its endpoint.\n"
         "Exit code: 0 every endpoint succeeded, 1 one failed, 2 usage error.\n";
}

std::optional<Command> ParseCommand(const std::vector<std::string>& words, std::string* error) {
  if (words.empty()) {
    *error = "no command given";
    return std::nullopt;
  }
  Command command;
  command.name = words[0];
  // Flags are read anywhere after the name; every other word becomes an argument, in order.
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (command.name == "backup" && words[i] == "--current-only") {
      command.currentOnly = true;
    } else if ((command.name == "set" || command.name == "load") && words[i] == "--save-to") {
      // --save-to consumes the next word as its mode; a missing or bad mode fails the whole
      // command.
      const auto mode = i + 1 < words.size() ? ParseModeName(words[i + 1]) : std::nullopt;
      if (!mode) {
        *error = command.name + ": --save-to takes a user mode, User1 .. User10";
        return std::nullopt;
      }
      command.saveToMode = mode;
      ++i;
    } else if (words[i] == "--save-to" || words[i] == "--current-only") {
      *error = words[i] + (words[i] == "--save-to" ? " goes with set and load" : " goes with backup");
      return std::nullopt;
    } else {
      command.args.push_back(words[i]);
    }
  }
  // save UserN is the processor's own mode save, not a file (./User3 names a file).
  if (command.name == "save" && command.args.size() == 1) command.saveToMode = ParseModeName(command.args[0]);
  for (const CommandShape& shape : Commands) {
    if (command.name != shape.name) continue;
    if (command.args.size() < shape.minArgs || command.args.size() > shape.maxArgs) {
      *error = command.name + ": wrong number of arguments";
      return std::nullopt;
    }
    // A set argument needs an "=" after at least one character: "gain=" passes, "=3" and "gain"
    // fail.
    if (command.name == "set")
      for (const std::string& a : command.args)
        if (a.find('=') == std::string::npos || a.front() == '=') {
          *error = "set: \"" + a + "\" is not KEY=VALUE";
          return std::nullopt;
        }
    if (command.name == "watch" && !command.args.empty()) {
      const std::string& s = command.args[0];
      // At most 7 digits, so 9999999 is the longest watch allowed.
      if (s.empty() || s.size() > 7 || !presets::AllDigits(s)) {
        *error = "watch: SECONDS must be a whole number";
        return std::nullopt;
      }
    }
    return command;
  }
  *error = "unknown command \"" + command.name + "\"";
  return std::nullopt;
}

std::optional<std::vector<Command>> ParseRecipe(const std::string& text, std::string* error) {
  std::vector<Command> commands;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // A line ending in CR LF loses its CR, so such files parse like plain LF ones.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream fields(line);
    std::vector<std::string> words;
    for (std::string w; fields >> w;) words.push_back(w);
    // Blank lines and lines whose first word starts with # are skipped, though the line count
    // still includes them.
    if (words.empty() || words[0][0] == '#') continue;
    std::string why;
    auto command = ParseCommand(words, &why);
    if (!command || command->name == "names" || command->name == "watch") {
      *error = "line " + std::to_string(number) + ": " + (command ? command->name + " cannot run in a recipe" : why);
      return std::nullopt;
    }
    command->line = number;
    commands.push_back(std::move(*command));
  }
  if (commands.empty()) {
    *error = "the recipe holds no command";
    return std::nullopt;
  }
  return commands;
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  // Marks the result as a usage error with its reason and returns it, so each check can end with
  // return usage(...).
  const auto usage = [&](std::string why) {
    parsed.status = ParseStatus::UsageError;
    parsed.error = std::move(why);
    return parsed;
  };
  // Options may stand before or after the command; the command's own words
  // (and backup's --current-only) are kept in their order.
  std::vector<std::string> words, commandOptions;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // --help and --version stop parsing at once, so nothing after them is checked; an error found
    // before them still wins.
    if (a == "--help" || a == "-h") {
      parsed.status = ParseStatus::Help;
      return parsed;
    }
    if (a == "--version") {
      parsed.status = ParseStatus::Version;
      return parsed;
    }
    if (a == "--usb") o.usb = true;
    else if (a == "--raw") o.raw = true;
    else if (a == "--json") o.json = true;
    else if (a == "--port" || a == "--password" || a == "--device" || a == "--file" || a == "--factory-code") {
      // A value option as the last argument fails; otherwise its value is the next word, even one
      // starting with --.
      if (i + 1 >= args.size()) return usage(a + " needs a value");
      const std::string& v = args[++i];
      if (a == "--port") {
        std::string why;
        auto endpoint = ParseEndpoint(v, &why);
        if (!endpoint) return usage(why);
        // Each --port adds an endpoint in the order given; the other value options keep their last
        // value.
        o.endpoints.push_back(std::move(*endpoint));
      } else if (a == "--password") {
        if (!ValidPassword(v)) return usage("--password takes the six-digit system password or the four-digit lock code");
        o.password = v;
      } else if (a == "--device") {
        o.deviceId = v;
      } else if (a == "--factory-code") {
        o.factoryCode = v;
      } else {
        o.commandFile = v;
      }
    } else if (a == "--current-only") {
      commandOptions.push_back(a);
    } else if (a == "--save-to") {
      // The command's own option, before or after it: kept with its value for the command to read.
      commandOptions.push_back(a);
      // A --save-to with no word after it is kept alone, and ParseCommand then reports the missing
      // mode.
      if (i + 1 < args.size()) commandOptions.push_back(args[++i]);
    } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
      return usage("unknown option " + a);
    } else {
      words.push_back(a);
    }
  }
  // With --file the commands come from the recipe, so a command or a command flag given here is a
  // usage error.
  if (o.commandFile) {
    if (!words.empty() || !commandOptions.empty()) return usage("--file and a command cannot be given together");
    return parsed;
  }
  // Command flags go after the command's words, so "--save-to User2 set gain=1" is parsed as "set
  // gain=1 --save-to User2".
  words.insert(words.end(), commandOptions.begin(), commandOptions.end());
  std::string why;
  auto command = ParseCommand(words, &why);
  if (!command) return usage(why);
  o.commands.push_back(std::move(*command));
  return parsed;
}

}  // namespace ctl
