// The commands carried out on one processor, as a list of steps over its
// session: each step starts something on the link and is done when the link
// reports it (the download complete, the writes answered, the mode reloaded),
// failed when the link reports a failure, or given up after its time-out.
// Polled every 10 ms on the scheduler, so tests run it on virtual time.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/device_information.h"
#include "ctl/access.h"
#include "ctl/backup_plan.h"
#include "ctl/endpoint.h"
#include "ctl/options.h"
#include "ctl/processor_session.h"
#include "toolkit/timer.h"

namespace ctl {

using app::DeviceIdText;
using app::VersionText;

// Connect download and handshake together; a dead endpoint gives up after this.
inline constexpr int ConnectTimeoutMs = 9500;
// A write, an upload, a mode load or save: the processor answers within seconds.
inline constexpr int OperationTimeoutMs = 20000;

struct Output {
  std::function<void(const std::string&)> out;  // a line of standard output, without its end
  std::function<void(const std::string&)> err;
};

class EndpointJob {
 public:
  EndpointJob(toolkit::Scheduler& scheduler, Endpoint endpoint, const Options& options, Output output);

  ProcessorSession session;
  const Endpoint& endpoint() const { return endpoint_; }

  // Where each backup goes and what each restore sends, decided by the run
  // before any processor is reached; by the command's place in the list.
  std::map<std::size_t, std::filesystem::path> backupFolders;
  std::map<std::size_t, PlannedRestore> restores;
  // Why the transport could not be opened (a port held by another program), if it said.
  std::function<std::string()> openError;
  // Why an open port ended by itself (an error, the peer gone), or an empty text.
  std::function<std::string()> portEnded;
  // Why the processor was never reached when the connect gives up in silence
  // (a serial device server whose connection never came up), if the transport knows.
  std::function<std::string()> silenceReason;

  // Runs the steps; finished is called once, after the last step or the first failure.
  void Start(std::function<void()> finished);
  // Ends a watch without SECONDS.
  void Stop();

  bool done() const { return done_; }
  bool ok() const { return done_ && error_.empty(); }
  // The processor answered but its device ID is not the one asked for.
  bool skipped() const { return skipped_; }
  const std::string& error() const { return error_; }
  // A discovered endpoint where no processor answered: no failure, just nothing there.
  bool nothingThere() const { return endpoint_.discovered && !session.online() && !error_.empty() && !connected_; }

 private:
  struct Step {
    std::string what;
    std::function<void()> begin;
    std::function<bool()> finished = [] { return true; };
    int timeoutMs = OperationTimeoutMs;
    // What the failure says when the time-out passes; none: "WHAT (no answer within N s)".
    std::function<std::string()> timeoutText = {};
    // finished() sees the link's failures first (the connect asks again after one).
    bool handlesFailure = false;
  };

  void addCommand(const Command& command, std::size_t index);
  void addConnect();
  // The endpoint refused this user: the job fails with the advice. False when it did not.
  bool failOnAccessRefusal();
  void addWaitQuiet(const std::string& what);
  void addList();
  void addGet(const Command& command);
  void addSet(const Command& command);
  void addSave(const Command& command);
  void addLoad(const std::string& file);
  void addBackup(const Command& command, const std::filesystem::path& folder);
  void addRestore(const PlannedRestore& backup);
  void addWatch(const Command& command);
  // Steps that load user mode `mode` (0..9, asked when the step starts) and wait for its reload.
  void addModeLoad(std::function<int()> mode, const std::string& what);
  void addModeSave(int mode, const std::string& what);
  // save UserN, or --save-to UserN after a set or load: the mode save. The
  // check, refused as the window refuses it, goes before the command's steps.
  void addSaveToModeCheck(int mode);
  void addSaveToMode(int mode);
  void startModeSave(int mode);
  // Steps that put preset bytes into the store and upload them.
  void addUpload(std::function<std::string()> bytes, const std::string& what);

  void tick();
  void beginNext();
  void fail(const std::string& why);
  void finish();
  void say(const std::string& line);
  void json(const std::string& key, const std::string& value) { jsonMembers_.emplace_back(key, value); }
  bool require(bool allowed, const char* refusal);

  toolkit::Scheduler& scheduler_;
  Endpoint endpoint_;
  const Options& options_;
  Output output_;
  std::deque<Step> steps_;
  std::optional<Step> current_;
  std::int64_t startedMs_ = 0;
  toolkit::Timer poll_;
  AccessRights rights_;
  std::function<void()> finished_;
  // Run when the job ends, whichever way: an unfinished backup folder is removed.
  std::vector<std::function<void()>> cleanups_;
  bool done_ = false, skipped_ = false, stopRequested_ = false, connected_ = false;
  std::string error_;
  std::vector<std::pair<std::string, std::string>> jsonMembers_;
  int baseline_ = 0;  // a counter of the session before the step that waits for it to move
  int connectAsks_ = 0;  // connect frames sent without a reply, on a port that opened
};

// "User1" .. "User10" for modes 0..9.
std::string ModeName(int mode);

// A port or processor that refuses this user: what is wrong and the command
// that fixes it, in English, then the same in Chinese.
std::string AccessAdviceText(const device_link::AccessFacts& facts);

}  // namespace ctl
