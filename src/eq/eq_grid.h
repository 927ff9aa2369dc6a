// The EQ graph's background: the level and frequency grid lines, and the axis
// labels around the graph as plain data. The labels are owned by a label of
// the frame, not by the window, so the language switch leaves them alone; the
// app creates one transparent, bold, white label (11 pixels high) per entry,
// parented to the outer frame, once.
#pragma once

#include <string>
#include <vector>

#include "eq/graph_geometry.h"
#include "toolkit/canvas.h"
#include "toolkit/controls.h"

namespace eq {

// Mode 0 once at start-up: also produces the axis labels; mode 1 before every curve.
enum GridMode : int { GridCreate = 0, GridRepaint = 1 };

// Where the graph image sits inside its outer frame (the inner panel's Left and Top).
struct GraphOrigin {
  int left = 40;
  int top = 13;
};

struct AxisLabel {
  using Align = toolkit::Alignment;
  std::string name;  // "EQLabelY0" .. "EQLabelY10", "EQLabelX11" .. "EQLabelX20"
  std::string text;  // "-24dB" .. "36dB", "20Hz" .. "20KHz"
  toolkit::Rect bounds;   // relative to the outer frame
  Align align = Align::Centre;
};

inline constexpr int LevelLabelWidth = 32;
inline constexpr int FrequencyLabelWidth = 36;
inline constexpr int AxisLabelHeight = 13;

// Repaints background and grid over the whole canvas and refreshes geometry
// (pixels per step, width, height) from the canvas. Returns the axis labels in
// mode 0 and nothing in any other mode.
std::vector<AxisLabel> DrawGrid(toolkit::Canvas& canvas, GraphGeometry& geometry, int mode, GraphOrigin origin = {});

// The 21 axis labels with their positions (mode 0); mode 1 gives none.
std::vector<AxisLabel> PlaceAxisLabels(const GraphGeometry& geometry, int mode, GraphOrigin origin = {});

}  // namespace eq
