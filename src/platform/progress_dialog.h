// The progress dialog on screen: TForm4's controls in a small window that stays
// on top of the main window, shown and hidden as the link says.
#pragma once

#include <QDialog>
#include <memory>

#include "link/progress_form.h"
#include "platform/form_view.h"

namespace platform {

class ProgressDialog : public QDialog {
 public:
  ProgressDialog(device_link::ProgressForm& form, QWidget* mainWindow);
  ~ProgressDialog() override;

 private:
  device_link::ProgressForm& form_;
  QWidget* mainWindow_;
  std::unique_ptr<FormView> view_;
};

}  // namespace platform
