/*
 * Constructs and wires the whole controller. Members are initialised in declaration order, so the
 * form is created through created_ before the bridge, link and document session exist, and the
 * document session is built last. The constructor body then fills the callback slots of the form
 * services, screen controls, language switcher, document session and bridge with lambdas into the
 * link and the document. Start shows the form, then runs the device-change handling.
 */
#include "app/controller.h"

namespace app {

namespace {
// Lets FormCreate run inside the member initialiser list; the returned true only fills the
// created_ slot.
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
      link(scheduler, model, bridge, bridge),
      document(form, screen.controls, screen.bindings()) {
  (void)created_;
  bridge.setLinkWindow(&link);
  screen.system.connectLink(link, bridge);
  form.services.listSerialPorts = [this] { link.manager.ListSerialPorts(); };
  form.services.linkOnline = [this] { return online(); };
  form.services.sendClosingNotice = [this] { link.manager.CloseRequest(); };
  form.services.connect = [this] { link.LinkBtnClick(); };
  screen.controls.linkOffline = [this] { return link.session.state == device_link::LinkState::Offline; };
  screen.language.languageChanged = [this] {
    bridge.showLinkStatus();
    document.showState();
  };
  document.link.online = [this] { return online(); };
  document.link.busy = [this] { return link.transfer.Timer2.enabled(); };  // a download or upload under way
  document.link.startUpload = [this] { link.manager.RaiseLinkEvent(device_link::LinkEvent::Upload); };
  bridge.newValuesFromProcessor = [this] { document.onNewValuesFromProcessor(); };
  form.services.mayClose = [this] { return document.mayDropChanges(); };
}

void Controller::Start(const std::string& executableFolder) {
  form.FormShow(executableFolder);
  link.manager.DeviceChange();
}

}  // namespace app
