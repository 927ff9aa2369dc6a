// A Dialogs that answers from a script and records every box shown. With the
// script empty it answers the box's first button (OK or Yes).
#pragma once

#include <deque>
#include <vector>

#include "toolkit/dialogs.h"

namespace toolkit {

class ScriptedDialogs : public Dialogs {
 public:
  struct Shown {
    std::string caption, text;
    DialogButtons buttons;
  };

  DialogAnswer show(const std::string& caption, const std::string& text, DialogButtons buttons) override {
    shown.push_back({caption, text, buttons});
    if (!answers.empty()) {
      DialogAnswer a = answers.front();
      answers.pop_front();
      return a;
    }
    return buttons == DialogButtons::YesNo || buttons == DialogButtons::YesNoCancel ? DialogAnswer::Yes : DialogAnswer::Ok;
  }

  std::optional<std::string> chooseFile(FileChoice choice, const std::string& caption, const std::string&,
                                        const std::string&) override {
    shown.push_back({caption, choice == FileChoice::Open ? "open file" : "save file", DialogButtons::Ok});
    if (files.empty()) return std::nullopt;
    std::optional<std::string> file = files.front();
    files.pop_front();
    return file;
  }

  std::optional<std::vector<std::size_t>> chooseRows(const RowChoice& choice) override {
    rowChoices.push_back(choice);
    if (rowAnswers.empty()) return std::nullopt;
    auto answer = rowAnswers.front();
    rowAnswers.pop_front();
    return answer;
  }

  const std::string& lastText() const {
    static const std::string none;
    return shown.empty() ? none : shown.back().text;
  }

  std::deque<DialogAnswer> answers;
  std::deque<std::optional<std::string>> files;  // answers of chooseFile; empty: cancelled
  std::deque<std::optional<std::vector<std::size_t>>> rowAnswers;  // of chooseRows; empty: closed
  std::vector<RowChoice> rowChoices;
  std::vector<Shown> shown;
};

}  // namespace toolkit
