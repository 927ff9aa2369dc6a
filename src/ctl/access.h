// What the window would let a person do with this processor: a user role or a
// locked panel refuses what the window refuses. A password opens it the way
// the window's entries do: the six-digit system password gives the
// administrator's rights, the four-digit lock code unlocks a locked panel. The
// rights hold for this run; the processor's role and lock are not changed.
#pragma once

#include <optional>
#include <string>

#include "params/parameter_model.h"

namespace ctl {

struct AccessRights {
  bool administrator = false;
  bool panelLocked = false;
};

struct AccessResult {
  AccessRights rights;
  std::string error;  // a wrong password
};

AccessResult DecideAccess(const params::ParameterModel& model, const std::optional<std::string>& password);

// Why the window would refuse a write to this address with these rights, or an empty text.
std::string RefusedWrite(int address, const AccessRights& rights);

inline constexpr const char* SaveRefused = "User mode can not perform a save operation! (--password opens it)";
inline constexpr const char* PanelLockedText =
    "Please enter the correct password to unlock! (the panel is locked; --password opens it)";

}  // namespace ctl
