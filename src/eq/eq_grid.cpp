/*
 * Paints the EQ graph's background and works out where the axis labels go. DrawGrid first rebuilds
 * the shared geometry from the canvas size, because every later coordinate passes through DbToY
 * and FreqToX on it. It then fills the background, draws one horizontal line per whole dB, then
 * the vertical frequency lines, and finally redraws the frame's top and bottom lines.
 * PlaceAxisLabels uses that geometry and adds the frame origin to turn graph pixels into
 * outer-frame coordinates.
 */
#include "eq/eq_grid.h"

#include <array>

namespace eq {
namespace {

int Px(double v) { return static_cast<int>(Nearest(v)); }

// Major lines fall on the decades. The minor ones are the 2..9 multiples of each decade from 20 Hz
// to 20 kHz, so the two lists never share a position.
constexpr std::array<double, 3> MajorFrequencies{100, 1000, 10000};
constexpr std::array<double, 25> MinorFrequencies{20,   30,   40,   50,   60,   70,   80,   90,   200,
                                                  300,  400,  500,  600,  700,  800,  900,  2000, 3000,
                                                  4000, 5000, 6000, 7000, 8000, 9000, 20000};

struct FrequencyLabel {
  double frequency;
  const char* text;
};
constexpr std::array<FrequencyLabel, 10> FrequencyLabels{{{20, "20Hz"},
                                                         {50, "50Hz"},
                                                         {100, "100Hz"},
                                                         {200, "200Hz"},
                                                         {500, "500Hz"},
                                                         {1000, "1KHz"},
                                                         {2000, "2KHz"},
                                                         {5000, "5KHz"},
                                                         {10000, "10KHz"},
                                                         {20000, "20KHz"}}};

}  // namespace

std::vector<AxisLabel> DrawGrid(toolkit::Canvas& canvas, GraphGeometry& geometry, int mode, GraphOrigin origin) {
  const int w = canvas.width();
  const int h = canvas.height();
  geometry = GraphGeometry::ForSize(w, h);
  canvas.fillRect({0, 0, w, h}, GraphBackColour);

  // Multiples of 3 dB are minor lines, except -24, 0 and +12, which are major; every other level
  // is faint. In C++, -7 % 3 is -1, so -7 is faint, while -6 % 3 is 0, so -6 is minor.
  for (int level = static_cast<int>(GraphMinDb); level <= static_cast<int>(GraphMaxDb); ++level) {
    const toolkit::Colour colour = level % 3 != 0                                   ? GridFaintColour
                              : (level == -24 || level == 0 || level == 12) ? GridMajorColour
                                                                              : GridMinorColour;
    const int y = Px(DbToY(geometry, level));
    canvas.line(0, y, w, y, colour);
  }

  // Vertical lines come after the level lines and take the crossing pixels.
  canvas.line(0, 0, 0, h, GridMajorColour);
  for (double f : MajorFrequencies) {
    const int x = Px(FreqToX(geometry, f));
    canvas.line(x, 0, x, h, GridMajorColour);
  }
  for (double f : MinorFrequencies) {
    const int x = Px(FreqToX(geometry, f));
    canvas.line(x, 0, x, h, GridMinorColour);
  }

  // The frame's top and bottom lines stay whole over the vertical lines.
  const int top = Px(DbToY(geometry, GraphMaxDb));
  const int bottom = Px(DbToY(geometry, GraphMinDb));
  canvas.line(0, top, w, top, GridMajorColour);
  canvas.line(0, bottom, w, bottom, GridMajorColour);

  return PlaceAxisLabels(geometry, mode, origin);
}

std::vector<AxisLabel> PlaceAxisLabels(const GraphGeometry& geometry, int mode, GraphOrigin origin) {
  std::vector<AxisLabel> labels;
  // Any mode other than GridCreate returns an empty list.
  if (mode != GridCreate) return labels;
  // 11 level labels plus 10 frequency labels.
  labels.reserve(21);
  for (int i = 0; i <= 10; ++i) {
    // i = 0..10 gives -24..+36 dB in 6 dB steps.
    const int level = -24 + 6 * i;
    // Levels above +12 dB land above the frame and stay out of sight.
    labels.push_back({"EQLabelY" + std::to_string(i), std::to_string(level) + "dB",
                      {origin.left - LevelLabelWidth - 2, Px(DbToY(geometry, level)) + origin.top - AxisLabelHeight / 2,
                       LevelLabelWidth, AxisLabelHeight},
                      AxisLabel::Align::Right});
  }
  // Numbering continues at 11 after the level labels. Each label is centred on its line just below
  // the graph: a line at pixel 100 with origin.left 40 gives left = 100 + 40 - 18 = 122.
  for (std::size_t n = 0; n < FrequencyLabels.size(); ++n) {
    const auto& label = FrequencyLabels[n];
    labels.push_back({"EQLabelX" + std::to_string(11 + n), label.text,
                      {Px(FreqToX(geometry, label.frequency)) + origin.left - FrequencyLabelWidth / 2,
                       origin.top + geometry.height, FrequencyLabelWidth, AxisLabelHeight},
                      AxisLabel::Align::Centre});
  }
  return labels;
}

}  // namespace eq
