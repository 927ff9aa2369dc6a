#include "presets/system_texts.h"

namespace presets {

BilingualText SaveRefusedText() {
  return {"用户模式无法执行保存操作!", "User mode can not perform a save operation!"};
}

BilingualText SavingCaption() { return {"保存中...", "Saving..."}; }

std::string LoadPresetQuestion(std::string_view name, int languageIndex) {
  const BilingualText lead{"加载模式：", "Sure Load Data："};
  std::string text(lead.in(languageIndex));
  text += name;
  text += "?";
  return text;
}

BilingualText UnlockedText() { return {"解锁正确!", "Unlock Successfully!"}; }

BilingualText LockedPanelText() { return {"请输入正确的解锁密码!", "Please enter the correct password to unlock!"}; }

BilingualText NotANumberText() {
  return {"输入的不是有效的数字!", "The entry is not a valid number!"};
}

}  // namespace presets
