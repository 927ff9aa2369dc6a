#include "eq/text_to_raw.h"

#include <cmath>

#include "params/value_tables.h"

namespace eq {
namespace {

double Nearest(double x) { return std::nearbyint(x); }

// Index of the first table entry not below x, or `none` when every entry is
// below it (or x is no number).
template <class Value>
int FirstNotBelow(int count, double x, int none, Value value) {
  for (int i = 0; i < count; ++i)
    if (value(i) >= x) return i;
  return none;
}

int NearestFrequency(double x) {
  constexpr int Last = static_cast<int>(params::FreqTable.size()) - 1;  // 361
  const int i = FirstNotBelow(Last + 1, x, Last, params::FreqHz);
  // Above the second-highest entry the top one is taken without weighing
  // distances: 20300 Hz gives 20600 Hz, not 20200 Hz.
  if (i == Last) return Last;
  // A tie goes to the lower entry.
  if (i > 0 && x - params::FreqHz(i - 1) <= params::FreqHz(i) - x) return i - 1;
  return i;
}

}  // namespace

double TextToRaw(int kind, double x) {
  switch (kind) {
    case 2: return NearestFrequency(x);
    case 3: return Nearest((x + 24.0) * 5.0);
    case 4: return FirstNotBelow(static_cast<int>(params::QTable.size()), x, 110, params::QValue);
    case 9:
    case 11: return Nearest(x / 2.0);
    case 12: return Nearest(x / 62.5);
    case 14: return Nearest(x + 25.0);
    case 15: return FirstNotBelow(static_cast<int>(params::RatioTable.size()), x, 40, params::RatioValue);
    case 16: return FirstNotBelow(static_cast<int>(params::ReleaseTable.size()), x, 7, params::ReleaseFactor);
    case 17: return FirstNotBelow(static_cast<int>(params::AttackTable.size()), x, 15, params::AttackMs);
    case 18: return Nearest(x * 10.0);
    case 22: return x == 0.0 ? 0.0 : Nearest(x + 90.0);
    case 23: return Nearest(x / 100.0);
    default: return x;
  }
}

}  // namespace eq
