// The serial side of the link: list ports, open one by name, write, and read what
// is waiting when the data-arrived event comes (on the UI thread). QSerialPort
// implements it in the program, FakeSerialPort in tests and the simulator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "link/device_access.h"

namespace device_link {

// The processor's line: 57600 baud, 8N1, no flow control, DTR and RTS on.
struct SerialSettings {
  int baudRate = 57600;
  int dataBits = 8;
  char parity = 'N';
  int stopBits = 1;
  bool dtr = true;
  bool rts = true;
};

class SerialBackend {
 public:
  virtual ~SerialBackend() = default;
  virtual std::vector<std::string> listPorts() = 0;
  virtual bool open(const std::string& name, const SerialSettings& settings) = 0;
  // After open failed: the port refuses this user for want of permission.
  virtual std::optional<AccessFacts> accessRefusal(const std::string& /*name*/) { return std::nullopt; }
  virtual void close() = 0;
  virtual bool isOpen() const = 0;
  virtual bool write(std::span<const std::uint8_t> bytes) = 0;
  virtual std::size_t bytesWaiting() const = 0;
  // Reads up to into.size() waiting bytes without blocking; returns how many.
  virtual std::size_t read(std::span<std::uint8_t> into) = 0;

  // Bytes arrived; the argument is the count waiting.
  void setDataArrived(std::function<void(std::size_t)> handler) { dataArrived_ = std::move(handler); }

 protected:
  std::function<void(std::size_t)> dataArrived_;
};

}  // namespace device_link
