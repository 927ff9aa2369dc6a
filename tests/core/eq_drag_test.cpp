// Marker dragging: the drag geometry and its limits, Q stepping with the right
// button, presses before the window is shown, and a drag driven through the
// marker handlers on virtual time against the in-process simulator, where at
// most one frequency and one gain write leave per 10 ms tick.
#include <algorithm>
#include <map>
#include <utility>

#include "app_harness.h"
#include "eq/graph_geometry.h"
#include "eq/marker_drag.h"
#include "params/value_tables.h"
#include "eq_view_fixture.h"

namespace {

using eq_test::EqScreenTest;

constexpr int Music = params::GroupMusic;
const eq::GraphGeometry Graph = eq::GraphGeometry::ForSize(774, 201);

int Px(double v) { return static_cast<int>(std::nearbyint(v)); }

struct DragCase {
  const char* what;
  int marker, page;
  toolkit::Rect bounds;
  int dx, dy;
  toolkit::Rect moved;
  float frequency, gain;
};

TEST(DragMarker, FollowsTheMouseWithinTheLimits) {
  const int left19 = Px(eq::FreqToX(Graph, 19)) - 9;       // 55: the centre on 19 Hz
  const int left20600 = Px(eq::FreqToX(Graph, 20600) - 9);  // the centre on 20600 Hz
  const int lpf20600 = Px(eq::FreqToX(Graph, 20600) - 12);
  const DragCase cases[] = {
      {"still", 2, 0, {449, 58, 18, 18}, 0, 0, {449, 58, 18, 18}, 1000, -0.06f},
      {"far left and above", 0, 0, {449, 58, 18, 18}, -2000, -900, {left19, -9, 18, 18}, 19, 12},
      {"far right and below", 0, 0, {449, 58, 18, 18}, 2000, 900, {left20600, 192, 18, 18}, 20600, -24},
      {"HPF keeps its height on a channel page", 15, 0, {100, 55, 24, 24}, 10, 40, {110, 55, 24, 24}, 0, 0},
      {"band 8 on Music is the high-pass slot", 7, 0, {100, 58, 18, 18}, 0, 40, {100, 58, 18, 18}, 0, 0},
      {"band 8 on Front is a band", 7, 3, {100, 58, 18, 18}, 0, 40, {100, 98, 18, 18}, 0, 0},
      {"no limit on the System page", 15, 7, {100, 55, 24, 24}, 0, 40, {100, 95, 24, 24}, 0, 0},
      {"LPF at the right edge", 16, 0, {700, 55, 24, 24}, 2000, 0, {lpf20600, 55, 24, 24}, 20600, 0},
  };
  for (const auto& c : cases) {
    const auto r = eq::DragMarker({c.marker, c.bounds, c.dx, c.dy, c.page, 774, 201});
    EXPECT_EQ(r.bounds, c.moved) << c.what;
    if (c.frequency > 0) {
      EXPECT_NEAR(r.frequency, c.frequency, 2.5f) << c.what;
    }
    if (c.frequency == 19 || c.frequency == 20600) {
      EXPECT_EQ(r.frequency, c.frequency) << c.what;
    }
    if (c.gain != 0) {
      EXPECT_NEAR(r.gain, c.gain, 0.1f) << c.what;
    }
  }
  const auto top = eq::DragMarker({0, {449, 58, 18, 18}, -2000, -900, 0, 774, 201});
  EXPECT_EQ(top.frequencyRaw, 0.0f) << "19 Hz is below the table: its first entry";
  EXPECT_EQ(top.gainRaw, 180.0f) << "+12 dB";
}

class EqDragTest : public EqScreenTest {
 protected:
  toolkit::Edit& q1() { return get<toolkit::Edit>("MusQEdit1"); }
  int q1Raw() { return model.image(Music, 17); }
};

TEST_F(EqDragTest, MarkersIgnoreTheMouseUntilTheWindowIsShown) {
  const toolkit::Rect before = marker(0).bounds();
  const toolkit::Control* focused = screen.focus.focused();
  marker(0).userMouseDown(toolkit::MouseButton::Left, 9, 9);
  marker(0).userMouseMove(toolkit::MouseButton::Left, 60, 30);
  EXPECT_EQ(marker(0).bounds(), before);
  EXPECT_EQ(eq.dragging.DragFrequencyRaw, 0.0f);
  EXPECT_EQ(screen.focus.focused(), focused) << "nothing was focused";
  marker(0).userMouseUp(toolkit::MouseButton::Left, 60, 30);
  show();
  marker(0).userMouseDown(toolkit::MouseButton::Left, 9, 9);
  marker(0).userMouseMove(toolkit::MouseButton::Left, 60, 30);
  EXPECT_EQ(marker(0).bounds().x, before.x + 51);
}

// A drag commits what it asks for even when the last drag, of another band, sent the same value.
TEST_F(EqDragTest, EachDragCommitsItsOwnValuesOnTheNextTick) {
  show();
  for (int band : {0, 1}) {
    toolkit::Panel& m = marker(band);
    m.userMouseDown(toolkit::MouseButton::Left, 9, 9);
    const int dx = 400 - m.bounds().x, dy = 100 - m.bounds().y;  // the centre to (409, 109)
    m.userMouseMove(toolkit::MouseButton::Left, 9 + dx, 9 + dy);
    clock.advance(10);
    m.userMouseUp(toolkit::MouseButton::Left, 9, 9);
  }
  EXPECT_EQ(model.image(Music, 15), model.image(Music, 20)) << "the same frequency";
  EXPECT_EQ(model.image(Music, 16), model.image(Music, 21)) << "the same gain";
  EXPECT_EQ(marker(0).bounds(), marker(1).bounds());
}

// The windowing system sends every move after the press to the pressed marker,
// also once the mouse has left it (Qt's mouse grab): those moves step as moves
// over the image do, once per 3 pixels, measured in the image's coordinates.
TEST_F(EqDragTest, RightButtonStepsQOnEveryMoveOverTheMarkerAndEveryThreePixelsBeyondIt) {
  show();
  model.setImage(Music, 17, 16);
  marker(0).userMouseDown(toolkit::MouseButton::Right, 9, 9);
  EXPECT_TRUE(eq.dragging.QStepMode);
  EXPECT_EQ(screen.focus.focused(), &q1());
  const int start = q1Raw();
  struct Move {
    int x, change;
  };
  const Move overMarker[] = {{10, 1}, {14, 1}, {14, 0}, {12, -1}};
  int expected = start;
  for (const auto& m : overMarker) {
    marker(0).userMouseMove(toolkit::MouseButton::Right, m.x, 9);
    expected += m.change;
    EXPECT_EQ(q1Raw(), expected) << "to x " << m.x;
  }
  const toolkit::Rect still = marker(0).bounds();
  // Beyond the marker, in its own coordinates as the grab delivers them.
  const Move beyondMarker[] = {{20, 1}, {21, 0}, {22, 0}, {23, 1}, {25, 0}, {20, -1}, {40, 1}, {41, 0}};
  for (const auto& m : beyondMarker) {
    marker(0).userMouseMove(toolkit::MouseButton::Right, m.x, 9);
    expected += m.change;
    EXPECT_EQ(q1Raw(), expected) << "beyond the marker, x " << m.x;
  }
  EXPECT_EQ(marker(0).bounds(), still) << "a Q step does not move the marker";

  // Over the image itself (a move the image receives), in the same coordinates.
  auto& image = get<toolkit::Image>("Image1");
  const Move overImage[] = {{still.x + 42, 0}, {still.x + 43, 1}, {still.x + 40, -1}};
  for (const auto& m : overImage) {
    image.userMouseMove(toolkit::MouseButton::Right, m.x, 50);
    expected += m.change;
    EXPECT_EQ(q1Raw(), expected) << "image x " << m.x;
  }
  // Released beyond the marker: a release over the image.
  marker(0).userMouseUp(toolkit::MouseButton::Right, 60, 9);
  EXPECT_FALSE(eq.dragging.QStepMode);
  EXPECT_FALSE(eq.dragging.MarkerDragging);
  EXPECT_TRUE(q1().focused()) << "the Q edit focused again";
  image.userMouseMove(toolkit::MouseButton::Right, 60, 50);
  marker(0).userMouseMove(toolkit::MouseButton::Right, 90, 9);
  EXPECT_EQ(q1Raw(), expected) << "no stepping after the release";
}

TEST_F(EqDragTest, PassFilterMarkersTakeNoRightPressAndShowTheMicHighPassOnLeftPress) {
  show();
  marker(15).userMouseDown(toolkit::MouseButton::Right, 12, 12);
  EXPECT_FALSE(eq.dragging.MarkerDragging);
  EXPECT_FALSE(eq.dragging.QStepMode);

  model.setImage(params::GroupMic1, params::EqStart[params::GroupMic1] + 1, 150);  // band 1 away from the high-pass disc
  clickPage(1);
  model.setImage(params::GroupMic1, 9, 0);  // mic high-pass OFF
  marker(15).userMouseDown(toolkit::MouseButton::Left, 12, 12);
  EXPECT_TRUE(get<toolkit::TrackBar>("MicHPFreBar").focused());
  EXPECT_EQ(get<toolkit::Label>("EQlabel").caption(), "OFF");
  const toolkit::Rect hpf = marker(15).bounds();
  EXPECT_EQ(get<toolkit::Label>("EQlabel").bounds().y, hpf.y + hpf.height - 5);
}

// The whole program on the simulator: a fast drag reaches the processor as
// at most one frequency and one gain write per tick, and ends on its values.
class EqDragOnline : public ::testing::Test {
 protected:
  struct Write {
    std::int64_t at;
    int address, value;
  };
  // Between the EQ and the link: notes when each write leaves for the sender.
  struct CountingSender : params::ParameterSender {
    CountingSender(params::ParameterSender& inner, toolkit::VirtualScheduler& clock) : inner(inner), clock(clock) {}
    bool linkOnline() const override { return inner.linkOnline(); }
    void acceptParameterWrite(int address, int value) override {
      writes.push_back({clock.nowMs(), address, value});
      inner.acceptParameterWrite(address, value);
    }
    params::ParameterSender& inner;
    toolkit::VirtualScheduler& clock;
    std::vector<Write> writes;
  };

