/*
 * Keeps the PC's store and image arrays and sends every change along one path. WriteParameter
 * first writes the image at the given and the bank-switched address. Outside a refresh it then
 * writes the store through storeWrite, which tells the observer first. It then applies the mic EQ
 * link and, last, hands the value to the sender when Online. RebuildImage refills the image from
 * the store through the bank flags. ResetEq pushes default band values through WriteParameter and
 * then calls the refresh hook, while LocateEqField and ActiveQAddress map an address to its EQ
 * band, field and active Q slot.
 */
#include "params/parameter_model.h"

#include <cmath>

namespace params {

namespace {
bool validStoreSlot(int group, int slot) {
  return group >= 0 && group < GroupCount && slot >= 0 && slot < StoreSlots;
}
bool validImageSlot(int group, int slot) {
  return group >= 0 && group < GroupCount && slot >= 0 && slot < ImageSlots;
}
}  // namespace

int ParameterModel::store(int group, int slot) const {
  return validStoreSlot(group, slot) ? store_[group][slot] : 0;
}

int ParameterModel::image(int group, int slot) const {
  return validImageSlot(group, slot) ? image_[group][slot] : 0;
}

void ParameterModel::setStore(int group, int slot, int value) {
  if (validStoreSlot(group, slot)) store_[group][slot] = value;
}

void ParameterModel::setImage(int group, int slot, int value) {
  if (validImageSlot(group, slot)) image_[group][slot] = value;
}

int ParameterModel::BankAddress(int address) const {
  const int group = GroupOf(address), slot = SlotOf(address);
  // Reverb is the group right after echo, so adding 256 moves an echo slot to the same reverb
  // slot: echo slot 10 (1290) becomes reverb slot 10 (1546) when EffectEqBank is 1.
  if (group == GroupEcho && EffectEqBank == 1) return slot < EchoBankFirstSlot ? address : address + 256;
  if (group == GroupMic1 && MicEqBank == 1 && slot >= MicBankFirstSlot) return Address(GroupMic2, slot);
  return address;
}

bool ParameterModel::micLinkOn() const { return store(GroupMic2, SlotOf(MicLinkAddress)) == 1; }

void ParameterModel::storeWrite(int address, int target, int value) {
  if (!InStore(target)) return;
  // The observer is told before setStore, so storeAt(target) still yields the old value for the
  // write's before field.
  if (observer_ && !refreshing()) {
    observer_->parameterWritten({address, target, storeAt(target), value, EffectEqBank, MicEqBank});
  }
  setStore(GroupOf(target), SlotOf(target), value);
}

void ParameterModel::WriteParameter(int address, int value) {
  const int group = GroupOf(address), slot = SlotOf(address);
  setImage(group, slot, value);
  const int target = BankAddress(address);
  setImage(GroupOf(target), SlotOf(target), value);
  // Showing a value never writes it: a refresh may normalise what a control
  // shows (a button's 0 or 1), but the store keeps what the processor or the
  // file holds until a person changes it.
  if (refreshing_) return;
  // The link state is read before the write, so the write that turns the link on is seen as a
  // change from off to on below.
  const bool linkWasOn = micLinkOn();
  storeWrite(address, target, value);
  // With the mic EQ link on the processor keeps mic 2's EQ equal to mic 1's by
  // itself; the store follows it, and the history records it with the edit.
  if (linkWasOn && group == GroupMic1 && slot >= MicLinkFirstSlot) {
    // Whichever mic bank the write landed in, the copy goes to the other one, so both mic groups
    // end equal from slot 13 on.
    const int other = GroupOf(target) == GroupMic1 ? Address(GroupMic2, slot) : Address(GroupMic1, slot);
    storeWrite(other, other, value);
  }
  // Turning the link on: mic 2 takes mic 1's EQ, as the processor does.
  if (target == MicLinkAddress && !linkWasOn && micLinkOn()) {
    // Copies slots 13 to 83 of mic 1 into mic 2, each copy told to the observer.
    for (int s = MicLinkFirstSlot; s < GroupSize[GroupMic2]; ++s) {
      const int to = Address(GroupMic2, s);
      storeWrite(to, to, store(GroupMic1, s));
    }
  }
  if (!sender_ || !sender_->linkOnline()) return;
  sender_->acceptParameterWrite(target, value);
}

void ParameterModel::RestoreValue(int target, int value) {
  if (!InStore(target)) return;
  setStore(GroupOf(target), SlotOf(target), value);
  if (refreshing_ || !sender_ || !sender_->linkOnline()) return;
  sender_->acceptParameterWrite(target, value);
}

void ParameterModel::RebuildImage() {
  for (int g = 0; g < GroupCount; ++g) {
    for (int j = 0; j < GroupSize[g] && j < ImageSlots; ++j) {
      int source = g;
      // Only slots from the bank's first slot on follow the bank flag; the lower slots always come
      // from the group itself.
      if (g == GroupEcho && j >= EchoBankFirstSlot) source = EffectEqBank == 0 ? GroupEcho : GroupReverb;
      else if (g == GroupMic1 && j >= MicBankFirstSlot) source = MicEqBank == 0 ? GroupMic1 : GroupMic2;
      setImage(g, j, store(source, j));
    }
  }
}

int ParameterModel::DefaultEqValue(int group, int band, int field) {
  switch (field) {
    case 0: return 0;
    case 1: {
      const int count = EqBandCount[group];
      // 360 * b / count rounded half to even (std::nearbyint in the default mode).
      return static_cast<int>(std::nearbyint(360.0 * band / count)) + 5;
    }
    case 2: return 120;
    case 3: return 40;
    default: return 10;
  }
}

void ParameterModel::ResetEq(int groupOrAll) {
  const bool all = groupOrAll == AllGroups;
  for (int g = 0; g < GroupCount; ++g) {
    if (!all && g != groupOrAll) continue;
    // With AllGroups only, the two slots 4 and 2 below each group's EQ start are set in the store
    // directly, bypassing the image, the observer and the sender.
    if (all && g >= GroupMusic) {
      setStore(g, EqStart[g] - 4, 0);
      setStore(g, EqStart[g] - 2, 361);
    }
    for (int b = 0; b < EqBandCount[g]; ++b) {
      for (int f = 0; f < EqFieldsPerBand; ++f) {
        const int slot = EqSlot(g, b, f);
        const int value = DefaultEqValue(g, b, f);
        setImage(g, slot, value);
        // Goes through WriteParameter so that, outside a refresh, each default is stored, recorded
        // and sent when Online.
        WriteParameter(Address(g, slot), value);
      }
    }
  }
  if (refresh) refresh(groupOrAll);
}

EqField ParameterModel::LocateEqField(int address) const {
  const int g = GroupOf(address), s = SlotOf(address);
  if (g < 0 || g >= GroupCount) {
    // Beyond the table: step 1 alone, as for the highest group.
    return EqField{};
  }
  const int e = EqStart[g];
  auto byBand = [](int slot, int start) {
    if (slot < start) return EqField{};
    return EqField{(slot - start) / 5, (slot - start) % 5};
  };
  switch (g) {
    case GroupReverb:
      // Every reverb address gets band 255, field 0, which none() does not treat as empty.
      return EqField{255, 0};
    case GroupSystem:
      return EqField{};
    case GroupFactoryA:
    case GroupFactoryB:
      return byBand(s, 0);
    case GroupMic2:
      return byBand(s, e);
    default:
      // Filter slots below the EQ start map to the filter's extra band number: for Music (start
      // 14), slots 9 and 10 give band 7 and slots 11 and 12 give band 8.
      if (s == e - 5 || s == e - 4) return EqField{HighPassBand[g], 0};
      if (s == e - 3 || s == e - 2) return EqField{LowPassBand[g], 0};
      return byBand(s, e);
  }
}

int ParameterModel::ActiveQAddress(int address) const {
  const EqField f = LocateEqField(address);
  if (f.field != 3 && f.field != 4) return address;
  const int base = address - f.field;
  const int type = imageAt(base);
  // Types 0 and 3 use the plain Q slot; any other type uses the shelf Q slot, four slots after the
  // band's type.
  return (type == 0 || type == 3) ? base + 3 : base + 4;
}

}  // namespace params
