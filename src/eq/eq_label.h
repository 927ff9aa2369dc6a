// The summary label of the band being edited (EQlabel) and the "EQ PASS"
// label: their texts and placement rules as data the app applies to its
// controls. The label sizes itself to its text, so its position is computed
// from the size the control reports after the text was set.
#pragma once

#include <span>
#include <string>

#include "toolkit/control.h"

namespace eq {

// x with the given number of decimals, halves away from zero, at least one
// digit before the point, a minus sign only for values that do not round to 0.
std::string FormatFixed(double x, int decimals);

struct SummaryLabel {
  enum class Rule {
    BelowMarker,    // band at 0 dB or more: under its marker
    AboveMarker,    // band below 0 dB: above its marker, one pixel clear
    OverPassMarker  // pass filter: 5 pixels above the bottom of its marker
  };
  std::string text;  // lines separated by carriage returns
  int marker = 0;    // number of the marker the label is centred on (0..16)
  Rule rule = Rule::BelowMarker;
};

// Text and rule for a band: a PEQ/shelf code (below 100) gives three lines,
// gain / Q / frequency; a pass filter gives "OFF" for its type 0, else its frequency.
SummaryLabel MakeSummaryLabel(int code, float frequency, float gain, float q, int bandMarker, int passMarker);

// Left and top of the label, centred on the marker by the rule.
toolkit::Rect PlaceSummaryLabel(const SummaryLabel& label, const toolkit::Rect& marker, int labelWidth, int labelHeight);

// The same, kept clear of the markers on screen: the rule's place when it is
// inside `area` and covers no other marker, else the first of the other side,
// right of the marker, left of it that does; near the graph's edge those places
// slid back inside; among crowded markers the free place nearest the marker
// (covering its own marker neither); when no place is free, the one that
// covers the least.
toolkit::Rect PlaceSummaryLabel(const SummaryLabel& label, const toolkit::Rect& marker, int labelWidth, int labelHeight,
                           std::span<const toolkit::Rect> otherMarkers, const toolkit::Rect& area);

// EQPassLabel: at 344, 72 (150 x 46) on the graph panel; shown while the
// group's EQ pass is on. The curve is drawn either way.
inline constexpr toolkit::Rect EqPassLabelBounds{344, 72, 150, 46};
inline constexpr const char* EqPassText = "EQ PASS";
inline bool EqPassLabelVisible(int eqPassState) { return eqPassState != 0; }

}  // namespace eq
