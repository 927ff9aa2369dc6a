/*
 * Carries the device link's events onto the main window: log lines go to Memo2 and the link
 * window, the link caption and colour go to LinkLabel and LinkWhereLabel, and there are progress,
 * front-panel volumes, meters and full refreshes. caption_ and requestedColour_ keep the last
 * caption and colour, so showLinkStatus can rebuild the label at any time. mainTimerPaused_ pairs
 * stopMainTimer with the next showMessage, which turns Timer1 back on. While linkWindow_ is null,
 * the history, the report id and the online details are skipped.
 */
#include "app/link_bridge.h"

#include "app/language.h"
#include "app/link_status.h"
#include "link/link_texts.h"
#include "link/link_window.h"

namespace app {

LinkBridge::LinkBridge(MainForm& form, Screen& screen, device_link::ProgressForm& progress)
    : form_(form), screen_(screen), progress_(progress), meterPeaks_(form.scheduler()) {}

// Index 1 picks Chinese; any other index picks English.
const std::string& LinkBridge::inLanguage(const device_link::Bilingual& text) const {
  return form_.LanguageIndex == 1 ? text.chinese : text.english;
}

void LinkBridge::memoLine(const std::string& line) {
  if (auto* memo = form_.find<toolkit::Memo>("Memo2")) memo->addLine(line);
}

void LinkBridge::rawLogLine(const std::string& line) {
  if (linkWindow_) linkWindow_->appendHistory(line);
}

void LinkBridge::showReportId(const std::string& hex) {
  if (!linkWindow_) return;
  if (auto* edit = linkWindow_->find<toolkit::Edit>("ReportID")) edit->setText(hex);
}

void LinkBridge::setLinkCaption(const device_link::Bilingual& caption) {
  // Stored first, so that showLinkStatus compares the new caption when it decides whether the link
  // counts as online.
  caption_ = caption;
  SetCaptionByLanguage(form_.get<toolkit::Label>("LinkLabel"), form_.LanguageIndex, caption.english, caption.chinese);
  showLinkStatus();
}

void LinkBridge::showLinkStatus() {
  auto& label = form_.get<toolkit::Label>("LinkLabel");
  label.setFont(ShownLinkColour(caption_, requestedColour_), label.bold());
  auto* where = form_.find<toolkit::Label>("LinkWhereLabel");
  if (!where) return;
  // Online needs both the session state and the online caption; otherwise name and details stay
  // empty, and the where label and both tooltips are cleared.
  const bool online = linkWindow_ && linkWindow_->session.state == device_link::LinkState::Online &&
                      caption_ == device_link::texts::OnlineCaption;
  std::string name, details;
  if (online) {
    name = ConnectionName(linkWindow_->sender.transport().kind() == device_link::Transport::Usb, linkWindow_->manager.openPort());
    details = ConnectionDetails(form_.LanguageIndex, form_.get<toolkit::Label>("DeviceIDLabel").caption(),
                                form_.get<toolkit::Label>("SoftVersionLabel").caption());
  }
  // A port name reads the same in both languages, so it survives a swap.
  SetCaptionByLanguage(*where, form_.LanguageIndex, name, name);
  where->setToolTip(details);
  label.setToolTip(details);
}

void LinkBridge::showProgress(const device_link::Bilingual& text, int percent) {
  SetCaptionByLanguage(progress_.statusLabel(), form_.LanguageIndex, "Status: " + text.english,
                       "状态：" + text.chinese);
  progress_.showLanguage(form_.LanguageIndex);
  progress_.setPercent(percent);
  progress_.Show();
}

void LinkBridge::selectMode(int item) {
  if (auto* box = form_.find<toolkit::ComboBox>("SysModeBox")) box->setItemIndex(item);
}

void LinkBridge::showFrontPanelVolume(int replyAddress, int value) {
  // Only reply addresses 21, 22 and 23 name a bar (music, mic, effect current volume); any other
  // address is ignored.
  const char* name = replyAddress == 21   ? "SysMusNormalVolBar"
                     : replyAddress == 22 ? "SysMicNormalVolBar"
                     : replyAddress == 23 ? "SysEffNormalVolBar"
                                          : nullptr;
  if (!name) return;
  if (auto* bar = form_.find<toolkit::TrackBar>(name)) bar->setPosition(value);
}

void LinkBridge::setMeter(int meter, int value) {
  const auto& meters = screen_.registry.MeterList;
  // A meter index outside the list, or a null entry, is dropped; the peak display is left to
  // meterPeaks_.
  if (meter < 0 || meter >= static_cast<int>(meters.size()) || !meters[meter]) return;
  meterPeaks_.show(*meters[meter], value);
}

void LinkBridge::stopMainTimer() {
  form_.Timer1.setEnabled(false);
  mainTimerPaused_ = true;
}

void LinkBridge::showMessage(const device_link::Bilingual& text, const device_link::Bilingual& caption) {
  const std::string& title = inLanguage(caption);
  // An empty caption falls back to the program's name as the dialog title.
  form_.dialogs().message(title.empty() ? std::string("Zorvi5.1 Audio Effect Controller") : title, inLanguage(text));
  // Only the first message after stopMainTimer restarts the timer, and Timer1 stays off while the
  // main window is not yet shown.
  if (!mainTimerPaused_) return;
  mainTimerPaused_ = false;
  form_.Timer1.setEnabled(form_.MainWindowShown);
}

void LinkBridge::setSystemPassword(const std::string& password) {
  screen_.controls.SystemPassword = password;
  // The pending password is cleared once the processor's password is stored.
  pendingPassword.clear();
}

void LinkBridge::RefreshAll() {
  screen_.controls.RefreshControls(params::AllGroups);
  if (newValuesFromProcessor) newValuesFromProcessor();
}

void LinkBridge::RefreshCurrentGroup() { screen_.controls.RefreshControls(form_.model().CurrentEqGroup); }

// A lock state of 0 counts as locked.
bool LinkBridge::PanelLocked() const { return screen_.controls.PanelLockState == 0; }

void LinkBridge::ShowLockedStart() {
  // Shows the System page and puts the focus on the panel password edit, when it exists.
  screen_.pages.FormTabBtn1Click(*form_.PageButtons()[SystemPage]);
  if (auto* edit = form_.find<toolkit::Edit>("PanelPassEdit")) edit->setFocus();
}

void LinkBridge::SetLinkLabelColour(toolkit::Colour colour) {
  requestedColour_ = colour;
  // The offline status after an error reply leaves the caption as it was; a
  // red "OnLine" would still claim a link that is gone.
  if (colour == device_link::ConnectionManager::OfflineColour && caption_ == device_link::texts::OnlineCaption) {
    setLinkCaption(device_link::texts::OfflineCaption);
    return;
  }
  showLinkStatus();
}

void LinkBridge::HideProgress(int percent) {
  // The percent is set before the form hides, so it holds the final value if shown again.
  progress_.setPercent(percent);
  progress_.Hide();
}

}  // namespace app
