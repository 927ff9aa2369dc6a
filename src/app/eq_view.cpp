#include "app/eq_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace app {

namespace {
// What the pictures of the markers show: the band number, or the filter's name.
std::string MarkerText(int index) {
  if (index == eq::HighPassMarker) return "HPF";
  if (index == eq::LowPassMarker) return "LPF";
  return std::to_string(index + 1);
}

// The label control shows "\n" as a line break; the summary keeps "\r".
std::string ToDisplayLines(std::string text) {
  std::replace(text.begin(), text.end(), '\r', '\n');
  return text;
}
}  // namespace

toolkit::Rect AutoSizeLabel(const std::string& text, int fontPixels) {
  std::size_t longest = 0, lines = 1, current = 0;
  for (char c : text) {
    if (c == '\n') {
      ++lines;
      current = 0;
      continue;
    }
    // UTF-8 continuation bytes belong to the glyph before them.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) longest = std::max(longest, ++current);
  }
  const int width = static_cast<int>(std::ceil(static_cast<double>(longest) * fontPixels * 0.6)) + 2;
  const int height = static_cast<int>(lines) * (fontPixels + 2);
  return {0, 0, width, height};
}

EqView::EqView(MainForm& form, app::ParameterControls& controls)
    : form_(form),
      controls_(controls),
      image_(form.get<toolkit::Image>("Image1")),
      frame_(form.get<toolkit::Panel>("AdvPanel1")),
      graphPanel_(form.get<toolkit::Panel>("AdvPanel2")),
      summary_(form.get<toolkit::Label>("EQlabel")),
      eqPass_(form.get<toolkit::Label>("EQPassLabel")) {
  image_.setCanvas(canvas_);
}

void EqView::setCanvas(toolkit::Canvas& canvas) {
  canvas_ = &canvas;
  image_.setCanvas(canvas_);
  if (!laidOut_) return;
  // The new surface shows what the old one showed: the page's curve and label.
  const int group = controls_.model().CurrentEqGroup;
  if (group >= params::GroupMusic && group <= params::GroupSurround && group != params::GroupReverb) {
    DrawEq(eq::AllBands, group);
    DrawEq(controls_.FocusedBand[static_cast<std::size_t>(group)], group);
  } else {
    eq::GraphGeometry geometry;
    eq::DrawGrid(*canvas_, geometry, eq::GridRepaint);
    image_.invalidate();
  }
}

void EqView::StyleMarkers() {
  for (int i = 0; i < MainForm::MarkerCount; ++i) {
    toolkit::Panel& m = marker(i);
    const int size = eq::MarkerSize(i);
    m.setBounds({m.bounds().x, m.bounds().y, size, size});
    m.setCaption(MarkerText(i));
    m.setColour(i >= eq::HighPassMarker ? PassMarkerColour : MarkerColour);
    m.setFontSize(i >= eq::HighPassMarker ? 8 : 10);
    m.setFont(MarkerTextColour, true);
  }
}

void EqView::LayoutEqGraph() {
  StyleMarkers();
  summary_.setFont(SummaryLabelColour, true);
  summary_.setFontSize(GraphFontPixels);
  eqPass_.setBounds(eq::EqPassLabelBounds);
  // "EQ PASS" reads the same in both languages, so it survives a swap.
  eqPass_.setCaption(eq::EqPassText);
  eqPass_.setHint(eq::EqPassText);
  eqPass_.setFont(AxisLabelColour, true);
  eqPass_.setFontSize(EqPassFontPixels);
  eqPass_.setVisible(false);

  const toolkit::Rect origin = graphPanel_.bounds();
  const auto labels = renderer_.DrawGridAtStart(*canvas_, {origin.x, origin.y});
  laidOut_ = true;
  if (!axisLabels_.empty()) return;  // made once, kept for the window's life
  for (const eq::AxisLabel& entry : labels) {
    auto& label = form_.add<toolkit::Label>(entry.name, &frame_, entry.bounds);
    label.setCaption(entry.text);
    label.setAlignment(entry.align);
    label.setFont(AxisLabelColour, true);
    label.setFontSize(GraphFontPixels);
    // The +18 .. +36 dB labels lie above the frame's top edge, out of sight.
    label.setVisible(entry.bounds.y >= 0);
    axisLabels_.push_back(&label);
  }
  image_.invalidate();
}

std::optional<AddressValue> EqView::TakeEditToRedraw() {
  if (!RedrawPending()) return std::nullopt;
  lastDrawn_ = lastEdited_;
  return lastEdited_;
}

bool EqView::IsAxisLabel(const toolkit::Control& control) const {
  return std::find(axisLabels_.begin(), axisLabels_.end(), &control) != axisLabels_.end();
}

void EqView::ApplyMarker(int index, const eq::MarkerChange& change) {
  toolkit::Panel& m = marker(index);
  switch (change.action) {
    case eq::MarkerChange::Action::Keep: break;
    case eq::MarkerChange::Action::Hide: m.setVisible(false); break;
    case eq::MarkerChange::Action::Show: m.setVisible(true); break;
    case eq::MarkerChange::Action::Place:
      m.setBounds({change.left, change.top, m.bounds().width, m.bounds().height});
      m.setVisible(true);
      break;
  }
}

void EqView::ApplySummaryLabel(const eq::SummaryLabel& label) {
  if (label.marker < 0 || label.marker >= MainForm::MarkerCount) return;
  const std::string text = ToDisplayLines(label.text);
  // Numbers read the same in both languages, so the label survives a swap.
  summary_.setCaption(text);
  summary_.setHint(text);
  const toolkit::Rect size = AutoSizeLabel(text, GraphFontPixels);
  std::vector<toolkit::Rect> others;  // the label keeps clear of every other marker on the graph
  for (int i = 0; i < MainForm::MarkerCount; ++i)
    if (i != label.marker && marker(i).visible()) others.push_back(marker(i).bounds());
  const toolkit::Rect area{0, 0, graphPanel_.bounds().width, graphPanel_.bounds().height};
  summary_.setBounds(
      eq::PlaceSummaryLabel(label, marker(label.marker).bounds(), size.width, size.height, others, area));
  summary_.setVisible(true);
}

void EqView::DrawEq(int selection, int group) {
  if (group < 0 || group >= params::GroupCount) return;
  const eq::EqDrawResult result =
      renderer_.DrawEq(selection, group, controls_.model(), controls_.EqPassState[static_cast<std::size_t>(group)],
                       *canvas_);
  if (!result.drawn) return;
  eqPass_.setVisible(result.eqPassVisible);
  for (int i = 0; i < MainForm::MarkerCount; ++i) ApplyMarker(i, result.markers[static_cast<std::size_t>(i)]);
  if (result.label) ApplySummaryLabel(*result.label);
  image_.invalidate();
}

}  // namespace app
