/*
 * Decides access with pure functions that keep no state: formatting and parsing the digit codes,
 * choosing the next step of a password change or a lock-code entry, and whether a write, upload or
 * page read is refused under the given rights.
 */
#include "presets/access_rules.h"

#include <cstdio>

#include "params/groups.h"
#include "presets/device_modes.h"

namespace presets {

std::string FormatSystemPassword(int firstPart, int secondPart) {
  char buffer[32];
  // Keeps the last four digits of the first part and the last two of the second, zero-padded:
  // (12345, 7) gives "234507".
  std::snprintf(buffer, sizeof buffer, "%04d%02d", firstPart % 10000, secondPart % 100);
  return buffer;
}

bool PasswordKeyAllowed(char key) { return (key >= '0' && key <= '9') || key == '\b' || key == '\r'; }

bool AllDigits(std::string_view text) {
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::optional<int> ParseDigits(std::string_view text, std::size_t length) {
  // At most six digits ever come here, so the number cannot overflow.
  if (text.size() != length || length == 0 || length > 9 || !AllDigits(text)) return std::nullopt;
  int n = 0;
  for (const char c : text) n = n * 10 + (c - '0');
  return n;
}

PasswordChangeStep DecidePasswordChange(const PasswordChangeInput& in) {
  PasswordChangeStep step;
  // Nothing is enabled and no action chosen until the link is online, the stored system password
  // has its full length and the old text equals it.
  if (!in.online || in.systemPassword.size() != SystemPasswordLength || in.oldText != in.systemPassword) return step;
  step.enableNew = true;
  step.enableRepeat = in.newText.size() == SystemPasswordLength;
  // The action waits until both the new and the repeat text are full length; shorter text only
  // changes which fields are enabled.
  if (in.newText.size() != SystemPasswordLength || in.repeatText.size() != SystemPasswordLength) return step;
  if (in.newText != in.repeatText) {
    step.action = PasswordChangeAction::Mismatch;
    return step;
  }
  const auto n = ParseDigits(in.newText, SystemPasswordLength);
  if (!n) {
    step.action = PasswordChangeAction::NotANumber;
    return step;
  }
  step.action = PasswordChangeAction::Send;
  step.password = *n;
  return step;
}

namespace {

LockCodeStep DecideCodeEntry(const LockCodeInput& in) {
  if (!in.online || in.code.size() != LockCodeLength) return {};
  const auto k = ParseDigits(in.code, LockCodeLength);
  if (!k) return {LockCodeAction::NotANumber, 0};
  // An administrator's complete code is written as the new lock code without being compared to the
  // current one.
  if (in.administrator) return {LockCodeAction::WriteLockCode, *k};
  if (*k == in.lockCode) return {LockCodeAction::Unlock, *k};
  return {};  // a wrong code: no message, nothing changes
}

}  // namespace

LockCodeStep DecideLockCode(const LockCodeInput& in) {
  // An empty factory code never matches, so with none set every code takes the normal path.
  if (in.factoryCode.empty() || in.code != in.factoryCode) return DecideCodeEntry(in);
  // The Factory code works in every link state and does nothing else, unless
  // the panel is locked: the Factory page shows the link's log and every
  // parameter, so a locked panel keeps it closed. A four-digit Factory code
  // that is also the lock code still unlocks.
  if (!in.panelLocked) return {LockCodeAction::OpenFactoryPage, 0};
  const LockCodeStep entry = DecideCodeEntry(in);
  if (entry.action == LockCodeAction::Unlock) return entry;
  return {LockCodeAction::RefusedWhileLocked, 0};
}

int PanelLockAfterRoleChoice(bool administrator, int lockCode) {
  // Administrators always get an open panel; others are locked only when a non-zero lock code is
  // set.
  if (administrator) return PanelOpen;
  return lockCode == 0 ? PanelOpen : PanelLocked;
}

namespace {
constexpr int SystemPage = 7;
constexpr int FactoryPage = 8;

bool IsAccessParameter(int address) {
  return address == RoleAddress || address == SystemPasswordFirstAddress || address == SystemPasswordSecondAddress ||
         address == LockCodeAddress;
}
}  // namespace

AccessRefusal RefusedWrite(int address, const AccessRights& rights) {
  // Checks run in order, so a locked panel reports PanelLocked even for an access parameter or a
  // factory address.
  if (rights.panelLocked) return AccessRefusal::PanelLocked;
  if (IsAccessParameter(address)) return AccessRefusal::AccessParameter;
  const int group = params::GroupOf(address);
  if ((group == params::GroupFactoryA || group == params::GroupFactoryB) && !rights.factoryOpen)
    return AccessRefusal::FactoryCodeNeeded;
  if (address == SaveModeAddress && !rights.administrator) return AccessRefusal::SaveNeedsAdministrator;
  return AccessRefusal::None;
}

AccessRefusal RefusedUpload(const AccessRights& rights) {
  return rights.panelLocked ? AccessRefusal::PanelLocked : AccessRefusal::None;
}

AccessRefusal RefusedRead(int page, const AccessRights& rights) {
  // A locked panel can still read the System page; the Factory page needs the factory code whether
  // or not the panel is locked.
  if (rights.panelLocked && page != SystemPage) return AccessRefusal::PanelLocked;
  if (page == FactoryPage && !rights.factoryOpen) return AccessRefusal::FactoryCodeNeeded;
  return AccessRefusal::None;
}

}  // namespace presets
