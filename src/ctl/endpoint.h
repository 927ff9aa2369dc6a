// Where one processor is reached: a serial device (a path), a serial device
// server on the network (tcp://HOST:PORT) or the USB processor(s) found.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ctl {

enum class EndpointKind { Serial, Tcp, Usb };

struct Endpoint {
  std::string text;  // as the person gave it; names the endpoint in every output line
  EndpointKind kind = EndpointKind::Serial;
  std::string host;  // Tcp
  int port = 0;      // Tcp
  int usbDevice = 0;  // Usb: the HID device's id in this run
  // Found by looking where the window looks, not named by the person: where
  // nothing answers, it is left out quietly.
  bool discovered = false;
};

inline constexpr std::string_view TcpScheme = "tcp://";

// A --port value. nullopt, with the reason in error, for an empty path or a
// tcp:// address without a host or with a port outside 1..65535.
std::optional<Endpoint> ParseEndpoint(std::string_view text, std::string* error);

bool IsTcpAddress(std::string_view text);

}  // namespace ctl
