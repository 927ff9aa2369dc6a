/*
 * Pure helpers for the link status area: the caption's shown colour, the connection's name, and
 * the hover text in Chinese or English.
 */
#include "app/link_status.h"

#include "link/connection_manager.h"
#include "link/link_texts.h"

namespace app {

toolkit::Colour ShownLinkColour(const device_link::Bilingual& caption, toolkit::Colour requested) {
  // Red wins first: an offline colour request turns even the Online caption red.
  if (caption == device_link::texts::OfflineCaption || requested == device_link::ConnectionManager::OfflineColour)
    return device_link::ConnectionManager::OfflineColour;
  if (caption == device_link::texts::OnlineCaption) return requested;
  return BusyColour;
}

std::string ConnectionName(bool usb, const std::string& portName) { return usb ? std::string("USB") : portName; }

std::string ConnectionDetails(int language, const std::string& deviceId, const std::string& version) {
  // Only language 1 gives Chinese; any other index gives English.
  if (language == 1) return "设备ID：" + deviceId + "\n软件版本：" + version;
  return "Device ID: " + deviceId + "\nSoftware version: " + version;
}

}  // namespace app
