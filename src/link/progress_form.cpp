/*
 * Builds the progress dialog from a status label, a 0..100 bar and a note label, sets its fixed
 * texts in Chinese or English, and tracks whether it is showing. Show and Hide only flip a flag
 * and tell the platform through onShowingChanged; the dialog itself is drawn elsewhere.
 */
#include "link/progress_form.h"

namespace device_link {

ProgressForm::ProgressForm() : toolkit::Form("Form4") {
  setCaption("设备状态");
  status_ = &add<toolkit::Label>("LinkLabel", nullptr, toolkit::Rect{16, 14, 330, 20});
  bar_ = &add<toolkit::ProgressBar>("RzProgressStatus1", nullptr, toolkit::Rect{16, 40, 330, 22});
  bar_->setRange(0, 100);
  note_ = &add<toolkit::Label>("Label1", nullptr, toolkit::Rect{16, 72, 330, 20});
  // Called after note_ exists, since showLanguage writes to it.
  showLanguage(1);
}

void ProgressForm::showLanguage(int language) {
  setCaption(language == 1 ? "设备状态" : "Device status");
  note_->setCaption(language == 1 ? "请稍等,可能需要几秒钟才能完成操作！" : "Please wait, this may take a few seconds.");
}

void ProgressForm::Show() {
  // A repeated Show or Hide returns early, so onShowingChanged fires only when the state changes.
  if (showing_) return;
  showing_ = true;
  if (onShowingChanged) onShowingChanged(true);
}

void ProgressForm::Hide() {
  if (!showing_) return;
  showing_ = false;
  if (onShowingChanged) onShowingChanged(false);
}

// The bar holds 0..100; the 109 % of an end command still waiting shows as full.
void ProgressForm::setPercent(int percent) { bar_->setPosition(percent); }

}  // namespace device_link
