/*
 * Builds the hidden link window and wires its parts. BuildControls runs as the default initializer
 * of controls_, which is declared after history_ and before transfer and manager. So the controls
 * exist when the manager's initializer binds to them. The constructor then hooks the buttons,
 * gives the model the sender, and lets each handled reply step the transfer.
 */
#include "link/link_window.h"

namespace device_link {

using toolkit::Rect;

LinkWindow::Controls LinkWindow::BuildControls(LinkWindow& w) {
  w.setCaption("系统");
  auto& portGroup = w.add<toolkit::GroupBox>("RzGroupBox1", nullptr, Rect{8, 8, 300, 120});
  portGroup.setCaption("端口设置");
  auto& link = w.add<toolkit::Button>("LinkBtn", &portGroup, Rect{10, 20, 80, 26});
  link.setCaption("连接");
  link.setHint("Connect");
  auto& disconnect = w.add<toolkit::Button>("RzButton14", &portGroup, Rect{100, 20, 80, 26});
  disconnect.setCaption("断开");
  disconnect.setHint("Disconnect");
  auto& transport = w.add<toolkit::ComboBox>("ComboBox1", &portGroup, Rect{10, 54, 80, 22});
  transport.setItems({"USB", "UART"});
  auto& ports = w.add<toolkit::ComboBox>("ComComboBox1", &portGroup, Rect{100, 54, 190, 22});
  auto& reportId = w.add<toolkit::Edit>("ReportID", &portGroup, Rect{10, 86, 80, 22});
  reportId.setReadOnly(true);
  auto& step = w.add<toolkit::Label>("Label20", &portGroup, Rect{100, 88, 60, 18});
  auto& usbGroup = w.add<toolkit::GroupBox>("RzGroupBox2", nullptr, Rect{316, 8, 400, 120});
  usbGroup.setCaption("USB信息框");
  auto& devices = w.add<toolkit::Memo>("DevListBox", &usbGroup, Rect{8, 18, 384, 94});
  auto& dataGroup = w.add<toolkit::GroupBox>("RzGroupBox3", nullptr, Rect{8, 136, 708, 300});
  dataGroup.setCaption("串口数据");
  auto& history = w.add<toolkit::Memo>("HistoryListBox", &dataGroup, Rect{8, 18, 692, 274});
  // The raw-data log drops its oldest lines past HistoryLimit (5000).
  history.setMaxLines(HistoryLimit);
  // history_ is declared before controls_, so its nullptr default runs first and this assignment
  // stands.
  w.history_ = &history;
  return Controls{&ports, &devices, &step};
}

LinkWindow::LinkWindow(toolkit::Scheduler& scheduler, params::ParameterModel& model, LinkHost& host, LinkScreen& screen)
    : toolkit::Form("Form9"),
      FramePath(scheduler, model, session, host, manager),
      transfer(scheduler, model, sender, session, host, manager, manager),
      manager(scheduler, session, sender, transfer, host, screen,
              LinkWindowControls{*controls_.ports, *controls_.devices, *controls_.stepState}) {
  get<toolkit::Button>("LinkBtn").OnClick = [this](toolkit::Control&) { LinkBtnClick(); };
  get<toolkit::Button>("RzButton14").OnClick = [this](toolkit::Control&) { manager.Disconnect(); };
  // A diagnostic: clicking the port group shows "OK" while the manager's Timer1 runs, else "NO",
  // under the program's own title.
  get<toolkit::GroupBox>("RzGroupBox1").OnClick = [this, &host](toolkit::Control&) {
    const char* state = manager.Timer1.enabled() ? "OK" : "NO";
    host.showMessage({state, state}, {});
  };
  model.setSender(&sender);
  // The transfer steps right after the reply instead of at the next Timer2 tick, but only while
  // Timer2 runs, pacing allows it and a reply was received.
  receiver.onReplyHandled = [this] { transfer.OnReplyHandled(); };
}

void LinkWindow::setBackends(HidBackend* hid, SerialBackend* serial) {
  manager.setBackends(hid, serial);
  // Either backend may be null, and the receiver hooks only the ones given.
  if (serial) receiver.attach(*serial);
  if (hid) receiver.attach(*hid);
}

void LinkWindow::LinkBtnClick() { manager.LinkButton(); }

void LinkWindow::appendHistory(const std::string& line) { history_->addLine(line); }

}  // namespace device_link
