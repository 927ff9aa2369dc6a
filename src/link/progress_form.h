// TForm4, the progress dialog ("设备状态"): a status text, a percent bar and a
// fixed note. It stays on top of the main window while it is showing.
#pragma once

#include <functional>

#include "toolkit/controls.h"
#include "toolkit/form.h"

namespace device_link {

class ProgressForm : public toolkit::Form {
 public:
  ProgressForm();

  bool showing() const { return showing_; }
  void Show();
  void Hide();
  void setPercent(int percent);
  // The dialog's fixed texts in the language of the main window (1 Chinese).
  void showLanguage(int language);

  toolkit::Label& statusLabel() { return *status_; }
  // The platform shows and hides the real dialog.
  std::function<void(bool showing)> onShowingChanged;

 private:
  toolkit::Label* status_;
  toolkit::ProgressBar* bar_;
  toolkit::Label* note_;
  bool showing_ = false;
};

}  // namespace device_link
