// A processor that refuses this user: which command the person is told, and how
// the link tells it instead of scanning on as if nothing were attached.
#include <gtest/gtest.h>

#include <algorithm>

#include "app_harness.h"
#include "link/device_access.h"

namespace {

using device_link::AccessFacts;
using device_link::DeviceNodeKind;
using test_support::AppHarness;

// Builds the facts for a USB HID node whose group is root. ruleInstalled picks between the two USB
// cases: with no rule the expected command writes one and then reloads, and with a rule present
// only the reload and trigger are expected.
AccessFacts Usb(bool ruleInstalled) {
  AccessFacts facts;
  facts.kind = DeviceNodeKind::UsbHid;
  facts.path = "/dev/hidraw3";
  facts.user = "alice";
  facts.nodeGroup = "root";
  facts.ruleInstalled = ruleInstalled;
  return facts;
}

// Builds the facts for a serial node. The group, whether that group may read and write, and
// whether the user already held the group at login together decide which usermod command the cases
// expect, or none.
AccessFacts Serial(std::string group, bool groupMayReadWrite, bool inGroupAtLogin = false) {
  AccessFacts facts;
  facts.kind = DeviceNodeKind::Serial;
  facts.path = "/dev/ttyUSB0";
  facts.user = "alice";
  facts.nodeGroup = std::move(group);
  facts.groupMayReadWrite = groupMayReadWrite;
  facts.inGroupAtLogin = inGroupAtLogin;
  return facts;
}

// The reload and trigger step used by both USB cases. WriteRule ends with it, so a freshly written
// rule also reaches a device that is already plugged in.
const std::string Reload = "sudo udevadm control --reload-rules && sudo udevadm trigger";
const std::string WriteRule =
    R"(echo 'SUBSYSTEM=="hidraw", ATTRS{idVendor}=="0483", ATTRS{idProduct}=="6913", TAG+="uaccess"')"
    " | sudo tee /etc/udev/rules.d/60-zorvi51.rules && " + Reload;

// One expectation: a label printed when it fails, the facts fed in, and the exact text
// AccessFixCommand must return, which is empty when no command helps.
struct FixCase {
  const char* what;
  AccessFacts facts;
  std::string command;
};

TEST(DeviceAccess, TheCommandFitsWhatStandsInTheWay) {
  // When the node's group is root, or the group lacks read and write, the expected command falls
  // back to dialout. A user who was already a member at login gets an empty command.
  const FixCase cases[] = {
      {"no rule: write it, then apply it to the plugged-in device", Usb(false), WriteRule},
      {"the rule is installed but not yet applied", Usb(true), Reload},
      {"a dialout port", Serial("dialout", true), "sudo usermod -aG dialout alice"},
      {"the port's own group (uucp)", Serial("uucp", true), "sudo usermod -aG uucp alice"},
      {"a root-only port: the usual group", Serial("root", true), "sudo usermod -aG dialout alice"},
      {"a group without read and write", Serial("tty", false), "sudo usermod -aG dialout alice"},
      {"already a member: only a new login", Serial("dialout", true, true), ""},
  };
  // Both advice texts must name the node's path and hold the command. For the empty command,
  // find("") matches at position 0, so that case really checks only the path.
  for (const auto& c : cases) {
    EXPECT_EQ(device_link::AccessFixCommand(c.facts), c.command) << c.what;
    const auto advice = device_link::AccessAdvice(c.facts);
    for (const std::string& text : {advice.chinese, advice.english}) {
      EXPECT_NE(text.find(c.facts.path), std::string::npos) << c.what << ": " << text;
      EXPECT_NE(text.find(c.command), std::string::npos) << c.what << ": " << text;
    }
  }
  // The already-a-member case has no command to show, so its advice must tell the person to log in
  // again, in both languages.
  const auto newLogin = device_link::AccessAdvice(Serial("dialout", true, true));
  EXPECT_NE(newLogin.english.find("log in again"), std::string::npos) << newLogin.english;
  EXPECT_NE(newLogin.chinese.find("重新登录"), std::string::npos) << newLogin.chinese;
}

// With the user name cleared, the command names $USER so the shell fills it in when the person
// runs it.
TEST(DeviceAccess, AnUnknownUserIsNamedByTheShell) {
  AccessFacts facts = Serial("dialout", true);
  facts.user.clear();
  EXPECT_EQ(device_link::AccessFixCommand(facts), "sudo usermod -aG dialout $USER");
}

// ProbeAccess returns a refusal only for a node it cannot open. /dev/null opens, and a path that
// does not exist counts as nothing attached, so both calls give none.
TEST(DeviceAccess, AnOpenNodeOrAMissingOneIsNoRefusal) {
  EXPECT_FALSE(device_link::ProbeAccess(DeviceNodeKind::Serial, "/dev/null"));
  EXPECT_FALSE(device_link::ProbeAccess(DeviceNodeKind::UsbHid, "/dev/no-such-hidraw"));
}

// True when any line contains part as a substring. The test below uses it on the link window's
// log.
template <class Lines>
bool Contains(const Lines& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// One serial port is listed, yet the refused USB processor must end the search at once. The checks
// below look for the advice as the only message, no serial port opened, and the link left Offline.
TEST(DeviceAccess, AUsbProcessorThatRefusesTheUserIsReportedAndNotScannedPast) {
  AppHarness app({"ttyS0"}, "");
  app.hid.denyAccess(1, Usb(false));
  ASSERT_EQ(sim::AttachHid(app.processor, app.hid), 1);
  app.start();
  app.clock.advance(5000);
  const auto messages = app.messages();
  ASSERT_EQ(messages.size(), 1u) << "the advice alone, no \"Link Failure!\" after a serial scan";
  EXPECT_NE(messages[0].find(WriteRule), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find("/dev/hidraw3"), std::string::npos);
  EXPECT_TRUE(app.serial.openName().empty()) << "no serial port was tried";
  EXPECT_TRUE(Contains(app.link.history().lines(), WriteRule)) << "the link window's log says it too";
  EXPECT_EQ(app.link.session.state, device_link::LinkState::Offline);

  // The person runs the command and presses LinkBtn: the processor opens and connects.
  app.hid.allowAccess(1);
  // After allowAccess the same device opens on the next press, and no second message may appear
  // along the way.
  app.form.get<toolkit::Button>("LinkBtn").userClick();
  EXPECT_TRUE(app.runUntil([&] { return app.online(); }, 20000));
  EXPECT_EQ(app.messages().size(), 1u);
}

// With no serial ports, the start-up search and the LinkBtn press each show the reload advice, so
// two identical messages are expected.
TEST(DeviceAccess, LinkBtnSaysItAgainWhileTheProcessorStillRefuses) {
  AppHarness app({}, "");
  app.hid.denyAccess(1, Usb(true));
  sim::AttachHid(app.processor, app.hid);
  app.start();
  app.form.get<toolkit::Button>("LinkBtn").userClick();
  const auto messages = app.messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], messages[1]);
  EXPECT_NE(messages[1].find(Reload), std::string::npos);
}

