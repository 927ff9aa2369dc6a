#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app_harness.h"

namespace {

// The whole program on virtual time, with the time each frame reached the simulator.
struct TimedApp : test_support::AppHarness {
  TimedApp() {
    processor.log = [this](const std::string& line) {
      simLog.push_back(line);
      timed.emplace_back(clock.nowMs(), line);
    };
  }
  // Times of the frames whose text starts with one of the prefixes, from the n-th such frame on.
  std::vector<std::int64_t> times(std::vector<std::string> prefixes) const {
    std::vector<std::int64_t> out;
    for (const auto& [at, line] : timed)
      for (const auto& p : prefixes)
        if (line.rfind(p, 0) == 0) out.push_back(at);
    return out;
  }
  static std::vector<std::int64_t> gaps(const std::vector<std::int64_t>& t) {
    std::vector<std::int64_t> out;
    for (std::size_t i = 1; i < t.size(); ++i) out.push_back(t[i] - t[i - 1]);
    return out;
  }
  void clearTimes() {
    timed.clear();
    simLog.clear();
  }
  std::vector<std::pair<std::int64_t, std::string>> timed;
};

const std::vector<std::string> DownloadSteps{"block read", "end of download"};
const std::vector<std::string> UploadSteps{"block write", "end of upload"};

// A processor that answers within 2 ms gets the next request 2 ms after each reply.
TEST(TransferPacing, EveryReplyAtOnceRunsAtReplyPace) {
  TimedApp app;
  app.processor.setParam(11, 83, 1234);
  ASSERT_TRUE(app.connect());
  const auto download = app.times(DownloadSteps);
  ASSERT_EQ(download.size(), 74u);
  for (auto gap : TimedApp::gaps(download)) EXPECT_LE(gap, app.processor.replyDelayMs + 1);
  EXPECT_EQ(app.model.store(11, 83), 1234) << "the last block was stored";

  struct Case {
    device_link::LinkEvent event;
    const std::vector<std::string>& steps;
  };
  for (const Case& c : {Case{device_link::LinkEvent::Upload, UploadSteps}, Case{device_link::LinkEvent::Reload, DownloadSteps}}) {
    app.clearTimes();
    app.link.manager.RaiseLinkEvent(c.event);
    ASSERT_TRUE(app.runUntil([&] { return app.online(); }, 2000));
    const auto t = app.times(c.steps);
    ASSERT_EQ(t.size(), 69u);
    EXPECT_LE(t.back() - t.front(), 69 * (app.processor.replyDelayMs + 1));
  }
}

// The reply to the tenth block read comes 60 ms late: from there on every
// step waits for the 50 ms tick, also in the next transfer of the session.
TEST(TransferPacing, OneLateReplySwitchesTheRestToTheTick) {
  TimedApp app;
  const auto log = app.processor.log;
  bool delayed = false;
  app.processor.log = [&](const std::string& line) {
    log(line);
    if (!delayed && app.simLines("block read").size() == 10 && line.rfind("block read", 0) == 0) {
      app.processor.InjectFault(sim::Fault::DelayReply, 1, 60);
      delayed = true;
    }
  };
  ASSERT_TRUE(app.connect(10000));
  const auto g = TimedApp::gaps(app.times(DownloadSteps));
  ASSERT_EQ(g.size(), 73u);
  for (std::size_t i = 0; i < 9; ++i) EXPECT_LE(g[i], 3) << i;
  EXPECT_EQ(g[9], 100) << "the late reply is taken on the second tick after the request";
  for (std::size_t i = 10; i < g.size(); ++i) EXPECT_EQ(g[i], 50) << i;

  app.clearTimes();
  app.link.manager.RaiseLinkEvent(device_link::LinkEvent::Upload);
  ASSERT_TRUE(app.runUntil([&] { return app.online(); }, 10000));
  for (auto gap : TimedApp::gaps(app.times(UploadSteps))) EXPECT_EQ(gap % 50, 0);

  // A new connect is a new session: reply pace again.
  app.link.manager.Disconnect();
  app.clearTimes();
  app.link.LinkBtnClick();
  ASSERT_TRUE(app.runUntil([&] { return app.online(); }, 10000));
  const auto again = app.times(DownloadSteps);
  ASSERT_EQ(again.size(), 74u);
  EXPECT_LE(again.back() - again.front(), 74 * 3);
}

TEST(TransferPacing, PacedTransfersKeepsTheTick) {
  TimedApp app;
  app.link.transfer.pacing.alwaysTick = true;
  ASSERT_TRUE(app.connect(10000));
  const auto g = TimedApp::gaps(app.times(DownloadSteps));
  ASSERT_EQ(g.size(), 73u);
  for (auto gap : g) EXPECT_EQ(gap, 50);
}

// At either pace a lost block reply in group 0 is asked for once more after
// 550 ms, and without any answer the transfer fails 5 s later.
TEST(TransferPacing, ALostReplyStillEndsInTheResendAndLinkFailure) {
  for (bool alwaysTick : {false, true}) {
    TimedApp app;
    app.link.transfer.pacing.alwaysTick = alwaysTick;
    app.processor.FaultOnFrame(4, sim::Fault::DropReply);  // block read group 0 first 20
    app.processor.FaultOnFrame(5, sim::Fault::DropReply);  // and the same request asked again
    app.start();
    ASSERT_TRUE(app.runUntil([&] { return !app.messages().empty(); }, 10000)) << alwaysTick;
    EXPECT_EQ(app.messages().front(), "连接失败!");
    const auto reads = app.simLines("block read");
    ASSERT_EQ(reads.size(), 4u) << alwaysTick;
    EXPECT_EQ(reads[2], "block read group 0 first 20");
    EXPECT_EQ(reads[3], "block read group 0 first 20");
    const auto t = app.times({"block read"});
    EXPECT_EQ(t[3] - t[2], 550) << alwaysTick;
    EXPECT_NEAR(static_cast<double>(app.clock.nowMs() - t[3]), 5000, 20) << alwaysTick;
    EXPECT_EQ(app.link.session.state, device_link::LinkState::Standby);
  }
}

}  // namespace

namespace {

// The simulator at line speed answers a block read (11 bytes) with its 30-byte
// reply only after 41 bytes at 57600 baud (7.2 ms, taken up to 8) plus 1 ms:
// the connect download then takes what a real serial line needs.
TEST(TransferPacing, AtLineSpeedEachBlockTakesTheLinesTime) {
  EXPECT_EQ(sim::LineTimeMs(41, 57600), 8);
  TimedApp app;
  app.processor.lineBaud = 57600;
  ASSERT_TRUE(app.connect());
  const auto t = app.times(DownloadSteps);
  ASSERT_EQ(t.size(), 74u);
  for (auto gap : TimedApp::gaps(t)) EXPECT_EQ(gap, 9);
  EXPECT_LT(t.back() - t.front(), 700);
}

}  // namespace
