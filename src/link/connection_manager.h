// Finds the processor, chooses the transport (USB HID first, the serial ports as
// the fallback), runs the connect handshake, keeps the link state, acts on the
// numbered link events and shows the state of the link.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "link/command_sender.h"
#include "link/device_access.h"
#include "link/hid_backend.h"
#include "link/link_host.h"
#include "link/link_state.h"
#include "link/parameter_transfer.h"
#include "link/port_scan.h"
#include "link/serial_backend.h"
#include "toolkit/controls.h"
#include "toolkit/timer.h"

namespace device_link {

// What the link asks of the main window beyond LinkHost.
class LinkScreen {
 public:
  virtual ~LinkScreen() = default;
  virtual void RefreshAll() = 0;           // RefreshControls of every group
  virtual void RefreshCurrentGroup() = 0;  // RefreshControls of the group on screen
  virtual bool PanelLocked() const = 0;    // the front-panel lock is closed
  // The locked start: the System page as its button would choose it, focus in PanelPassEdit.
  virtual void ShowLockedStart() = 0;
  virtual void SetLinkLabelColour(toolkit::Colour colour) = 0;
  virtual void HideProgress(int percent) = 0;
};

// The link window's controls the manager works with.
struct LinkWindowControls {
  toolkit::ComboBox& ports;     // ComComboBox1
  toolkit::Memo& devices;       // DevListBox
  toolkit::Label& stepState;    // Label20
};

enum class StatusMode { Offline = 0, Found = 1, Progress = 2, Done = 3 };

class ConnectionManager : public LinkEvents, public TransferView {
 public:
  static constexpr int ScanInterval = 1000;
  // $8000FF, $008000 and $00CA00 in the toolkit's blue-green-red order.
  static constexpr toolkit::Colour OfflineColour = toolkit::Colour::fromBgr(0x8000FF);
  static constexpr toolkit::Colour ProgressColour = toolkit::Colour::fromBgr(0x008000);
  static constexpr toolkit::Colour DoneColour = toolkit::Colour::fromBgr(0x00CA00);

  ConnectionManager(toolkit::Scheduler& scheduler, LinkSession& session,
                    CommandSender& sender, ParameterTransfer& transfer, LinkHost& host, LinkScreen& screen,
                    LinkWindowControls controls);

  void setBackends(HidBackend* hid, SerialBackend* serial);

  // Fills the port list with the ports the scan may try, in scan order, and selects the first.
  void ListSerialPorts();
  // Starts a connect: a new link mask, the scan from its first port.
  void Connect();
  // Both LinkBtns: one press connects after any loss. Over USB after the
  // offline status the devices are listed again (the processor may have been
  // reopened or replugged); over the serial line the port list is refreshed.
  void LinkButton();
  // The link window's disconnect button.
  void Disconnect() { RaiseLinkEvent(LinkEvent::Disconnect); }
  void Timer1Tick();
  // The HID controller's device-change notice: the device list is refreshed,
  // and the link is touched only when the set of processors changed.
  void DeviceChange();
  // Lists the HID devices and runs the device selection whatever changed.
  void RescanDevices();
  void DeviceSelection();
  // The main window closes: the closing notice when Online.
  void CloseRequest();

  // LinkEvents
  void RaiseLinkEvent(LinkEvent event) override;
  void OfflineStatus() override { StatusDisplay(StatusMode::Offline, {}, 0); }
  // TransferView
  void showTransferProgress(int percent) override;

  void StatusDisplay(StatusMode mode, const Bilingual& text, int percent);

  toolkit::Timer Timer1;
  // When the last connect download started and ended (scheduler milliseconds; -1: not yet).
  std::int64_t downloadStartedMs = -1, downloadFinishedMs = -1;
  int portScanCounter() const { return scanCounter_; }
  // The serial port the scan last opened (the port list may have been filled again since).
  const std::string& openPort() const { return openPort_; }
  // Which serial ports the scan tries; the last connected one is kept up to date here.
  PortScanPolicy scanPolicy;
  // A connect over the serial line succeeded on a port other than the remembered one.
  std::function<void(const std::string& port)> onPortConnected;
  // Set while a preset file opened from the command line is edited without a
  // processor: a failed search says so in LinkLabel and the log, not in a box
  // (nothing was asked of the link). A press on LinkBtn asks, and ends it.
  bool quietFailure = false;
  // A port of the scan or the processor on USB refused this user for want of permission.
  std::function<void(const AccessFacts& facts)> onAccessRefused;
  const std::optional<HidDeviceInfo>& selectedDevice() const { return sender_.transport().selectedHidDevice(); }

 private:
  void showMessage(const Bilingual& text, const Bilingual& caption) { host_.showMessage(text, caption); }
  void stopTimers(bool holdTimerToo);
  void selectDevice(std::optional<HidDeviceInfo> device);
  // Refreshes the device list; returns the processors in it.
  std::vector<HidDeviceId> listDevices();
  void rememberConnectedPort();
  // A processor or port that refuses this user: the link window's log and the
  // person are told the command that gives the access.
  void reportAccessRefusal(const AccessFacts& facts);
  // A lost link or a new connect ends a mode save or load still waiting for its
  // acknowledge; the person is told it was not confirmed.
  void endUnconfirmedOperation();

  toolkit::Scheduler& scheduler_;
  LinkSession& session_;
  CommandSender& sender_;
  ParameterTransfer& transfer_;
  LinkHost& host_;
  LinkScreen& screen_;
  LinkWindowControls controls_;
  HidBackend* hid_ = nullptr;
  SerialBackend* serial_ = nullptr;
  std::vector<HidDeviceInfo> deviceList_;
  int scanCounter_ = 0;
  int lastPortIndex_ = 0;
  std::string openPort_;  // the port the scan opened last
  bool devicesListed_ = false;
  std::vector<HidDeviceId> processorIds_;  // the processors of the last listing
  // The first port of this scan that refused this user; "Link Failure!" says how to fix it.
  std::optional<AccessFacts> refusedPort_;
};

// "name" + "Device VID=%.4x PID=%.4x" [+ " (自定义HID描述符=serial)"].
std::string DeviceDescription(const HidDeviceInfo& device);

}  // namespace device_link
