// The decisions of the access rights as pure functions: the system password's
// text, the key filter of the password edits, the password change and the
// lock-code button. The System page's handlers carry the results out.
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

}  // namespace presets
