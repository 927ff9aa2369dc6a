// The EQ graph on the main window: lays out the graph at creation (grid and
// axis labels), and applies each redraw to the window's controls: the band
// markers EP1..EP15, HPF, LPF, the summary label EQlabel, the "EQ PASS" label
// and the picture Image1. The drawing itself is the renderer's; the canvas is
// lent by the program (a QImage) or by a test (a software raster).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "eq/eq_renderer.h"
#include "eq/graph_geometry.h"
#include "eq/raster_canvas.h"
#include "app/binding/refresh.h"
#include "toolkit/canvas.h"

namespace app {

// Looks of the graph's own controls.
inline constexpr toolkit::Colour MarkerColour = toolkit::Colour::rgb(210, 210, 210);      // the bands' light grey disc
inline constexpr toolkit::Colour PassMarkerColour = toolkit::Colour::rgb(176, 196, 214);  // HPF and LPF
inline constexpr toolkit::Colour MarkerTextColour = toolkit::Colour::rgb(24, 24, 24);
inline constexpr toolkit::Colour SummaryLabelColour = toolkit::Colour::rgb(199, 255, 255);
inline constexpr toolkit::Colour AxisLabelColour = toolkit::Colour::rgb(255, 255, 255);
inline constexpr int GraphFontPixels = 11;
inline constexpr int EqPassFontPixels = 35;

// The size an auto-sizing label takes for a text of "\n"-separated lines in a
// bold font of the given pixel height (an estimate: the core cannot measure
// glyphs, and the label centres its text inside).
toolkit::Rect AutoSizeLabel(const std::string& text, int fontPixels);

class EqView {
 public:
  EqView(MainForm& form, app::ParameterControls& controls);
  EqView(const EqView&) = delete;
  EqView& operator=(const EqView&) = delete;

  // Creation: the markers' looks, the grid in its first-time mode and the 21
  // axis labels on the outer frame (owned by the graph, not by the language).
  void LayoutEqGraph();
  // A redraw of band `selection` (or eq::AllBands) of a group, applied to the controls.
  void DrawEq(int selection, int group);
  // Draws from now on on `canvas` (the graph's GraphWidth x GraphHeight surface), which
  // Image1 shows; once the graph is laid out, the current EQ is drawn on it at
  // once. The canvas must outlive the view or be replaced first.
  void setCanvas(toolkit::Canvas& canvas);

  // What the graph still has to redraw. An edit notes the EQ value it wrote;
  // the 10 ms poll takes it and redraws its band once. A note equal to the
  // edit drawn last awaits nothing.
  void NoteEdited(AddressValue edited) { lastEdited_ = edited; }
  bool RedrawPending() const { return !(lastEdited_ == lastDrawn_); }
  // The edit that awaits its redraw, from now on counted as drawn; none when
  // the last edit was drawn already.
  std::optional<AddressValue> TakeEditToRedraw();
  // A full refresh redraws every band itself: the edit noted last is dropped
  // and needs no redraw of its own.
  void DropPendingEdit() { lastEdited_ = lastDrawn_; }
  AddressValue lastEdited() const { return lastEdited_; }

  // The axis labels the graph made; the language switch leaves them alone.
  bool IsAxisLabel(const toolkit::Control& control) const;
  const std::vector<toolkit::Label*>& axisLabels() const { return axisLabels_; }

  eq::EqRenderer& renderer() { return renderer_; }
  toolkit::Canvas& canvas() { return *canvas_; }
  toolkit::Image& image() { return image_; }
  toolkit::Panel& marker(int index) { return *form_.EqMarkers()[static_cast<std::size_t>(index)]; }

 private:
  void StyleMarkers();
  void ApplyMarker(int index, const eq::MarkerChange& change);
  void ApplySummaryLabel(const eq::SummaryLabel& label);

  MainForm& form_;
  app::ParameterControls& controls_;
  eq::RasterCanvas ownCanvas_{eq::GraphWidth, eq::GraphHeight};
  toolkit::Canvas* canvas_ = &ownCanvas_;
  bool laidOut_ = false;
  eq::EqRenderer renderer_;
  toolkit::Image& image_;
  toolkit::Panel& frame_;       // AdvPanel1, the axis labels' parent
  toolkit::Panel& graphPanel_;  // AdvPanel2
  toolkit::Label& summary_;     // EQlabel
  toolkit::Label& eqPass_;      // EQPassLabel
  std::vector<toolkit::Label*> axisLabels_;
  AddressValue lastEdited_, lastDrawn_;
};

}  // namespace app
