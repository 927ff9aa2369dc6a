/*
 * Gives the System page's message texts as Chinese and English pairs; RefusalText reuses
 * LockedPanelText and SaveRefusedText, so a change to either text changes the matching refusal
 * too.
 */
#include "presets/system_texts.h"

namespace presets {

BilingualText SaveRefusedText() {
  return {"用户模式无法执行保存操作!", "User mode can not perform a save operation!"};
}

BilingualText SavingCaption() { return {"保存中...", "Saving..."}; }

std::string LoadPresetQuestion(std::string_view name, int languageIndex) {
  const BilingualText lead{"加载模式：", "Sure Load Data："};
  std::string text(lead.in(languageIndex));
  // The lead ends in a full-width colon in both languages; for example the name Hall in English
  // gives "Sure Load Data：Hall?".
  text += name;
  text += "?";
  return text;
}

BilingualText UnlockedText() { return {"解锁正确!", "Unlock Successfully!"}; }

BilingualText LockedPanelText() { return {"请输入正确的解锁密码!", "Please enter the correct password to unlock!"}; }

BilingualText NotANumberText() {
  return {"输入的不是有效的数字!", "The entry is not a valid number!"};
}

BilingualText RefusalText(AccessRefusal refusal) {
  switch (refusal) {
    case AccessRefusal::PanelLocked: return LockedPanelText();
    case AccessRefusal::FactoryCodeNeeded: return {"工厂参数需要工厂密码!", "Factory parameters need the Factory code!"};
    case AccessRefusal::SaveNeedsAdministrator: return SaveRefusedText();
    case AccessRefusal::AccessParameter:
      return {"角色、系统密码和解锁密码只能在机器设置页修改!",
              "The role, the system password and the lock code are changed on the System page only!"};
    case AccessRefusal::None: break;
  }
  // Reached for None and for any value outside the enumerators.
  return {"", ""};
}

}  // namespace presets
