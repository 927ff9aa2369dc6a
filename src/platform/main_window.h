// The frameless main window: a 1-pixel border around the 1014 x 727 client,
// moved by dragging any background point with the left button.
#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "platform/form_view.h"

namespace app {
class MainForm;
}

namespace platform {

// The title the taskbar shows: the program's name until the main form has a
// caption of its own (the role, once the processor has told it).
QString WindowTitleFor(const std::string& formCaption);
// With the open preset file in front ("room.Nddt* - ..."), when there is one.
QString WindowTitleFor(const std::string& formCaption, const std::string& prefix);

class MainWindow : public QWidget {
 public:
  explicit MainWindow(app::MainForm& form);
  ~MainWindow() override;

  FormView& view() { return *view_; }
  QWidget* client() { return client_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  app::MainForm& form_;
  QWidget* client_;
  std::unique_ptr<FormView> view_;
};

}  // namespace platform
