// Message boxes. The program shows real ones; tests script the answers and
// read back every box that was shown.
#pragma once

#include <string>

namespace toolkit {

enum class DialogButtons { Ok, YesNo, OkCancel };
enum class DialogAnswer { Ok, Cancel, Yes, No };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual DialogAnswer show(const std::string& caption, const std::string& text, DialogButtons buttons) = 0;

  void message(const std::string& caption, const std::string& text) { show(caption, text, DialogButtons::Ok); }
  bool ask(const std::string& caption, const std::string& text) {
    return show(caption, text, DialogButtons::YesNo) == DialogAnswer::Yes;
  }
};

}  // namespace toolkit
