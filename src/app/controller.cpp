#include "app/controller.h"

namespace app {

namespace {
bool Create(MainForm& form) {
  form.FormCreate();
  return true;
}
}  // namespace

Controller::Controller(toolkit::Dialogs& dialogs, toolkit::Scheduler& scheduler)
    : form(model, dialogs, scheduler),
      screen(form, model),
      created_(Create(form)),
      bridge(form, screen, progress),
      link(scheduler, model, bridge, bridge) {
  (void)created_;
  bridge.setLinkWindow(&link);
  screen.system.connectLink(link, bridge);
  form.services.listSerialPorts = [this] { link.manager.ListSerialPorts(); };
  form.services.linkOnline = [this] { return online(); };
  form.services.sendClosingNotice = [this] { link.manager.CloseRequest(); };
  form.services.connect = [this] { link.LinkBtnClick(); };
  screen.controls.linkOffline = [this] { return link.session.state == device_link::LinkState::Offline; };
  screen.language.languageChanged = [this] { bridge.showLinkStatus(); };
}

void Controller::Start(const std::string& executableFolder) {
  form.FormShow(executableFolder);
  link.manager.DeviceChange();
}

}  // namespace app
