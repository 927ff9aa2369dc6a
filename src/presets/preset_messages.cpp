/*
 * Maps each PresetMessage to fixed Chinese and English texts and builds the message-box text from
 * them, adding a line number when one is given; the views point at string literals, so they stay
 * valid after the functions return.
 */
#include "presets/preset_messages.h"

namespace presets {

BilingualText TextOf(PresetMessage message) {
  switch (message) {
    case PresetMessage::None:
      return {"", ""};
    case PresetMessage::FileNotFound:
      return {"文件不存在", "File not find!"};
    case PresetMessage::FileFormatError:
      return {"文件格式错误!", "File format error!"};
    case PresetMessage::DataCorrupted:
      return {"数据文件损坏!", "Data file is corrupted!"};
    case PresetMessage::CannotWriteFile:
      return {"文件保存失败!", "The file could not be saved!"};
    case PresetMessage::InvalidName:
      return {"文件名称无效! 名称不能为空, 不能以点开头, 不能包含 / \\ .. 或控制字符, 长度不能超过240字节.",
              "Invalid file name! A name must not be empty, start with a dot, contain / \\ .. or control "
              "characters, or be longer than 240 bytes."};
    case PresetMessage::ValueOutOfRange:
      return {"文件格式错误! 参数值超出0到65535的范围", "File format error! A value lies outside 0 to 65535"};
    case PresetMessage::NoParameters:
      return {"文件格式错误! 文件中没有参数", "File format error! The file holds no parameters"};
    case PresetMessage::RepeatedAddress:
      return {"文件格式错误! 同一参数出现了两次", "File format error! A parameter is given twice"};
  }
  // Reached only for a value outside the listed enumerators, which then shows nothing.
  return {"", ""};
}

std::string MessageText(PresetMessage message, int line, int languageIndex) {
  std::string text(TextOf(message).in(languageIndex));
  // A negative line, such as -1, means the message is about the whole file, so no number is added.
  if (line < 0) return text;
  const std::string number = std::to_string(line);
  return text + (languageIndex == 1 ? "（第" + number + "行）" : " (line " + number + ")");
}

OverwriteQuestionTexts OverwriteQuestion() {
  return {{"*系统提示*", "*System Confirm*"},
          {"文件已存在,覆盖它吗?", "File already exists, overwrite it anyway?"}};
}

}  // namespace presets
