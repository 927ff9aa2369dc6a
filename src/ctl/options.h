// The command line of zorvi51-ctl, and the commands of a --file recipe.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ctl/endpoint.h"

namespace ctl {

struct Command {
  std::string name;  // list, names, get, set, save, load, backup, restore, watch
  std::vector<std::string> args;
  bool currentOnly = false;  // backup --current-only
  // save UserN, or set/load ... --save-to UserN: the working settings stored
  // into that user mode (0..9) on the processor, so a mode load keeps them.
  std::optional<int> saveToMode;
  int line = 0;              // its line in a --file recipe (0: the command line)
};

struct Options {
  std::vector<Endpoint> endpoints;  // --port, in the order given
  bool usb = false;
  std::optional<std::string> password;
  // The Factory code; the program checks it against the window's before any
  // processor is reached, so a set code here opens the Factory parameters.
  std::optional<std::string> factoryCode;
  bool raw = false, json = false;
  std::optional<std::string> deviceId;
  std::optional<std::string> commandFile;  // --file; "-" is standard input
  std::vector<Command> commands;           // one, or the recipe's once it is read
  bool help = false, version = false;
};

enum class ParseStatus { Ok, Help, Version, UsageError };

struct ParsedOptions {
  Options options;
  ParseStatus status = ParseStatus::Ok;
  std::string error;
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);

// "User1" .. "User10" (any case) as the mode 0..9; nullopt for anything else.
std::optional<int> ParseModeName(const std::string& text);

// The six-digit system password or the four-digit lock code.
bool ValidPassword(const std::string& text);
// Where a password can be given without showing in the process list.
inline constexpr const char* PasswordVariable = "ZORVI51_PASSWORD";

// One command and its arguments, checked for their number and form. Used for
// the command line and for every line of a recipe.
std::optional<Command> ParseCommand(const std::vector<std::string>& words, std::string* error);

// The recipe's text: one command a line; blank lines and lines starting with
// '#' are skipped. The error names the line.
std::optional<std::vector<Command>> ParseRecipe(const std::string& text, std::string* error);

std::string UsageText();

}  // namespace ctl
