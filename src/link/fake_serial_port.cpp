/*
 * Keeps a serial port in memory: open accepts listed, unrefused names, write records bytes and
 * forwards them to onPcWrite, and peerSend queues bytes that read drains and notify announces.
 */
#include "link/fake_serial_port.h"

#include <algorithm>

namespace device_link {

bool FakeSerialPort::open(const std::string& name, const SerialSettings& settings) {
  // Refused for refusedPort, a deniedPorts entry or an unlisted name; opening an open port just
  // takes the new name and settings.
  if (name == refusedPort || deniedPorts.count(name) ||
      std::find(ports_.begin(), ports_.end(), name) == ports_.end())
    return false;
  name_ = name;
  settings_ = settings;
  open_ = true;
  if (onOpen) onOpen(name);
  return true;
}

std::optional<AccessFacts> FakeSerialPort::accessRefusal(const std::string& name) {
  auto denied = deniedPorts.find(name);
  return denied == deniedPorts.end() ? std::nullopt : std::optional<AccessFacts>(denied->second);
}

void FakeSerialPort::close() {
  open_ = false;
  // Received bytes are discarded; written bytes stay until clearWritten.
  rx_.clear();
}

bool FakeSerialPort::write(std::span<const std::uint8_t> bytes) {
  if (!open_) return false;
  written_.insert(written_.end(), bytes.begin(), bytes.end());
  if (onPcWrite) onPcWrite(bytes);
  return true;
}

std::size_t FakeSerialPort::read(std::span<std::uint8_t> into) {
  const std::size_t n = std::min(into.size(), rx_.size());
  std::copy_n(rx_.begin(), n, into.begin());
  // Consumed bytes leave the front; e.g. 5 waiting and a 3-byte span leaves 2.
  rx_.erase(rx_.begin(), rx_.begin() + static_cast<std::ptrdiff_t>(n));
  return n;
}

void FakeSerialPort::peerSend(std::span<const std::uint8_t> bytes, bool notifyNow) {
  if (!open_) return;  // nobody listens on a closed port
  rx_.insert(rx_.end(), bytes.begin(), bytes.end());
  if (notifyNow) notify();
}

void FakeSerialPort::notify() {
  if (open_ && !rx_.empty() && dataArrived_) dataArrived_(rx_.size());
}

}  // namespace device_link
