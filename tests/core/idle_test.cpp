#include <gtest/gtest.h>

#include "app_harness.h"

namespace {

using test_support::AppHarness;

// Timers of the program itself: the simulator's replies on the same clock left out.
std::size_t ProgramTimers(const AppHarness& app) {
  return app.clock.activeTimers() - app.processor.repliesWaiting();
}

// Online and idle, only the keep-alive pump runs, every 40 ms; the polls leave
// as often as ever and every other timer sleeps until there is work.
TEST(Idle, TheIdleProgramSchedulesNoTimerWithoutWork) {
  AppHarness app;
  ASSERT_TRUE(app.connect());
  app.clock.advance(500);
  const auto polls = app.simLines("poll").size();
  const auto ticks = app.clock.ticksRun();
  for (int t = 0; t < 1000; t += 5) {
    app.clock.advance(5);
    ASSERT_EQ(ProgramTimers(app), 1u) << "at " << t << " ms";
  }
  EXPECT_TRUE(app.link.sender.HoldTimer.enabled());
  EXPECT_TRUE(app.form.Timer1.enabled() && app.form.Timer1.sleeping()) << "the EQ tick sleeps";
  EXPECT_FALSE(app.link.transfer.Timer2.enabled());
  EXPECT_EQ(app.simLines("poll").size() - polls, 25u) << "a poll every 40 ms, as before";
  // 25 pump ticks and 25 simulator replies.
  EXPECT_LE(app.clock.ticksRun() - ticks, 50u);

  // An edit wakes the EQ tick and the 20 ms pump; both sleep again once it is sent and drawn.
  app.model.WriteParameter(params::Address(1, 20), 3);
  app.screen.controls.MarkEdited({params::Address(1, 20), 3});
  EXPECT_FALSE(app.form.Timer1.sleeping());
  app.clock.advance(300);
  EXPECT_TRUE(app.form.Timer1.sleeping());
  EXPECT_TRUE(app.link.sender.HoldTimer.stretched());
  EXPECT_EQ(ProgramTimers(app), 1u);
}

TEST(Idle, OfflineWithNoProcessorNothingTicks) {
  AppHarness app({"ttyS0"}, "");
  app.start();
  app.clock.advance(20000);
  EXPECT_FALSE(app.online());
  EXPECT_EQ(ProgramTimers(app), 0u);
}

}  // namespace
