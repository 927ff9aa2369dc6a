#include "sim/factory_set.h"

#include "params/parameter_model.h"

namespace sim {

ParameterSet FactorySet() {
  ParameterSet set{};
  // Small values are inside every control's range (combo items, times, levels).
  for (int g = 0; g < params::GroupCount; ++g)
    for (int s = 0; s < params::GroupSize[g]; ++s) set[g][s] = 1;
  // Equalisers: default frequencies and Qs, gains rising and falling a few dB.
  constexpr int GainSteps[] = {15, -10, 5, 20, -15, 10, -5, 0, 25, -20, 5, -5};
  for (int g = params::GroupMusic; g < params::GroupCount; ++g) {
    const int e = params::EqStart[g];
    set[g][e - 5] = 2;    // high-pass: Butterworth 12 dB
    set[g][e - 4] = 30;   // at 35.1 Hz
    set[g][e - 3] = 2;    // low-pass: Butterworth 12 dB
    set[g][e - 2] = 340;  // at 13700 Hz
    set[g][e - 1] = 0;    // EQ in
    for (int b = 0; b < params::EqBandCount[g]; ++b) {
      const int slot = params::EqSlot(g, b, params::EqTypeField);
      set[g][slot] = 0;
      set[g][slot + 1] = params::ParameterModel::DefaultEqValue(g, b, 1) + 10;
      set[g][slot + 2] = 120 + GainSteps[(b + g) % 12];
      set[g][slot + 3] = 40;
      set[g][slot + 4] = 10;
    }
  }
  // Factory groups: parametric bands spread over the range, flat.
  for (int g : {params::GroupFactoryA, params::GroupFactoryB})
    for (int b = 0; b < params::GroupSize[g] / 5; ++b) {
      set[g][5 * b + 1] = 20 + 45 * (b % 8);
      set[g][5 * b + 2] = 120;
      set[g][5 * b + 3] = 20;
      set[g][5 * b + 4] = 10;
    }
  set[0][12] = 0;  // start-up mode User1
  set[0][13] = 0;
  set[0][14] = 0;
  for (int s = 15; s <= 20; s += 2) set[0][s] = 40;  // start volumes
  for (int s = 16; s <= 20; s += 2) set[0][s] = 90;  // maximum volumes
  set[0][21] = 60;
  set[0][22] = 55;
  set[0][23] = 50;
  set[0][24] = 0;   // manual signal work mode
  set[0][26] = 0;   // music input
  set[3][0] = 7;    // pitch OFF
  set[4][0] = 0;    // FBE off
  for (int g : {params::GroupFront, params::GroupCenter, params::GroupSub, params::GroupSurround}) {
    set[g][0] = 80;
    set[g][4] = 0;  // not muted, phase +
    set[g][5] = 0;
  }
  for (int g : {params::GroupFront, params::GroupSurround}) {
    set[g][7] = 0;  // right channel: not muted, phase +
    set[g][8] = 0;
  }
  set[params::GroupEcho][2] = 0;  // effect phases +
  set[params::GroupReverb][2] = 0;
  set[params::GroupReverb][4] = 0;
  set[params::GroupMic2][0] = 0;  // mic EQ link off
  set[0][2] = 2026;  // device ID
  set[0][3] = 1213;
  set[0][1] = 1;     // software version 1.2.3
  set[0][4] = 2;
  set[0][6] = 3;
  return set;
}

}  // namespace sim
