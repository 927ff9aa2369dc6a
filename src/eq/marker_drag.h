// Where a dragged EQ marker goes and what it asks for: the marker follows the
// mouse inside the graph, stays right of 19 Hz and left of 20600 Hz, and its
// centre reads back as a frequency and a gain, with the raw values the next
// commit writes. Pure geometry; the app applies the result to its controls.
#pragma once

#include "eq/graph_geometry.h"
#include "toolkit/control.h"

namespace eq {

// The pages with a graph, 0..6 (Music .. Surround), and the slot of their last
// PEQ band; markers after it (the pass filters) move sideways only. Other
// pages have no limit.
bool MovesSidewaysOnly(int page, int marker);

struct MarkerDrag {
  int marker = 0;     // 0..16, HPF 15, LPF 16
  toolkit::Rect bounds;    // the marker's bounds before the move, in the graph panel
  int dx = 0, dy = 0; // mouse offset from the grip point
  int page = 0;       // the active page
  int width = GraphWidth;  // the graph image's width and height
  int height = GraphHeight;
};

struct MarkerDragResult {
  toolkit::Rect bounds;       // where the marker goes
  float frequency = 0;   // whole Hz, 19 .. 20600
  float gain = 0;        // dB, -24 .. +12
  float frequencyRaw = 0;
  float gainRaw = 0;
};

MarkerDragResult DragMarker(const MarkerDrag& drag);

}  // namespace eq
