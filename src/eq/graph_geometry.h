// The EQ graph's coordinate system: frequency <-> horizontal pixel on the
// logarithmic grid, level in dB <-> vertical pixel, and the graph's colours.
#pragma once

#include "eq/frequency_grid.h"
#include "toolkit/control.h"

namespace eq {

inline constexpr double GraphMinDb = -24.0;
inline constexpr double GraphMaxDb = 12.0;

inline constexpr toolkit::Colour GraphBackColour = toolkit::Colour::rgb(18, 18, 18);
inline constexpr toolkit::Colour GridMajorColour = toolkit::Colour::rgb(100, 100, 100);
inline constexpr toolkit::Colour GridMinorColour = toolkit::Colour::rgb(60, 60, 60);
inline constexpr toolkit::Colour GridFaintColour = toolkit::Colour::rgb(30, 30, 30);
inline constexpr toolkit::Colour CurveColour = toolkit::Colour::rgb(0, 143, 215);

// The graph image's size in pixels: the window's graph panel, the picture in
// it and every canvas the graph is drawn on.
inline constexpr int GraphWidth = 774;
inline constexpr int GraphHeight = 201;

// Width and height of the drawing surface and the pixels per grid step; the
// grid drawing refreshes it from the canvas at every repaint.
struct GraphGeometry {
  int width = GraphWidth;
  int height = GraphHeight;
  double pixelsPerStep = static_cast<double>(GraphWidth) / GridSteps;

  static GraphGeometry ForSize(int width, int height) {
    return {width, height, static_cast<double>(width) / GridSteps};
  }
};

// Only exactly 0 Hz is replaced (by 1 Hz, a negative x); callers pass table or
// XToFreq frequencies.
double FreqToX(const GraphGeometry& g, double frequency);
double DbToY(const GraphGeometry& g, double level);
double XToFreq(const GraphGeometry& g, double x);
double YToDb(const GraphGeometry& g, double y);

}  // namespace eq
