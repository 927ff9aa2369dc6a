// The one-byte constants of our own that the controller, the simulator and the
// preset files share. A processor's firmware must use the same link constants;
// preset files are exchangeable only between programs with the same file keys.
#pragma once

#include <array>
#include <cstdint>

namespace device_link {

// Combined into every byte of the six-byte link mask.
inline constexpr std::uint8_t LinkMaskConstant = 0x5A;
// Combined into the check copy of the link mask in the connect handshake.
inline constexpr std::uint8_t HandshakeConstant = 0xA5;

// The processor this program speaks to.
inline constexpr std::uint16_t ProcessorVendorId = 0x0483;
inline constexpr std::uint16_t ProcessorProductId = 0x6913;  // 26899
inline constexpr int ProcessorModelCode = 4;

// True for a USB device that is the processor.
constexpr bool IsProcessor(std::uint16_t vendorId, std::uint16_t productId) {
  return vendorId == ProcessorVendorId && productId == ProcessorProductId;
}

}  // namespace device_link

namespace presets {

// XORed into the two header numbers of a preset file.
inline constexpr std::uint32_t HeaderMask = 0xB7;
// XORed into plain character p of every line with LineKey[p mod 8].
inline constexpr std::array<std::uint8_t, 8> LineKey{0x3C, 0x91, 0x5E, 0xC2, 0x17, 0x6B, 0xA8, 0x4D};

}  // namespace presets
