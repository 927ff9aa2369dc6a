// The whole controller, wired: the main window with its screen, the hidden link
// window with the device link, and the progress dialog. The program entry and
// the integration tests build the same object; only the transports, the
// scheduler and the dialogs differ.
#pragma once

#include <string>

#include "app/document/document_session.h"
#include "app/link_bridge.h"
#include "app/main_form.h"
#include "app/screen.h"
#include "link/link_window.h"
#include "link/progress_form.h"

namespace app {

class Controller {
 public:
  Controller(toolkit::Dialogs& dialogs, toolkit::Scheduler& scheduler);
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  // Plugs the transports in; either may be missing.
  void setBackends(device_link::HidBackend* hid, device_link::SerialBackend* serial) { link.setBackends(hid, serial); }
  // The main window's first show, then the HID controller's first device-change
  // notice, which starts the search for the processor.
  void Start(const std::string& executableFolder);
  bool online() const { return link.session.state == device_link::LinkState::Online; }

  params::ParameterModel model;
  MainForm form;
  Screen screen;

 private:
  // The main window is created (FormCreate) before the link window exists.
  bool created_;

 public:
  device_link::ProgressForm progress;
  LinkBridge bridge;
  device_link::LinkWindow link;
  // The open preset file, undo and redo, compare: made last, so the start-up
  // values are no edit of anybody's.
  DocumentSession document;
};

}  // namespace app
