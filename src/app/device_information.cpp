/*
 * Formats the System group's device-ID and version slots as display text.
 */
#include "app/device_information.h"

#include <cstdio>

namespace app {

namespace {
// "#0000": at least four digits.
std::string FourDigits(int value) {
  char buffer[32];
  // %04d pads to four digits but never truncates: 12 gives "0012", 12345 stays "12345".
  std::snprintf(buffer, sizeof buffer, "%04d", value);
  return buffer;
}
int System(const params::ParameterModel& model, int slot) { return model.image(params::GroupSystem, slot); }
}  // namespace

std::string DeviceIdText(const params::ParameterModel& model) {
  return FourDigits(System(model, 2)) + FourDigits(System(model, 3));
}

std::string VersionText(const params::ParameterModel& model) {
  // Only slot 1's low byte is used: 258 % 256 gives 2.
  return "v" + std::to_string(System(model, 1) % 256) + "." + std::to_string(System(model, 4)) + "." +
         std::to_string(System(model, 6));
}

}  // namespace app
