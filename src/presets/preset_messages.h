// The messages of the preset library as data: every failure carries an id, and
// the screen shows the text of the current language in a message box.
#pragma once

#include <string>
#include <string_view>

namespace presets {

struct BilingualText {
  std::string_view chinese;
  std::string_view english;
  // LanguageIndex 1 is Chinese; anything else is English.
  std::string_view in(int languageIndex) const { return languageIndex == 1 ? chinese : english; }
};

enum class PresetMessage {
  None,             // success: nothing to show
  FileNotFound,     // the file cannot be opened
  FileFormatError,  // wrong header, unreadable line or field, address outside the store
  DataCorrupted,    // line count or check value wrong
  CannotWriteFile,  // the file cannot be created or replaced
  InvalidName,      // the name would leave the preset folder or is not a usable file name
  ValueOutOfRange,  // a parameter value outside 0..65535, which the upload could not carry
  NoParameters,     // a file without a single parameter line
  RepeatedAddress,  // a file that names one address twice
};

BilingualText TextOf(PresetMessage message);

// The message box's text: TextOf in the language, followed by the line's
// number when the refusal is about one line (line >= 0).
std::string MessageText(PresetMessage message, int line, int languageIndex);

// "Save to Pc" asks this once for each listed preset whose name equals the typed one.
struct OverwriteQuestionTexts {
  BilingualText caption;
  BilingualText text;
};
OverwriteQuestionTexts OverwriteQuestion();

}  // namespace presets
