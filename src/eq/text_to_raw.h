// Typed numbers to raw parameter values: what a value edit's text becomes
// when the user leaves it, steps it, or drags an EQ marker. The kind is the
// edit's Hint (its value kind); the result is not yet limited to the kind's
// range, ApplyValue does that.
#pragma once

namespace eq {

// The raw value of x in value kind `kind`. Table kinds give a table index
// (the frequency kind never above the last entry, Q one past it when x lies
// above the table); scaled kinds round to the nearest integer, halves to the
// even neighbour; unknown kinds give x unchanged. Kept as a double so that no
// typed number, however large, overflows on the way.
double TextToRaw(int kind, double x);
// Whether kind has a rule above (the others pass the number on).
bool HasTextToRaw(int kind);

}  // namespace eq
