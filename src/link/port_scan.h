// Which serial ports the connect scan tries, in which order. The installer can
// keep the scan off other serial equipment with a list of names or patterns;
// ports named on the command line are always tried; the port that last
// connected is tried first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace device_link {

struct PortScanPolicy {
  // Names or patterns ("*" any run, "?" one character); empty: every port. A
  // pattern without "/" is matched against the port's name without its folder.
  std::vector<std::string> patterns;
  // Always scanned (the --port ports, the built-in simulator's).
  std::vector<std::string> alwaysScanned;
  // The port of the last connect, tried first when it is listed.
  std::string lastConnected;
};

bool PortMatches(std::string_view port, std::string_view pattern);
// The ports of listed that the policy lets the scan try, in scan order.
std::vector<std::string> ScanOrder(const std::vector<std::string>& listed, const PortScanPolicy& policy);

}  // namespace device_link
