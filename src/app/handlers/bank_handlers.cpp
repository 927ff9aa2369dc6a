// The two bank switches (echo/reverb EQ on the Effect page, mic 1/mic 2 EQ on
// the Mic page) and the mic EQ link. A bank button's Tag is the bank shown; its
// caption always names the bank that a further click selects.
#include "app/handlers/edit_handlers.h"

namespace app {

// Caption in the current language, hint in the other, as the language swap expects.
void EditHandlers::ShowBank(toolkit::Control& control, const char* chinese, const char* english) {
  const bool inChinese = form_.LanguageIndex == 1;
  control.setCaption(inChinese ? chinese : english);
  control.setHint(inChinese ? english : chinese);
}

void EditHandlers::onEchoToReverbClicked(toolkit::Control& button) {
  if (button.tag() == 0) {
    ShowBank(button, "切换到回声", "To EchoEQ");
    button.setTag(1);
  } else {
    button.setTag(0);
    ShowBank(button, "切换到混响", "To RvbEQ");
  }
  model_.EffectEqBank = button.tag();
  // The filters, EQ pass and bands of the Effect page now show the chosen bank.
  controls_.RefreshControls(params::GroupEcho);
}

void EditHandlers::onMicAToMicBClicked(toolkit::Control& button) {
  auto& shown = form_.get<toolkit::Label>("CurMicLabel");
  if (button.tag() == 0) {
    ShowBank(button, "切换到话筒1", "To MIC1EQ");
    ShowBank(shown, "当前：话筒2", "EQ：Mic2");
    button.setTag(1);
  } else {
    button.setTag(0);
    ShowBank(button, "切换到话筒2", "To MIC2EQ");
    ShowBank(shown, "当前：话筒1", "EQ：Mic1");
  }
  model_.MicEqBank = button.tag();
  controls_.RefreshControls(params::GroupMic1);
  // Choosing the Mic page again redraws its graph for the bank now shown.
  pages_.FormTabBtn1Click(*form_.PageButtons()[MicPage]);
}

void EditHandlers::onMicLinkChosen(toolkit::ComboBox& box) {
  const int address = box.tag();
  const int value = box.itemIndex();
  if (value < 0 || value == model_.imageAt(address)) return;

  const std::string question = form_.get<toolkit::Label>("MICABLinkLabel").caption() + box.text() + "?";
  if (!form_.dialogs().ask("提示", question)) {
    // The box goes back to the state the processor holds; nothing is sent.
    box.setItemIndex(model_.imageAt(address));
    return;
  }
  model_.WriteParameter(address, value);
  // The rebuild copies mic 1's EQ into mic 2 when the link is now on.
  controls_.RefreshControls(params::GroupMic1);
  const int group = model_.CurrentEqGroup;
  if (controls_.drawEq && group >= 0 && group < params::GroupCount)
    controls_.drawEq(controls_.FocusedBand[static_cast<std::size_t>(group)], group);
}

}  // namespace app
