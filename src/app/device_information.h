// The processor's device ID and software version as the System page shows
// them, read from group 0 of the parameter image.
#pragma once

#include <string>

#include "params/parameter_model.h"

namespace app {

// Slots 2 and 3, four digits each ("20261213").
std::string DeviceIdText(const params::ParameterModel& model);
// "v" + slot 1 mod 256 + "." + slot 4 + "." + slot 6 ("v1.2.3").
std::string VersionText(const params::ParameterModel& model);

}  // namespace app
