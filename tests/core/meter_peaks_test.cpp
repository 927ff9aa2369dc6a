// The level meters' peak and clip marks, on virtual time.
#include <gtest/gtest.h>

#include <vector>

#include "app/meter_peaks.h"
#include "toolkit/form.h"
#include "toolkit/virtual_scheduler.h"

namespace {

class MeterPeaksTest : public ::testing::Test {
 protected:
  MeterPeaksTest() { meter.setMaxValue(48); }
  toolkit::VirtualScheduler clock;
  toolkit::Form form{"f"};
  toolkit::LevelMeter& meter = form.add<toolkit::LevelMeter>("Meter");
  app::MeterPeaks peaks{clock};
};

TEST_F(MeterPeaksTest, APeakIsHeldForOneAndAHalfSecondsThenFallsToTheLevel) {
  peaks.show(meter, 40);
  peaks.show(meter, 10);
  EXPECT_EQ(meter.value(), 10);
  EXPECT_EQ(meter.peak(), 40);
  clock.advance(1400);
  EXPECT_EQ(meter.peak(), 40);
  clock.advance(200);
  EXPECT_EQ(meter.peak(), 10);
  EXPECT_FALSE(meter.clipped());
}

TEST_F(MeterPeaksTest, AHigherLevelTakesThePeakAndStartsItsHoldAgain) {
  peaks.show(meter, 20);
  clock.advance(1000);
  peaks.show(meter, 30);
  clock.advance(1000);
  peaks.show(meter, 5);
  EXPECT_EQ(meter.peak(), 30) << "held 1 s of its 1.5 s";
  clock.advance(600);
  EXPECT_EQ(meter.peak(), 5);
}

TEST_F(MeterPeaksTest, TheTopOfTheScaleLightsTheClipMarkUntilAClick) {
  peaks.show(meter, 60);  // beyond the scale: shown at its top
  EXPECT_EQ(meter.value(), 48);
  EXPECT_TRUE(meter.clipped());
  peaks.show(meter, 3);
  clock.advance(10000);
  EXPECT_TRUE(meter.clipped()) << "held however long it takes the person to look";
  meter.userClick();
  EXPECT_FALSE(meter.clipped());
  peaks.show(meter, 47);
  EXPECT_FALSE(meter.clipped());
}

TEST_F(MeterPeaksTest, NothingTicksOnceNoPeakIsHeld) {
  peaks.show(meter, 0);
  EXPECT_EQ(clock.activeTimers(), 0u);
  peaks.show(meter, 12);
  clock.advance(1600);
  EXPECT_EQ(clock.activeTimers(), 0u);
}


// Online, reports come every 80 ms (every second acknowledge of the 40 ms poll).
TEST_F(MeterPeaksTest, ReportsLetPeaksFallWithoutTheTimerAndItStepsInWhenTheyStop) {
  struct Report {
    int at, level;
  };
  std::vector<Report> reports;
  for (int at = 0; at <= 3000; at += 80) reports.push_back({at, at < 1000 && at % 400 == 0 ? 40 : 10 + at % 3});
  const std::uint64_t ticksBefore = clock.ticksRun();
  int fellAt = -1;
  for (const Report& r : reports) {
    clock.advance(r.at - clock.nowMs());
    peaks.show(meter, r.level);
    if (fellAt < 0 && meter.peak() < 40) fellAt = r.at;
  }
  // The last 40 came at 800: its hold ends at 2300, and the report at 2320 lets it fall.
  EXPECT_EQ(fellAt, 2320);
  EXPECT_LE(clock.ticksRun() - ticksBefore, 3000u / app::MeterPeaks::WatchMs + 1) << "the timer only watches";
  // Reports stop with a new peak held: it still falls at the end of its hold.
  peaks.show(meter, 30);
  peaks.show(meter, 5);
  const auto since = clock.nowMs();
  clock.advance(app::MeterPeaks::HoldMs - 1);
  EXPECT_EQ(meter.peak(), 30);
  clock.advance(app::MeterPeaks::WatchMs + app::MeterPeaks::CheckMs);
  EXPECT_EQ(meter.peak(), 5) << "fell " << clock.nowMs() - since << " ms after it was taken";
}

}  // namespace
