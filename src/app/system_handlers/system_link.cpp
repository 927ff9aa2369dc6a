#include "app/system_handlers/system_link.h"

#include "app/link_bridge.h"
#include "link/frames.h"
#include "link/link_window.h"

namespace app {

bool LinkWindowSystemLink::online() const { return link_.session.state == device_link::LinkState::Online; }

void LinkWindowSystemLink::resetMissCounter() { link_.sender.ResetMissCounter(); }

// The sender arms the wait for the save's acknowledge when the save frame
// leaves, at once or later from the queue: armed here, the acknowledge of a
// poll or an edit still in flight would report a save that has not happened.
void LinkWindowSystemLink::awaitSave(const device_link::Bilingual& caption) {
  bridge_.setLinkCaption(caption);
  if (link_.session.state == device_link::LinkState::Online) link_.session.state = device_link::LinkState::Standby;
}

void LinkWindowSystemLink::sendPasswordChange(const std::string& digits, int password) {
  bridge_.pendingPassword = digits;
  // The payload is built right before the send: the frame buffer is shared.
  link_.sender.SendBlockFrame(device_link::WriteCommand, device_link::PasswordAddress, device_link::PasswordChangePayload(password));
}

void LinkWindowSystemLink::startUpload() { link_.manager.RaiseLinkEvent(device_link::LinkEvent::Upload); }

void LinkWindowSystemLink::logLine(const std::string& line) { bridge_.rawLogLine(line); }

}  // namespace app
