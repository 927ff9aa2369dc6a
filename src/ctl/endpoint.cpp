#include "ctl/endpoint.h"

#include <charconv>

namespace ctl {

bool IsTcpAddress(std::string_view text) { return text.substr(0, TcpScheme.size()) == TcpScheme; }

std::optional<Endpoint> ParseEndpoint(std::string_view text, std::string* error) {
  const auto fail = [&](const std::string& why) -> std::optional<Endpoint> {
    if (error) *error = "bad --port \"" + std::string(text) + "\": " + why;
    return std::nullopt;
  };
  if (text.empty()) return fail("empty");
  Endpoint endpoint;
  endpoint.text = std::string(text);
  if (!IsTcpAddress(text)) {
    endpoint.kind = EndpointKind::Serial;
    return endpoint;
  }
  const std::string_view rest = text.substr(TcpScheme.size());
  // rfind lets a bracketed host such as [::1]:4001 split at the colon before the port; a colon at
  // 0 means no host was given.
  const std::size_t colon = rest.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return fail("expected tcp://HOST:PORT");
  std::string_view host = rest.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  const std::string_view portText = rest.substr(colon + 1);
  int port = 0;
  const auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
  // The whole text must be digits: "80x" stops from_chars before x and is refused, and 0 or 65536
  // fall outside the range.
  if (portText.empty() || ec != std::errc() || end != portText.data() + portText.size() || port < 1 || port > 65535)
    return fail("the port must be a number from 1 to 65535");
  endpoint.kind = EndpointKind::Tcp;
  endpoint.host = std::string(host);
  endpoint.port = port;
  return endpoint;
}

}  // namespace ctl
