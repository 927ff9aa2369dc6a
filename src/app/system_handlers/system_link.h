// What the System page's handlers ask of the device link, in one small
// interface: the handlers stay testable without a link, and the link window is
// made after the screen, so it is plugged in later.
#pragma once

#include <string>

#include "link/link_host.h"

namespace device_link {
class LinkWindow;
}

namespace app {

class LinkBridge;

class SystemLink {
 public:
  virtual ~SystemLink() = default;
  virtual bool online() const = 0;
  // Before the mode save's write: the pump counts its misses from 0 again.
  virtual void resetMissCounter() = 0;
  // After the mode save's write: show the caption in LinkLabel and hold the
  // link in Standby until the processor answers. The completed save is
  // reported on the acknowledge of the save frame itself.
  virtual void awaitSave(const device_link::Bilingual& caption) = 0;
  // Keeps the new password for the processor's confirmation (never in a
  // control, never logged) and sends the password-change frame.
  virtual void sendPasswordChange(const std::string& digits, int password) = 0;
  // Link event 6: the upload of the store; nothing unless Online.
  virtual void startUpload() = 0;
  // A line in the link window's log.
  virtual void logLine(const std::string& line) = 0;
};

// The link window and the bridge as the System page sees them.
class LinkWindowSystemLink final : public SystemLink {
 public:
  LinkWindowSystemLink(device_link::LinkWindow& link, LinkBridge& bridge) : link_(link), bridge_(bridge) {}
  bool online() const override;
  void resetMissCounter() override;
  void awaitSave(const device_link::Bilingual& caption) override;
  void sendPasswordChange(const std::string& digits, int password) override;
  void startUpload() override;
  void logLine(const std::string& line) override;

 private:
  device_link::LinkWindow& link_;
  LinkBridge& bridge_;
};

}  // namespace app
