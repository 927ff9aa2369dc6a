// The decisions of the access rights as pure functions: the system password's
// text, the key filter of the password edits, the password change, the
// lock-code button, and the one rule that decides whether a write may leave
// for a processor and whether a page's values may be shown. The System page's
// handlers carry the results out; the window and zorvi51-ctl both ask the rule.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace presets {

inline constexpr int SystemPasswordFirstAddress = 35;   // the first four digits as a number
inline constexpr int SystemPasswordSecondAddress = 36;  // the last two digits
inline constexpr int LockCodeAddress = 37;              // 0: no lock
inline constexpr std::size_t SystemPasswordLength = 6;
inline constexpr std::size_t LockCodeLength = 4;

// PanelLockState values.
inline constexpr int PanelLocked = 0;
inline constexpr int PanelOpen = 1;
inline constexpr int PanelUnlocked = 2;

// First part modulo 10000 with at least four digits, second part modulo 100
// with at least two: always six digits for the values a processor sends.
std::string FormatSystemPassword(int firstPart, int secondPart);

// The key filter of the system password and password-change edits: digits,
// Backspace and Enter pass.
bool PasswordKeyAllowed(char key);

bool AllDigits(std::string_view text);

// The text as a number when it is exactly `length` decimal digits.
std::optional<int> ParseDigits(std::string_view text, std::size_t length);

// The password change after a key in one of its three edits.
struct PasswordChangeInput {
  std::string_view oldText, newText, repeatText;
  std::string_view systemPassword;
  bool online = false;
};

enum class PasswordChangeAction {
  None,        // keep typing
  Send,        // send `password`, clear the edits, disable the new ones
  Mismatch,    // clear the edits, "密码错误!", disable the new ones
  NotANumber,  // two equal texts that are not digits (only a paste gets there)
};

struct PasswordChangeStep {
  bool enableNew = false;     // NewSysPassLabel1
  bool enableRepeat = false;  // NewSysPassLabel2
  PasswordChangeAction action = PasswordChangeAction::None;
  int password = 0;
};

PasswordChangeStep DecidePasswordChange(const PasswordChangeInput& input);

// The lock-code button.
struct LockCodeInput {
  std::string_view code;         // the text of PanelPassEdit
  std::string_view factoryCode;  // from the settings file; empty: the Factory page stays closed
  bool online = false;
  bool administrator = false;  // AdminRadioButton is the selected role button
  int lockCode = 0;            // address 37 in the parameter image
  bool panelLocked = false;    // PanelLockState is 0
};

enum class LockCodeAction {
  Nothing,
  OpenFactoryPage,
  RefusedWhileLocked,  // the Factory code at a locked panel: the locked-panel message
  WriteLockCode,  // the administrator sets `value` (0 removes the lock)
  Unlock,         // the user entered the right code
  NotANumber,
};

struct LockCodeStep {
  LockCodeAction action = LockCodeAction::Nothing;
  int value = 0;
};

LockCodeStep DecideLockCode(const LockCodeInput& input);

// PanelLockState after a role is chosen.
int PanelLockAfterRoleChoice(bool administrator, int lockCode);

// What the person (or the tool's run) may do now.
struct AccessRights {
  bool administrator = false;  // the processor reports the administrator role
  bool panelLocked = false;    // a user at a locked panel who has not entered the lock code
  bool factoryOpen = false;    // the Factory code was given (the window's Factory page opened)
};

enum class AccessRefusal {
  None,
  PanelLocked,             // the locked panel's "请输入正确的解锁密码!"
  FactoryCodeNeeded,       // a Factory parameter without the Factory code
  SaveNeedsAdministrator,  // a mode save by a user
  AccessParameter,         // the role, the system password or the lock code
};

// One parameter write from any path: a control, a compare, an undo or redo,
// zorvi51-ctl's set. While the panel is locked nothing leaves this way: the
// lock leaves the PC only the System page's access entries. The role, the
// system password and the lock code are written only by those entries, each
// with its own check (the system password, the administrator role); every
// other path is refused them.
AccessRefusal RefusedWrite(int address, const AccessRights& rights);

// A whole parameter set written at once: Open's upload, the preset library's
// "Load to Device", zorvi51-ctl's load. A locked panel refuses it; the Factory
// values it carries came from a saved set and go with it.
AccessRefusal RefusedUpload(const AccessRights& rights);

// Reading the values of a page (0 Music .. 7 System, 8 Factory): a locked panel
// shows only the System page, and the Factory page needs the Factory code.
AccessRefusal RefusedRead(int page, const AccessRights& rights);

}  // namespace presets
