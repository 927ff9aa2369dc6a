// The groups beside the EQ graph: the common EQ band panel, the EQ-pass and
// reset buttons, and the common value bar. They belong to no page: the page
// selection shows them with the graph.
#include "app/pages/pages.h"

namespace app::pages {

using toolkit::Rect;

namespace {
// Page x 0..140 and y 4..254, in the rounded panel's coordinates (the page
// control sits at (4, 2) inside it).
constexpr int Left = 6, Width = 136;
constexpr int BarWidth = 58, PaneX = 70, PaneWidth = 58;

struct BandPanelRow {
  const char* bar;
  int max;
  const char* pane;
};
constexpr BandPanelRow BandPanelRows[] = {
    {"ComEQFreBar", 361, "ComEQFreEdit"}, {"ComEQGainBar", 180, "ComEQGainEdit"}, {"ComEQQValueBar", 89, "ComEQQvalueEdit"}};
}  // namespace

void BuildEqSideGroups(PageBuilder& b, toolkit::Control& curvyPanel) {
  toolkit::Form& form = b.form();
  auto& bandPanel = b.box(curvyPanel, "ComEQControlGrop", "当前调节的EQ：", "Current EQ band:", Rect{Left, 6, Width, 126});
  auto& number = b.label(bandPanel, "COMEQlabel", "1", "1", Rect{Pad, 22, Width - 2 * Pad, 18});
  number.setFont(toolkit::Colour::rgb(0, 0, 160), true);
  CommonEqPanel& panel = b.parts().eqPanel;
  panel.band = &number;
  toolkit::TrackBar** bars[] = {&panel.frequencyBar, &panel.gainBar, &panel.qBar};
  toolkit::StatusPane** texts[] = {&panel.frequencyText, &panel.gainText, &panel.qText};
  int y = 44;
  for (std::size_t i = 0; i < std::size(BandPanelRows); ++i) {
    const BandPanelRow& row = BandPanelRows[i];
    *bars[i] = &b.give(form.add<toolkit::TrackBar>(row.bar, &bandPanel, Rect{6, y, BarWidth, ControlHeight}),
                       Role::CommonBarMoved);
    (*bars[i])->setRange(0, row.max);
    *texts[i] = &form.add<toolkit::StatusPane>(row.pane, &bandPanel, Rect{PaneX, y, PaneWidth, ControlHeight});
    y += RowHeight;
  }
  panel.frequencyBar->setTag(783);

  auto& pass = form.add<toolkit::Panel>("COMEQPassGrop", &curvyPanel, Rect{Left, 136, Width, 32});
  b.parts().eqPass = &b.give(b.button(pass, "MusEQAllpassBtn", "EQ 直通", "EQ Pass", Rect{2, 4, 64, 24}),
                             Role::EqPassClicked);
  b.button(pass, "EQResetBtn", "EQ 重置", "EQ Reset", Rect{70, 4, 64, 24});

  auto& outer = form.add<toolkit::Panel>("ComObjectGrop", &curvyPanel, Rect{Left, 172, Width, 82});
  auto& slider = b.box(outer, "ComObjectGroup", "数值调节", "Value", Rect{0, 0, Width, 80});
  b.parts().valuePane = &form.add<toolkit::StatusPane>("ComObjectPane", &slider, Rect{Pad, 22, Width - 2 * Pad, ControlHeight});
  b.parts().valueBar = &b.give(form.add<toolkit::TrackBar>("ComObjectBar", &slider, Rect{Pad, 48, Width - 2 * Pad, ControlHeight}),
                               Role::CommonBarMoved);
}

}  // namespace app::pages
