/*
 * Tests the download and upload of parameter blocks through the application harness on virtual
 * time. The simulated processor's log callback records each frame's text in simLog, and some tests
 * wrap it so that a fault is set on a reply at the moment its request arrives. Each test drives
 * the clock with runUntil and then checks how many block reads or writes were logged, whether the
 * model's store matches the processor, which messages were shown and the session state. Faults are
 * set from inside the callback because each reply paces the next request, so setting them later
 * from the test body could miss the wanted reply.
 */
#include <gtest/gtest.h>

#include <map>

#include "app_harness.h"

namespace {

using test_support::AppHarness;

// Runs the connect until the download has sent the first block request.
void StartDownload(AppHarness& app) {
  // Waits at most 5000 ms of virtual time for the first block read; a fatal ASSERT here returns
  // only from this helper, not from the calling test.
  app.start();
  ASSERT_TRUE(app.runUntil([&] { return !app.simLines("block read").empty(); }, 5000));
}

TEST(Transfer, ALateReplyInGroupZeroIsAskedForOnceMore) {
  AppHarness app;
  // The reply to (0, 20) comes 700 ms late: the same request goes out once more.
  // The fault is set as that request arrives, since replies now pace the requests.
  app.processor.log = [&](const std::string& line) {
    app.simLog.push_back(line);
    // The line is pushed before the check, so a count of one matches only the first arrival of
    // this request; the resend arrives with a count of two and gets a normal reply.
    if (line == "block read group 0 first 20" && app.simLines(line).size() == 1)
      app.processor.InjectFault(sim::Fault::DelayReply, 1, 700);
  };
  StartDownload(app);
  ASSERT_TRUE(app.runUntil([&] { return app.online(); }, 30000));
  const auto reads = app.simLines("block read");
  // 73 blocks plus the single resend of group 0 first 20.
  EXPECT_EQ(reads.size(), 74u);
  EXPECT_EQ(std::count(reads.begin(), reads.end(), "block read group 0 first 20"), 2);
}

// Every value the download stored is the processor's.
void ExpectStoreMatchesTheProcessor(const AppHarness& app) {
  for (int g = 0; g < params::GroupCount; ++g)
    for (int slot = 0; slot < params::GroupSize[g]; ++slot)
      ASSERT_EQ(app.model.store(g, slot), app.processor.param(g, slot)) << "group " << g << " slot " << slot;
}

TEST(Transfer, ALostReplyInGroupFiveIsAskedForOnceMoreAndTheDownloadCompletes) {
  AppHarness app;
  StartDownload(app);
  ASSERT_TRUE(app.runUntil([&] { return !app.simLines("block read group 5").empty(); }, 10000));
  // Set as soon as a group 5 read is logged, so the reply to that read is the one dropped, and
  // only that one.
  app.processor.InjectFault(sim::Fault::DropReply, 1);
  ASSERT_TRUE(app.runUntil([&] { return app.online(); }, 20000));
  EXPECT_TRUE(app.messages().empty());
  EXPECT_EQ(app.simLines("block read").size(), 74u) << "73 blocks, one of them twice";
}

// Sets a fault on the reply to a request as that request arrives (replies pace the requests).
void FaultOnRequest(AppHarness& app, const std::string& request, sim::Fault fault, int count = 1) {
  // request, fault and count are captured by value because the helper's parameters end with the
  // call; app is captured by reference, so the harness must outlive the callback.
  app.processor.log = [&app, request, fault, count](const std::string& line) {
    app.simLog.push_back(line);
    if (line == request && app.simLines(line).size() == 1) app.processor.InjectFault(fault, count);
  };
}

TEST(Transfer, AProcessorThatStopsAnsweringFailsAfterAboutFiveAndAHalfSeconds) {
  AppHarness app;
  // A count of 1000 drops this reply and every reply after it, so the resend is never answered
  // either.
  FaultOnRequest(app, "block read group 5 first 0", sim::Fault::DropReply, 1000);
  StartDownload(app);
  ASSERT_TRUE(app.runUntil([&] { return !app.simLines("block read group 5").empty(); }, 10000));
  // Measured from the first group 5 read, so the window covers the wait before the resend plus the
  // failure timeout after it.
  const auto lostAt = app.clock.nowMs();
  ASSERT_TRUE(app.runUntil([&] { return !app.messages().empty(); }, 10000));
  const auto failedAfter = app.clock.nowMs() - lostAt;
  EXPECT_GT(failedAfter, 5400);
  EXPECT_LT(failedAfter, 5800);
  EXPECT_EQ(app.messages().front(), "连接失败!");
  EXPECT_EQ(app.link.session.state, device_link::LinkState::Standby);
  const auto reads = app.simLines("block read group 5");
  // Two reads means exactly one resend, and no further request once the link gives up.
  ASSERT_EQ(reads.size(), 2u) << "the unanswered block is asked for once more, then nothing";
  EXPECT_EQ(reads[0], reads[1]);
}

TEST(Transfer, ABlockReplyDamagedOnTheLineIsAskedForAgainAndNeverStored) {
  AppHarness app;
  app.processor.setParam(8, 25, 100);
  app.processor.setParam(3, 25, 242);
  // Only the first reply to group 3 first 20 gets a bad checksum; the store check then shows that
  // the damaged values were dropped and the resent block was stored.
  FaultOnRequest(app, "block read group 3 first 20", sim::Fault::CorruptChecksum);
  StartDownload(app);
  ASSERT_TRUE(app.runUntil([&] { return app.online(); }, 20000));
  EXPECT_TRUE(app.messages().empty());
  EXPECT_EQ(app.simLines("block read group 3 first 20").size(), 2u);
  ExpectStoreMatchesTheProcessor(app);
}

TEST(Transfer, FrontPanelReportsDuringADownloadDoNotStepIt) {
  AppHarness app;
  app.processor.setParam(8, 25, 100);
  StartDownload(app);
  // Twelve volume turns on the front panel while the blocks come in.
  int reports = 0;
  ASSERT_TRUE(app.runUntil([&] {
    // With r reports sent, the next one needs more than 5r logged reads, so one report goes out
    // roughly every five blocks and the twelfth after more than 55 reads; the predicate runs on
    // every poll.
    if (reports < 12 && app.simLines("block read").size() > static_cast<std::size_t>(5 * reports)) {
      app.processor.FrontPanelVolume(21, 10 + reports);
      ++reports;
    }
    return app.online();
  }, 20000));
  EXPECT_EQ(reports, 12);
  // 73 and not 74: the reports caused no resend and no block was skipped.
  EXPECT_EQ(app.simLines("block read").size(), 73u) << "each block asked for once, none skipped";
  ExpectStoreMatchesTheProcessor(app);
}

TEST(Transfer, TheProgressShowsPastOneHundredWhileTheEndCommandWaits) {
  AppHarness app;
  app.start();
  int highestPercent = 0, highestBar = 0;
  ASSERT_TRUE(app.runUntil([&] {
    // Both values are sampled on every poll, so their peaks are caught even though they last only
    // while the end command waits.
    highestPercent = std::max(highestPercent, app.link.transfer.percent());
    highestBar = std::max(highestBar, app.progress.find<toolkit::ProgressBar>("RzProgressStatus1")->position());
    return app.online();
  }, 20000));
  EXPECT_EQ(highestPercent, 109) << "position 12 of 11 while the end command waits";
  EXPECT_EQ(highestBar, 100) << "which the bar shows as full";
}

TEST(Transfer, AnUploadWritesEveryBlockOfGroupsOneToElevenExactlyOnce) {
  AppHarness app;
  ASSERT_TRUE(app.connect());
  // Changed only in the local store after the connect, so the processor can end up holding 99 only
  // if the upload wrote it.
  app.model.setStore(3, 1, 99);
  app.simLog.clear();
  app.link.manager.RaiseLinkEvent(device_link::LinkEvent::Upload);
  ASSERT_TRUE(app.runUntil([&] { return app.online(); }, 20000));
  std::map<std::string, int> blocks;
  // The key is the text before the colon, so each block counts once however its payload reads.
  for (const auto& line : app.simLines("block write")) blocks[line.substr(0, line.find(':'))]++;
  EXPECT_EQ(blocks.size(), 68u);
  for (const auto& [block, count] : blocks) EXPECT_EQ(count, 1) << block;
  // Group 0 is never written by an upload.
  EXPECT_EQ(blocks.count("block write group 0 first 0"), 0u);
  EXPECT_EQ(app.simLines("end of upload").size(), 1u);
  EXPECT_EQ(app.processor.param(3, 1), 99);
}

TEST(Transfer, AnUploadWhileStandbyDoesNothing) {
  AppHarness app;
  StartDownload(app);
  // Still Standby because the download has only just begun.
  ASSERT_EQ(app.link.session.state, device_link::LinkState::Standby);
  app.link.manager.RaiseLinkEvent(device_link::LinkEvent::Upload);
  // 200 ms is enough for a write to have gone out had the event been taken.
  app.clock.advance(200);
  EXPECT_TRUE(app.simLines("block write").empty());
}

TEST(Transfer, EditsDuringADownloadAreKeptButNotSent) {
  AppHarness app;
  StartDownload(app);
  // Written into the model mid-download; the check after going online is that no single write
  // frame for 7:1 reached the simulator.
  app.model.WriteParameter(params::Address(7, 1), 5);
  ASSERT_TRUE(app.runUntil([&] { return app.online(); }, 20000));
  EXPECT_TRUE(app.simLines("write 7:1").empty());
}

}  // namespace
