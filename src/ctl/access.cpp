/*
 * Decides what a run may do with a processor from the role, the lock code and the two
 * system-password halves held in the parameter image, then turns the presets access rules'
 * refusals into texts for the tool. DecideAccess starts from the rights the image already gives
 * and only afterwards lets a password raise them. The Refused*Text helpers pass those rights to
 * the presets rules and map the refusal to a message. CheckFactoryCode compares a given code with
 * the settings file's.
 */
#include "ctl/access.h"

#include "presets/device_modes.h"

namespace ctl {

AccessResult DecideAccess(const params::ParameterModel& model, const std::optional<std::string>& password,
                          bool factoryOpen) {
  AccessResult result;
  const bool administrator = model.imageAt(presets::RoleAddress) == presets::AdministratorRole;
  const int lockCode = model.imageAt(presets::LockCodeAddress);
  result.rights.administrator = administrator;
  // Only a non-administrator is locked, and only while the lock code is non-zero: a lock code of 0
  // leaves the panel open.
  result.rights.panelLocked = !administrator && lockCode != 0;
  result.rights.factoryOpen = factoryOpen;
  if (!password) return result;
  const std::string system = presets::FormatSystemPassword(model.imageAt(presets::SystemPasswordFirstAddress),
                                                           model.imageAt(presets::SystemPasswordSecondAddress));
  // The system password is tried first. Any other password is parsed as a lock code, which only
  // unlocks and only matches a non-zero lock code, so with lock 0 every other password is an
  // error.
  if (password->size() == presets::SystemPasswordLength && *password == system) {
    result.rights.administrator = true;
    result.rights.panelLocked = false;
  } else if (const auto code = presets::ParseDigits(*password, presets::LockCodeLength);
             code && lockCode != 0 && *code == lockCode) {
    result.rights.panelLocked = false;
  } else {
    // A wrong password keeps the rights the image gave; the error only reports it.
    result.error = "密码错误! (wrong password)";
  }
  return result;
}

namespace {

std::string TextOf(presets::AccessRefusal refusal) {
  switch (refusal) {
    case presets::AccessRefusal::None: return {};
    case presets::AccessRefusal::PanelLocked: return PanelLockedText;
    case presets::AccessRefusal::FactoryCodeNeeded: return FactoryCodeText;
    case presets::AccessRefusal::SaveNeedsAdministrator: return SaveRefused;
    case presets::AccessRefusal::AccessParameter:
      return "the role, the system password and the lock code are changed in the window, not with set";
  }
  return {};
}

}  // namespace

std::string RefusedWriteText(int address, const AccessRights& rights) { return TextOf(presets::RefusedWrite(address, rights)); }

std::string RefusedReadText(int page, const AccessRights& rights) { return TextOf(presets::RefusedRead(page, rights)); }

std::string RefusedUploadText(const AccessRights& rights) { return TextOf(presets::RefusedUpload(rights)); }

std::string CheckFactoryCode(const std::string& given, const std::string& windowCode) {
  // An empty window code closes the Factory page whatever is given, so an empty given code never
  // opens it.
  if (windowCode.empty()) return "the Factory page is closed: settings.ini holds no valid FactoryCode";
  if (given != windowCode) return "wrong Factory code";
  return {};
}

}  // namespace ctl
