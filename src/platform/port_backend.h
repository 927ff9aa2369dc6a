// The serial ports the window and the tool scan: the system's serial devices
// and the serial device servers given as tcp://HOST:PORT, behind one serial
// backend that routes each open to the right one.
#pragma once

#include <string>

#include "link/serial_backend.h"
#include "platform/qt_serial_backend.h"
#include "platform/tcp_serial_backend.h"

namespace platform {

class PortBackend : public device_link::SerialBackend {
 public:
  PortBackend();
  // A device path or a tcp:// address, listed after the system's ports.
  void addExtraPort(const std::string& port);
  // Only the ports given with addExtraPort are listed (the tool's endpoints).
  void listExtraPortsOnly() { extraOnly_ = true; }

  std::vector<std::string> listPorts() override;
  bool open(const std::string& name, const device_link::SerialSettings& settings) override;
  // A device path asks the system; a serial device server has no permission to refuse.
  std::optional<device_link::AccessFacts> accessRefusal(const std::string& name) override;
  void close() override;
  bool isOpen() const override;
  bool write(std::span<const std::uint8_t> bytes) override;
  std::size_t bytesWaiting() const override;
  std::size_t read(std::span<std::uint8_t> into) override;

  // Why the last open failed or the connection ended, or an empty text.
  std::string lastError() const;
  // Why the open port or connection ended by itself (an error, the far end
  // gone), or an empty text; cleared by the next open.
  std::string endedReason() const;
  // A serial device server whose connection never came up (the host never answered).
  bool serverNeverConnected() const { return tcpActive_ && !tcp_.everConnected(); }

 private:
  device_link::SerialBackend& active() const;

  QtSerialBackend serial_;
  TcpSerialBackend tcp_;
  std::vector<std::string> extra_;
  bool extraOnly_ = false;
  bool tcpActive_ = false;
};

}  // namespace platform
