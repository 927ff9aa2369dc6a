// Message boxes. The program shows real ones; tests script the answers and
// read back every box that was shown.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace toolkit {

enum class DialogButtons { Ok, YesNo, OkCancel, YesNoCancel };
enum class FileChoice { Open, Save };

// A list of rows to choose from (the compare list): column titles, the rows'
// texts, and the caption of the button that takes the rows ticked.
struct RowChoice {
  std::string caption;
  std::string note;  // a line above the list
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;
  std::string takeButton;
  std::string closeButton;
};
enum class DialogAnswer { Ok, Cancel, Yes, No };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual DialogAnswer show(const std::string& caption, const std::string& text, DialogButtons buttons) = 0;

  // A file name chosen by the person, or nothing when they cancel. filter is
  // the file type as "Description (*.ext)".
  virtual std::optional<std::string> chooseFile(FileChoice, const std::string& /*caption*/,
                                                const std::string& /*startPath*/, const std::string& /*filter*/) {
    return std::nullopt;
  }
  // The rows the person ticked and took, or nothing when they closed the list.
  virtual std::optional<std::vector<std::size_t>> chooseRows(const RowChoice& /*choice*/) { return std::nullopt; }

  void message(const std::string& caption, const std::string& text) { show(caption, text, DialogButtons::Ok); }
  bool ask(const std::string& caption, const std::string& text) {
    return show(caption, text, DialogButtons::YesNo) == DialogAnswer::Yes;
  }
};

}  // namespace toolkit
