#include "ctl/access.h"

#include "presets/access_rules.h"
#include "presets/device_modes.h"

namespace ctl {

AccessResult DecideAccess(const params::ParameterModel& model, const std::optional<std::string>& password) {
  AccessResult result;
  const bool administrator = model.imageAt(presets::RoleAddress) == presets::AdministratorRole;
  const int lockCode = model.imageAt(presets::LockCodeAddress);
  result.rights.administrator = administrator;
  result.rights.panelLocked = !administrator && lockCode != 0;
  if (!password) return result;
  const std::string system = presets::FormatSystemPassword(model.imageAt(presets::SystemPasswordFirstAddress),
                                                           model.imageAt(presets::SystemPasswordSecondAddress));
  if (password->size() == presets::SystemPasswordLength && *password == system) {
    result.rights = {true, false};
  } else if (const auto code = presets::ParseDigits(*password, presets::LockCodeLength);
             code && lockCode != 0 && *code == lockCode) {
    result.rights.panelLocked = false;
  } else {
    result.error = "密码错误! (wrong password)";
  }
  return result;
}

std::string RefusedWrite(int address, const AccessRights& rights) {
  if (address == presets::RoleAddress || address == presets::SystemPasswordFirstAddress ||
      address == presets::SystemPasswordSecondAddress || address == presets::LockCodeAddress)
    return "the role, the system password and the lock code are changed in the window, not with set";
  if (rights.panelLocked) return PanelLockedText;
  if (address == presets::SaveModeAddress && !rights.administrator) return SaveRefused;
  return {};
}

}  // namespace ctl
