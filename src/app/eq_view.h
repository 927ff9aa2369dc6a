// The EQ graph on the main window: lays out the graph at creation (grid and
// axis labels), and applies each redraw to the window's controls: the band
// markers EP1..EP15, HPF, LPF, the summary label EQlabel, the "EQ PASS" label
// and the picture Image1. The drawing itself is the renderer's; the canvas is
// lent by the program (a QImage) or by a test (a software raster).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "eq/eq_renderer.h"
#include "eq/graph_geometry.h"
#include "eq/raster_canvas.h"
#include "app/binding/refresh.h"
#include "toolkit/canvas.h"

namespace za {

// Looks of the graph's own controls.
inline constexpr zt::Colour MarkerColour = zt::Colour::rgb(210, 210, 210);      // the bands' light grey disc
inline constexpr zt::Colour PassMarkerColour = zt::Colour::rgb(176, 196, 214);  // HPF and LPF
inline constexpr zt::Colour MarkerTextColour = zt::Colour::rgb(24, 24, 24);
inline constexpr zt::Colour SummaryLabelColour = zt::Colour::rgb(199, 255, 255);
inline constexpr zt::Colour AxisLabelColour = zt::Colour::rgb(255, 255, 255);
inline constexpr int GraphFontPixels = 11;
inline constexpr int EqPassFontPixels = 35;

// The size an auto-sizing label takes for a text of "\n"-separated lines in a
// bold font of the given pixel height (an estimate: the core cannot measure
// glyphs, and the label centres its text inside).
zt::Rect AutoSizeLabel(const std::string& text, int fontPixels);

class EqView {
 public:
  EqView(MainForm& form, za::ParameterControls& controls);
  EqView(const EqView&) = delete;
  EqView& operator=(const EqView&) = delete;

  // Creation: the markers' looks, the grid in its first-time mode and the 21
  // axis labels on the outer frame (owned by the graph, not by the language).
  void LayoutEqGraph();
  // A redraw of band `selection` (or ze::AllBands) of a group, applied to the controls.
  void DrawEq(int selection, int group);
  // Draws from now on on `canvas` (the graph's GraphWidth x GraphHeight surface), which
  // Image1 shows; once the graph is laid out, the current EQ is drawn on it at
  // once. The canvas must outlive the view or be replaced first.
  void setCanvas(zt::Canvas& canvas);

  // The axis labels the graph made; the language switch leaves them alone.
  bool IsAxisLabel(const zt::Control& control) const;
  const std::vector<zt::Label*>& axisLabels() const { return axisLabels_; }

  ze::EqRenderer& renderer() { return renderer_; }
  zt::Canvas& canvas() { return *canvas_; }
  zt::Image& image() { return image_; }
  zt::Panel& marker(int index) { return *form_.EqMarkers()[static_cast<std::size_t>(index)]; }

 private:
  void StyleMarkers();
  void ApplyMarker(int index, const ze::MarkerChange& change);
  void ApplySummaryLabel(const ze::SummaryLabel& label);

  MainForm& form_;
  za::ParameterControls& controls_;
  ze::RasterCanvas ownCanvas_{ze::GraphWidth, ze::GraphHeight};
  zt::Canvas* canvas_ = &ownCanvas_;
  bool laidOut_ = false;
  ze::EqRenderer renderer_;
  zt::Image& image_;
  zt::Panel& frame_;       // AdvPanel1, the axis labels' parent
  zt::Panel& graphPanel_;  // AdvPanel2
  zt::Label& summary_;     // EQlabel
  zt::Label& eqPass_;      // EQPassLabel
  std::vector<zt::Label*> axisLabels_;
};

}  // namespace za
