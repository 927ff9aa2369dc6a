// Value kinds: the small number in an edit's or value pane's Hint that says how
// a raw parameter value reads on screen, which range it is limited to, and
// whether it is an equaliser field.
#pragma once

#include <string>

namespace zp {

// The raw range of a kind. Kinds 14 and 23 depend on the address (the music
// and mic paths have narrower ranges than the output pages), kind 8 on whether
// the control is the echo repeat, kind 4 on the type of the band it belongs to.
struct KindRange {
  int min = 0;
  int max = 0;
};

inline constexpr int EchoRepeatAddress = 1286;  // kind 8, but limited to 90

// Kinds whose value ApplyValue writes into the image and store itself.
constexpr bool IsEqValueKind(int kind) { return kind >= 0 && kind <= 4; }
// Kinds that count as equaliser-related for the edit bookkeeping.
constexpr bool IsEqRelatedKind(int kind) { return kind >= 0 && kind <= 7; }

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

}  // namespace zp
