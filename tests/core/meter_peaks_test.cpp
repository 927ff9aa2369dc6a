// The level meters' peak and clip marks, on virtual time.
#include <gtest/gtest.h>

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

}  // namespace
