#include "app/link_status.h"

#include "link/connection_manager.h"
#include "link/link_texts.h"

namespace za {

zt::Colour ShownLinkColour(const zl::Bilingual& caption, zt::Colour requested) {
  if (caption == zl::texts::OfflineCaption || requested == zl::ConnectionManager::OfflineColour)
    return zl::ConnectionManager::OfflineColour;
  if (caption == zl::texts::OnlineCaption) return requested;
  return BusyColour;
}

std::string ConnectionName(bool usb, const std::string& portName) { return usb ? std::string("USB") : portName; }

std::string ConnectionDetails(int language, const std::string& deviceId, const std::string& version) {
  if (language == 1) return "设备ID：" + deviceId + "\n软件版本：" + version;
  return "Device ID: " + deviceId + "\nSoftware version: " + version;
}

}  // namespace za
