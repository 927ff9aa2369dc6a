// The serial line through QSerialPort: 57600 8N1, DTR and RTS on where the port
// supports them (a pseudo-terminal refuses them and still works). The port list
// is the system's ports followed by the extra ones the program was given.
#pragma once

#include <QObject>
#include <QSerialPort>
#include <string>
#include <vector>

#include "link/serial_backend.h"

namespace platform {

// Why an open failed, said as the cause a person can act on.
std::string OpenFailureText(QSerialPort::SerialPortError error, const std::string& systemText);

class QtSerialBackend : public QObject, public device_link::SerialBackend {
 public:
  QtSerialBackend();
  void addExtraPort(const std::string& path) { extra_.push_back(path); }

  std::vector<std::string> listPorts() override;
  bool open(const std::string& name, const device_link::SerialSettings& settings) override;
  // QSerialPort's PermissionError also stands for a port another program holds:
  // the node's permissions tell the two apart.
  std::optional<device_link::AccessFacts> accessRefusal(const std::string& name) override;
  void close() override;
  bool isOpen() const override { return port_.isOpen(); }
  bool write(std::span<const std::uint8_t> bytes) override;
  std::size_t bytesWaiting() const override;
  std::size_t read(std::span<std::uint8_t> into) override;
  // Why the last open failed, in words for a person ("no such port", "held by
  // another program ..."), or an empty text.
  const std::string& lastError() const { return error_; }
  // Why the open port closed by itself (an error, the far end gone), or an empty text.
  const std::string& endedReason() const { return ended_; }

 private:
  QSerialPort port_;
  std::vector<std::string> extra_;
  std::string error_, ended_;
};

}  // namespace platform
