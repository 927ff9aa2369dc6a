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
    return buttons == DialogButtons::YesNo ? DialogAnswer::Yes : DialogAnswer::Ok;
  }

  const std::string& lastText() const {
    static const std::string none;
    return shown.empty() ? none : shown.back().text;
  }

  std::deque<DialogAnswer> answers;
  std::vector<Shown> shown;
};

}  // namespace toolkit