  void SetUp() override {
    ASSERT_TRUE(app.connect());
    app.model.setSender(&counting);
    app.processor.log = [this](const std::string& line) { simWrites.emplace_back(app.clock.nowMs(), line); };
  }
  toolkit::Panel& marker(int i) { return app.screen.eq.view.marker(i); }

  // A person's mouse in the graph panel's coordinates; the marker gets it in its own.
  void moveTo(toolkit::Panel& m, int x, int y) {
    m.userMouseMove(toolkit::MouseButton::Left, x - m.bounds().x, y - m.bounds().y);
  }
  // Writes per address at one instant, and per address reaching the simulator in one 10 ms tick.
  int mostWritesPerTick(int address) const {
    std::map<std::int64_t, int> at;
    for (const auto& w : counting.writes)
      if (w.address == address) ++at[w.at];
    int most = 0;
    for (const auto& [t, n] : at) most = std::max(most, n);
    return most;
  }
  int mostSimWritesPerTick(int group, int slot) const {
    const std::string prefix = "write " + std::to_string(group) + ":" + std::to_string(slot) + " =";
    std::map<std::int64_t, int> perTick;
    for (const auto& [t, line] : simWrites)
      if (line.rfind(prefix, 0) == 0) ++perTick[t / 10];
    int most = 0;
    for (const auto& [t, n] : perTick) most = std::max(most, n);
    return most;
  }
  int writesTo(int address) const {
    return static_cast<int>(std::count_if(counting.writes.begin(), counting.writes.end(),
                                          [&](const Write& w) { return w.address == address; }));
  }

