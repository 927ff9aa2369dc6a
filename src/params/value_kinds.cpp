/*
 * Describes each numeric value kind with its raw range, a formatter from raw value to screen text,
 * and two EQ flags, all in a 25-slot table built at compile time. DescribeKind looks up a kind
 * number, and any number outside the table gets a default descriptor. ValueKindRange adds the
 * address and band-type exceptions on top of the table's range. ValueKindText calls the
 * descriptor's formatter. FormatTenths and FormatDecimal produce the fixed-decimal text, and
 * ClampTruncate turns a caller's floating-point value into a bounded integer.
 */
#include "params/value_kinds.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "params/value_tables.h"

namespace params {

std::string FormatTenths(long long tenths) {
  const bool negative = tenths < 0;
  // Negating in unsigned arithmetic gives the right magnitude even for the most negative long
  // long, whose signed negation would overflow; for example, -5 gives magnitude 5 and the text
  // "-0.5".
  const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(tenths)
                                                : static_cast<unsigned long long>(tenths);
  return (negative ? "-" : "") + std::to_string(magnitude / 10) + "." + std::to_string(magnitude % 10);
}

std::string FormatDecimal(double x, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // Rounding the scaled value first means snprintf only prints a number that is already rounded;
  // for example, 2.25 with one decimal scales to 22.5, rounds to 23 and prints "2.3".
  const double rounded = std::round(x * scale);  // halves away from zero
  // With no decimals the rounded count is printed as an integer with no point; for example,
  // DelayEighthSecond at 3 gives 187.5, which rounds to 188.
  if (decimals == 0) return std::to_string(static_cast<long long>(rounded));
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded / scale);
  std::string text = buffer;
  // A negative value that rounds to zero, such as -0.04 with one decimal, rounds to -0.0, and
  // snprintf would print its sign; -0.0 compares equal to 0.0, so the minus is dropped.
  if (text.rfind("-0", 0) == 0 && rounded == 0.0) text.erase(0, 1);  // no "-0.0"
  return text;
}

namespace {

// One more than the largest kind number, so every number from 0 to 24 indexes the table directly.
constexpr int KindSlots = 25;  // kind numbers 0..24

std::string Number(long long v) { return std::to_string(v); }

// Every kind's descriptor, indexed by its number; unused numbers stay unknown.
constexpr std::array<ValueKindInfo, KindSlots> MakeKindTable() {
  using Text = std::string (*)(int);
  // Value-initialised entries keep ValueKindInfo's defaults (full 16-bit range, no text, both
  // flags false), so numbers that set() never touches behave as unknown kinds.
  std::array<ValueKindInfo, KindSlots> table{};
  const auto set = [&table](ValueKind kind, KindRange range, Text text) {
    ValueKindInfo& info = table[static_cast<std::size_t>(kind)];
    info.range = range;
    info.text = text;
  };
  // The same range as the default; it is written out for the kinds that have no limit of their
  // own.
  constexpr KindRange Any{0, 65535};
  set(ValueKind::None, Any, nullptr);
  set(ValueKind::Choice, Any, nullptr);
  set(ValueKind::EqFrequency, {0, 361}, [](int x) { return std::string(FreqText(x)); });
  set(ValueKind::EqGain, {0, 180}, [](int x) { return FormatTenths(2LL * x - 240) + "dB"; });  // x / 5 - 24 in tenths
  set(ValueKind::EqQ, {0, 89}, [](int x) { return std::string(QText(x)); });  // 26 when not peaking
  set(ValueKind::EqOther, Any, nullptr);
  set(ValueKind::HighPassFrequency, {0, 361}, [](int x) { return std::string(FreqText(x)) + "Hz"; });
  set(ValueKind::LowPassFrequency, {0, 361}, [](int x) { return std::string(FreqText(x)) + "Hz"; });
  set(ValueKind::Percent, {0, 100}, [](int x) { return Number(x) + "%"; });  // 90 at the echo repeat
  set(ValueKind::DoublePercent, {0, 100}, [](int x) { return Number(2LL * x) + "%"; });
  set(ValueKind::HalfPercent, {0, 50}, [](int x) { return Number(x) + "%"; });
  set(ValueKind::DelayTwoMs, {0, 200}, [](int x) { return Number(2LL * x) + "ms"; });
  set(ValueKind::DelayEighthSecond, {0, 80}, [](int x) { return FormatDecimal(62.5 * x, 0) + "ms"; });
  set(ValueKind::LevelDbu, {0, 40}, [](int x) { return Number(x - 25LL) + "dBu"; });  // 31 on music and mic
  set(ValueKind::CompressorRatio, {0, 40}, [](int x) { return std::string(RatioText(x)); });
  set(ValueKind::CompressorRelease, {0, 7}, [](int x) { return std::string(ReleaseText(x)) + " x Atk"; });
  set(ValueKind::CompressorAttack, {0, 15}, [](int x) { return std::string(AttackText(x)) + "ms"; });
  set(ValueKind::TenthsMs, {0, 1000}, [](int x) { return FormatTenths(x) + "ms"; });
  set(ValueKind::GateThreshold, {0, 40},
      [](int x) { return x == 0 ? std::string("OFF") : Number(x - 90LL) + "dB"; });
  set(ValueKind::HundredMs, {1, 30}, [](int x) { return Number(100LL * x) + "ms"; });  // 5..40 on the effects
  set(ValueKind::Milliseconds, {0, 100}, [](int x) { return Number(x) + "ms"; });
  // Kinds 0 through 4 get eqValue, which includes None and Choice because the loop starts at 0.
  for (int k = 0; k <= KindNumber(ValueKind::EqQ); ++k) table[static_cast<std::size_t>(k)].eqValue = true;
  // Kinds 0 through 7, from None to LowPassFrequency, count as EQ-related.
  for (int k = 0; k <= KindNumber(ValueKind::LowPassFrequency); ++k) table[static_cast<std::size_t>(k)].eqRelated = true;
  return table;
}

// Built during compilation, so lookups never run MakeKindTable at startup.
constexpr std::array<ValueKindInfo, KindSlots> KindTable = MakeKindTable();
// Returned by reference for out-of-table numbers, so callers always get a valid descriptor.
constexpr ValueKindInfo UnknownKind{};

}  // namespace

