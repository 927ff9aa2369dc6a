// TForm9, the hidden link window ("系统"): it holds the link's transports, its
// three timers and its diagnostic views, and the whole device link: sender,
// receiver, transfers and connection manager. Nothing shows it.
#pragma once

#include "link/command_sender.h"
#include "link/connection_manager.h"
#include "link/link_receiver.h"
#include "link/parameter_transfer.h"
#include "link/reply_handler.h"
#include "toolkit/form.h"

namespace zl {

class LinkWindow : public zt::Form {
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
  LinkSession session;
  CommandSender sender;
  ReplyHandler replies;
  LinkReceiver receiver;
  ParameterTransfer transfer;
  ConnectionManager manager;

};

}  // namespace zl