  test_support::AppHarness app;
  CountingSender counting{app.link.sender, app.clock};
  std::vector<std::pair<std::int64_t, std::string>> simWrites;
};

TEST_F(EqDragOnline, FastDragSendsAtMostOneFrequencyAndOneGainWritePerTick) {
  ASSERT_EQ(app.screen.pages.CurrentPageCode, 768);
  const int frequencySlot = 14 + 5 * 2 + 1, gainSlot = frequencySlot + 1;  // band 3
  const int frequencyAddress = Music * 256 + frequencySlot, gainAddress = frequencyAddress + 1;
  toolkit::Panel& ep3 = marker(2);
  int mx = ep3.bounds().x + 9, my = ep3.bounds().y + 9;
  ep3.userMouseDown(toolkit::MouseButton::Left, 9, 9);
  int moves = 0;
  for (int step = 0; step < 60; ++step) {
    mx += 5;
    my += step < 30 ? -1 : 2;
    moveTo(ep3, mx, my);
    ++moves;
    if (step % 3 == 2) app.clock.advance(1);  // about ten moves per tick
  }
  ep3.userMouseUp(toolkit::MouseButton::Left, mx - ep3.bounds().x, my - ep3.bounds().y);
  app.clock.advance(500);

  EXPECT_EQ(mostWritesPerTick(frequencyAddress), 1);
  EXPECT_EQ(mostWritesPerTick(gainAddress), 1);
  EXPECT_LE(mostSimWritesPerTick(Music, frequencySlot), 1);
  EXPECT_LE(mostSimWritesPerTick(Music, gainSlot), 1);
  EXPECT_LT(writesTo(frequencyAddress), moves / 3);

  const auto& drag = app.screen.eq.dragging;
  EXPECT_EQ(app.processor.param(Music, frequencySlot), static_cast<int>(drag.DragFrequencyRaw));
  EXPECT_EQ(app.processor.param(Music, gainSlot), static_cast<int>(drag.DragGainRaw));
  EXPECT_EQ(app.model.image(Music, frequencySlot), static_cast<int>(drag.DragFrequencyRaw));
  // The marker snapped to the table frequency and the 0.2 dB step it asked for.
  const float f = static_cast<float>(params::FreqHz(app.processor.param(Music, frequencySlot)));
  const float g = app.processor.param(Music, gainSlot) / 5.0f - 24.0f;
  EXPECT_EQ(ep3.bounds().x, Px(eq::FreqToX(Graph, f) - 9));
  EXPECT_EQ(ep3.bounds().y, Px(eq::DbToY(Graph, g) - 9));
  EXPECT_EQ(app.form.get<toolkit::Edit>("MusFreEdit3").text(), std::string(params::FreqText(app.processor.param(Music, frequencySlot))));
}

TEST_F(EqDragOnline, DragStopsAt19HzAndTwelveDecibels) {
  toolkit::Panel& ep1 = marker(0);
  ep1.userMouseDown(toolkit::MouseButton::Left, 9, 9);
  moveTo(ep1, -400, -300);
  EXPECT_EQ(ep1.bounds().x + 9, Px(eq::FreqToX(Graph, 19))) << "centre on 19 Hz";
  EXPECT_EQ(ep1.bounds().y + 9, 0) << "centre on the top edge";
  EXPECT_EQ(app.screen.eq.dragging.DragFrequency, 19.0f);
  EXPECT_EQ(app.screen.eq.dragging.DragGain, 12.0f);
  app.clock.advance(10);
  EXPECT_EQ(ep1.bounds().x, Px(eq::FreqToX(Graph, 19.7) - 9)) << "snapped to the first table frequency";
  ep1.userMouseUp(toolkit::MouseButton::Left, 0, 0);
  app.clock.advance(300);
  EXPECT_EQ(app.processor.param(Music, 15), 0);
  EXPECT_EQ(app.processor.param(Music, 16), 180);
}

TEST_F(EqDragOnline, HighPassMarkerMovesSidewaysOnlyAndWritesOnlyItsFrequency) {
  toolkit::Panel& hpf = marker(15);
  const toolkit::Rect before = hpf.bounds();
  const std::string paneBefore = app.form.get<toolkit::StatusPane>("MusHPFrePane").caption();
  counting.writes.clear();
  hpf.userMouseDown(toolkit::MouseButton::Left, 12, 12);
  for (int i = 1; i <= 10; ++i) {
    moveTo(hpf, before.x + 12 + 15 * i, before.y + 12 + 8 * i);
    EXPECT_EQ(hpf.bounds().y, before.y) << "no vertical move";
    app.clock.advance(3);
  }
  hpf.userMouseUp(toolkit::MouseButton::Left, 12, 12);
  app.clock.advance(300);
  EXPECT_GT(hpf.bounds().x, before.x + 100);
  const int raw = static_cast<int>(app.screen.eq.dragging.DragFrequencyRaw);
  EXPECT_EQ(app.processor.param(Music, 10), raw) << "the high-pass frequency";
  EXPECT_NE(app.form.get<toolkit::StatusPane>("MusHPFrePane").caption(), paneBefore);
  EXPECT_EQ(app.form.get<toolkit::StatusPane>("MusHPFrePane").caption(), std::string(params::FreqText(raw)) + "Hz");
  for (const auto& w : counting.writes) EXPECT_EQ(w.address, Music * 256 + 10) << "only the frequency is written";
}

}  // namespace

namespace {
// The curve follows a drag: after the last commit the picture is the one a
// full redraw of the same values gives.
TEST_F(EqDragTest, TheCurveFollowsADrag) {
  show();
  clock.advance(20);
  const auto before = canvas.rgb();
  toolkit::Panel& m = marker(3);
  m.userMouseDown(toolkit::MouseButton::Left, 9, 9);
  for (int k = 1; k <= 10; ++k) {
    m.userMouseMove(toolkit::MouseButton::Left, 9 + 3 * k, 9 - 5 * k);
    clock.advance(4);
  }
  m.userMouseUp(toolkit::MouseButton::Left, 9 + 30, 9 - 50);
  clock.advance(30);
  const auto dragged = canvas.rgb();
  EXPECT_NE(dragged, before);
  screen.eq.view.DrawEq(app::AllBands, Music);
  EXPECT_TRUE(canvas.rgb() == dragged) << "the curve shows the last values the drag sent";
}
}  // namespace
