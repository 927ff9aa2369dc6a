// An in-memory serial port. What the PC writes goes to the peer callback (the
// simulator, or a test); what the peer sends waits in the receive buffer and
// raises the data-arrived event, as a real port's driver would.
#pragma once

#include <deque>
#include <functional>
#include <map>

#include "link/serial_backend.h"

namespace device_link {

class FakeSerialPort : public SerialBackend {
 public:
  explicit FakeSerialPort(std::vector<std::string> ports = {"ttyFAKE0"}) : ports_(std::move(ports)) {}

  std::vector<std::string> listPorts() override { return ports_; }
  bool open(const std::string& name, const SerialSettings& settings) override;
  void close() override;
  bool isOpen() const override { return open_; }
  bool write(std::span<const std::uint8_t> bytes) override;
  std::size_t bytesWaiting() const override { return rx_.size(); }
  std::size_t read(std::span<std::uint8_t> into) override;

  // The peer's side.
  // Bytes from the peer; notify raises the data-arrived event once with the waiting count.
  void peerSend(std::span<const std::uint8_t> bytes, bool notify = true);
  // Raises the data-arrived event for what waits (a driver's late notice).
  void notify();
  std::function<void(std::span<const std::uint8_t>)> onPcWrite;
  // Called with the name of every port opened.
  std::function<void(const std::string&)> onOpen;
  // A name that open refuses, to test a port that cannot be opened.
  std::string refusedPort;
  // Ports that open refuses for want of permission, with the facts about them.
  std::map<std::string, AccessFacts> deniedPorts;
  std::optional<AccessFacts> accessRefusal(const std::string& name) override;

  const std::string& openName() const { return name_; }
  const SerialSettings& settings() const { return settings_; }
  const std::vector<std::uint8_t>& written() const { return written_; }
  void clearWritten() { written_.clear(); }

 private:
  std::vector<std::string> ports_;
  std::string name_;
  SerialSettings settings_;
  bool open_ = false;
  std::deque<std::uint8_t> rx_;
  std::vector<std::uint8_t> written_;
};

}  // namespace device_link
