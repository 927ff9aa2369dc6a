// The whole controller, wired: the main window with its screen, the hidden link
// window with the device link, and the progress dialog. The program entry and
// the integration tests build the same object; only the transports, the
// scheduler and the dialogs differ.
#pragma once

#include <string>

#include "app/link_bridge.h"
#include "app/main_form.h"
#include "app/screen.h"
#include "link/link_window.h"
#include "link/progress_form.h"

namespace za {

class Controller {
 public:
  Controller(zt::Dialogs& dialogs, zt::Scheduler& scheduler);
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  // Plugs the transports in; either may be missing.
  void setBackends(zl::HidBackend* hid, zl::SerialBackend* serial) { link.setBackends(hid, serial); }
  // The main window's first show, then the HID controller's first device-change
  // notice, which starts the search for the processor.
  void Start(const std::string& executableFolder);
  bool online() const { return link.session.state == zl::LinkState::Online; }

  zp::ParameterModel model;
  MainForm form;
  Screen screen;

 private:
  // The main window is created (FormCreate) before the link window exists.
  bool created_;

 public:
  zl::ProgressForm progress;
  LinkBridge bridge;
  zl::LinkWindow link;
};

}  // namespace za
