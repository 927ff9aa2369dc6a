// The logarithmic frequency grid shared by the response model and the graph:
// 513 points from 10 Hz to 24 kHz, and the per-band response stored on it.
#pragma once

#include <array>
#include <cmath>

namespace eq {

inline constexpr int GridSteps = 512;
inline constexpr int GridPoints = GridSteps + 1;
inline constexpr double GridDecades = 3.380211241711606;  // log10(2400): 10 Hz .. 24 kHz

// One band's magnitude response in dB at every grid point, kept in single
// precision as the graph has always held it.
using ResponseCurve = std::array<float, GridPoints>;

// The integer nearest to x, halves to the even neighbour (kept as a double so
// that no out-of-range conversion can happen).
inline double Nearest(double x) { return std::nearbyint(x); }

// Frequency in Hz of grid index k (fractional indexes allowed).
inline double GridFrequencyOf(double index) {
  return std::pow(10.0, index * GridDecades / GridSteps + 1.0);
}

// Fractional grid index of a frequency; frequencies below 1 Hz count as 1 Hz.
inline double GridIndexOf(double frequency) {
  const double f = frequency < 1.0 ? 1.0 : frequency;
  return (std::log10(f) - 1.0) * GridSteps / GridDecades;
}

}  // namespace eq
