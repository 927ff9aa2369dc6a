/*
 * Drives the connect cycle: Connect resets the scan and enables Timer1, and each tick then either
 * sees the acknowledged handshake and starts the connect download, resends the connect control
 * over USB, or tries the next serial port until the port list runs out and LinkFailure is raised.
 * HID device-change notices refresh the device list, and only a changed set of processors reaches
 * DeviceSelection. DeviceSelection prefers a USB processor that opens and otherwise falls back to
 * the serial scan. RaiseLinkEvent and StatusDisplay are where link state, caption, label colour,
 * timers and unconfirmed save or load operations change together.
 */
#include "link/connection_manager.h"

#include <cstdio>
#include <utility>

#include "link/device_constants.h"
#include "link/link_texts.h"

namespace device_link {

namespace {
// Caption of every message box here except the model-mismatch box.
const Bilingual Notice{"提示", "Confirm"};

// "Link Failure!", and when a port of the scan refused this user, how to give the access.
Bilingual LinkFailureText(const std::optional<AccessFacts>& refusedPort) {
  Bilingual text{"连接失败!", "Link Failure!"};
  // With no refused port the plain text is returned; otherwise the access advice follows after a
  // blank line in each language.
  if (!refusedPort) return text;
  const Bilingual advice = AccessAdvice(*refusedPort);
  return {text.chinese + "\n\n" + advice.chinese, text.english + "\n\n" + advice.english};
}
}  // namespace

std::string DeviceDescription(const HidDeviceInfo& device) {
  char ids[48];
  // %.4x pads to at least four hex digits, so an id of 0x1a prints as 001a; the longest result is
  // 24 characters, well inside the 48-byte buffer.
  std::snprintf(ids, sizeof ids, "Device VID=%.4x PID=%.4x", device.vendorId, device.productId);
  std::string text = device.productName + ids;
  // The serial number is appended only when the device reports one.
  if (!device.serialNumber.empty()) text += " (自定义HID描述符=" + device.serialNumber + ")";
  return text;
}

ConnectionManager::ConnectionManager(toolkit::Scheduler& scheduler, LinkSession& session,
                                     CommandSender& sender, ParameterTransfer& transfer, LinkHost& host,
                                     LinkScreen& screen, LinkWindowControls controls)
    : Timer1(scheduler, ScanInterval), scheduler_(scheduler), session_(session), sender_(sender),
      transfer_(transfer), host_(host), screen_(screen), controls_(controls) {
  // Each tick of Timer1, one every ScanInterval, advances the connect attempt.
  Timer1.OnTimer = [this] { Timer1Tick(); };
  // ParameterTransfer receives a pointer into this object, so it can reach the connect timer
  // itself.
  transfer_.connectTimer = &Timer1;
}

void ConnectionManager::setBackends(HidBackend* hid, SerialBackend* serial) {
  hid_ = hid;
  serial_ = serial;
  sender_.transport().setHidBackend(hid);
  sender_.transport().setSerialBackend(serial);
  if (hid_) {
    // The backend's current handlers are copied and only these four are replaced, so any other
    // handler already set, such as input reports, is kept.
    HidEvents events = hid_->events();
    events.onDeviceChange = [this] { DeviceChange(); };
    events.onArrival = [this](const HidDeviceInfo& d) { host_.rawLogLine("Arrival of " + DeviceDescription(d)); };
    events.onRemoval = [this](const HidDeviceInfo& d) { host_.rawLogLine("Removal of " + DeviceDescription(d)); };
    events.onWriteError = [this](HidDeviceId, unsigned code, const std::string& text) {
      char line[32];
      // The code is logged in hex, e.g. 31 becomes " (1f)".
      std::snprintf(line, sizeof line, " (%x)", code);
      host_.rawLogLine("WRITE ERROR: " + text + line);
    };
    hid_->setEvents(std::move(events));
  }
}

void ConnectionManager::ListSerialPorts() {
  // Without a serial backend the list is left as it was.
  if (!serial_) return;
  controls_.ports.setItems(ScanOrder(serial_->listPorts(), scanPolicy));
  // On an empty list Timer1Tick sees no selection (index below 0) and ends the scan with
  // LinkFailure.
  controls_.ports.setItemIndex(0);
}

void ConnectionManager::Connect() {
  // Every connect scans from the first port again, whatever an earlier scan or
  // session left behind, so one press finds the processor.
  scanCounter_ = 0;
  lastPortIndex_ = 0;
  refusedPort_.reset();
  controls_.ports.setItemIndex(0);
  // A save or load still waiting for its acknowledge is ended here and the person told, before the
  // new link starts.
  endUnconfirmedOperation();
  // The link mask is derived anew from the time of day on every connect.
  sender_.NewLinkMask(scheduler_.timeOfDayMs());
  session_.handshakeAcknowledged = false;
  sender_.HoldTimer.setEnabled(false);
  // Over USB DeviceSelection sets Standby through StatusDisplay Found before calling Connect, so
  // the control goes out at once; when Offline, nothing is sent here, and over the serial line the
  // first tick sends it after opening a port.
  if (session_.state != LinkState::Offline) sender_.SendControl(ControlConnect);
  Timer1.setEnabled(true);
}

void ConnectionManager::LinkButton() {
  // A press on LinkBtn always asks, so a following failure is shown in a box again.
  quietFailure = false;
  // Offline over USB a press relists the devices; RescanDevices ends in Connect whether the
  // processor opens or the serial scan takes over.
  if (hid_ && sender_.transport().kind() == Transport::Usb && session_.state == LinkState::Offline) {
    RescanDevices();
    return;
  }
  // A serial adapter plugged in since the last scan is found by the next one.
  if (serial_ && sender_.transport().kind() == Transport::Uart) ListSerialPorts();
  Connect();
}

void ConnectionManager::rememberConnectedPort() {
  // Only a serial link on a port the scan opened counts, and the callback fires only when that
  // port differs from the remembered one.
  if (sender_.transport().kind() != Transport::Uart || openPort_.empty() || openPort_ == scanPolicy.lastConnected)
    return;
  scanPolicy.lastConnected = openPort_;
  if (onPortConnected) onPortConnected(openPort_);
}

void ConnectionManager::Timer1Tick() {
  // The acknowledge is checked first, so a reply to the port opened on the previous tick is picked
  // up before the scan moves on.
  if (session_.handshakeAcknowledged) {
    refusedPort_.reset();
    rememberConnectedPort();
    RaiseLinkEvent(LinkEvent::ConnectDownload);
    return;
  }
  // Over USB there is no port to step through and no attempt limit here: the connect control is
  // resent each tick until it is acknowledged or another event stops Timer1.
  if (sender_.transport().kind() == Transport::Usb) {
    if (session_.state != LinkState::Offline) sender_.SendControl(ControlConnect);
    return;
  }
  // While lastPortIndex_ follows the counter, each tick tries the next port; the scan ends once
  // the counter is more than one past the index the list last reported, or when the list has no
  // selection.
  if (scanCounter_ > lastPortIndex_ + 1 || controls_.ports.itemIndex() < 0) {
    scanCounter_ = 0;
    RaiseLinkEvent(LinkEvent::LinkFailure);
    return;
  }
  // The previous port is closed before the next one is tried.
  if (serial_ && serial_->isOpen()) serial_->close();
  controls_.ports.setItemIndex(scanCounter_);
  // The index the list actually holds is kept, which stops following scanCounter_ once the counter
  // passes the end of the list.
  lastPortIndex_ = controls_.ports.itemIndex();
  const std::string port = controls_.ports.text();
  // Cleared first, so after a failed open openPort_ names no port and rememberConnectedPort does
  // nothing.
  openPort_.clear();
  // A port that will not open, or a failed send, just moves the scan on.
  if (serial_ && !port.empty() && serial_->open(port, SerialSettings{})) {
    openPort_ = port;
    sender_.SendControl(ControlConnect);
  } else if (serial_ && !port.empty() && !refusedPort_) {
    refusedPort_ = serial_->accessRefusal(port);
    if (refusedPort_) {
      host_.rawLogLine(AccessAdvice(*refusedPort_).english);
      if (onAccessRefused) onAccessRefused(*refusedPort_);
    }
  }
  // The counter advances whether the port opened or not.
  ++scanCounter_;
}

void ConnectionManager::selectDevice(std::optional<HidDeviceInfo> device) {
  auto& transport = sender_.transport();
  const auto& current = transport.selectedHidDevice();
  // The current device is closed only when the new selection is empty or a different id;
  // reselecting the same id keeps it open.
  if (hid_ && current && (!device || device->id != current->id)) hid_->close(current->id);
  // A device that fails to open is not selected, so selectedHidDevice() is empty afterwards;
  // without a HID backend the device is selected unopened.
  if (hid_ && device && !hid_->open(device->id)) device.reset();
  transport.selectHidDevice(std::move(device));
}

std::vector<HidDeviceId> ConnectionManager::listDevices() {
  // The memo and deviceList_ are rebuilt together; the returned ids keep the listing order, and
  // with no HID backend both lists stay empty.
  controls_.devices.clear();
  deviceList_.clear();
  if (hid_) deviceList_ = hid_->enumerate();
  std::vector<HidDeviceId> processors;
  for (const auto& d : deviceList_) {
    controls_.devices.addLine(DeviceDescription(d));
    if (IsProcessor(d.vendorId, d.productId)) processors.push_back(d.id);
  }
  return processors;
}

void ConnectionManager::DeviceChange() {
  std::vector<HidDeviceId> processors = listDevices();
  // A mouse or a keyboard coming or going leaves the link alone.
  const bool processorsChanged = !devicesListed_ || processors != processorIds_;
  devicesListed_ = true;
  processorIds_ = std::move(processors);
  // Also with no HID device at all: the selection then falls back to the serial scan.
  if (processorsChanged) DeviceSelection();
}

void ConnectionManager::RescanDevices() {
  processorIds_ = listDevices();
  devicesListed_ = true;
  DeviceSelection();
}

void ConnectionManager::DeviceSelection() {
  std::optional<HidDeviceInfo> processor;
  for (const auto& d : deviceList_)
    if (IsProcessor(d.vendorId, d.productId)) processor = d;  // the last one listed wins
  if (processor) {
    selectDevice(processor);
    // The open succeeded: Found sets Standby, the transport switches to USB and the connect starts
    // over it.
    if (sender_.transport().selectedHidDevice()) {
      StatusDisplay(StatusMode::Found, {}, 0);
      sender_.transport().setKind(Transport::Usb);
      Connect();
      return;
    }
    // The open failed. Only a permission refusal is reported; any other failure, or a refusal
    // while Online, falls through to the branch below.
    if (const auto refusal = hid_ ? hid_->accessRefusal(processor->id) : std::nullopt) {
      reportAccessRefusal(*refusal);
      // The processor is on USB: a serial scan would only end in "Link Failure!".
      // Offline over USB, so LinkBtn lists the devices and opens it again.
      if (session_.state != LinkState::Online) {
        sender_.transport().setKind(Transport::Usb);
        StatusDisplay(StatusMode::Offline, {}, 0);
        return;
      }
    }
  } else {
    selectDevice(std::nullopt);
  }
  // Not Online: the serial scan is the fallback. Online over USB without a processor ends the
  // link; Online over the serial line is left alone.
  if (session_.state != LinkState::Online) {
    sender_.transport().setKind(Transport::Uart);
    Connect();
  } else if (sender_.transport().kind() == Transport::Usb) {
    RaiseLinkEvent(LinkEvent::Disconnect);
    StatusDisplay(StatusMode::Offline, {}, 0);
  }
}

void ConnectionManager::CloseRequest() {
  // Only an Online link is sent the closing notice; nothing is sent in Standby or Offline.
  if (session_.state == LinkState::Online) sender_.SendControl(ControlClosingNotice);
}

// The transfer and Timer1 always stop; Disconnect and LinkFailure keep the hold timer running,
// ModelMismatch and the Offline status stop it too.
void ConnectionManager::stopTimers(bool holdTimerToo) {
  transfer_.Stop();
  Timer1.setEnabled(false);
  if (holdTimerToo) sender_.HoldTimer.setEnabled(false);
}

void ConnectionManager::RaiseLinkEvent(LinkEvent event) {
  switch (event) {
    case LinkEvent::TransferComplete:
      screen_.RefreshAll();
      if (screen_.PanelLocked()) screen_.ShowLockedStart();
      else screen_.RefreshCurrentGroup();
      session_.state = LinkState::Online;
      sender_.ClearQueue();
      session_.handshakeAcknowledged = false;
      host_.setLinkCaption(texts::OnlineCaption);
      StatusDisplay(StatusMode::Done, {}, transfer_.percent());
      sender_.HoldTimer.setEnabled(true);
      // The finish time is stamped only once per connect download, because ConnectDownload resets
      // it to -1; a later reload completing keeps the first time.
      if (downloadFinishedMs < 0) downloadFinishedMs = scheduler_.nowMs();
      break;
    case LinkEvent::Reload: transfer_.StartReload(); break;
    case LinkEvent::SaveCompleted:
      session_.state = LinkState::Online;
      sender_.ResetMissCounter();
      host_.setLinkCaption(texts::OnlineCaption);
      StatusDisplay(StatusMode::Done, {}, 0);
      showMessage({"保存成功!", "Save Successfully!"}, Notice);
      break;
    case LinkEvent::ConnectDownload:
      downloadStartedMs = scheduler_.nowMs();
      downloadFinishedMs = -1;
      transfer_.StartConnectDownload();
      break;
    case LinkEvent::Upload: transfer_.StartUpload(); break;
    case LinkEvent::Disconnect:
      stopTimers(false);
      // Only Online drops to Standby; Standby and Offline stay as they are, and the label colour
      // is not changed here.
      if (session_.state == LinkState::Online) session_.state = LinkState::Standby;
      host_.setLinkCaption(texts::OfflineCaption);
      screen_.HideProgress(0);  // "连接中..." must not stay on top of the window
      showMessage({"已断开连接!", "Device Disconnected!"}, Notice);
      endUnconfirmedOperation();
      break;
    case LinkEvent::LinkFailure:
      stopTimers(false);
      host_.setLinkCaption(texts::OfflineCaption);
      screen_.HideProgress(0);
      // std::exchange hands the refusal to this one failure message and empties refusedPort_. In
      // quiet mode the NoProcessor caption replaces the offline caption set just above, and only
      // the English text is logged.
      if (const Bilingual text = LinkFailureText(std::exchange(refusedPort_, std::nullopt)); quietFailure) {
        host_.setLinkCaption(texts::NoProcessorCaption);
        host_.rawLogLine(text.english);
      } else {
        showMessage(text, Notice);
      }
      endUnconfirmedOperation();
      break;
    case LinkEvent::ModelMismatch:
      stopTimers(true);
      // StatusDisplay Offline below also sets Offline and ends any unconfirmed operation, so the
      // Standby step is superseded.
      if (session_.state == LinkState::Online) session_.state = LinkState::Standby;
      host_.setLinkCaption(texts::OfflineCaption);
      showMessage({"设备型号不一致!", "设备型号不一致!"}, {"提示", "提示"});
      StatusDisplay(StatusMode::Offline, {}, 0);
      break;
  }
}

void ConnectionManager::reportAccessRefusal(const AccessFacts& facts) {
  const Bilingual advice = AccessAdvice(facts);
  // The log gets the English text only; the message box gets both languages.
  host_.rawLogLine(advice.english);
  if (onAccessRefused) onAccessRefused(facts);
  showMessage(advice, Notice);
}

void ConnectionManager::endUnconfirmedOperation() {
  const PendingOperation op = sender_.pendingOperation();
  if (op == PendingOperation::None) return;
  // Cleared before the message, so a second call, e.g. StatusDisplay Offline right after
  // Disconnect, shows nothing more.
  sender_.setPendingOperation(PendingOperation::None);
  showMessage(op == PendingOperation::Reload ? texts::LoadNotConfirmed : texts::SaveNotConfirmed, Notice);
}

void ConnectionManager::showTransferProgress(int percent) {
  // The progress text is the link caption currently shown.
  StatusDisplay(StatusMode::Progress, host_.linkCaption(), percent);
}

void ConnectionManager::StatusDisplay(StatusMode mode, const Bilingual& text, int percent) {
  switch (mode) {
    case StatusMode::Offline:
      screen_.SetLinkLabelColour(OfflineColour);
      stopTimers(true);
      session_.state = LinkState::Offline;
      endUnconfirmedOperation();
      break;
    case StatusMode::Found:
      // Found changes only the state; colour and timers stay as they are until Connect and the
      // later events change them.
      session_.state = LinkState::Standby;
      break;
    case StatusMode::Progress:
      screen_.SetLinkLabelColour(ProgressColour);
      host_.showProgress(text, percent);
      // The step state number is shown as it stands in the session, e.g. 3 as "3".
      controls_.stepState.setCaption(std::to_string(session_.transferStepState));
      break;
    case StatusMode::Done:
      screen_.SetLinkLabelColour(DoneColour);
      // The progress is hidden with the final percent: transfer_.percent() after a transfer, 0
      // after a save.
      screen_.HideProgress(percent);
      break;
  }
}

}  // namespace device_link
