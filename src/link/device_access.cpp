/*
 * Turns probed AccessFacts into the fix. SerialGroup picks the group to join. AccessFixCommand
 * builds the shell command: for the HID node the udev rule install plus reload, or only the reload
 * when the rule is already in place; for a serial node a usermod, or nothing when only a new login
 * is missing. AccessAdvice wraps that command in the message in both languages.
 */
#include "link/device_access.h"

namespace device_link {

std::string SerialGroup(const AccessFacts& facts) {
  // E.g. a node of group "uucp" whose mode lets the group read and write gives "uucp"; group
  // "root", no group name, or a mode without group read and write gives "dialout".
  const bool nodeGroupGrants = facts.groupMayReadWrite && !facts.nodeGroup.empty() && facts.nodeGroup != "root";
  return nodeGroupGrants ? facts.nodeGroup : "dialout";
}

namespace {

// The account already has the group, but this login was started before it joined.
bool NeedsNewLoginOnly(const AccessFacts& facts) {
  // A new login is enough only when the group the fix would add is the node's own group; otherwise
  // a usermod into dialout is still needed.
  return facts.kind == DeviceNodeKind::Serial && facts.inGroupAtLogin && !facts.inGroupNow &&
         SerialGroup(facts) == facts.nodeGroup;
}

}  // namespace

std::string AccessFixCommand(const AccessFacts& facts) {
  const std::string reload = "sudo udevadm control --reload-rules && sudo udevadm trigger";
  switch (facts.kind) {
    case DeviceNodeKind::UsbHid:
      // An installed rule only waits to be applied to the device already plugged in.
      if (facts.ruleInstalled) return reload;
      return std::string("echo '") + UdevRuleLine + "' | sudo tee /etc/udev/rules.d/" + UdevRuleFile +
             " && " + reload;
    case DeviceNodeKind::Serial:
      if (NeedsNewLoginOnly(facts)) return {};
      // When the login name was not found, the literal $USER is left for the shell to expand.
      return "sudo usermod -aG " + SerialGroup(facts) + " " + (facts.user.empty() ? "$USER" : facts.user);
  }
  return {};
}

Bilingual AccessAdvice(const AccessFacts& facts, AdviceReader reader) {
  const std::string command = AccessFixCommand(facts);
  Bilingual text;
  if (facts.kind == DeviceNodeKind::UsbHid) {
    const bool window = reader == AdviceReader::Window;
    text.chinese = "已找到处理器 (" + facts.path + ")，但没有打开它的权限。\n请在终端运行以下命令，然后" +
                   (window ? "按“联机”" : "重新运行 zorvi51-ctl") + "（无需重新插拔）：\n" + command;
    text.english = "The processor is attached (" + facts.path + ") but this user may not open it.\n" +
                   "Run this command in a terminal, then " + (window ? "press Link" : "run zorvi51-ctl again") +
                   " (no need to plug it in again):\n" + command;
    return text;
  }
  const std::string group = SerialGroup(facts);
  // An empty command arises only from NeedsNewLoginOnly, since the HID case returned above.
  if (command.empty()) {
    text.chinese = "没有打开串口 " + facts.path + " 的权限：帐户已在 " + group +
                   " 组中，但本次登录尚未生效。\n请注销后重新登录。";
    text.english = "This user may not open the serial port " + facts.path + ": the account is in the " + group +
                   " group, but this login started before it joined.\nLog out and log in again.";
    return text;
  }
  text.chinese = "没有打开串口 " + facts.path + " 的权限。\n请在终端运行以下命令，然后注销并重新登录：\n" + command;
  text.english = "This user may not open the serial port " + facts.path +
                 ".\nRun this command in a terminal, then log out and log in again:\n" + command;
  return text;
}

}  // namespace device_link
