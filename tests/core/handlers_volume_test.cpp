// The system volume bars: one step up per change event, no volume above its
// source's maximum, each pulled bar sending its own value, and the value panes.
#include <algorithm>

#include "handlers_fixture.h"

namespace {

using handlers_test::HandlersTest;
using handlers_test::Write;

constexpr int MusicStart = 15, MusicMax = 16, MusicCurrent = 21;

class VolumeTest : public HandlersTest {
 protected:
  void SetUp() override {
    HandlersTest::SetUp();
    Hold(MusicMax, 100);
    Hold(MusicStart, 0);
    Hold(MusicCurrent, 20);
    simLog.clear();
  }
  toolkit::TrackBar& bar(const char* name) { return get<toolkit::TrackBar>(name); }
  bool sawWrite(Write w) const {
    const auto all = writes();
    return std::find(all.begin(), all.end(), w) != all.end();
  }
};

TEST_F(VolumeTest, AnUpwardDragGoesOneStepPerChangeEvent) {
  auto& current = bar("SysMusNormalVolBar");
  current.userSetPosition(80);
  settle();
  EXPECT_EQ(current.position(), 21);
  EXPECT_EQ(held(MusicCurrent), 21);
  EXPECT_FALSE(sawWrite({MusicCurrent, 80}));
  EXPECT_EQ(get<toolkit::StatusPane>("SysMusNormalVolPane").caption(), "21");

  current.userSetPosition(80);
  settle();
  EXPECT_EQ(current.position(), 22);
  EXPECT_EQ(held(MusicCurrent), 22);
}

TEST_F(VolumeTest, DownwardMovesAreNotLimited) {
  auto& current = bar("SysMusNormalVolBar");
  current.userSetPosition(3);
  settle();
  EXPECT_EQ(held(MusicCurrent), 3);
  EXPECT_EQ(screen.handlers.LastAcceptedPosition(current), 3);
}

TEST_F(VolumeTest, TheCurrentVolumeStaysAtOrBelowTheMaximum) {
  Hold(MusicMax, 60);
  Hold(MusicCurrent, 60);
  simLog.clear();
  bar("SysMusNormalVolBar").userSetPosition(61);
  settle();
  EXPECT_EQ(bar("SysMusNormalVolBar").position(), 60);
  EXPECT_EQ(held(MusicCurrent), 60);
  EXPECT_FALSE(sawWrite({MusicCurrent, 61}));
}

TEST_F(VolumeTest, TheStartVolumeStaysAtOrBelowTheMaximum) {
  Hold(MusicMax, 30);
  Hold(MusicStart, 30);
  bar("SysMusStartVolBar").userSetPosition(31);
  settle();
  EXPECT_EQ(held(MusicStart), 30);
  EXPECT_EQ(get<toolkit::StatusPane>("SysMusStartVolPane").caption(), "30");
}

// Lowering the maximum pulls the start and current volumes down; each pulled
// bar's own handler writes and sends its new value.
TEST_F(VolumeTest, LoweringTheMaximumPullsStartAndCurrentDown) {
  struct Case { const char* max; int maxAddress; const char* start; int startAddress; const char* current; int currentAddress; };
  const Case cases[] = {
      {"SysMusMaxVolBar", 16, "SysMusStartVolBar", 15, "SysMusNormalVolBar", 21},
      {"SysMicMaxVolBar", 18, "SysMicStartVolBar", 17, "SysMicNormalVolBar", 22},
      {"SysEffMaxVolBar", 20, "SysEffStartVolBar", 19, "SysEffNormalVolBar", 23},
  };
  for (const Case& c : cases) {
    Hold(c.maxAddress, 60);
    Hold(c.startAddress, 50);
    Hold(c.currentAddress, 55);
    simLog.clear();
    bar(c.max).userSetPosition(40);
    settle();
    for (int address : {c.maxAddress, c.startAddress, c.currentAddress}) {
      EXPECT_EQ(held(address), 40) << c.max << " " << address;
      EXPECT_TRUE(sawWrite({address, 40})) << c.max << " " << address;
    }
    EXPECT_EQ(get<toolkit::StatusPane>(std::string(c.max).replace(std::string(c.max).size() - 3, 3, "Pane")).caption(), "40");
  }
}

TEST_F(VolumeTest, VolumesBelowALoweredMaximumStay) {
  Hold(MusicMax, 60);
  Hold(MusicStart, 10);
  Hold(MusicCurrent, 20);
  simLog.clear();
  bar("SysMusMaxVolBar").userSetPosition(40);
  settle();
  EXPECT_EQ(distinctWrites(), (std::vector<Write>{{MusicMax, 40}}));
  EXPECT_EQ(held(MusicStart), 10);
  EXPECT_EQ(held(MusicCurrent), 20);
}

// A front-panel report moves the bar with the link briefly Offline, as the
// reply handling does: the bar shows one step more and nothing goes back.
TEST_F(VolumeTest, AReportedVolumeShowsOneStepMoreAndIsNotSentBack) {
  auto& current = bar("SysMusNormalVolBar");
  session.state = device_link::LinkState::Offline;
  current.setPosition(30);
  session.state = device_link::LinkState::Online;
  settle();
  EXPECT_EQ(current.position(), 21);
  EXPECT_TRUE(writes().empty());
}

// A refresh shows what the processor holds, beyond the step and the maximum.
TEST_F(VolumeTest, ARefreshIsNotLimited) {
  Hold(MusicMax, 50);
  Hold(MusicCurrent, 90);
  EXPECT_EQ(bar("SysMusNormalVolBar").position(), 90);
  EXPECT_EQ(get<toolkit::StatusPane>("SysMusNormalVolPane").caption(), "90");
  EXPECT_EQ(screen.handlers.LastAcceptedPosition(bar("SysMusNormalVolBar")), 90);
  settle();
  EXPECT_TRUE(writes().empty());
}

}  // namespace

namespace {

// A drag is a run of change events; each value reaches the processor once
// (and the pump's repeat of a drained queue's last write), never more.
TEST_F(VolumeTest, ADragSendsEachValueOnce) {
  struct Case { const char* name; const char* bar; int maxHeld; int currentHeld; std::vector<int> moves; std::vector<Write> sent; };
  const Case cases[] = {
      {"max up", "SysMusMaxVolBar", 20, 10, {23, 26, 29}, {{MusicMax, 21}, {MusicMax, 22}, {MusicMax, 23}}},
      {"current against a zero max", "SysMusNormalVolBar", 0, 0, {5, 10, 15, 20}, {}},
      {"current pulled back to the max", "SysMusNormalVolBar", 30, 30, {31, 35}, {}},
  };
  for (const Case& c : cases) {
    Hold(MusicMax, c.maxHeld);
    Hold(MusicStart, 0);
    Hold(MusicCurrent, c.currentHeld);
    simLog.clear();
    for (int p : c.moves) {
      bar(c.bar).userSetPosition(p);
      settle();
    }
    EXPECT_EQ(distinctWrites(), c.sent) << c.name;
    const std::vector<Write> all = writes();
    for (const Write& w : c.sent)
      EXPECT_LE(std::count(all.begin(), all.end(), w), 2) << c.name << " " << w.first << "=" << w.second;
  }
}

}  // namespace
