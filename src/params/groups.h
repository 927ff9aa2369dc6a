// The processor's parameter address space: 12 groups of up to 113 slots,
// address = group * 256 + slot.
#pragma once

#include <array>

namespace params {

enum Group {
  GroupSystem = 0, GroupFactoryA = 1, GroupFactoryB = 2, GroupMusic = 3, GroupMic1 = 4,
  GroupEcho = 5, GroupReverb = 6, GroupFront = 7, GroupCenter = 8, GroupSub = 9,
  GroupSurround = 10, GroupMic2 = 11
};

inline constexpr int GroupCount = 12;
inline constexpr int StoreSlots = 113;  // columns of the parameter store
inline constexpr int ImageSlots = 86;   // columns of the parameter image
inline constexpr int AllGroups = 20;    // the scope "every group" of refreshes and resets

inline constexpr std::array<int, GroupCount> GroupSize{40, 80, 40, 49, 84, 38, 38, 62, 43, 43, 53, 84};
inline constexpr std::array<int, GroupCount> EqStart{40, 0, 0, 14, 14, 13, 13, 18, 18, 18, 18, 14};
inline constexpr std::array<int, GroupCount> EqBandCount{0, 0, 0, 7, 12, 5, 5, 9, 5, 5, 5, 12};

// The band numbers of the high-pass and low-pass filters as extra bands; -1 for none.
inline constexpr std::array<int, GroupCount> HighPassBand{-1, -1, -1, 7, 12, 5, -1, 9, 5, 5, 5, -1};
inline constexpr std::array<int, GroupCount> LowPassBand{-1, -1, -1, 8, 13, 6, -1, 10, 6, 6, 6, -1};

constexpr int Address(int group, int slot) { return group * 256 + slot; }
constexpr int GroupOf(int address) { return address / 256; }
constexpr int SlotOf(int address) { return address % 256; }

inline constexpr int MicLinkAddress = Address(GroupMic2, 0);  // 2816: mic 2 EQ follows mic 1
// While the link is on, mic 2 follows mic 1 from this slot on (the EQ pass and
// every band; the high-pass and low-pass filters below it are not linked).
inline constexpr int MicLinkFirstSlot = 13;

// True for an address whose group and slot lie inside the store.
constexpr bool InStore(int address) {
  return address >= 0 && GroupOf(address) < GroupCount && SlotOf(address) < StoreSlots;
}
constexpr bool InImage(int address) {
  return address >= 0 && GroupOf(address) < GroupCount && SlotOf(address) < ImageSlots;
}

// The bank-switched pairs: from these slots on, the echo's controls show the
// reverb when the effect bank is 1, and mic 1's show mic 2 when the mic bank is 1.
inline constexpr int EchoBankFirstSlot = 8;
inline constexpr int MicBankFirstSlot = 9;
// The address whose control shows a store address: a second bank's address is
// shown through the first bank's control.
constexpr int ShownAddress(int address) {
  const int group = GroupOf(address), slot = SlotOf(address);
  if (group == GroupReverb && slot >= EchoBankFirstSlot) return Address(GroupEcho, slot);
  if (group == GroupMic2 && slot >= MicBankFirstSlot) return Address(GroupMic1, slot);
  return address;
}

// The page that shows a group's parameters: 0 Music .. 6 Surround, 7 System, 8 Factory.
inline constexpr std::array<int, GroupCount> PageOfGroup{7, 8, 8, 0, 1, 2, 2, 3, 4, 5, 6, 1};

// An EQ band is five slots from the group's first EQ slot, by field: type,
// frequency, gain, Q, and the Q a shelf uses.
inline constexpr int EqFieldsPerBand = 5;
enum EqBandField { EqTypeField = 0, EqFrequencyField = 1, EqGainField = 2, EqQField = 3, EqShelfQField = 4 };
constexpr int EqSlot(int group, int band, int field) { return EqStart[group] + EqFieldsPerBand * band + field; }
constexpr int EqAddress(int group, int band, int field) { return Address(group, EqSlot(group, band, field)); }

// The EQ-pass address of a group: the slot just before its first EQ slot.
constexpr int EqPassAddress(int group) { return Address(group, EqStart[group] - 1); }

}  // namespace params
