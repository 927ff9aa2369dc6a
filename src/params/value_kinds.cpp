#include "params/value_kinds.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "params/value_tables.h"

namespace zp {

KindRange ValueKindRange(int kind, int address, int bandType) {
  switch (kind) {
    case 2: case 6: case 7: return {0, 361};
    case 3: return {0, 180};
    case 4: return {0, bandType == 0 ? 89 : 26};
    case 8: return {0, address == EchoRepeatAddress ? 90 : 100};
    case 9: return {0, 100};
    case 10: return {0, 50};
    case 11: return {0, 200};
    case 12: return {0, 80};
    case 14: return {0, address <= 1280 ? 31 : 40};
    case 15: return {0, 40};
    case 16: return {0, 7};
    case 17: return {0, 15};
    case 18: return {0, 1000};
    case 22: return {0, 40};
    case 23: return address <= 1792 ? KindRange{5, 40} : KindRange{1, 30};
    case 24: return {0, 100};
    default:
      // Kinds without a range (the combo kinds, or a Hint that names no kind):
      // anything a 16-bit parameter can hold.
      return {0, 65535};
  }
}

bool KindHasText(int kind) {
  switch (kind) {
    case 2: case 3: case 4: case 6: case 7: case 8: case 9: case 10: case 11: case 12:
    case 14: case 15: case 16: case 17: case 18: case 22: case 23: case 24:
      return true;
    default:
      return false;
  }
}

std::string FormatTenths(long long tenths) {
  const bool negative = tenths < 0;
  const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(tenths)
                                                : static_cast<unsigned long long>(tenths);
  return (negative ? "-" : "") + std::to_string(magnitude / 10) + "." + std::to_string(magnitude % 10);
}

std::string FormatDecimal(double x, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double rounded = std::round(x * scale);  // halves away from zero
  if (decimals == 0) return std::to_string(static_cast<long long>(rounded));
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded / scale);
  std::string text = buffer;
  if (text.rfind("-0", 0) == 0 && rounded == 0.0) text.erase(0, 1);  // no "-0.0"
  return text;
}

std::string ValueKindText(int kind, int x) {
  const auto n = [](long long v) { return std::to_string(v); };
  switch (kind) {
    case 2: return std::string(FreqText(x));
    case 3: return FormatTenths(2LL * x - 240) + "dB";  // x / 5 - 24 in tenths
    case 4: return std::string(QText(x));
    case 6: case 7: return std::string(FreqText(x)) + "Hz";
    case 8: case 10: return n(x) + "%";
    case 9: return n(2LL * x) + "%";
    case 11: return n(2LL * x) + "ms";
    case 12: return FormatDecimal(62.5 * x, 0) + "ms";
    case 14: return n(x - 25LL) + "dBu";
    case 15: return std::string(RatioText(x));
    case 16: return std::string(ReleaseText(x)) + " x Atk";
    case 17: return std::string(AttackText(x)) + "ms";
    case 18: return FormatTenths(x) + "ms";
    case 22: return x == 0 ? std::string("OFF") : n(x - 90LL) + "dB";
    case 23: return n(100LL * x) + "ms";
    case 24: return n(x) + "ms";
    default: return {};
  }
}

int KindFromHint(const std::string& hint) {
  int kind = 0;
  const auto [end, error] = std::from_chars(hint.data(), hint.data() + hint.size(), kind);
  if (error != std::errc{} || end != hint.data() + hint.size()) return 0;
  return kind;
}

int ClampTruncate(double x, int min, int max) {
  if (std::isnan(x) || x <= min) return min;
  if (x >= max) return max;
  return static_cast<int>(std::trunc(x));
}

}  // namespace zp
