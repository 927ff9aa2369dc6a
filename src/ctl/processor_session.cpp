/*
 * Runs one endpoint's link without a screen. The session is both the link's host and its screen,
 * so link calls land here and become counters, meter values, mode and volume callbacks, and the
 * first failure text. A transport must be attached before Connect, which then starts either a HID
 * rescan or a serial port listing and connect.
 */
#include "ctl/processor_session.h"

namespace ctl {

ProcessorSession::ProcessorSession(toolkit::Scheduler& scheduler) : link(scheduler, model, *this, *this) {
  link.manager.onAccessRefused = [this](const device_link::AccessFacts& facts) { accessRefusal_ = facts; };
}

ProcessorSession::~ProcessorSession() {
  // The transports outlive the session in the program; they must not call back into it.
  link.manager.Timer1.setEnabled(false);
  link.transfer.Timer2.setEnabled(false);
  link.sender.HoldTimer.setEnabled(false);
  if (serial_) serial_->setDataArrived(nullptr);
  if (hid_) hid_->setEvents({});
}

void ProcessorSession::attachSerial(device_link::SerialBackend& serial, const std::string& port) {
  // The scan tries this endpoint's port and no other.
  link.manager.scanPolicy.patterns = {port};
  link.manager.scanPolicy.alwaysScanned = {port};
  link.setBackends(nullptr, &serial);
  serial_ = &serial;
  usb_ = false;
}

void ProcessorSession::attachHid(device_link::HidBackend& hid) {
  link.setBackends(&hid, nullptr);
  hid_ = &hid;
  usb_ = true;
}

void ProcessorSession::Connect() {
  if (usb_) {
    link.manager.RescanDevices();
    return;
  }
  link.sender.transport().setKind(device_link::Transport::Uart);
  link.manager.ListSerialPorts();
  link.manager.Connect();
}

void ProcessorSession::Close() { link.manager.CloseRequest(); }

bool ProcessorSession::quiet() const {
  const auto& sender = link.sender;
  return sender.queueCount() == 0 && !sender.repeatFlag() && sender.ready() &&
         sender.pendingOperation() == device_link::PendingOperation::None;
}

void ProcessorSession::selectMode(int item) {
  if (onModeReport) onModeReport(item);
}

void ProcessorSession::showFrontPanelVolume(int replyAddress, int value) {
  if (onVolumeReport) onVolumeReport(replyAddress, value);
}

void ProcessorSession::setMeter(int meter, int value) {
  if (meter >= 0 && meter < static_cast<int>(meters.size())) meters[static_cast<std::size_t>(meter)] = value;
  ++meterUpdates;
}

void ProcessorSession::showMessage(const device_link::Bilingual& text, const device_link::Bilingual&) {
  // A save's success message is counted rather than kept; any other message is treated as a
  // failure, and only the first one is kept until clearFailure.
  if (text.english == "Save Successfully!") {
    ++savesCompleted;
    return;
  }
  if (!failure_) failure_ = text.english;
}

void ProcessorSession::RefreshAll() {
  // The image the window's controls would show, through the bank flags.
  model.RebuildImage();
  // Each completed transfer rebuilds the image and bumps the counter that the operations wait on.
  ++transfersCompleted;
}

}  // namespace ctl
