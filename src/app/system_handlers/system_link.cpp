#include "app/system_handlers/system_link.h"

#include "app/link_bridge.h"
#include "link/frames.h"
#include "link/link_window.h"

namespace za {

bool LinkWindowSystemLink::online() const { return link_.session.state == zl::LinkState::Online; }

void LinkWindowSystemLink::resetMissCounter() { link_.sender.ResetMissCounter(); }

void LinkWindowSystemLink::awaitSave(const zl::Bilingual& caption) {
  link_.sender.setPendingOperation(zl::PendingOperation::SaveCompleted);
  bridge_.setLinkCaption(caption);
  if (link_.session.state == zl::LinkState::Online) link_.session.state = zl::LinkState::Standby;
}

void LinkWindowSystemLink::sendPasswordChange(const std::string& digits, int password) {
  bridge_.pendingPassword = digits;
  // The payload is built right before the send: the frame buffer is shared.
  link_.sender.SendBlockFrame(zl::WriteCommand, zl::PasswordAddress, zl::PasswordChangePayload(password));
}

void LinkWindowSystemLink::startUpload() { link_.manager.RaiseLinkEvent(zl::LinkEvent::Upload); }

void LinkWindowSystemLink::logLine(const std::string& line) { bridge_.rawLogLine(line); }

}  // namespace za