// ttyUSB0 refuses and ttyS0 has no processor. The scan ends in the failure box, whose text starts
// with the failure line and a blank line (rfind at 0 tests that prefix) and then carries the
// usermod command.
TEST(DeviceAccess, AScanPastARefusedPortEndsInLinkFailureWithTheCommand) {
  AppHarness app({"ttyS0", "ttyUSB0"}, "");
  app.serial.deniedPorts["ttyUSB0"] = Serial("dialout", true);
  app.start();
  app.clock.advance(4000);
  const auto messages = app.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("连接失败!\n\n", 0), 0u) << messages[0];
  EXPECT_NE(messages[0].find("sudo usermod -aG dialout alice"), std::string::npos) << messages[0];

  // A scan where every port opens fails with the plain message.
  app.serial.deniedPorts.clear();
  // With no refusal left, the same failed scan shows the plain failure text with nothing appended.
  app.form.get<toolkit::Button>("LinkBtn").userClick();
  app.clock.advance(4000);
  EXPECT_EQ(app.messages().back(), "连接失败!");
}

// A refused port that the search passes on its way to the port that connects yields no message at
// all.
TEST(DeviceAccess, AConnectPastARefusedPortSaysNothing) {
  AppHarness app({"ttyUSB0", "ttySIM"}, "ttySIM");
  app.serial.deniedPorts["ttyUSB0"] = Serial("dialout", true);
  ASSERT_TRUE(app.connect());
  EXPECT_TRUE(app.messages().empty());
}

}  // namespace
