/*
 * Maps frequency and level to graph pixels and back: FreqToX and XToFreq invert each other over
 * the log grid, DbToY and YToDb over the 36 dB span.
 */
#include "eq/graph_geometry.h"

#include <cmath>

namespace eq {

namespace {
constexpr double Span = GraphMaxDb - GraphMinDb;
}

double FreqToX(const GraphGeometry& g, double frequency) {
  const double f = frequency == 0.0 ? 1.0 : frequency;
  return (std::log10(f) - 1.0) / GridDecades * GridSteps * g.pixelsPerStep;
}

// Row 0 is +12 dB and row height - 1 is -24 dB.
double DbToY(const GraphGeometry& g, double level) { return (GraphMaxDb - level) / Span * (g.height - 1); }

double XToFreq(const GraphGeometry& g, double x) {
  return std::pow(10.0, x * GridDecades / (GridSteps * g.pixelsPerStep) + 1.0);
}

double YToDb(const GraphGeometry& g, double y) { return GraphMaxDb - y / (g.height - 1) * Span; }

}  // namespace eq
