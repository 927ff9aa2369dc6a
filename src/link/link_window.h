// TForm9, the hidden link window ("系统"): it holds the link's transports, its
// three timers and its diagnostic views, and the whole device link: sender,
// receiver, transfers and connection manager. Nothing shows it.
#pragma once

#include "link/connection_manager.h"
#include "link/frame_path.h"
#include "link/parameter_transfer.h"
#include "toolkit/form.h"

namespace zl {

// The session and the frame path come first, as bases: the transfers and the
// connection manager below are built on them.
class LinkWindow : public zt::Form, public SessionHolder, public FramePath {
 public:
  static constexpr std::size_t HistoryLimit = 5000;

  LinkWindow(zt::Scheduler& scheduler, zp::ParameterModel& model, LinkHost& host, LinkScreen& screen);

  // Plugs the transports in; either may be missing.
  void setBackends(HidBackend* hid, SerialBackend* serial);

  // Both LinkBtns.
  void LinkBtnClick();
  // The raw-data log; the oldest lines go once it holds HistoryLimit lines.
  void appendHistory(const std::string& line);

  zt::Memo& history() { return *history_; }
  zt::Memo& devices() { return *controls_.devices; }

 private:
  struct Controls {
    zt::ComboBox* ports = nullptr;
    zt::Memo* devices = nullptr;
    zt::Label* stepState = nullptr;
  };
  static Controls BuildControls(LinkWindow& window);
  // Declared before the link parts: the manager is built on these controls.
  zt::Memo* history_ = nullptr;
  Controls controls_ = BuildControls(*this);

 public:
  ParameterTransfer transfer;
  ConnectionManager manager;
};

}  // namespace zl