const ValueKindInfo& DescribeKind(int kind) {
  return kind >= 0 && kind < KindSlots ? KindTable[static_cast<std::size_t>(kind)] : UnknownKind;
}

// Any int is cast to the enum, and numbers outside the switch fall to the table's range; for
// example, kind 14 at address 1200 gives 0..31, while at address 1300 it gives 0..40.
KindRange ValueKindRange(int kind, int address, int bandType) {
  switch (static_cast<ValueKind>(kind)) {
    case ValueKind::EqQ: return {0, bandType == 0 ? 89 : 26};
    case ValueKind::Percent: return {0, address == EchoRepeatAddress ? 90 : 100};
    case ValueKind::LevelDbu: return {0, address <= 1280 ? 31 : 40};
    case ValueKind::HundredMs: return address <= 1792 ? KindRange{5, 40} : KindRange{1, 30};
    default: return DescribeKind(kind).range;
  }
}

bool KindHasText(int kind) { return DescribeKind(kind).text != nullptr; }

// A kind with no formatter gives an empty string, never a call through a null pointer.
std::string ValueKindText(int kind, int x) {
  const auto text = DescribeKind(kind).text;
  return text ? text(x) : std::string();
}

int KindFromHint(const std::string& hint) {
  int kind = 0;
  const auto [end, error] = std::from_chars(hint.data(), hint.data() + hint.size(), kind);
  // The whole Hint must be digits, so "12" gives 12 while "12a", "", " 12" or an out-of-range
  // number give 0; "-3" parses to -3, which DescribeKind then treats as unknown.
  if (error != std::errc{} || end != hint.data() + hint.size()) return 0;
  return kind;
}

int ClampTruncate(double x, int min, int max) {
  // NaN fails every comparison, so it must be tested explicitly; testing the bounds before the
  // cast keeps out-of-int values away from static_cast, and, for example, 3.9 in 0..10 gives 3
  // while -0.5 gives 0.
  if (std::isnan(x) || x <= min) return min;
  if (x >= max) return max;
  return static_cast<int>(std::trunc(x));
}

}  // namespace params
