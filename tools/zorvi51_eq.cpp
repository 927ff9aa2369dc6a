// zorvi51-eq: prints one EQ band's response on the graph's 513-point grid, one
// value in dB per line, from point 0 (10 Hz) to point 512 (24 kHz).
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "eq/band_response.h"
#include "params/value_tables.h"
#include "toolkit/version.h"

namespace {

// The ranges given here are the ones main's number and integer checks enforce, both ends
// inclusive.
constexpr const char* Usage =
    "usage: zorvi51-eq [--freq HZ | --freq-index N] [--gain DB] [--q Q | --q-index N] [--code CODE]\n"
    "\n"
    "Prints one EQ band's magnitude response in dB at the 513 points of the graph's\n"
    "logarithmic grid (10 Hz to 24 kHz), one value per line.\n"
    "\n"
    "  --freq HZ        band frequency in Hz, 1 to 1000000 (rounded to whole Hz); default 1000\n"
    "  --freq-index N   band frequency as a frequency-table index, 0 (19.7 Hz) to 361 (20600.0 Hz)\n"
    "  --gain DB        gain in dB, -24 to 12; default 0 (pass filters ignore it)\n"
    "  --q Q            Q, 0.01 to 100; default 1.00 (pass filters of 100 and up ignore it)\n"
    "  --q-index N      Q as a Q-table index, 0 (0.40) to 89 (68.00)\n"
    "  --code CODE      band code 0 to 255; default 0\n"
    "                     0 PEQ, 1 low shelf, 2 high shelf, 3 high-pass and 4 low-pass with the\n"
    "                     band's Q, 5..99 flat, 100+u high-pass and 200+u low-pass of slope type u:\n"
    "                     0 OFF, 1 Besell 12dB, 2 Butterworth 12dB, 3 Link Riley 12dB,\n"
    "                     4 Besell 24dB, 5 Butterworth 24dB, 6 Link Riley 24dB,\n"
    "                     7 Link Riley 36dB, 8 Link Riley 48dB, 9 nothing computed (all 0)\n"
    "  --version        the program's version\n"
    "  --help           this text\n"
    "\n"
    "Exit status: 0 on success, 2 for bad arguments.\n";

// Prints to stderr with a pointer to --help and returns 2, so main can return its result directly.
int Fail(const std::string& message) {
  std::fprintf(stderr, "zorvi51-eq: %s\nTry 'zorvi51-eq --help'.\n", message.c_str());
  return 2;
}

// std::from_chars takes no leading '+', so one '+' is dropped unless a '-' follows; "+1.5" gives
// 1.5 and "+-3" stays rejected. The whole text must be used ("12abc" fails), empty text fails, and
// "inf" or "nan" parse but are refused by isfinite.
std::optional<double> ParseNumber(std::string_view text) {
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Unlike ParseNumber, a leading '+' is refused, so "+5" fails. A value beyond long long's range
// makes from_chars fail.
std::optional<long long> ParseInteger(std::string_view text) {
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

// Options may come in any order. The frequency and Q may each be given once, in either of their
// forms, while a repeated --gain or --code keeps the last value.
int main(int argc, char** argv) {
  double frequency = 1000;
  double gain = 0;
  double q = 1.0;
  long long code = 0;
  bool freqGiven = false, qGiven = false;

  // --help and --version act where they appear, so a bad option before them has already failed.
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--help" || option == "-h") {
      std::fputs(Usage, stdout);
      return 0;
    }
    if (option == "--version") {
      std::printf("zorvi51-eq %s\n", toolkit::ProgramVersion);
      return 0;
    }
    constexpr std::string_view Options[] = {"--freq", "--freq-index", "--q", "--q-index", "--gain", "--code"};
    if (std::find(std::begin(Options), std::end(Options), option) == std::end(Options)) {
      std::fprintf(stderr, "zorvi51-eq: unknown option '%s'\n\n%s", std::string(option).c_str(), Usage);
      return 2;
    }
    // Every known option takes the next argument as its value, whatever that argument looks like.
    if (i + 1 >= argc) return Fail("missing value after '" + std::string(option) + "'");
    const std::string_view value = argv[++i];
    const std::string shown = std::string(option) + " '" + std::string(value) + "'";
    // The parse and range check share one result: a value outside [min, max] fails just as
    // unparseable text does.
    const auto number = [&](double min, double max) -> std::optional<double> {
      const auto v = ParseNumber(value);
      return v && *v >= min && *v <= max ? v : std::nullopt;
    };
    const auto integer = [&](long long min, long long max) -> std::optional<long long> {
      const auto v = ParseInteger(value);
      return v && *v >= min && *v <= max ? v : std::nullopt;
    };
    if (option == "--freq" || option == "--freq-index") {
      if (freqGiven) return Fail("give the frequency once, with --freq or --freq-index");
      freqGiven = true;
      if (option == "--freq") {
        const auto v = number(1, 1'000'000);
        if (!v) return Fail(shown + ": expected a frequency in Hz from 1 to 1000000");
        frequency = *v;
      } else {
        // The upper bound comes from the table's size; index n gives the table's frequency through
        // FreqHz(n).
        const auto v = integer(0, static_cast<long long>(params::FreqTable.size()) - 1);
        if (!v) return Fail(shown + ": expected a frequency-table index from 0 to 361");
        frequency = params::FreqHz(static_cast<int>(*v));
      }
    } else if (option == "--q" || option == "--q-index") {
      if (qGiven) return Fail("give Q once, with --q or --q-index");
      qGiven = true;
      if (option == "--q") {
        const auto v = number(0.01, 100);
        if (!v) return Fail(shown + ": expected a Q from 0.01 to 100");
        q = *v;
      } else {
        const auto v = integer(0, static_cast<long long>(params::QTable.size()) - 1);
        if (!v) return Fail(shown + ": expected a Q-table index from 0 to 89");
        q = params::QValue(static_cast<int>(*v));
      }
    } else if (option == "--gain") {
      const auto v = number(-24, 12);
      if (!v) return Fail(shown + ": expected a gain in dB from -24 to 12");
      gain = *v;
    } else {  // --code
      const auto v = integer(0, 255);
      if (!v) return Fail(shown + ": expected a band code from 0 to 255");
      code = *v;
    }
  }

  eq::ResponseCurve curve{};
  // nearbyint rounds in the current rounding mode, by default to the nearest with halves to even,
  // so 1000.5 gives 1000 and 1001.5 gives 1002. Gain and Q are narrowed to float for the band
  // code's computation.
  eq::BandResponse(curve, static_cast<long long>(std::nearbyint(frequency)), static_cast<float>(gain),
                   static_cast<float>(q), static_cast<eq::BandCode>(code));
  // curve starts zeroed above and is printed with four decimals per value.
  for (float value : curve) std::printf("%.4f\n", value);
  return 0;
}
