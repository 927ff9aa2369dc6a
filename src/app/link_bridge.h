// Connects the device link to the windows: what the link shows on the main
// window, the link window's logs and the progress dialog.
#pragma once

#include <functional>

#include "app/main_form.h"
#include "app/meter_peaks.h"
#include "app/screen.h"
#include "link/connection_manager.h"
#include "link/link_host.h"
#include "link/progress_form.h"

namespace device_link {
class LinkWindow;
}

namespace app {

class LinkBridge : public device_link::LinkHost, public device_link::LinkScreen {
 public:
  LinkBridge(MainForm& form, Screen& screen, device_link::ProgressForm& progress);
  // The link window is made after the main window; it is plugged in here then.
  void setLinkWindow(device_link::LinkWindow* window) { linkWindow_ = window; }

  // LinkHost
  void memoLine(const std::string& line) override;
  void rawLogLine(const std::string& line) override;
  void showReportId(const std::string& hex) override;
  void setLinkCaption(const device_link::Bilingual& caption) override;
  device_link::Bilingual linkCaption() const override { return caption_; }
  void showProgress(const device_link::Bilingual& text, int percent) override;
  void selectMode(int item) override;
  void showFrontPanelVolume(int replyAddress, int value) override;
  void setMeter(int meter, int value) override;
  // Pauses the EQ tick while an error reply is reported: the message box that
  // follows starts it again once closed, so drags keep committing and the
  // curve keeps redrawing for the rest of the session.
  void stopMainTimer() override;
  void showMessage(const device_link::Bilingual& text, const device_link::Bilingual& caption) override;
  std::string newPasswordHint() const override { return pendingPassword; }
  void setSystemPassword(const std::string& password) override;

  // LinkScreen
  void RefreshAll() override;
  void RefreshCurrentGroup() override;
  bool PanelLocked() const override;
  void ShowLockedStart() override;
  void SetLinkLabelColour(toolkit::Colour colour) override;
  void HideProgress(int percent) override;

  // Draws LinkLabel in the colour its caption means and names the connection
  // under it while Online (again after a language switch).
  void showLinkStatus();

  // After every full refresh from the processor (a download, the reload after
  // a mode load, the end of an upload).
  std::function<void()> newValuesFromProcessor;

  // The new system password while its change waits for the processor's
  // confirmation; kept here rather than in any control, and never logged.
  std::string pendingPassword;

 private:
  const std::string& inLanguage(const device_link::Bilingual& text) const;

  MainForm& form_;
  Screen& screen_;
  device_link::ProgressForm& progress_;
  device_link::LinkWindow* linkWindow_ = nullptr;
  device_link::Bilingual caption_{"设备未连接", "Device not connected"};
  bool mainTimerPaused_ = false;  // an error reply stopped the EQ tick until its message is closed
  toolkit::Colour requestedColour_ = toolkit::Colour::fromBgr(0x8000FF);
  MeterPeaks meterPeaks_;
};

}  // namespace app
