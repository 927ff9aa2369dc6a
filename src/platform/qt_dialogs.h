// Message boxes on screen, their buttons in the window's language.
#pragma once

#include <functional>

#include "toolkit/dialogs.h"

class QMessageBox;
class QWidget;

namespace platform {

class QtDialogs : public toolkit::Dialogs {
 public:
  void setParentWindow(QWidget* parent) { parent_ = parent; }
  // The interface language (1 Chinese, 0 English); Chinese until plugged in.
  void setLanguageSource(std::function<int()> language) { language_ = std::move(language); }
  toolkit::DialogAnswer show(const std::string& caption, const std::string& text, toolkit::DialogButtons buttons) override;
  std::optional<std::string> chooseFile(toolkit::FileChoice choice, const std::string& caption,
                                        const std::string& startPath, const std::string& filter) override;
  std::optional<std::vector<std::size_t>> chooseRows(const toolkit::RowChoice& choice) override;

  // Sets up the box as show() does, without running it (window-level tests read it).
  void prepare(QMessageBox& box, const std::string& caption, const std::string& text,
               toolkit::DialogButtons buttons) const;

 private:
  QWidget* parent_ = nullptr;
  std::function<int()> language_;
};

}  // namespace platform
