#include "eq/band_table.h"

#include <algorithm>

#include "params/value_tables.h"

namespace ze {
namespace {

struct GroupLayout {
  int last = 0;       // slot of the last PEQ band
  int passCount = 0;  // 0 or 2
};

// Band counts of the EQs; the factory, reverb and mic 2 groups are never shown
// on the graph but still read sensibly.
GroupLayout LayoutOf(int group) {
  switch (group) {
    case zp::GroupMusic: return {6, 2};
    case zp::GroupMic1: return {11, 2};
    case zp::GroupEcho: return {4, 2};
    case zp::GroupFront: return {8, 2};
    case zp::GroupCenter:
    case zp::GroupSub:
    case zp::GroupSurround: return {4, 2};
    case zp::GroupFactoryA: return {1, 0};
    case zp::GroupFactoryB: return {2, 0};
    default: return {0, 0};  // GroupReverb, GroupMic2
  }
}

}  // namespace

int PassFilterSlot(int group) {
  switch (group) {
    case zp::GroupMusic:
    case zp::GroupMic1: return 9;
    case zp::GroupEcho: return 8;
    case zp::GroupFront:
    case zp::GroupCenter:
    case zp::GroupSub:
    case zp::GroupSurround: return 13;
    default: return -1;
  }
}

float BandFrequency(int raw) { return static_cast<float>(zp::FreqHz(raw)); }

float BandGain(int raw) { return static_cast<float>(std::clamp(raw, 0, 180) / 5.0 - 24.0); }

int FillBandTable(EqBandTable& bands, const zp::ParameterModel& model, int group) {
  if (group <= zp::GroupSystem || group >= zp::GroupCount) return 0;
  const GroupLayout layout = LayoutOf(group);
  const auto image = [&](int slot) { return model.image(group, slot); };

  for (int i = 0; i <= layout.last; ++i) {
    const int s = zp::EqSlot(group, i, zp::EqTypeField);  // EqStart is 0 for the factory groups
    EqBand& band = bands[i];
    band.code = image(s);
    band.frequency = BandFrequency(image(s + 1));
    band.gain = BandGain(image(s + 2));
    // Shelves keep their own Q in the band's fifth slot.
    band.q = static_cast<float>(zp::QValue(band.code == 0 ? image(s + 3) : image(s + 4)));
    band.frequencyAddress = zp::Address(group, s + 1);
    band.gainAddress = zp::Address(group, s + 2);
    band.qAddress = zp::Address(group, s + 3);
    band.frequencyOnPane = false;
  }

  if (layout.passCount == 2) {
    const int e = PassFilterSlot(group);
    const auto fillPass = [&](int slot, int marker, int typeSlot, int family) {
      EqBand& band = bands[slot];
      band.code = image(typeSlot) + family;
      band.frequency = BandFrequency(image(typeSlot + 1));
      band.gain = 0.0f;
      band.q = 0.8f;
      band.frequencyAddress = zp::Address(group, typeSlot + 1);
      band.gainAddress = -1;
      band.qAddress = -1;
      band.frequencyOnPane = true;
      // The marker's own slot names the pane too, so a marker number finds what its drag edits.
      bands[marker].frequencyAddress = band.frequencyAddress;
      bands[marker].frequencyOnPane = true;
    };
    fillPass(layout.last + 1, HighPassMarker, e, 100);
    fillPass(layout.last + 2, LowPassMarker, e + 2, 200);
  }
  return layout.passCount * 100 + layout.last;
}

}  // namespace ze
