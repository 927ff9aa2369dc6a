// The magnitude response of one EQ band on the frequency grid: a display
// approximation in which every section is designed once at the middle of the
// normalised axis and its shape is slid along the grid to the band frequency.
#pragma once

#include <cstdint>

#include "eq/frequency_grid.h"

namespace eq {

// One byte per band: 0 PEQ, 1 low shelf, 2 high shelf, 3/4 high/low-pass with
// the band's own Q, 5..99 flat, 100+u / 200+u pass filter of slope type u.
using BandCode = std::uint8_t;

inline constexpr BandCode CodePeq = 0;
inline constexpr BandCode CodeLowShelf = 1;
inline constexpr BandCode CodeHighShelf = 2;
inline constexpr BandCode CodeUserHighPass = 3;
inline constexpr BandCode CodeUserLowPass = 4;
inline constexpr BandCode CodeHighPassBase = 100;
inline constexpr BandCode CodeLowPassBase = 200;

// Slope types of the pass-filter type boxes (the units digit of codes 100 and up).
enum SlopeType : int {
  SlopeOff = 0,
  SlopeBessel12 = 1,
  SlopeButterworth12 = 2,
  SlopeLinkwitzRiley12 = 3,
  SlopeBessel24 = 4,
  SlopeButterworth24 = 5,
  SlopeLinkwitzRiley24 = 6,
  SlopeLinkwitzRiley36 = 7,
  SlopeLinkwitzRiley48 = 8,
  SlopeNone = 9,  // computes nothing: the band keeps its previous curve
};

enum class SectionKind { Flat, BesselQ, ButterworthQ, HalfQ, UserQ, FirstOrder, ButterworthStage };

// The 32-bit design frequency pi/2 and its cosine and sine as the model uses them.
inline constexpr float DesignOmega = 1.5707964f;

// Each fills all 513 points of curve. fc is in Hz (snapped to the grid first),
// gain in dB; q must be positive (the callers take it from the Q table).
void PeakingResponse(ResponseCurve& curve, long long fc, float gain, float q);
void ShelfResponse(ResponseCurve& curve, long long fc, float gain, float q, bool high);
// n and k are used by ButterworthStage only.
void PassSectionResponse(ResponseCurve& curve, long long fc, SectionKind kind, float q, bool highPass,
                         int n = 0, int k = 0);

// One band by its code. Pass filters ignore gain and q. A code of 100 or more
// with units digit 9 leaves curve as it was.
void BandResponse(ResponseCurve& curve, long long fc, float gain, float q, BandCode code);

// The frequency a band is drawn at after snapping to the grid (1000 Hz gives 1001 Hz),
// and the grid point its centre lands on.
double SnappedFrequency(long long fc);
long long BandGridPoint(long long fc);

}  // namespace eq
