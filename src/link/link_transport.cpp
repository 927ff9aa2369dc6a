/*
 * Sends each plain frame out on the current transport. write scrambles a copy when a mask is given
 * and hands it to writeUsb or to the serial port. Both paths log the plain frame, never the
 * scrambled one. A USB frame is copied into one report buffer that selectHidDevice sizes and
 * writeUsb pads with zeros.
 */
#include "link/link_transport.h"

#include <algorithm>
#include <cstdio>

#include "link/hex.h"
#include "link/secret_values.h"

namespace device_link {

std::string WriteLogLine(const Frame& plain) {
  const auto logged = plain.view().first(std::min<std::size_t>(plain.size, 29));
  constexpr std::size_t SecretFrom = 6;  // everything after the address
  return "W " + HexLower(logged, CarriesSecret(logged) ? SecretFrom : logged.size());
}

void LinkTransport::selectHidDevice(std::optional<HidDeviceInfo> device) {
  device_ = std::move(device);
  // The buffer is at least LongFrameSize long, so a long frame fits whole even when the device
  // reports a shorter output report.
  if (device_) report_.assign(std::max(device_->outputReportLength, LongFrameSize), 0);
}

void LinkTransport::write(const Frame& plain, const LinkMask* mask) {
  Frame wire = plain;
  if (mask) Scramble(wire.view(), kind_, *mask);
  if (kind_ == Transport::Usb) {
    writeUsb(plain, wire);
  } else if (serial_ && serial_->isOpen()) {
    serial_->write(wire.view());  // a failed write is left to the pump's time-outs
    host_.rawLogLine(WriteLogLine(plain));
  }
}

void LinkTransport::writeUsb(const Frame& plain, const Frame& wire) {
  if (!hid_ || !device_) return;
  // Zeroing first keeps bytes of an earlier, longer frame out of the padding.
  std::fill(report_.begin(), report_.end(), 0);
  std::copy_n(wire.bytes.begin(), std::min(wire.size, report_.size()), report_.begin());
  char id[4];
  std::snprintf(id, sizeof id, "%.2x", plain.bytes[0]);
  host_.showReportId(id);
  const HidWriteResult r = hid_->write(device_->id, report_);
  if (!r.ok) {
    char line[64];
    std::snprintf(line, sizeof line, " (%x)", r.errorCode);
    host_.rawLogLine("WRITE ERROR: " + r.errorText + line);
    return;
  }
  logUsbWrite(plain, r.written);
}

void LinkTransport::logUsbWrite(const Frame& plain, std::size_t written) {
  // A connect report is logged from the buffer as written: the ID, then bytes 1 to written-1, so
  // 65 bytes written show 64.
  if (plain.bytes[0] != ConnectReportId) {
    host_.rawLogLine(WriteLogLine(plain));
    return;
  }
  char head[8];
  std::snprintf(head, sizeof head, "W %.2x  ", plain.bytes[0]);
  const std::size_t n = std::min(written, report_.size());
  host_.rawLogLine(head + HexLower(std::span<const std::uint8_t>(report_).subspan(1, n > 0 ? n - 1 : 0)));
}

}  // namespace device_link
