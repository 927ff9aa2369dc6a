#include "link/link_window.h"

namespace zl {

using zt::Rect;

LinkWindow::Controls LinkWindow::BuildControls(LinkWindow& w) {
  w.setCaption("系统");
  auto& portGroup = w.add<zt::GroupBox>("RzGroupBox1", nullptr, Rect{8, 8, 300, 120});
  portGroup.setCaption("端口设置");
  auto& link = w.add<zt::Button>("LinkBtn", &portGroup, Rect{10, 20, 80, 26});
  link.setCaption("连接");
  link.setHint("Connect");
  auto& disconnect = w.add<zt::Button>("RzButton14", &portGroup, Rect{100, 20, 80, 26});
  disconnect.setCaption("断开");
  disconnect.setHint("Disconnect");
  auto& transport = w.add<zt::ComboBox>("ComboBox1", &portGroup, Rect{10, 54, 80, 22});
  transport.setItems({"USB", "UART"});
  auto& ports = w.add<zt::ComboBox>("ComComboBox1", &portGroup, Rect{100, 54, 190, 22});
  auto& reportId = w.add<zt::Edit>("ReportID", &portGroup, Rect{10, 86, 80, 22});
  reportId.setReadOnly(true);
  auto& step = w.add<zt::Label>("Label20", &portGroup, Rect{100, 88, 60, 18});
  auto& usbGroup = w.add<zt::GroupBox>("RzGroupBox2", nullptr, Rect{316, 8, 400, 120});
  usbGroup.setCaption("USB信息框");
  auto& devices = w.add<zt::Memo>("DevListBox", &usbGroup, Rect{8, 18, 384, 94});
  auto& dataGroup = w.add<zt::GroupBox>("RzGroupBox3", nullptr, Rect{8, 136, 708, 300});
  dataGroup.setCaption("串口数据");
  auto& history = w.add<zt::Memo>("HistoryListBox", &dataGroup, Rect{8, 18, 692, 274});
  history.setMaxLines(HistoryLimit);
  w.history_ = &history;
  return Controls{&ports, &devices, &step};
}

LinkWindow::LinkWindow(zt::Scheduler& scheduler, zp::ParameterModel& model, LinkHost& host, LinkScreen& screen)
    : zt::Form("Form9"),
      FramePath(scheduler, model, session, host, manager),
      transfer(scheduler, model, sender, session, host, manager, manager),
      manager(scheduler, model, session, sender, transfer, host, screen,
              LinkWindowControls{*controls_.ports, *controls_.devices, *controls_.stepState}) {
  get<zt::Button>("LinkBtn").OnClick = [this](zt::Control&) { LinkBtnClick(); };
  get<zt::Button>("RzButton14").OnClick = [this](zt::Control&) { manager.Disconnect(); };
  get<zt::GroupBox>("RzGroupBox1").OnClick = [this, &host](zt::Control&) {
    const char* state = manager.Timer1.enabled() ? "OK" : "NO";
    host.showMessage({state, state}, {});
  };
  model.setSender(&sender);
  receiver.onReplyHandled = [this] { transfer.OnReplyHandled(); };
}

void LinkWindow::setBackends(HidBackend* hid, SerialBackend* serial) {
  manager.setBackends(hid, serial);
  if (serial) receiver.attach(*serial);
  if (hid) receiver.attach(*hid);
}

void LinkWindow::LinkBtnClick() { manager.LinkButton(); }

void LinkWindow::appendHistory(const std::string& line) { history_->addLine(line); }

}  // namespace zl
