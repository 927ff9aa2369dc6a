// The EQ graph on the main window: axis labels made at creation, markers,
// summary label and EQ-pass label applied from each redraw, on a software canvas.
#include <algorithm>

#include "eq/band_table.h"
#include "eq/graph_geometry.h"
#include "eq_view_fixture.h"

namespace {

using eq_test::EqScreenTest;

constexpr int Music = params::GroupMusic;
constexpr int Freq1000 = 204;  // FreqTable index of 1000.0 Hz
constexpr int Q2 = 28;         // QTable index of 2.00

class EqViewTest : public EqScreenTest {
 protected:
  // Band b (from 0) of the Music EQ: type, frequency index, raw gain, Q index.
  void setMusicBand(int b, int frequency, int gain, int q) {
    const int s = params::EqStart[Music] + 5 * b;
    model.setImage(Music, s, 0);
    model.setImage(Music, s + 1, frequency);
    model.setImage(Music, s + 2, gain);
    model.setImage(Music, s + 3, q);
  }
  void draw(int selection, int group = Music) { screen.controls.drawEq(selection, group); }
  // Both pass filters of a group "OFF" (the store starts at 1 everywhere before a download).
  void filtersOff(int group) {
    const int e = eq::PassFilterSlot(group);
    model.setImage(group, e, 0);
    model.setImage(group, e + 2, 0);
  }
  const toolkit::Label& summary() { return get<toolkit::Label>("EQlabel"); }
};

TEST_F(EqViewTest, AxisLabelsAreMadeOnceOnTheFrameAndKeepTheirTextsAcrossALanguageSwap) {
  const auto& labels = eq.view.axisLabels();
  ASSERT_EQ(labels.size(), 21u);
  const toolkit::Control& frame = get<toolkit::Panel>("AdvPanel1");
  for (const toolkit::Label* l : labels) {
    EXPECT_EQ(l->parent(), &frame) << l->name();
    EXPECT_TRUE(l->bold());
    EXPECT_EQ(l->fontSize(), 11);
    EXPECT_EQ(l->fontColour(), toolkit::Colour::rgb(255, 255, 255));
  }
  struct Case {
    const char* name;
    const char* text;
    toolkit::Rect bounds;
  };
  // 0 dB at y 66.7 -> 67 + 13 - 6; 1 kHz at x 458.0 -> 458 + 40 - 18; below the graph at 13 + 201.
  const Case cases[] = {{"EQLabelY4", "0dB", {6, 74, 32, 13}},
                        {"EQLabelY0", "-24dB", {6, 207, 32, 13}},
                        {"EQLabelY10", "36dB", {6, -126, 32, 13}},
                        {"EQLabelX16", "1KHz", {480, 214, 36, 13}},
                        {"EQLabelX11", "20Hz", {91, 214, 36, 13}}};
  for (const auto& c : cases) {
    const auto& l = get<toolkit::Label>(c.name);
    EXPECT_EQ(l.caption(), c.text) << c.name;
    EXPECT_EQ(l.bounds(), c.bounds) << c.name;
  }

  get<toolkit::ComboBox>("RzComboBox80").userSelect(0);
  EXPECT_EQ(get<toolkit::Label>("EQLabelX16").caption(), "1KHz") << "runtime labels do not swap";
  EXPECT_EQ(get<toolkit::PictureButton>("FormTabBtn1").caption(), "Music") << "the window's own labels do";
  // 36 dB lies 133 pixels above the graph's top: out of sight above the frame.
  const std::size_t before = form.controls().size();
  draw(app::AllBands);
  EXPECT_EQ(form.controls().size(), before) << "a repaint makes no further labels";
}

TEST_F(EqViewTest, MarkersCarryTheirNumberAndSize) {
  for (int i = 0; i < app::MainForm::MarkerCount; ++i) {
    const toolkit::Panel& m = marker(i);
    EXPECT_EQ(m.tag(), i);
    const int size = i >= 15 ? 24 : 18;
    EXPECT_EQ(m.bounds().width, size);
    EXPECT_EQ(m.bounds().height, size);
  }
  EXPECT_EQ(marker(0).caption(), "1");
  EXPECT_EQ(marker(11).caption(), "12");
  EXPECT_EQ(marker(15).caption(), "HPF");
  EXPECT_EQ(marker(16).caption(), "LPF");
  EXPECT_EQ(get<toolkit::Image>("Image1").canvas(), &canvas);
}

// Which markers each page shows, and the flat default curve on the 0 dB line.
TEST_F(EqViewTest, EachPageShowsItsBandsAndBothFilters) {
  const struct {
    int page, bands;
  } cases[] = {{0, 7}, {1, 12}, {2, 5}, {3, 9}, {4, 5}, {5, 5}, {6, 5}};
  for (int g : {3, 4, 5, 7, 8, 9, 10}) filtersOff(g);
  for (const auto& c : cases) {
    clickPage(c.page);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(marker(i).visible(), i < c.bands) << c.page << " EP" << i + 1;
    EXPECT_TRUE(marker(15).visible());
    EXPECT_TRUE(marker(16).visible());
    // Bands at 0 dB and both filters OFF: every marker centred on the 0 dB line (y 66.7).
    for (int i : {0, c.bands - 1, 15, 16}) EXPECT_EQ(centre(i).second, 67) << c.page << " marker " << i;
  }
  clickPage(0);
  const int zeroDb = 67;
  for (int x : {20, 300, 700}) EXPECT_EQ(canvas.pixel(x, zeroDb), eq::CurveColour) << x;
  EXPECT_NE(canvas.pixel(300, 120), eq::CurveColour);
}

TEST_F(EqViewTest, OneBandRedrawPlacesItsMarkerAndLabelBelowOrAbove) {
  setMusicBand(4, Freq1000 + 60, 120, Q2);  // band 5 out from under band 4's label
  draw(app::AllBands);
  setMusicBand(3, Freq1000, 150, Q2);  // +6.0 dB
  draw(3);
  // 1000 Hz at x 458.0, +6 dB at y 33.3: the 18-pixel marker's corner is 9 up and left.
  EXPECT_EQ(marker(3).bounds(), (toolkit::Rect{449, 24, 18, 18}));
  const toolkit::Label& label = summary();
  EXPECT_TRUE(label.visible());
  EXPECT_EQ(label.caption(), "6.0dB\nQ:2.00\n1000.00Hz");
  EXPECT_NEAR(label.bounds().x + label.bounds().width / 2, 449 + 9, 1) << "centred on EP4";
  EXPECT_EQ(label.bounds().y, 24 + 18) << "under the marker";

  setMusicBand(3, Freq1000, 90, Q2);  // -6.0 dB
  draw(3);
  const toolkit::Rect m = marker(3).bounds();
  EXPECT_EQ(label.caption(), "-6.0dB\nQ:2.00\n1000.00Hz");
  EXPECT_EQ(label.bounds().y + label.bounds().height + 1, m.y) << "above the marker, one pixel clear";
}

TEST_F(EqViewTest, ACrowdedLabelKeepsClearOfTheOtherMarkers) {
  // At start-up band 5 sits right under 1000 Hz: a label under band 4 would cover it.
  setMusicBand(3, Freq1000, 150, Q2);
  draw(3);
  const toolkit::Rect label = summary().bounds();
  for (int i = 0; i < 17; ++i) {
    if (i == 3 || !marker(i).visible()) continue;
    const toolkit::Rect m = marker(i).bounds();
    const bool overlap = label.x < m.x + m.width && m.x < label.x + label.width && label.y < m.y + m.height &&
                         m.y < label.y + label.height;
    EXPECT_FALSE(overlap) << "covers marker " << i;
  }
  EXPECT_TRUE(label.x >= 0 && label.y >= 0 && label.x + label.width <= 774 && label.y + label.height <= 201);
}

TEST_F(EqViewTest, PassFilterLabelSitsOverItsMarker) {
  filtersOff(Music);
  setMusicBand(0, Freq1000 - 100, 120, Q2);  // band 1 away from the high-pass disc
  draw(app::AllBands);
  draw(7);  // the Music high-pass slot, type OFF
  const toolkit::Rect hpf = marker(15).bounds();
  EXPECT_EQ(summary().caption(), "OFF");
  EXPECT_EQ(summary().bounds().y, hpf.y + hpf.height - 5);

  model.setImage(Music, 11, 5);    // low-pass "Butterworth 24dB"
  model.setImage(Music, 12, 312);  // 8000 Hz
  draw(app::AllBands);
  draw(8);
  EXPECT_EQ(summary().caption(), "8000.00Hz");
  const toolkit::Rect lpf = marker(16).bounds();
  EXPECT_NEAR(summary().bounds().x + summary().bounds().width / 2, lpf.x + 12, 1);
}

TEST_F(EqViewTest, EqPassShowsItsLabelAndStillDrawsTheCurve) {
  const auto& pass = get<toolkit::Label>("EQPassLabel");
  EXPECT_EQ(pass.bounds(), (toolkit::Rect{344, 72, 150, 46}));
  screen.controls.EqPassState[Music] = 1;
  canvas.fillRect({0, 0, 774, 201}, toolkit::Colour::rgb(0, 0, 0));
  draw(app::AllBands);
  EXPECT_TRUE(pass.visible());
  EXPECT_EQ(pass.caption(), "EQ PASS");
  EXPECT_EQ(canvas.pixel(300, 67), eq::CurveColour);
  screen.controls.EqPassState[Music] = 0;
  draw(app::AllBands);
  EXPECT_FALSE(pass.visible());
}

TEST_F(EqViewTest, RedrawsDuringABulkRefreshAreDropped) {
  setMusicBand(0, Freq1000, 180, Q2);
  {
    const auto bulk = model.BulkUpdateScope();
    draw(app::AllBands);
  }
  EXPECT_EQ(centre(0).second, 67) << "the marker stayed where the last real redraw put it";
  draw(app::AllBands);
  EXPECT_EQ(centre(0).second, 0);
}

}  // namespace
