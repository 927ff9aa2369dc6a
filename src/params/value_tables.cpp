/*
 * Serves five lookup tables (Q, frequency, ratio, release, attack) by index, both as the stored
 * text and as the number parsed from it. The numbers are parsed at compile time into arrays
 * parallel to the text tables. Static checks require each array to be positive and strictly
 * rising, so an edit that breaks the order fails to build. Each accessor clamps the index with
 * ClampTableIndex on the text table and uses it for both arrays, so the text and the number for
 * one index always agree.
 */
#include "params/value_tables.h"

namespace params {
namespace {

// The numbers of a text table, parsed once at compile time.
template <std::size_t N>
constexpr std::array<double, N> Numbers(const std::array<std::string_view, N>& table) {
  std::array<double, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = ParseTableNumber(table[i]);
  return out;
}

template <std::size_t N>
constexpr bool AllPositive(const std::array<double, N>& numbers) {
  // Written as !(v > 0.0) so a NaN from an unparsable entry also fails, which v <= 0.0 would let
  // through.
  for (double v : numbers)
    if (!(v > 0.0)) return false;
  return true;
}

template <std::size_t N>
constexpr bool Ascending(const std::array<double, N>& numbers) {
  // Equal neighbours fail too, since a value search over the table needs every entry to be
  // distinct.
  for (std::size_t i = 1; i < N; ++i)
    if (!(numbers[i] > numbers[i - 1])) return false;
  return true;
}

// Being constexpr forces ParseTableNumber to run during compilation, so a bad entry is a build
// error.
constexpr auto QNumbers = Numbers(QTable);
constexpr auto FreqNumbers = Numbers(FreqTable);
constexpr auto RatioNumbers = Numbers(RatioTable);
constexpr auto ReleaseNumbers = Numbers(ReleaseTable);
constexpr auto AttackNumbers = Numbers(AttackTable);

// Stepping and typing search these tables by value, so they must be strictly rising.
static_assert(AllPositive(QNumbers) && Ascending(QNumbers));
static_assert(AllPositive(FreqNumbers) && Ascending(FreqNumbers));
static_assert(AllPositive(RatioNumbers) && Ascending(RatioNumbers));
static_assert(AllPositive(ReleaseNumbers) && Ascending(ReleaseNumbers));
static_assert(AllPositive(AttackNumbers) && Ascending(AttackNumbers));

}  // namespace

// The clamped index is valid for both arrays because each number array has the same length as its
// text table.
std::string_view QText(int index) { return QTable[ClampTableIndex(QTable, index)]; }
std::string_view FreqText(int index) { return FreqTable[ClampTableIndex(FreqTable, index)]; }
std::string_view RatioText(int index) { return RatioTable[ClampTableIndex(RatioTable, index)]; }
std::string_view ReleaseText(int index) { return ReleaseTable[ClampTableIndex(ReleaseTable, index)]; }
std::string_view AttackText(int index) { return AttackTable[ClampTableIndex(AttackTable, index)]; }

double QValue(int index) { return QNumbers[ClampTableIndex(QTable, index)]; }
double FreqHz(int index) { return FreqNumbers[ClampTableIndex(FreqTable, index)]; }
double RatioValue(int index) { return RatioNumbers[ClampTableIndex(RatioTable, index)]; }
double ReleaseFactor(int index) { return ReleaseNumbers[ClampTableIndex(ReleaseTable, index)]; }
double AttackMs(int index) { return AttackNumbers[ClampTableIndex(AttackTable, index)]; }

}  // namespace params
