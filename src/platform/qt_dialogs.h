// Message boxes and file dialogs on screen, their texts in the window's language.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "toolkit/dialogs.h"

class QMessageBox;
class QTranslator;
class QWidget;

namespace platform {

class QtDialogs : public toolkit::Dialogs {
 public:
  QtDialogs();
  ~QtDialogs() override;
  void setParentWindow(QWidget* parent) { parent_ = parent; }
  // The interface language (1 Chinese, 0 English); Chinese until plugged in.
  void setLanguageSource(std::function<int()> language) { language_ = std::move(language); }
  // A run that nobody watches (a screenshot): no box is shown; each message
  // goes to standard error and a question takes the answer that changes nothing
  // and lets the program go on (No, or Ok for a plain message).
  void setUnattended(bool unattended) { unattended_ = unattended; }
  toolkit::DialogAnswer show(const std::string& caption, const std::string& text, toolkit::DialogButtons buttons) override;
  std::optional<std::string> chooseFile(toolkit::FileChoice choice, const std::string& caption,
                                        const std::string& startPath, const std::string& filter) override;
  std::optional<std::vector<std::size_t>> chooseRows(const toolkit::RowChoice& choice) override;

  // Sets up the box as show() does, without running it (window-level tests read it).
  void prepare(QMessageBox& box, const std::string& caption, const std::string& text,
               toolkit::DialogButtons buttons) const;

 private:
  bool chinese() const { return !language_ || language_() == 1; }
  // Qt's own texts (the file dialog's "Look in:", "File name:", its buttons)
  // in the window's language: Qt's Chinese translation is installed while the
  // window speaks Chinese and removed while it speaks English.
  void followLanguage();

  toolkit::DialogAnswer run(const std::string& caption, const std::string& text, toolkit::DialogButtons buttons);

  std::unique_ptr<QTranslator> qtChinese_;  // Qt's own Chinese texts; empty when not installed on the system
  bool qtChineseInstalled_ = false;
  QWidget* parent_ = nullptr;
  std::function<int()> language_;
  bool unattended_ = false;
  // A box is open: a plain message that comes meanwhile (a timer's) waits for
  // it to close instead of opening on top of it.
  bool showing_ = false;
  struct Waiting {
    std::string caption, text;
  };
  std::deque<Waiting> waiting_;
};

}  // namespace platform
