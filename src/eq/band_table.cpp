#include "eq/band_table.h"

#include <algorithm>

#include "params/value_tables.h"

namespace eq {
namespace {

struct GroupLayout {
  int last = 0;       // slot of the last PEQ band
  int passCount = 0;  // 0 or 2
};

// Band counts of the EQs; the factory, reverb and mic 2 groups are never shown
// on the graph but still read sensibly.
GroupLayout LayoutOf(int group) {
  switch (group) {
    case params::GroupMusic: return {6, 2};
    case params::GroupMic1: return {11, 2};
    case params::GroupEcho: return {4, 2};
    case params::GroupFront: return {8, 2};
    case params::GroupCenter:
    case params::GroupSub:
    case params::GroupSurround: return {4, 2};
    case params::GroupFactoryA: return {1, 0};
    case params::GroupFactoryB: return {2, 0};
    default: return {0, 0};  // GroupReverb, GroupMic2
  }
}

}  // namespace

int PassFilterSlot(int group) {
  switch (group) {
    case params::GroupMusic:
    case params::GroupMic1: return 9;
    case params::GroupEcho: return 8;
    case params::GroupFront:
    case params::GroupCenter:
    case params::GroupSub:
    case params::GroupSurround: return 13;
    default: return -1;
  }
}

float BandFrequency(int raw) { return static_cast<float>(params::FreqHz(raw)); }

float BandGain(int raw) { return static_cast<float>(std::clamp(raw, 0, 180) / 5.0 - 24.0); }

int FillBandTable(EqBandTable& bands, const params::ParameterModel& model, int group) {
  if (group <= params::GroupSystem || group >= params::GroupCount) return 0;
  const GroupLayout layout = LayoutOf(group);
  const auto image = [&](int slot) { return model.image(group, slot); };

  for (int i = 0; i <= layout.last; ++i) {
    const int s = params::EqSlot(group, i, params::EqTypeField);  // EqStart is 0 for the factory groups
    EqBand& band = bands[i];
    band.code = image(s);
    band.frequency = BandFrequency(image(s + 1));
    band.gain = BandGain(image(s + 2));
    // Shelves keep their own Q in the band's fifth slot.
    band.q = static_cast<float>(params::QValue(band.code == 0 ? image(s + 3) : image(s + 4)));
    band.frequencyAddress = params::Address(group, s + 1);
    band.gainAddress = params::Address(group, s + 2);
    band.qAddress = params::Address(group, s + 3);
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
      band.frequencyAddress = params::Address(group, typeSlot + 1);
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

}  // namespace eq
