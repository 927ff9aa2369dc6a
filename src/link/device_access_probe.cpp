// The system's side of the access facts: the node's owner group and mode, the
// user's groups now and in the group database, and udev's rule folders.
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "link/device_access.h"

namespace device_link {

namespace {

bool HoldsGroupNow(gid_t gid) {
  if (getegid() == gid) return true;
  const int count = getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int got = getgroups(count, groups.data());
  return got > 0 && std::find(groups.begin(), groups.begin() + got, gid) != groups.begin() + got;
}

bool MemberAtLogin(const passwd* account, const group* nodeGroup) {
  if (!account || !nodeGroup) return false;
  if (account->pw_gid == nodeGroup->gr_gid) return true;
  for (char** member = nodeGroup->gr_mem; member && *member; ++member)
    if (std::strcmp(*member, account->pw_name) == 0) return true;
  return false;
}

// The folders udev reads rules from; /usr/local/lib/udev/rules.d is not one of them.
bool RuleInstalled() {
  for (const char* folder : {"/etc/udev/rules.d/", "/run/udev/rules.d/", "/usr/lib/udev/rules.d/", "/lib/udev/rules.d/"}) {
    struct stat info {};
    if (::stat((std::string(folder) + UdevRuleFile).c_str(), &info) == 0) return true;
  }
  return false;
}

}  // namespace

std::optional<AccessFacts> ProbeAccess(DeviceNodeKind kind, const std::string& path) {
  if (::access(path.c_str(), R_OK | W_OK) == 0 || errno != EACCES) return std::nullopt;
  struct stat node {};
  if (::stat(path.c_str(), &node) != 0) return std::nullopt;
  AccessFacts facts;
  facts.kind = kind;
  facts.path = path;
  facts.groupMayReadWrite = (node.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
  const passwd* account = ::getpwuid(::getuid());
  if (account) facts.user = account->pw_name;
  const group* nodeGroup = ::getgrgid(node.st_gid);
  if (nodeGroup) facts.nodeGroup = nodeGroup->gr_name;
  facts.inGroupNow = HoldsGroupNow(node.st_gid);
  facts.inGroupAtLogin = MemberAtLogin(account, nodeGroup);
  facts.ruleInstalled = kind == DeviceNodeKind::UsbHid && RuleInstalled();
  return facts;
}

}  // namespace device_link
