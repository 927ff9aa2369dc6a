// TForm9, the hidden link window ("系统"): it holds the link's transports, its
// three timers and its diagnostic views, and the whole device link: sender,
// receiver, transfers and connection manager. Nothing shows it.
#pragma once

#include "link/connection_manager.h"
#include "link/frame_path.h"
#include "link/parameter_transfer.h"
#include "toolkit/form.h"

namespace device_link {

// The session and the frame path come first, as bases: the transfers and the
// connection manager below are built on them.
class LinkWindow : public toolkit::Form, public SessionHolder, public FramePath {
 public:
  static constexpr std::size_t HistoryLimit = 5000;

  LinkWindow(toolkit::Scheduler& scheduler, params::ParameterModel& model, LinkHost& host, LinkScreen& screen);

  // Plugs the transports in; either may be missing.
  void setBackends(HidBackend* hid, SerialBackend* serial);

  // Both LinkBtns.
  void LinkBtnClick();
  // The raw-data log; the oldest lines go once it holds HistoryLimit lines.
  void appendHistory(const std::string& line);

  toolkit::Memo& history() { return *history_; }
  toolkit::Memo& devices() { return *controls_.devices; }

 private:
  struct Controls {
    toolkit::ComboBox* ports = nullptr;
    toolkit::Memo* devices = nullptr;
    toolkit::Label* stepState = nullptr;
  };
  static Controls BuildControls(LinkWindow& window);
  // Declared before the link parts: the manager is built on these controls.
  toolkit::Memo* history_ = nullptr;
  Controls controls_ = BuildControls(*this);

 public:
  ParameterTransfer transfer;
  ConnectionManager manager;
};

}  // namespace device_link
