// One processor's link, as the window runs it but without a screen: the
// parameter model and the link window (frame path, transfers, connection
// manager) over the transports of one endpoint. What the link would show
// becomes counters and the first failure, which the operations wait on.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "link/link_window.h"
#include "params/parameter_model.h"

namespace ctl {

class ProcessorSession final : public device_link::LinkHost, public device_link::LinkScreen {
 public:
  explicit ProcessorSession(toolkit::Scheduler& scheduler);
  ~ProcessorSession() override;
  ProcessorSession(const ProcessorSession&) = delete;
  ProcessorSession& operator=(const ProcessorSession&) = delete;

  // The endpoint's transports: a serial backend that lists the endpoint's one
  // port, or a HID backend that lists the endpoint's one processor.
  void attachSerial(device_link::SerialBackend& serial, const std::string& port);
  void attachHid(device_link::HidBackend& hid);
  // Starts the connect: the scan opens the port (or the HID device) and the
  // connect download follows the handshake, as in the window.
  void Connect();
  // Leaves the link as the window leaves it when it closes: the closing notice when Online.
  void Close();

  bool online() const { return link.session.state == device_link::LinkState::Online; }
  // Nothing waits in the sender, the last write was answered and no mode
  // operation is under way.
  bool quiet() const;

  // What the link reported, for the operations to wait on.
  int transfersCompleted = 0;  // link event 1: a download, reload or upload completed
  int savesCompleted = 0;      // link event 3
  // The first failure the link reported (its English text), cleared by clearFailure.
  const std::optional<std::string>& failure() const { return failure_; }
  void clearFailure() { failure_.reset(); }
  // The endpoint's port or processor refused this user for want of permission
  // when the connect tried to open it: the facts the advice is made from.
  const std::optional<device_link::AccessFacts>& accessRefusal() const { return accessRefusal_; }

  // Front-panel reports and levels, for watch.
  std::function<void(int item)> onModeReport;
  std::function<void(int replyAddress, int value)> onVolumeReport;
  std::array<int, 9> meters{};
  int meterUpdates = 0;

  params::ParameterModel model;
  device_link::LinkWindow link;

  // LinkHost
  void memoLine(const std::string&) override {}
  void rawLogLine(const std::string&) override {}
  void showReportId(const std::string&) override {}
  void setLinkCaption(const device_link::Bilingual& caption) override { caption_ = caption; }
  device_link::Bilingual linkCaption() const override { return caption_; }
  void showProgress(const device_link::Bilingual&, int) override {}
  void selectMode(int item) override;
  void showFrontPanelVolume(int replyAddress, int value) override;
  void setMeter(int meter, int value) override;
  void stopMainTimer() override {}
  void showMessage(const device_link::Bilingual& text, const device_link::Bilingual& caption) override;
  std::string newPasswordHint() const override { return {}; }
  void setSystemPassword(const std::string&) override {}

  // LinkScreen
  void RefreshAll() override;
  void RefreshCurrentGroup() override {}
  bool PanelLocked() const override { return false; }
  void ShowLockedStart() override {}
  void SetLinkLabelColour(toolkit::Colour) override {}
  void HideProgress(int) override {}

 private:
  device_link::Bilingual caption_;
  std::optional<std::string> failure_;
  std::optional<device_link::AccessFacts> accessRefusal_;
  bool usb_ = false;
  device_link::SerialBackend* serial_ = nullptr;
  device_link::HidBackend* hid_ = nullptr;
};

}  // namespace ctl
