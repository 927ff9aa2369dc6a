#include "eq/text_to_raw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "params/value_tables.h"

namespace eq {
namespace {

// Typed numbers are decimals: 21.1 is halfway between the table's 20.9 and
// 21.3, and -23.9 dB is halfway between two 0.2 dB steps, although neither is
// as a binary double. Ties are therefore decided on the number in millionths,
// as an integer, where "halfway" is exact.
using Micro = std::int64_t;
constexpr Micro One = 1'000'000;
// Beyond this every kind's answer is its first or last step (ApplyValue limits
// a scaled kind's result), so a larger number is taken as this one, which
// millionths still hold without overflowing.
constexpr double DecimalLimit = 1e9;

Micro ToMicro(double x) { return std::llround(x * static_cast<double>(One)); }

// numerator / denominator to the nearest integer, halves to the even neighbour.
Micro DivideNearestEven(Micro numerator, Micro denominator) {
  Micro q = numerator / denominator;
  Micro r = numerator % denominator;
  if (r < 0) {  // floor division
    --q;
    r += denominator;
  }
  if (2 * r > denominator || (2 * r == denominator && q % 2 != 0)) ++q;
  return q;
}

// Index of the first table entry not below x, or `none` when every entry is below it.
template <class Value>
int FirstNotBelow(int count, Micro x, int none, Value value) {
  for (int i = 0; i < count; ++i)
    if (ToMicro(value(i)) >= x) return i;
  return none;
}

int NearestFrequency(Micro x) {
  constexpr int Last = static_cast<int>(params::FreqTable.size()) - 1;  // 361
  const int i = FirstNotBelow(Last + 1, x, Last, params::FreqHz);
  // Above the second-highest entry the top one is taken without weighing
  // distances: 20300 Hz gives 20600 Hz, not 20200 Hz.
  if (i == Last) return Last;
  // A tie goes to the lower entry.
  if (i > 0 && x - ToMicro(params::FreqHz(i - 1)) <= ToMicro(params::FreqHz(i)) - x) return i - 1;
  return i;
}

double DecimalTextToRaw(int kind, Micro x) {
  switch (kind) {
    case 2: return NearestFrequency(x);
    case 3: return static_cast<double>(DivideNearestEven((x + 24 * One) * 5, One));
    case 4: return FirstNotBelow(static_cast<int>(params::QTable.size()), x, 110, params::QValue);
    case 9:
    case 11: return static_cast<double>(DivideNearestEven(x, 2 * One));
    case 12: return static_cast<double>(DivideNearestEven(x * 2, 125 * One));  // x / 62.5
    case 14: return static_cast<double>(DivideNearestEven(x + 25 * One, One));
    case 15: return FirstNotBelow(static_cast<int>(params::RatioTable.size()), x, 40, params::RatioValue);
    case 16: return FirstNotBelow(static_cast<int>(params::ReleaseTable.size()), x, 7, params::ReleaseFactor);
    case 17: return FirstNotBelow(static_cast<int>(params::AttackTable.size()), x, 15, params::AttackMs);
    case 18: return static_cast<double>(DivideNearestEven(x * 10, One));
    case 22: return x == 0 ? 0.0 : static_cast<double>(DivideNearestEven(x + 90 * One, One));
    case 23: return static_cast<double>(DivideNearestEven(x, 100 * One));
    default: return 0;
  }
}

}  // namespace

bool HasTextToRaw(int kind) {
  switch (kind) {
    case 2: case 3: case 4: case 9: case 11: case 12: case 14: case 15: case 16: case 17: case 18: case 22: case 23:
      return true;
    default:
      return false;
  }
}

double TextToRaw(int kind, double x) {
  // A kind without a rule, or no number at all (the edits never pass one): as typed.
  if (!HasTextToRaw(kind) || std::isnan(x)) return x;
  return DecimalTextToRaw(kind, ToMicro(std::clamp(x, -DecimalLimit, DecimalLimit)));
}

}  // namespace eq
