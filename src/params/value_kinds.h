// Value kinds: the small number in an edit's or value pane's Hint that says how
// a raw parameter value reads on screen, which range it is limited to, and
// whether it is an equaliser field.
#pragma once

#include <string>

namespace params {

// The kinds by what they show. The numbers are the ones the page tables write
// into Hints, so they are part of the screen's data and never change.
enum class ValueKind : int {
  None = 0,            // no text of its own (an empty or non-numeric Hint)
  Choice = 1,          // a combo box's item
  EqFrequency = 2,     // an EQ band's frequency, as the frequency table reads
  EqGain = 3,          // an EQ band's gain, -24.0dB..+12.0dB in 0.2 dB steps
  EqQ = 4,             // an EQ band's Q (a peaking band's whole table, others 27 entries)
  EqOther = 5,         // no page uses it; counts as EQ-related like its neighbours
  HighPassFrequency = 6,
  LowPassFrequency = 7,
  Percent = 8,         // limited to 90 at the echo repeat
  DoublePercent = 9,
  HalfPercent = 10,
  DelayTwoMs = 11,
  DelayEighthSecond = 12,  // 62.5 ms steps
  LevelDbu = 14,       // the music and mic paths reach 31, the outputs 40
  CompressorRatio = 15,
  CompressorRelease = 16,
  CompressorAttack = 17,
  TenthsMs = 18,
  GateThreshold = 22,  // "OFF" at the bottom, then -89dB upward
  HundredMs = 23,      // 5..40 on the effect pages, 1..30 beyond them
  Milliseconds = 24,
};

// The raw range of a kind. Kinds 14 and 23 depend on the address (the music
// and mic paths have narrower ranges than the output pages), kind 8 on whether
// the control is the echo repeat, kind 4 on the type of the band it belongs to.
struct KindRange {
  int min = 0;
  int max = 0;
};

inline constexpr int EchoRepeatAddress = 1286;  // kind 8, but limited to 90

// What the screen knows of a kind: its range (before the address and band-type
// exceptions above), its text, and how it counts for the EQ.
struct ValueKindInfo {
  KindRange range{0, 65535};  // kinds without a range: anything a 16-bit parameter holds
  std::string (*text)(int x) = nullptr;  // none: the kind has no text of its own
  bool eqValue = false;    // ApplyValue writes the value into the image and store itself
  bool eqRelated = false;  // counts as equaliser-related for the edit bookkeeping
};

// The descriptor of a kind number; a number that names no kind has the full
// 16-bit range, no text, and counts for nothing.
const ValueKindInfo& DescribeKind(int kind);
constexpr int KindNumber(ValueKind kind) { return static_cast<int>(kind); }

// Kinds whose value ApplyValue writes into the image and store itself.
inline bool IsEqValueKind(int kind) { return DescribeKind(kind).eqValue; }
// Kinds that count as equaliser-related for the edit bookkeeping.
inline bool IsEqRelatedKind(int kind) { return DescribeKind(kind).eqRelated; }
// The kinds of an EQ band's own edits (frequency, gain, Q): showing one notes
// its band as the focused one.
inline bool IsEqBandEditKind(int kind) {
  return kind == KindNumber(ValueKind::EqFrequency) || kind == KindNumber(ValueKind::EqGain) ||
         kind == KindNumber(ValueKind::EqQ);
}

// bandType matters to kind 4 only: 0 (peaking) allows the whole Q table, any
// other type the first 27 entries.
KindRange ValueKindRange(int kind, int address, int bandType = 0);

// The text of raw value x (already inside the kind's range) in the kind's
// format. Kinds without a text (0, 1 and unknown kinds) give an empty text,
// which callers take as "leave the text as it is".
std::string ValueKindText(int kind, int x);
bool KindHasText(int kind);

// The kind held in a Hint: its decimal value, 0 when it is empty or no number.
int KindFromHint(const std::string& hint);

// x formatted with the given number of decimals, halves rounded away from
// zero ("#0", "#0.0" patterns).
std::string FormatDecimal(double x, int decimals);
// An integer count of tenths as "#0.0" ("-24.0", "0.5").
std::string FormatTenths(long long tenths);

// x truncated toward zero and limited to [min, max]; NaN gives min. The one
// safe way from a caller's floating-point value to a table index.
int ClampTruncate(double x, int min, int max);

}  // namespace params
