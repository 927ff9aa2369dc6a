/*
 * Picks the serial ports a connect scan may try and the order it tries them in. Glob matches a
 * name against a pattern, PortMatches decides whether a port name fits one pattern, and ScanOrder
 * runs each listed port through the policy's patterns and always-scanned list, drops repeats, then
 * moves the last connected port to the front.
 */
#include "link/port_scan.h"

#include <algorithm>

namespace device_link {

namespace {

// Backtracking wildcard match: at a "*" it records where the star and the text stood, and on a
// later mismatch it lets the star take one more character. For "ab" against "*b", the star first
// takes nothing, "b" fails on "a", then the star takes "a" and "b" matches.
bool Glob(std::string_view text, std::string_view pattern) {
  std::size_t t = 0, p = 0, starAt = std::string_view::npos, textAtStar = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
      ++t;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      textAtStar = t;
    } else if (starAt != std::string_view::npos) {
      p = starAt + 1;
      t = ++textAtStar;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

bool PortMatches(std::string_view port, std::string_view pattern) {
  // An empty pattern matches no port, so an empty entry cannot open the scan to every port.
  if (pattern.empty()) return false;
  // For "/dev/ttyUSB0" and the pattern "ttyUSB*", only "ttyUSB0" is compared; a pattern with "/"
  // is matched against the full path.
  if (pattern.find('/') == std::string_view::npos) {
    const auto slash = port.rfind('/');
    if (slash != std::string_view::npos) port = port.substr(slash + 1);
  }
  return Glob(port, pattern);
}

std::vector<std::string> ScanOrder(const std::vector<std::string>& listed, const PortScanPolicy& policy) {
  std::vector<std::string> order;
  for (const auto& port : listed) {
    const bool allowed = policy.patterns.empty() || Contains(policy.alwaysScanned, port) ||
                         std::any_of(policy.patterns.begin(), policy.patterns.end(),
                                     [&](const std::string& p) { return PortMatches(port, p); });
    if (allowed && !Contains(order, port)) order.push_back(port);
  }
  const auto last = std::find(order.begin(), order.end(), policy.lastConnected);
  // Rotating just the one element puts the last connected port first and keeps the rest in listing
  // order, so ["a","b","c"] with "c" becomes ["c","a","b"].
  if (last != order.end()) std::rotate(order.begin(), last, last + 1);
  return order;
}

}  // namespace device_link
