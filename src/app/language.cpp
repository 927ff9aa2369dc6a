/*
 * Switches the main window's texts between English and Chinese by exchanging each switchable
 * control's caption and hint. Labels that the isRuntimeLabel callback claims are skipped. The
 * window title is then renamed by the role button whose hint it shows, and languageChanged lets
 * outside texts follow. Index 1 means Chinese.
 */
#include "app/language.h"

#include "app/binding/refresh.h"

namespace app {

bool IsSwitchableKind(toolkit::Kind kind) {
  using toolkit::Kind;
  return kind == Kind::Label || kind == Kind::Button || kind == Kind::PictureButton || kind == Kind::GroupBox ||
         kind == Kind::RadioButton;
}

void SetCaptionByLanguage(toolkit::Control& control, int language, const std::string& englishText,
                          const std::string& chineseText) {
  if (control.kind() != toolkit::Kind::Label) return;
  control.setCaption(language == 1 ? chineseText : englishText);
  control.setHint(language == 1 ? englishText : chineseText);
}

void Language::SwapLanguage(int newIndex) {
  if (newIndex == form_.LanguageIndex) return;
  form_.LanguageIndex = newIndex;
  for (const auto& owned : form_.controls()) {
    toolkit::Control& c = *owned;
    if (!IsSwitchableKind(c.kind())) continue;
    if (isRuntimeLabel && isRuntimeLabel(c)) continue;
    const std::string caption = c.caption();
    c.setCaption(c.hint());
    c.setHint(caption);
  }
  // The window's caption names the role by its button's text; it follows the language too.
  for (const char* role : {"UserRadioButton", "AdminRadioButton"}) {
    const toolkit::Control* button = form_.findControl(role);
    if (button && form_.caption() == std::string(app::TitleText) + "[" + button->hint() + "]")
      form_.setCaption(std::string(app::TitleText) + "[" + button->caption() + "]");
  }
  if (languageChanged) languageChanged();
}

}  // namespace app
