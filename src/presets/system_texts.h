// The texts the System page's mode, library and access handlers show, in both
// languages. The message-box captions are fixed texts.
#pragma once

#include <string>
#include <string_view>

#include "presets/access_rules.h"
#include "presets/preset_messages.h"

namespace presets {

inline constexpr std::string_view ConfirmCaption = "Confirm";
inline constexpr std::string_view InformationCaption = "information";
// A plain message box carries the program's own title.
inline constexpr std::string_view ProgramTitle = "Zorvi5.1 Audio Effect Controller";

// Saving to a mode or a file is the administrator's.
BilingualText SaveRefusedText();
// The LinkLabel caption while a mode save runs.
BilingualText SavingCaption();
// "Load to Device": the question before a preset is read and uploaded.
std::string LoadPresetQuestion(std::string_view name, int languageIndex);

// The same Chinese text in both languages.
inline constexpr std::string_view WrongPasswordText = "密码错误!";
BilingualText UnlockedText();
// The locked panel's answer to a page button or to the Factory code.
BilingualText LockedPanelText();
// A code or password that is not a number.
BilingualText NotANumberText();
// Why the access rule refused a write (empty for None).
BilingualText RefusalText(AccessRefusal refusal);

}  // namespace presets
