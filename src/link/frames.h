// The bytes exchanged with the processor, on both transports, as pure functions:
// building every PC frame, the checksum, the link mask and its scramble step,
// and the check of incoming frames. Nothing here touches a transport.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace device_link {

enum class Transport { Usb, Uart };

// Fixed byte values of the protocol.
inline constexpr std::uint8_t LeadByte = 0x01;          // PC frames; also the report ID of command reports
inline constexpr std::uint8_t ConnectReportId = 0x02;   // the USB connect report
inline constexpr std::uint8_t SyncByte = 0x05;          // processor frames on UART
inline constexpr std::uint8_t HeaderByte = 0x55;
inline constexpr std::uint8_t WriteCommand = 0xA7;
inline constexpr std::uint8_t ReadCommand = 0xA0;
inline constexpr std::uint8_t UartConnectCommand = WriteCommand + 2;  // 0xA9
inline constexpr std::uint8_t LongLength = 27;   // block frames and every USB frame
inline constexpr std::uint8_t ShortLength = 8;   // short UART frames during a download

// Command addresses (the PC's A field).
inline constexpr int PasswordAddress = 55;
inline constexpr int BlockWriteAddress = 56;
inline constexpr int BlockReadAddress = 57;
inline constexpr int ControlAddress = 58;

// Control codes sent to address 58.
inline constexpr int ControlConnect = 0x11;
inline constexpr int ControlEndOfDownload = 0x22;
inline constexpr int ControlEndOfUpload = 0x33;
inline constexpr int ControlPoll = 0x66;
inline constexpr int ControlClosingNotice = 0xAA;

// Parameter addresses of group 0 that start a long operation on the processor.
inline constexpr int ModeSaveAddress = 13;
inline constexpr int ModeLoadAddress = 14;
// A write that loads or saves a user mode: the processor takes a while to acknowledge it.
constexpr bool IsModeOperation(int address) { return address == ModeSaveAddress || address == ModeLoadAddress; }

// Reply addresses (position 5 of a processor frame).
inline constexpr int ReplyModeReport = 14;
inline constexpr int ReplyMusicVolume = 21;
inline constexpr int ReplyMicVolume = 22;
inline constexpr int ReplyEffectVolume = 23;
inline constexpr int ReplyBlock = 57;
inline constexpr int ReplyStatus = 255;

// Status codes of a status reply.
inline constexpr int StatusErrorReply = 0x06;
inline constexpr int StatusPasswordChanged = 0x0C;
inline constexpr int StatusModelMismatch = 0x0F;
constexpr bool IsAcknowledge(int status) { return status == 0x02 || status == 0x04 || status == 0x07 || status == 0x08; }

inline constexpr std::size_t LongFrameSize = LongLength + 3;  // 30
inline constexpr std::size_t ConnectReportSize = 16;          // meaningful bytes of the connect report
inline constexpr std::size_t PayloadSize = 23;                // block frame payload
inline constexpr std::size_t LevelCount = 9;                  // level bytes of an acknowledge
inline constexpr std::size_t BlockValues = 10;                // values of a block read or write

using LinkMask = std::array<std::uint8_t, 6>;
using Payload = std::array<std::uint8_t, PayloadSize>;

// A frame as built: at most 30 bytes, no allocation.
struct Frame {
  std::array<std::uint8_t, LongFrameSize> bytes{};
  std::size_t size = 0;
  std::span<const std::uint8_t> view() const { return {bytes.data(), size}; }
  std::span<std::uint8_t> view() { return {bytes.data(), size}; }
  friend bool operator==(const Frame&, const Frame&) = default;
};

// Two's complement of the 8-bit sum: the covered bytes plus the result sum to 0 mod 256.
std::uint8_t Checksum(std::span<const std::uint8_t> covered);
// An incoming frame is consistent when all its bytes sum to 0 mod 256 (the last is the checksum).
bool FrameConsistent(std::span<const std::uint8_t> frame);
// A frame from the processor is sound when the L + 3 bytes its length byte
// (position 2) names sum to 0 mod 256, or, for a USB report with filler behind
// its checksum, when the whole report does.
bool ReplyConsistent(std::span<const std::uint8_t> frame);
// The checksum an incoming frame should carry: over every byte but the last.
std::uint8_t ExpectedChecksum(std::span<const std::uint8_t> frame);

// The fresh six mask bytes of a connect: hour, minute, second and three times the
// low byte of the milliseconds of the local time of day, each XORed with LinkMaskConstant.
LinkMask MakeLinkMask(std::int64_t timeOfDayMs);

// The first of the six scrambled positions: 2 on USB, 4 on UART.
constexpr std::size_t ScrambleStart(Transport t) { return t == Transport::Usb ? 2 : 4; }
// XORs the six positions of the transport with the mask; applying it twice restores the frame.
void Scramble(std::span<std::uint8_t> frame, Transport transport, const LinkMask& mask);

// Plain (unscrambled) frames. uartLength is L of short frames on UART (8 or 27); USB always uses 27.
Frame BuildShortFrame(Transport transport, std::uint8_t uartLength, std::uint8_t command, int address, int value);
Frame BuildBlockFrame(std::uint8_t command, int address, const Payload& payload);
Frame BuildUsbConnectReport(const LinkMask& mask);
Frame BuildUartConnectFrame(const LinkMask& mask);

// Payloads of the two block commands.
// values[k] is the value of index first + k; indices above 84 are sent as 0.
Payload BlockWritePayload(int group, int first, std::span<const int, BlockValues> values);
Payload PasswordChangePayload(int password);
// The password a password-change payload carries (the processor's reading of it).
int PasswordFromPayload(std::span<const std::uint8_t> payload);

// The mask back from the check copy of a USB connect report; false when the copy
// does not match (not a connect report of this program).
bool CheckConnectReport(std::span<const std::uint8_t> report, LinkMask& mask);

}  // namespace device_link
