// The two interface languages. Every control of a switchable kind holds the
// current language's text as caption and the other's as hint; switching
// exchanges the two on every such control of the main window at once.
#pragma once

#include <functional>
#include <string>

#include "app/main_form.h"

namespace app {

// Labels, push buttons, picture buttons, titled group boxes and radio
// buttons. Panels, value panes, edits, combo boxes and memos never switch.
bool IsSwitchableKind(toolkit::Kind kind);

// For a plain label: the text of `language` (1 Chinese, else English) as
// caption, the other as hint. Any other kind of control is left untouched.
void SetCaptionByLanguage(toolkit::Control& control, int language, const std::string& englishText,
                          const std::string& chineseText);

class Language {
 public:
  explicit Language(MainForm& form) : form_(form) {}

  // Does nothing when newIndex is already the language; the swap is its own inverse.
  void SwapLanguage(int newIndex);
  // The language box `RzComboBox80` (items "English", "中文").
  void RzComboBox80Change(toolkit::ComboBox& box) { SwapLanguage(box.itemIndex()); }

  // Labels that the EQ graph makes at run time (its axis labels) are not the
  // window's own and never switch; the graph names them through this.
  std::function<bool(const toolkit::Control&)> isRuntimeLabel;
  // Texts kept outside the captions (the status area's hover text) follow through this.
  std::function<void()> languageChanged;

 private:
  MainForm& form_;
};

}  // namespace app
