// A processor that is attached but cannot be opened for want of permission: the
// facts about its device node and this user, and what the person is told, in
// both languages, with the exact command that gives the access.
#pragma once

#include <optional>
#include <string>

#include "link/link_host.h"

namespace device_link {

enum class DeviceNodeKind { UsbHid, Serial };

struct AccessFacts {
  DeviceNodeKind kind = DeviceNodeKind::UsbHid;
  std::string path;         // the device node, e.g. /dev/hidraw3 or /dev/ttyUSB0
  std::string user;         // the program's user (login name)
  std::string nodeGroup;    // the node's group
  bool groupMayReadWrite = false;  // the node's mode lets its group read and write
  bool inGroupNow = false;         // the running program holds the node's group
  bool inGroupAtLogin = false;     // the account is a member of it (effective from the next login)
  bool ruleInstalled = false;      // the program's udev rule is in a folder udev reads
};

// The udev rule that lets the user at the seat open the processor, one line.
inline constexpr const char* UdevRuleLine =
    R"(SUBSYSTEM=="hidraw", ATTRS{idVendor}=="0483", ATTRS{idProduct}=="6913", TAG+="uaccess")";
inline constexpr const char* UdevRuleFile = "60-zorvi51.rules";

// The serial group the fix puts the user into: the node's own group when that
// group may read and write the node, else the usual "dialout".
std::string SerialGroup(const AccessFacts& facts);
// The exact shell command that fixes the access; empty when only a new login is needed.
std::string AccessFixCommand(const AccessFacts& facts);
// Who tells the person: the window (press Link afterwards) or zorvi51-ctl (run it again).
enum class AdviceReader { Window, Tool };
// What is wrong and what to do, with the command, in both languages.
Bilingual AccessAdvice(const AccessFacts& facts, AdviceReader reader = AdviceReader::Window);

// The node refuses this user for want of permission: the facts about it. Nothing
// when the node opens, is missing, or fails for another reason.
std::optional<AccessFacts> ProbeAccess(DeviceNodeKind kind, const std::string& path);

}  // namespace device_link
