// The band table of the EQ graph: one record per band and pass filter of the
// group on screen, read from the parameter image, with the response curve each
// band keeps between redraws (so editing one band recomputes only that band).
#pragma once

#include <array>

#include "eq/frequency_grid.h"
#include "params/parameter_model.h"

namespace eq {

inline constexpr int EqBandSlots = 17;
inline constexpr int HighPassMarker = 15;  // also the slot whose frequencyAddress the HPF drag edits
inline constexpr int LowPassMarker = 16;

struct EqBand {
  int code = 0;  // the band's BandCode before it is cut to a byte
  float frequency = 0;
  float gain = 0;
  float q = 0;
  // Parameter addresses of the values a drag edits; -1 for none. The app
  // resolves them through its control map, or its pane map when
  // frequencyOnPane is set (the pass filters' frequency panes).
  int frequencyAddress = -1;
  int gainAddress = -1;
  int qAddress = -1;
  bool frequencyOnPane = false;
  ResponseCurve curve{};
};

using EqBandTable = std::array<EqBand, EqBandSlots>;

// The image slot of a group's high-pass type, followed by its frequency, the
// low-pass type and frequency; -1 for groups without pass filters.
int PassFilterSlot(int group);

// Fills the table for a group and returns p * 100 + last: last is the slot of
// the last PEQ band, p the number of pass filters (0 or 2). The system group
// and numbers outside the groups return 0 and leave the table as it was.
// Values are read from the image through the clamped table lookups, and a raw
// gain outside 0..180 is limited to it as its edit shows it, so a corrupt
// image never gives an index outside a table or an infinite gain.
int FillBandTable(EqBandTable& bands, const params::ParameterModel& model, int group);

// The table frequency, in Hz, of a raw frequency index (clamped).
float BandFrequency(int raw);
// The gain in dB of a raw gain value, 0..180 (clamped) for -24..+12 dB.
float BandGain(int raw);

}  // namespace eq
