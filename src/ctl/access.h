// What the window would let a person do with this processor: the tool asks
// the window's own access rule (presets/access_rules.h), so a user role, a
// locked panel or a missing Factory code refuses what the window refuses. A
// password opens it the way the window's entries do: the six-digit system
// password gives the administrator's rights, the four-digit lock code unlocks
// a locked panel; the Factory code (--factory-code or ZORVI51_FACTORY_CODE)
// opens the Factory parameters. The rights hold for this run; the processor's
// role and lock are not changed.
#pragma once

#include <optional>
#include <string>

#include "params/parameter_model.h"
#include "presets/access_rules.h"

namespace ctl {

using AccessRights = presets::AccessRights;

struct AccessResult {
  AccessRights rights;
  std::string error;  // a wrong password
};

// `factoryOpen`: a Factory code was given and matched the window's.
AccessResult DecideAccess(const params::ParameterModel& model, const std::optional<std::string>& password,
                          bool factoryOpen);

// Why the window would refuse a write to this address with these rights, or an empty text.
std::string RefusedWriteText(int address, const AccessRights& rights);
// Why the window would not show the values of this page (0 Music .. 7 System, 8 Factory), or an empty text.
std::string RefusedReadText(int page, const AccessRights& rights);
// Why the window would refuse uploading a whole parameter set, or an empty text.
std::string RefusedUploadText(const AccessRights& rights);

// The Factory code given to the tool, checked against the window's (the
// settings file's FactoryCode): an empty text when it matches, else why not.
// The code itself is never part of the text.
std::string CheckFactoryCode(const std::string& given, const std::string& windowCode);
inline constexpr const char* FactoryCodeVariable = "ZORVI51_FACTORY_CODE";

inline constexpr const char* SaveRefused = "User mode can not perform a save operation! (--password opens it)";
inline constexpr const char* PanelLockedText =
    "Please enter the correct password to unlock! (the panel is locked; --password opens it)";
inline constexpr const char* FactoryCodeText =
    "Factory parameters need the Factory code (--factory-code or ZORVI51_FACTORY_CODE)";

}  // namespace ctl
