/*
 * Builds and checks processor frames as byte arrays: each command frame starts with lead, header,
 * length, command and a big-endian address, carries a value or payload from position 6, and ends
 * with a two's-complement checksum over all earlier bytes. The link mask comes from the time of
 * day and is XORed over six positions, and the USB connect report carries the mask plus a check
 * copy that CheckConnectReport verifies and inverts.
 */
#include "link/frames.h"

#include "link/device_constants.h"

namespace device_link {

namespace {

// Stores the low 16 bits big-endian; e.g. 0x1234 gives 12 34 and -1 gives FF FF.
void putWord(Frame& f, std::size_t at, int word) {
  const auto w = static_cast<std::uint16_t>(word);
  f.bytes[at] = static_cast<std::uint8_t>(w >> 8);
  f.bytes[at + 1] = static_cast<std::uint8_t>(w & 0xFF);
}

// Lead, header, length, command, address: positions 0..5 of every command frame.
Frame startFrame(std::uint8_t length, std::uint8_t command, int address) {
  Frame f;
  // A frame is L + 3 bytes: L 27 gives 30, L 8 gives 11.
  f.size = length + 3u;
  f.bytes[0] = LeadByte;
  f.bytes[1] = HeaderByte;
  f.bytes[2] = length;
  f.bytes[3] = command;
  putWord(f, 4, address);
  return f;
}

// The checksum covers every byte before the last, so all other bytes must be filled before
// sealing.
void sealFrame(Frame& f) { f.bytes[f.size - 1] = Checksum({f.bytes.data(), f.size - 1}); }

}  // namespace

std::uint8_t Checksum(std::span<const std::uint8_t> covered) {
  unsigned sum = 0;
  for (std::uint8_t b : covered) sum += b;
  // e.g. a sum of 300 leaves 44, giving 212, and 44 + 212 = 256; a sum of 0 gives 0, not 256.
  return static_cast<std::uint8_t>((256 - sum % 256) % 256);
}

bool FrameConsistent(std::span<const std::uint8_t> frame) {
  if (frame.empty()) return false;
  // Comparing with the checksum over all but the last byte is the same as all bytes summing to 0
  // mod 256.
  return ExpectedChecksum(frame) == frame.back();
}

bool ReplyConsistent(std::span<const std::uint8_t> frame) {
  if (frame.size() >= 3) {
    // The length byte names the frame's own size; e.g. a 64-byte USB report with length 27 is
    // checked over its first 30 bytes, then over all 64 if that fails.
    const std::size_t own = static_cast<std::size_t>(frame[2]) + 3;
    if (own <= frame.size() && FrameConsistent(frame.first(own))) return true;
  }
  return FrameConsistent(frame);
}

std::uint8_t ExpectedChecksum(std::span<const std::uint8_t> frame) {
  if (frame.empty()) return 0;
  return Checksum(frame.first(frame.size() - 1));
}

LinkMask MakeLinkMask(std::int64_t timeOfDayMs) {
  // Wrapped into one day, negative input included; e.g. 3,723,456 ms gives hour 1, minute 2,
  // second 3 and 456 ms, whose low byte is 200.
  const std::int64_t ms = ((timeOfDayMs % 86'400'000) + 86'400'000) % 86'400'000;
  const auto hour = static_cast<std::uint8_t>(ms / 3'600'000);
  const auto minute = static_cast<std::uint8_t>(ms / 60'000 % 60);
  const auto second = static_cast<std::uint8_t>(ms / 1000 % 60);
  const auto milli = static_cast<std::uint8_t>(ms % 1000 & 0xFF);
  const auto k = LinkMaskConstant;
  return {static_cast<std::uint8_t>(hour ^ k), static_cast<std::uint8_t>(minute ^ k),
          static_cast<std::uint8_t>(second ^ k), static_cast<std::uint8_t>(milli ^ k),
          static_cast<std::uint8_t>(milli ^ k), static_cast<std::uint8_t>(milli ^ k)};
}

void Scramble(std::span<std::uint8_t> frame, Transport transport, const LinkMask& mask) {
  const std::size_t start = ScrambleStart(transport);
  // Stops at the frame's end, so a short frame keeps its missing positions unscrambled; the same
  // call undoes it.
  for (std::size_t i = 0; i < mask.size() && start + i < frame.size(); ++i) frame[start + i] ^= mask[i];
}

Frame BuildShortFrame(Transport transport, std::uint8_t uartLength, std::uint8_t command, int address, int value) {
  // USB always takes the long length; UART takes 8 only when asked for exactly 8, any other value
  // becoming 27.
  const std::uint8_t length =
      transport == Transport::Usb || uartLength != ShortLength ? LongLength : ShortLength;
  Frame f = startFrame(length, command, address);
  putWord(f, 6, value);
  sealFrame(f);
  return f;
}

Frame BuildBlockFrame(std::uint8_t command, int address, const Payload& payload) {
  Frame f = startFrame(LongLength, command, address);
  // The payload fills positions 6 to 28, leaving 29 for the checksum.
  for (std::size_t i = 0; i < payload.size(); ++i) f.bytes[6 + i] = payload[i];
  sealFrame(f);
  return f;
}

Frame BuildUsbConnectReport(const LinkMask& mask) {
  Frame f;
  f.size = ConnectReportSize;
  f.bytes[0] = ConnectReportId;
  f.bytes[1] = LeadByte;
  f.bytes[2] = HeaderByte;
  f.bytes[3] = static_cast<std::uint8_t>(ProcessorModelCode);
  // Mask at positions 4 to 9, check copy at 10 to 15, each mask byte XORed with HandshakeConstant
  // and its index.
  for (std::size_t i = 0; i < mask.size(); ++i) {
    f.bytes[4 + i] = mask[i];
    f.bytes[10 + i] = static_cast<std::uint8_t>(mask[i] ^ HandshakeConstant ^ i);
  }
  return f;
}

Frame BuildUartConnectFrame(const LinkMask& mask) {
  Frame f = startFrame(LongLength, UartConnectCommand, ControlAddress);
  putWord(f, 6, ControlConnect);
  f.bytes[8] = static_cast<std::uint8_t>(ProcessorModelCode);
  // Mask at 9 to 14 after the model code; the checksum stays at 29.
  for (std::size_t i = 0; i < mask.size(); ++i) f.bytes[9 + i] = mask[i];
  sealFrame(f);
  return f;
}

Payload BlockWritePayload(int group, int first, std::span<const int, BlockValues> values) {
  Payload p{};
  p[0] = static_cast<std::uint8_t>(group);
  p[1] = static_cast<std::uint8_t>(first);
  for (std::size_t k = 0; k < BlockValues; ++k) {
    const int index = first + static_cast<int>(k);
    // e.g. first 80 sends indices 80 to 84 and zeros for the five after 84.
    const auto v = static_cast<std::uint16_t>(index > 84 ? 0 : values[k]);
    p[2 + 2 * k] = static_cast<std::uint8_t>(v >> 8);
    p[3 + 2 * k] = static_cast<std::uint8_t>(v & 0xFF);
  }
  return p;
}

Payload PasswordChangePayload(int password) {
  Payload p{};
  p[0] = 0;
  p[1] = 2;
  // Splits decimal digits: 123456 gives 12, 34, 0, 56, and PasswordFromPayload reads back 12*10000
  // + 34*100 + 56 = 123456.
  p[2] = static_cast<std::uint8_t>(password / 10000);
  p[3] = static_cast<std::uint8_t>(password % 10000 / 100);
  p[4] = 0;
  p[5] = static_cast<std::uint8_t>(password % 100);
  return p;
}

int PasswordFromPayload(std::span<const std::uint8_t> payload) {
  if (payload.size() < 6) return -1;
  return payload[2] * 10000 + payload[3] * 100 + payload[5];
}

bool CheckConnectReport(std::span<const std::uint8_t> report, LinkMask& mask) {
  if (report.size() < ConnectReportSize || report[0] != ConnectReportId || report[1] != LeadByte ||
      report[2] != HeaderByte)
    return false;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    // Stops at the first mismatch, after earlier mask bytes have already been written.
    if ((report[4 + i] ^ HandshakeConstant ^ i) != report[10 + i]) return false;
    mask[i] = report[4 + i];
  }
  return true;
}

}  // namespace device_link
