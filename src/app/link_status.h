// What the status area in the title strip tells the person about the link:
// the caption's colour means one thing (green only while Online), and while
// Online a second line names the connection, with the processor's ID and
// software version on hover.
#pragma once

#include <string>

#include "link/link_host.h"
#include "toolkit/control.h"

namespace app {

// Amber: something is under way (connecting, downloading, waiting for a mode).
inline constexpr toolkit::Colour BusyColour = toolkit::Colour::rgb(235, 170, 40);

// The colour the caption is drawn in, from the colour the link asks for: the
// offline caption and the offline colour always show red, the Online caption
// shows the link's green, and any other caption (work under way, which the link
// draws green too) shows amber.
toolkit::Colour ShownLinkColour(const device_link::Bilingual& caption, toolkit::Colour requested);

// "USB", or the serial port's name (a device path or a TCP address); empty when
// there is no port.
std::string ConnectionName(bool usb, const std::string& portName);

// The hover text of the status area: device ID and software version.
std::string ConnectionDetails(int language, const std::string& deviceId, const std::string& version);

}  // namespace app
