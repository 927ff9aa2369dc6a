/*
 * Joins a Qt serial backend and a TCP backend behind one SerialBackend. Listing merges both,
 * opening picks one by whether the name is a TCP address, and every later call goes to whichever
 * one was opened last. Data-arrival notices from both go to one handler.
 */
#include "platform/port_backend.h"

#include <algorithm>

#include "ctl/endpoint.h"

namespace platform {

PortBackend::PortBackend() {
  // Both backends share this forwarder, which checks the handler on each call, so a handler set
  // later still receives notices from both.
  const auto forward = [this](std::size_t waiting) {
    if (dataArrived_) dataArrived_(waiting);
  };
  serial_.setDataArrived(forward);
  tcp_.setDataArrived(forward);
}

void PortBackend::addExtraPort(const std::string& port) {
  extra_.push_back(port);
  // The port is also kept in extra_, so that listExtraPortsOnly returns exactly these, in the
  // order they were added.
  if (ctl::IsTcpAddress(port)) tcp_.addAddress(port);
  else serial_.addExtraPort(port);
}

std::vector<std::string> PortBackend::listPorts() {
  if (extraOnly_) return extra_;
  std::vector<std::string> ports = serial_.listPorts();
  for (const auto& port : tcp_.listPorts())
    if (std::find(ports.begin(), ports.end(), port) == ports.end()) ports.push_back(port);
  return ports;
}

bool PortBackend::open(const std::string& name, const device_link::SerialSettings& settings) {
  // The previous port is closed before switching, because once tcpActive_ changes, active() no
  // longer reaches it.
  active().close();
  tcpActive_ = ctl::IsTcpAddress(name);
  return active().open(name, settings);
}

std::optional<device_link::AccessFacts> PortBackend::accessRefusal(const std::string& name) {
  if (ctl::IsTcpAddress(name)) return std::nullopt;
  return serial_.accessRefusal(name);
}

void PortBackend::close() { active().close(); }
bool PortBackend::isOpen() const { return active().isOpen(); }
bool PortBackend::write(std::span<const std::uint8_t> bytes) { return active().write(bytes); }
std::size_t PortBackend::bytesWaiting() const { return active().bytesWaiting(); }
std::size_t PortBackend::read(std::span<std::uint8_t> into) { return active().read(into); }

std::string PortBackend::lastError() const { return tcpActive_ ? tcp_.lastError() : serial_.lastError(); }
std::string PortBackend::endedReason() const { return tcpActive_ ? tcp_.endedReason() : serial_.endedReason(); }

// The const_casts let const members such as isOpen forward through this one accessor.
device_link::SerialBackend& PortBackend::active() const {
  return tcpActive_ ? static_cast<device_link::SerialBackend&>(const_cast<TcpSerialBackend&>(tcp_))
                    : static_cast<device_link::SerialBackend&>(const_cast<QtSerialBackend&>(serial_));
}

}  // namespace platform
