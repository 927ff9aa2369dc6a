// The headless tool's work on virtual time: several simulated processors at
// once, each on its own fake serial line, driven by the runner as the program
// drives it. A 10 s give-up runs in microseconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>

#include "ctl/access.h"
#include "ctl/backup_files.h"
#include "ctl/backup_folder.h"
#include "ctl/hid_fanout.h"
#include "ctl/runner.h"
#include "link/fake_hid_backend.h"
#include "presets/open_preset.h"
#include "presets/preset_file_system.h"
#include "link/fake_serial_port.h"
#include "presets/access_rules.h"
#include "presets/device_modes.h"
#include "presets/preset_document.h"
#include "sim/in_process_links.h"
#include "sim/processor.h"
#include "temp_folder.h"
#include "toolkit/virtual_scheduler.h"

namespace {

// One simulated processor per endpoint; an endpoint without one stays silent.
class SimTransports : public ctl::TransportProvider {
 public:
  explicit SimTransports(toolkit::Scheduler& clock) : clock_(clock) {}

  sim::Processor& add(const std::string& port) {
    auto& processor = *processors_.emplace(port, std::make_unique<sim::Processor>(clock_)).first->second;
    processor.modeOperationMs = 200;
    return processor;
  }

  // A processor on the fake USB bus; with facts, one this user may not open.
  sim::Processor& addUsb(const std::string& serialNumber, std::optional<device_link::AccessFacts> denied = {}) {
    auto& processor = *usbProcessors_.emplace_back(std::make_unique<sim::Processor>(clock_));
    processor.modeOperationMs = 200;
    device_link::HidDeviceInfo info;
    info.vendorId = device_link::ProcessorVendorId;
    info.productId = device_link::ProcessorProductId;
    info.serialNumber = serialNumber;
    info.outputReportLength = 64;
    const auto id = hid_.plug(info, [&processor](std::span<const std::uint8_t> r) { processor.ReceiveUsbReport(r); });
    processor.usbOut = [this, id](std::uint8_t reportId, std::span<const std::uint8_t> data) {
      hid_.deliverInput(id, reportId, data);
    };
    if (denied) hid_.denyAccess(id, *denied);
    return processor;
  }

  bool attach(ctl::EndpointJob& job, std::string*) override {
    if (job.endpoint().kind == ctl::EndpointKind::Usb) {
      job.session.attachHid(fanout_.viewOf(job.endpoint().usbDevice));
      return true;
    }
    const std::string& name = job.endpoint().text;
    auto& slot = ports_[name];
    slot = std::make_unique<device_link::FakeSerialPort>(std::vector<std::string>{name});
    auto& port = *slot;
    if (auto it = processors_.find(name); it != processors_.end()) sim::AttachSerial(*it->second, port);
    if (auto it = denied.find(name); it != denied.end()) port.deniedPorts[name] = it->second;
    job.session.attachSerial(port, name);
    if (auto it = unreachable.find(name); it != unreachable.end()) {
      const std::string why = it->second;
      job.silenceReason = [why] { return why; };
    }
    job.portEnded = [this, name] {
      const auto it = ended.find(name);
      return it == ended.end() ? std::string() : it->second;
    };
    return true;
  }
  // Where the window looks: here, the ports given to discoverable.
  std::vector<ctl::Endpoint> discover(bool usbOnly) override {
    std::vector<ctl::Endpoint> found = fanout_.endpoints();
    if (!found.empty() || usbOnly) return found;
    for (const auto& port : discoverable) found.push_back(ctl::Endpoint{port, ctl::EndpointKind::Serial, {}, 0});
    return found;
  }
  std::vector<std::string> discoverable;
  // Serial ports that refuse this user for want of permission, with the facts about them.
  std::map<std::string, device_link::AccessFacts> denied;
  // Endpoints whose transport knows why nothing answered (a server never reached).
  std::map<std::string, std::string> unreachable;
  // Ports whose far end has gone, with the reason the port gave.
  std::map<std::string, std::string> ended;

 private:
  toolkit::Scheduler& clock_;
  std::map<std::string, std::unique_ptr<sim::Processor>> processors_;
  std::map<std::string, std::unique_ptr<device_link::FakeSerialPort>> ports_;  // the last run's line to each
  std::vector<std::unique_ptr<sim::Processor>> usbProcessors_;
  device_link::FakeHidBackend hid_;
  ctl::HidFanout fanout_{hid_};
};

// What a processor holds that a backup must leave alone and a restore must bring back.
struct ProcessorState {
  int mode = 0;
  std::vector<int> current, modes;
  friend bool operator==(const ProcessorState&, const ProcessorState&) = default;
};

ProcessorState StateOf(const sim::Processor& p) {
  ProcessorState s;
  s.mode = p.currentMode();
  for (int g = 1; g < params::GroupCount; ++g)
    for (int slot = 0; slot <= params::GroupSize[g]; ++slot) {
      s.current.push_back(p.param(g, slot));
      for (int m = 0; m < sim::Processor::UserModes; ++m) s.modes.push_back(p.modeParam(m, g, slot));
    }
  return s;
}

// Gives every mode, and the current set, values of their own.
void MakeDistinct(sim::Processor& p, int seed) {
  for (int m = 0; m < sim::Processor::UserModes; ++m) {
    p.FrontPanelMode(m);
    p.setParam(params::GroupMusic, 1, 10 + m + seed);
    p.setParam(params::GroupFront, 5, 20 + m + seed);
    p.FrontPanelSave(m);
  }
}

class CtlRunnerTest : public ::testing::Test {
 protected:
  // Runs the tool's command line to its end; returns the exit code.
  // A recipe's text stands for the --file the program would read.
  int run(const std::vector<std::string>& args, const std::string& recipe = {}, std::int64_t limitMs = 600'000) {
    lines.clear();
    errors.clear();
    ctl::ParsedOptions parsed = ctl::ParseOptions(args);
    if (parsed.status != ctl::ParseStatus::Ok) return ctl::ExitUsage;
    options = parsed.options;
    if (options.commandFile) {
      std::string error;
      auto commands = ctl::ParseRecipe(recipe, &error);
      if (!commands) return ctl::ExitFailed;
      options.commands = *commands;
    }
    ctl::Output output{[this](const std::string& l) { lines.push_back(l); },
                       [this](const std::string& l) { errors.push_back(l); }};
    if (options.json) output = ctl::WithJsonErrors(output);
    if (const std::string error = ctl::CheckBeforeConnecting(options); !error.empty()) {
      output.err(error);
      return ctl::ExitFailed;
    }
    ctl::Runner runner(clock, options, transports, output);
    int code = -1;
    const std::int64_t start = clock.nowMs();
    runner.Start([&](int c) { code = c; });
    while (code < 0 && clock.nowMs() - start < limitMs) clock.advance(10);
    elapsedMs = clock.nowMs() - start;
    return code;
  }

  bool saidSomething(const std::string& text) const {
    for (const auto* list : {&lines, &errors})
      for (const auto& l : *list)
        if (l.find(text) != std::string::npos) return true;
    return false;
  }

  toolkit::VirtualScheduler clock;
  SimTransports transports{clock};
  ctl::Options options;
  std::vector<std::string> lines, errors;
  std::int64_t elapsedMs = 0;
};

TEST_F(CtlRunnerTest, SetThenGetOnTwoProcessorsAtOnce) {
  auto& a = transports.add("/dev/ttyA");
  auto& b = transports.add("tcp://room2:4001");
  ASSERT_EQ(run({"--port", "/dev/ttyA", "--port", "tcp://room2:4001", "set", "MusNoiseThroholdEdit=-60dB",
                 "MicRmsSWBox=ON"}),
            ctl::ExitOk);
  for (sim::Processor* p : {&a, &b}) {
    EXPECT_EQ(p->param(params::GroupMusic, 1), 30);  // -60dB
    EXPECT_EQ(p->param(params::GroupMic1, 8), 1);
  }
  ASSERT_EQ(run({"--port", "/dev/ttyA", "--port", "tcp://room2:4001", "get", "MusNoiseThroholdEdit", "0x0408"}),
            ctl::ExitOk);
  EXPECT_TRUE(saidSomething("/dev/ttyA: MusNoiseThroholdEdit = -60dB"));
  EXPECT_TRUE(saidSomething("tcp://room2:4001: MicRmsSWBox = ON"));
  // Both at once: two endpoints take no longer than one connect and its writes.
  EXPECT_LT(elapsedMs, 4000);
}

// The reverb's and mic 2's equalisers are the window's bank-switched views:
// a write goes where the window's write goes with that bank shown, and a Q goes
// to the slot its band's type uses.
TEST_F(CtlRunnerTest, BankSwitchedAndSecondQSlotsGoWhereTheWindowSendsThem) {
  auto& a = transports.add("/dev/ttyA");
  const int slot = params::EqStart[params::GroupEcho] + 2;  // band 1's gain
  const int echoGain = a.param(params::GroupEcho, slot);
  ASSERT_EQ(run({"--port", "/dev/ttyA", "--raw", "set", "RvbGainEdit1=100", "Mic2GainEdit1=110"}), ctl::ExitOk);
  EXPECT_EQ(a.param(params::GroupReverb, slot), 100);
  EXPECT_EQ(a.param(params::GroupEcho, slot), echoGain);
  EXPECT_EQ(a.param(params::GroupMic2, params::EqStart[params::GroupMic1] + 2), 110);
  ASSERT_EQ(run({"--port", "/dev/ttyA", "--raw", "get", "RvbGainEdit1", "0x0B10"}), ctl::ExitOk);
  EXPECT_TRUE(saidSomething("RvbGainEdit1 = 100"));
  EXPECT_TRUE(saidSomething("Mic2GainEdit1 = 110"));

  // A shelf band (type 1) keeps its Q in the band's second Q slot.
  const int band = params::EqStart[params::GroupMusic];
  a.setParam(params::GroupMusic, band, 1);
  ASSERT_EQ(run({"--port", "/dev/ttyA", "--raw", "set", "MusQEdit1=7"}), ctl::ExitOk);
  EXPECT_EQ(a.param(params::GroupMusic, band + 4), 7);
  EXPECT_NE(a.param(params::GroupMusic, band + 3), 7);
}

TEST_F(CtlRunnerTest, BackupAndRestoreOfTwoProcessorsLeaveEachAsItWas) {
  test_support::TempFolder folder("zorvi-ctl");
  auto& a = transports.add("/dev/ttyA");
  auto& b = transports.add("/dev/ttyB");
  MakeDistinct(a, 0);
  MakeDistinct(b, 100);
  a.FrontPanelMode(3);
  b.FrontPanelMode(7);
  a.setParam(params::GroupMusic, 1, 44);  // the current set differs from its mode
  b.setParam(params::GroupMusic, 1, 55);
  const ProcessorState beforeA = StateOf(a), beforeB = StateOf(b);
  ASSERT_NE(beforeA.modes, beforeB.modes);
  ASSERT_NE(a.modeParam(3, params::GroupMusic, 1), a.modeParam(4, params::GroupMusic, 1));

  const std::string dir = folder.path().string();
  ASSERT_EQ(run({"--port", "/dev/ttyA", "--port", "/dev/ttyB", "--password", "123456", "backup", dir}), ctl::ExitOk);
  EXPECT_EQ(StateOf(a), beforeA);
  EXPECT_EQ(StateOf(b), beforeB);
  const auto manifest = ctl::ReadManifest(folder.path() / ctl::FolderNameOf("/dev/ttyA"), nullptr);
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->mode, 3);
  EXPECT_EQ(manifest->endpoint, "/dev/ttyA");

  // Everything changed on both, then restored from each one's own folder.
  MakeDistinct(a, 1000);
  MakeDistinct(b, 2000);
  a.FrontPanelMode(0);
  ASSERT_NE(StateOf(a), beforeA);
  ASSERT_EQ(run({"--port", "/dev/ttyA", "--port", "/dev/ttyB", "--password", "123456", "restore", dir}), ctl::ExitOk);
  EXPECT_EQ(StateOf(a), beforeA);
  EXPECT_EQ(StateOf(b), beforeB);
}

// A backup carries the processor's own values: with the mic EQ link on, mic 2's
// EQ as the processor holds it, not a copy of mic 1's.
TEST_F(CtlRunnerTest, ABackupHoldsTheProcessorsValuesWithTheMicLinkOn) {
  test_support::TempFolder folder("zorvi-ctl");
  auto& a = transports.add("/dev/ttyA");
  a.setParam(params::GroupMic2, 0, 1);
  a.setParam(params::GroupMic1, 20, 111);
  a.setParam(params::GroupMic2, 20, 222);
  ASSERT_EQ(run({"--port", "/dev/ttyA", "--password", "123456", "backup", "--current-only", folder.path().string()}),
            ctl::ExitOk);
  std::filesystem::path current;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
    if (entry.path().filename() == "current.Nddt") current = entry.path();
  ASSERT_FALSE(current.empty());
  const presets::PresetParse saved = presets::CheckPresetFile(presets::DiskFileSystem(), current);
  ASSERT_TRUE(saved.ok());
  const auto valueAt = [&](int address) {
    for (const auto& e : saved.entries)
      if (e.address == address) return e.value;
    return -1;
  };
  EXPECT_EQ(valueAt(params::Address(params::GroupMic2, 20)), 222);
  EXPECT_EQ(valueAt(params::Address(params::GroupMic1, 20)), 111);
}

// A backup that fails part-way (the processor stops answering after two modes)
// leaves the previous backup of the folder whole, and nothing of its own.
TEST_F(CtlRunnerTest, ABackupThatFailsLeavesThePreviousOneWhole) {
  test_support::TempFolder folder("zorvi-ctl");
  auto& a = transports.add("/dev/ttyA");
  MakeDistinct(a, 0);
  a.FrontPanelMode(3);
  const std::filesystem::path dir = folder.path() / "one";
  const std::filesystem::path own = dir / ctl::FolderNameOf("/dev/ttyA");  // a folder per endpoint
  ASSERT_EQ(run({"--port", "/dev/ttyA", "--password", "123456", "backup", dir.string()}), ctl::ExitOk);
  std::string error;
  const auto before = ctl::LoadBackup(own, &error);
  ASSERT_TRUE(before) << error;

  MakeDistinct(a, 500);
  a.FrontPanelMode(3);
  a.log = [&a](const std::string& line) {
    if (line == "mode load 2") a.InjectFault(sim::Fault::DropReply, 1'000'000);
  };
  EXPECT_EQ(run({"--port", "/dev/ttyA", "--password", "123456", "backup", dir.string()}), ctl::ExitFailed);
  a.log = nullptr;
  a.ClearFaults();
  const auto after = ctl::LoadBackup(own, &error);
  ASSERT_TRUE(after) << error;
  EXPECT_EQ(after->current, before->current);
  EXPECT_EQ(after->modes, before->modes);
  EXPECT_EQ(after->manifest.time, before->manifest.time);
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{own.filename().string()});
}

// Each value of a set is checked against the state the writes before it leave:
// a Q after the same command makes its band a shelf has the shelf's range.
TEST_F(CtlRunnerTest, SetChecksEachValueAgainstTheStateTheCommandLeaves) {
  auto& a = transports.add("/dev/ttyA");
  const int band = params::EqStart[params::GroupMusic];
  a.setParam(params::GroupMusic, band, 0);  // peaking: Q 0..89
  const int shelfQ = a.param(params::GroupMusic, band + 4);
  EXPECT_EQ(run({"--port", "/dev/ttyA", "set", "MusModeBox1=LSEQ", "MusQEdit1=60"}), ctl::ExitFailed);
  EXPECT_TRUE(saidSomething("MusQEdit1: \"60\" is outside")) << testing::PrintToString(errors);
  EXPECT_EQ(a.param(params::GroupMusic, band), 0);  // nothing was written
  EXPECT_EQ(a.param(params::GroupMusic, band + 4), shelfQ);

  ASSERT_EQ(run({"--port", "/dev/ttyA", "--raw", "set", "MusModeBox1=1", "MusQEdit1=20"}), ctl::ExitOk);
  EXPECT_EQ(a.param(params::GroupMusic, band), 1);
  EXPECT_EQ(a.param(params::GroupMusic, band + 4), 20);
  // Back to peaking in the same command: the peaking range, not the shelf's.
  ASSERT_EQ(run({"--port", "/dev/ttyA", "--raw", "set", "MusModeBox1=0", "MusQEdit1=60"}), ctl::ExitOk);
  EXPECT_EQ(a.param(params::GroupMusic, band + 3), 60);
}

// Endpoints whose names read alike get folders of their own; two with one name
// are refused before any processor is reached.
TEST_F(CtlRunnerTest, EveryEndpointBacksUpIntoItsOwnFolder) {
  test_support::TempFolder folder("zorvi-ctl");
  auto& a = transports.add("/dev/r:1");
  auto& b = transports.add("/dev/r_1");
  MakeDistinct(a, 0);
  MakeDistinct(b, 100);
  const ProcessorState beforeA = StateOf(a), beforeB = StateOf(b);
  const std::string dir = folder.path().string();
  ASSERT_EQ(run({"--port", "/dev/r:1", "--port", "/dev/r_1", "--password", "123456", "backup", dir}), ctl::ExitOk);
  MakeDistinct(a, 1000);
  MakeDistinct(b, 2000);
  ASSERT_EQ(run({"--port", "/dev/r:1", "--port", "/dev/r_1", "--password", "123456", "restore", dir}), ctl::ExitOk);
  EXPECT_EQ(StateOf(a), beforeA);
  EXPECT_EQ(StateOf(b), beforeB);

  auto& u1 = transports.addUsb("A1");
  auto& u2 = transports.addUsb("A1");
  const std::string usbDir = (folder.path() / "usb").string();
  EXPECT_EQ(run({"--usb", "--password", "123456", "backup", usbDir}), ctl::ExitFailed);
  EXPECT_TRUE(saidSomething("\"usb:A1\" and \"usb:A1\" would share the folder"));
  EXPECT_EQ(u1.framesReceived() + u2.framesReceived(), 0);
  EXPECT_FALSE(std::filesystem::exists(usbDir));
}

// The folder of each endpoint is decided once, for the check and the restore:
// one --port restores from its own folder of a backup of several, and a
// backup of several USB processors restores.
TEST_F(CtlRunnerTest, RestoreReadsTheFolderItChecked) {
  test_support::TempFolder folder("zorvi-ctl");
  auto& a = transports.add("/dev/ttyA");
  auto& b = transports.add("/dev/ttyB");
  MakeDistinct(a, 0);
  MakeDistinct(b, 100);
  const ProcessorState beforeA = StateOf(a);
  const std::string dir = (folder.path() / "all").string();
  ASSERT_EQ(run({"--port", "/dev/ttyA", "--port", "/dev/ttyB", "--password", "123456", "backup", dir}), ctl::ExitOk);
  MakeDistinct(a, 1000);
  ASSERT_EQ(run({"--port", "/dev/ttyA", "--password", "123456", "restore", dir}), ctl::ExitOk)
      << testing::PrintToString(errors);
  EXPECT_EQ(StateOf(a), beforeA);

  auto& u1 = transports.addUsb("A1");
  auto& u2 = transports.addUsb("B2");
  MakeDistinct(u1, 0);
  MakeDistinct(u2, 100);
  const ProcessorState beforeU1 = StateOf(u1), beforeU2 = StateOf(u2);
  const std::string usbDir = (folder.path() / "usb").string();
  ASSERT_EQ(run({"--usb", "--password", "123456", "backup", usbDir}), ctl::ExitOk) << testing::PrintToString(errors);
  MakeDistinct(u1, 1000);
  MakeDistinct(u2, 2000);
  ASSERT_EQ(run({"--usb", "--password", "123456", "restore", usbDir}), ctl::ExitOk) << testing::PrintToString(errors);
  EXPECT_EQ(StateOf(u1), beforeU1);
  EXPECT_EQ(StateOf(u2), beforeU2);
}

// A port whose far end goes away during a mode wait ends the run at once with
// the port's reason, not after the operation's time-out.
TEST_F(CtlRunnerTest, APortThatEndsFailsTheRunAtOnce) {
  auto& a = transports.add("/dev/ttyA");
  a.modeOperationMs = 60'000;
  a.log = [this](const std::string& line) {
    if (line.rfind("mode load", 0) == 0) transports.ended["/dev/ttyA"] = "the far end closed";
  };
  EXPECT_EQ(run({"--port", "/dev/ttyA", "set", "SysModeBox=User2"}), ctl::ExitFailed);
  EXPECT_TRUE(saidSomething("/dev/ttyA: set: the connection ended: the far end closed")) << testing::PrintToString(errors);
  EXPECT_LT(elapsedMs, ctl::OperationTimeoutMs);
  a.log = nullptr;
}

TEST_F(CtlRunnerTest, CurrentOnlyBackupLoadsNoMode) {
  test_support::TempFolder folder("zorvi-ctl");
  auto& a = transports.add("/dev/ttyA");
  a.FrontPanelMode(2);
  const int framesBefore = a.framesReceived();
  ASSERT_EQ(run({"--port", "/dev/ttyA", "--password", "123456", "backup", "--current-only", folder.path().string()}),
            ctl::ExitOk);
  // One endpoint writes into a folder of its own, as several do.
  const auto own = folder.path() / ctl::FolderNameOf("/dev/ttyA");
  EXPECT_TRUE(std::filesystem::exists(own / "current.Nddt"));
  EXPECT_TRUE(std::filesystem::exists(own / "manifest.json"));
  EXPECT_FALSE(std::filesystem::exists(own / "mode-01.Nddt"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "manifest.json"));
  EXPECT_EQ(a.currentMode(), 2);
  EXPECT_GT(a.framesReceived(), framesBefore);
}

// A --current-only backup restores what it holds: the current set, no mode
// loaded or saved; from the endpoint's folder or from the parent folder alike.
TEST_F(CtlRunnerTest, RestoreOfACurrentOnlyBackupPutsBackTheCurrentSetAlone) {
  test_support::TempFolder folder("zorvi-ctl");
  auto& a = transports.add("/dev/ttyA");
  MakeDistinct(a, 0);
  a.FrontPanelMode(2);
  a.setParam(params::GroupMusic, 1, 44);
  const std::string dir = folder.path().string();
  ASSERT_EQ(run({"--port", "/dev/ttyA", "--password", "123456", "backup", "--current-only", dir}), ctl::ExitOk);
  const ProcessorState before = StateOf(a);
  for (const std::string& from : {dir, (folder.path() / ctl::FolderNameOf("/dev/ttyA")).string()}) {
    a.setParam(params::GroupMusic, 1, 45);
    ASSERT_EQ(run({"--port", "/dev/ttyA", "--password", "123456", "restore", from}), ctl::ExitOk)
        << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(StateOf(a), before);
    EXPECT_TRUE(saidSomething("restored the current set from")) << from;
  }
}

// set and load change the working settings; save UserN and --save-to UserN
// keep them in a user mode, as the System page's save box does.
TEST_F(CtlRunnerTest, SaveToAUserModeKeepsTheWorkingSettings) {
  auto& a = transports.add("/dev/ttyA");
  ASSERT_EQ(run({"--port", "/dev/ttyA", "--password", "123456", "set", "MusNoiseThroholdEdit=-60dB", "--save-to",
                 "User3"}),
            ctl::ExitOk)
      << (errors.empty() ? "" : errors[0]);
  EXPECT_EQ(a.modeParam(2, params::GroupMusic, 1), 30);
  EXPECT_TRUE(saidSomething("/dev/ttyA: saved the working settings as User3"));
  a.setParam(params::GroupMusic, 1, 31);
  ASSERT_EQ(run({"--port", "/dev/ttyA", "--password", "123456", "save", "user5"}), ctl::ExitOk);
  EXPECT_EQ(a.modeParam(4, params::GroupMusic, 1), 31);
  // A user may change the working settings but not a mode, as in the window;
  // the refusal comes before the first write.
  EXPECT_EQ(run({"--port", "/dev/ttyA", "save", "User5"}), ctl::ExitFailed);
  EXPECT_TRUE(saidSomething("User mode can not perform a save operation!"));
  EXPECT_EQ(run({"--port", "/dev/ttyA", "set", "MusNoiseThroholdEdit=-70dB", "--save-to", "User5"}), ctl::ExitFailed);
  EXPECT_EQ(a.param(params::GroupMusic, 1), 31) << "nothing written";
}

// A reply to the connect frame lost on the line is asked for again; an error
// reply is named as one, not as silence.
TEST_F(CtlRunnerTest, ALostConnectReplyIsAskedAgainAndAnErrorReplyIsNamed) {
  auto& a = transports.add("/dev/ttyA");
  a.FaultOnFrame(1, sim::Fault::DropReply);
  EXPECT_EQ(run({"--port", "/dev/ttyA", "list"}), ctl::ExitOk) << (errors.empty() ? "" : errors[0]);
  EXPECT_TRUE(saidSomething("/dev/ttyA: model Zorvi5.1"));

  auto& b = transports.add("/dev/ttyB");
  b.FaultOnFrame(1, sim::Fault::ErrorReply);
  EXPECT_EQ(run({"--port", "/dev/ttyB", "list"}), ctl::ExitFailed);
  EXPECT_TRUE(saidSomething("/dev/ttyB: answered the connect with an error reply")) << testing::PrintToString(errors);
  EXPECT_FALSE(saidSomething("does not answer"));
}

// With --json every error reaches standard output as JSON too, not only the
// endpoints' objects.
TEST_F(CtlRunnerTest, JsonErrorsAreJsonOnStandardOutputToo) {
  auto& a = transports.add("tcp://room2:4001");
  EXPECT_EQ(run({"--port", "tcp://room2:4001", "--json", "get", "NoSuchThing"}), ctl::ExitFailed);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("{\"ok\":false,\"error\":\"unknown parameter \\\"NoSuchThing\\\"", 0), 0u) << lines[0];
  EXPECT_EQ(run({"--json", "list"}), ctl::ExitFailed);  // nothing found where the window looks
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "{\"ok\":false,\"error\":\"no processor answers\"}");
  // list names a serial device server's endpoint TCP.
  ASSERT_EQ(run({"--port", "tcp://room2:4001", "--json", "list"}), ctl::ExitOk);
  EXPECT_NE(lines.at(0).find("\"transport\":\"TCP\""), std::string::npos) << lines[0];
  (void)a;
}

TEST_F(CtlRunnerTest, DeadEndpointGivesUpWithinTenSeconds) {
  transports.add("/dev/ttyA");
  EXPECT_EQ(run({"--port", "/dev/ttyA", "--port", "/dev/ttyDEAD", "list"}), ctl::ExitFailed);
  EXPECT_LE(elapsedMs, 10'000);
  EXPECT_TRUE(saidSomething("/dev/ttyDEAD: does not answer"));
  EXPECT_TRUE(saidSomething("/dev/ttyA: model Zorvi5.1"));  // the other endpoint is served all the same

  // A serial device server that never took the connection is not a silent processor.
  transports.unreachable["tcp://dark:4001"] = "cannot be reached: the server never took the connection";
  EXPECT_EQ(run({"--port", "tcp://dark:4001", "list"}), ctl::ExitFailed);
  EXPECT_LE(elapsedMs, 10'000);
  EXPECT_TRUE(saidSomething("tcp://dark:4001: cannot be reached: the server never took the connection"));
  EXPECT_FALSE(saidSomething("does not answer"));
}

device_link::AccessFacts Refusal(device_link::DeviceNodeKind kind, const std::string& path) {
  device_link::AccessFacts facts;
  facts.kind = kind;
  facts.path = path;
  facts.user = "alice";
  facts.nodeGroup = kind == device_link::DeviceNodeKind::Serial ? "dialout" : "root";
  facts.groupMayReadWrite = true;
  return facts;
}

// A port or processor this user may not open: its line gives the window's
// advice in both languages, the command that fixes it, exit code 1, and nothing
// is sent to it; the other endpoints are served all the same.
TEST_F(CtlRunnerTest, AnEndpointThatRefusesThisUserSaysHowToFixIt) {
  auto& refused = transports.add("/dev/ttyUSB0");
  transports.add("/dev/ttyA");
  transports.denied["/dev/ttyUSB0"] = Refusal(device_link::DeviceNodeKind::Serial, "/dev/ttyUSB0");
  EXPECT_EQ(run({"--port", "/dev/ttyUSB0", "--port", "/dev/ttyA", "list"}), ctl::ExitFailed);
  ASSERT_EQ(errors.size(), 1u);
  const std::string& line = errors[0];
  EXPECT_EQ(line.rfind("/dev/ttyUSB0: This user may not open the serial port /dev/ttyUSB0.", 0), 0u) << line;
  EXPECT_NE(line.find("\nsudo usermod -aG dialout alice\n"), std::string::npos) << line;
  EXPECT_NE(line.find("没有打开串口 /dev/ttyUSB0 的权限"), std::string::npos) << line;
  EXPECT_EQ(refused.framesReceived(), 0);
  EXPECT_TRUE(saidSomething("/dev/ttyA: model Zorvi5.1"));
  EXPECT_EQ(run({"--port", "/dev/ttyUSB0", "list"}), ctl::ExitFailed);
  EXPECT_LE(elapsedMs, 1100) << "told at the scan's first try, not after it gives up";

  // On USB, found without --port: the rule's command, and the tool is run again rather than Link pressed.
  auto& usb = transports.addUsb("A1", Refusal(device_link::DeviceNodeKind::UsbHid, "/dev/hidraw3"));
  auto& other = transports.addUsb("B2");
  EXPECT_EQ(run({"--json", "list"}), ctl::ExitFailed);
  EXPECT_EQ(usb.framesReceived(), 0);
  EXPECT_GT(other.framesReceived(), 0);
  ASSERT_EQ(lines.size(), 2u);
  const std::string& json = lines[0];
  EXPECT_EQ(json.rfind("{\"endpoint\":\"usb:A1\",\"ok\":false,\"error\":\"The processor is attached (/dev/hidraw3)", 0),
            0u) << json;
  EXPECT_NE(json.find("then run zorvi51-ctl again"), std::string::npos) << json;
  EXPECT_EQ(json.find("Link"), std::string::npos) << json;
  EXPECT_NE(json.find("sudo tee /etc/udev/rules.d/60-zorvi51.rules"), std::string::npos) << json;
  EXPECT_NE(json.find("重新运行 zorvi51-ctl"), std::string::npos) << json;
  EXPECT_NE(lines[1].find("\"endpoint\":\"usb:B2\",\"ok\":true"), std::string::npos) << lines[1];
}

// Ports found by looking that refuse this user are left out like silent ones
// while a processor answers elsewhere; when none answers, the advice comes
// with "no processor answers", once.
TEST_F(CtlRunnerTest, RefusedPortsFoundByLookingAreNamedOnlyWhenNothingAnswers) {
  transports.add("/dev/ttyS1");
  transports.discoverable = {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2"};
  for (const char* port : {"/dev/ttyS0", "/dev/ttyS2"})
    transports.denied[port] = Refusal(device_link::DeviceNodeKind::Serial, port);
  ASSERT_EQ(run({"get", "SysModeBox"}), ctl::ExitOk);
  EXPECT_TRUE(errors.empty());
  EXPECT_FALSE(saidSomething("/dev/ttyS0"));

  transports.discoverable = {"/dev/ttyS0", "/dev/ttyS2"};
  EXPECT_EQ(run({"list"}), ctl::ExitFailed);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("no processor answers\nThis user may not open the serial port /dev/ttyS0.", 0), 0u)
      << errors[0];
  EXPECT_EQ(errors[0].find("/dev/ttyS2"), std::string::npos) << errors[0];
}

TEST_F(CtlRunnerTest, AccessRulesRefuseWhatTheWindowRefuses) {
  auto& a = transports.add("/dev/ttyA");
  test_support::TempFolder folder("zorvi-ctl");
  const std::string file = (folder.path() / "a.Nddt").string();
  // A user may not save; the system password opens it.
  EXPECT_EQ(run({"--port", "/dev/ttyA", "save", file}), ctl::ExitFailed);
  EXPECT_TRUE(saidSomething("User mode can not perform a save operation!"));
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(run({"--port", "/dev/ttyA", "--password", "654321", "save", file}), ctl::ExitFailed);
  EXPECT_TRUE(saidSomething("wrong password"));
  EXPECT_EQ(run({"--port", "/dev/ttyA", "--password", "123456", "save", file}), ctl::ExitOk);
  EXPECT_TRUE(std::filesystem::exists(file));

  // A locked panel refuses every write; the lock code opens it.
  a.setParam(0, 37, 4321);
  const int before = a.param(params::GroupMusic, 1);
  EXPECT_EQ(run({"--port", "/dev/ttyA", "set", "MusNoiseThroholdEdit=-60dB"}), ctl::ExitFailed);
  EXPECT_TRUE(saidSomething("unlock"));
  EXPECT_EQ(a.param(params::GroupMusic, 1), before);
  EXPECT_EQ(run({"--port", "/dev/ttyA", "load", file}), ctl::ExitFailed);
  EXPECT_EQ(run({"--port", "/dev/ttyA", "--password", "4321", "set", "MusNoiseThroholdEdit=-60dB"}), ctl::ExitOk);
  EXPECT_EQ(a.param(params::GroupMusic, 1), 30);
  // The role, the password and the lock code are not set with set, whoever asks.
  EXPECT_EQ(run({"--port", "/dev/ttyA", "--password", "123456", "set", "0x25=0"}), ctl::ExitFailed);
}

TEST_F(CtlRunnerTest, FactoryParametersNeedTheFactoryCodeAndALockedPanelHidesItsPages) {
  auto& a = transports.add("/dev/ttyA");
  const int before = a.param(params::GroupFactoryA, 2);
  // Refused before any processor is reached, whatever the password.
  EXPECT_EQ(run({"--port", "/dev/ttyA", "--password", "123456", "set", "HintMusGainEdit1=3dB"}), ctl::ExitFailed);
  EXPECT_TRUE(saidSomething("Factory code"));
  EXPECT_EQ(run({"--port", "/dev/ttyA", "get", "HintMusGainEdit1"}), ctl::ExitFailed);
  EXPECT_EQ(a.framesReceived(), 0);
  // The code (checked against the window's by the program) opens them.
  EXPECT_EQ(run({"--port", "/dev/ttyA", "--factory-code", "315097", "set", "HintMusGainEdit1=3dB"}), ctl::ExitOk);
  EXPECT_NE(a.param(params::GroupFactoryA, 2), before);
  EXPECT_EQ(run({"--port", "/dev/ttyA", "--factory-code", "315097", "get", "HintMusGainEdit1"}), ctl::ExitOk);

  // A locked panel shows the System page alone, as the window does; the lock code opens the rest.
  a.setParam(0, 37, 4321);
  EXPECT_EQ(run({"--port", "/dev/ttyA", "get", "MusNoiseThroholdEdit"}), ctl::ExitFailed);
  EXPECT_TRUE(saidSomething("unlock"));
  EXPECT_FALSE(saidSomething("MusNoiseThroholdEdit ="));
  EXPECT_EQ(run({"--port", "/dev/ttyA", "get", "SysMicSenstivityBox"}), ctl::ExitOk);
  EXPECT_EQ(run({"--port", "/dev/ttyA", "--factory-code", "315097", "set", "HintMusGainEdit1=0dB"}), ctl::ExitFailed);
  EXPECT_EQ(run({"--port", "/dev/ttyA", "--password", "4321", "get", "MusNoiseThroholdEdit"}), ctl::ExitOk);
  EXPECT_TRUE(saidSomething("MusNoiseThroholdEdit ="));
}

TEST(CtlAccessTest, TheFactoryCodeMustBeTheWindowsAndIsNeverShown) {
  EXPECT_EQ(ctl::CheckFactoryCode("315097", "315097"), "");
  for (const auto& [given, window] : {std::pair{"315096", "315097"}, {"", "315097"}, {"315097", ""}}) {
    const std::string why = ctl::CheckFactoryCode(given, window);
    EXPECT_FALSE(why.empty()) << given;
    EXPECT_EQ(why.find("31509"), std::string::npos);
  }
}

TEST_F(CtlRunnerTest, SaveThenLoadRestoresTheSet) {
  test_support::TempFolder folder("zorvi-ctl");
  auto& a = transports.add("/dev/ttyA");
  auto& b = transports.add("/dev/ttyB");
  // A set unlike b's in every group, so a load that misses a block or a group shows.
  for (int address : presets::PresetAddresses())
    a.setParam(params::GroupOf(address), params::SlotOf(address), (address * 37) % 401);
  int differing = 0;
  for (int address : presets::PresetAddresses())
    differing += a.param(params::GroupOf(address), params::SlotOf(address)) !=
                 b.param(params::GroupOf(address), params::SlotOf(address));
  ASSERT_GT(differing, 500);
  const std::string file = (folder.path() / "room1.Nddt").string();
  ASSERT_EQ(run({"--port", "/dev/ttyA", "--password", "123456", "save", file}), ctl::ExitOk);
  ASSERT_EQ(run({"--port", "/dev/ttyB", "load", file}), ctl::ExitOk);
  for (int g = 1; g < params::GroupCount; ++g)
    for (int slot = 0; slot < params::GroupSize[g]; ++slot)
      ASSERT_EQ(b.param(g, slot), a.param(g, slot)) << g << ":" << slot;
}

TEST_F(CtlRunnerTest, RecipeRunsOnOneConnection) {
  auto& a = transports.add("/dev/ttyA");
  ASSERT_EQ(run({"--port", "/dev/ttyA", "--file", "recipe"},
                "# room 1\nset MusNoiseThroholdEdit=-60dB\n\nset 0x0408=ON\nget 0x0301\n"),
            ctl::ExitOk);
  EXPECT_EQ(a.param(params::GroupMusic, 1), 30);
  EXPECT_EQ(a.param(params::GroupMic1, 8), 1);
  EXPECT_TRUE(saidSomething("/dev/ttyA: MusNoiseThroholdEdit = -60dB"));
  // One connect download for the whole recipe: 73 block reads, not three times as many.
  EXPECT_LT(a.framesReceived(), 2 * 73);
  std::string error;
  EXPECT_FALSE(ctl::ParseRecipe("set X=1\nfrobnicate\n", &error));
  EXPECT_NE(error.find("line 2"), std::string::npos);
}

TEST_F(CtlRunnerTest, JsonNamesTheEndpointOncePerObject) {
  transports.add("/dev/ttyA");
  ASSERT_EQ(run({"--port", "/dev/ttyA", "--json", "get", "SysModeBox"}), ctl::ExitOk);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("{\"endpoint\":\"/dev/ttyA\",\"ok\":true,", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("\"SysModeBox\":{\"address\":14,\"raw\":0,\"text\":\"User1\"}"), std::string::npos);
}

TEST_F(CtlRunnerTest, WithoutPortsThePortsWhereAProcessorAnswersAreUsed) {
  auto& a = transports.add("/dev/ttyS1");
  transports.discoverable = {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2"};
  ASSERT_EQ(run({"get", "SysModeBox"}), ctl::ExitOk);
  EXPECT_TRUE(saidSomething("/dev/ttyS1: SysModeBox = User1"));
  EXPECT_FALSE(saidSomething("/dev/ttyS0"));  // nothing answers there: no failure, no line
  EXPECT_TRUE(errors.empty());

  transports.discoverable = {"/dev/ttyS0"};
  EXPECT_EQ(run({"list"}), ctl::ExitFailed);
  EXPECT_TRUE(saidSomething("no processor answers"));
  (void)a;
}

TEST_F(CtlRunnerTest, EveryProcessorOnUsbRunsOnItsOwnLink) {
  auto& a = transports.addUsb("A1");
  auto& b = transports.addUsb("");
  ASSERT_EQ(run({"set", "MusNoiseThroholdEdit=-60dB"}), ctl::ExitOk);
  EXPECT_EQ(a.param(params::GroupMusic, 1), 30);
  EXPECT_EQ(b.param(params::GroupMusic, 1), 30);
  EXPECT_TRUE(saidSomething("usb:A1: MusNoiseThroholdEdit := -60dB"));
  EXPECT_TRUE(saidSomething("usb:2: MusNoiseThroholdEdit := -60dB"));
  // --usb beside a serial port: both kinds at once.
  auto& c = transports.add("/dev/ttyC");
  ASSERT_EQ(run({"--usb", "--port", "/dev/ttyC", "get", "MusNoiseThroholdEdit"}), ctl::ExitOk);
  EXPECT_TRUE(saidSomething("/dev/ttyC: MusNoiseThroholdEdit"));
  EXPECT_TRUE(saidSomething("usb:A1: MusNoiseThroholdEdit = -60dB"));
  (void)c;
}

TEST_F(CtlRunnerTest, DeviceIdKeepsOnlyTheMatchingProcessors) {
  auto& a = transports.add("/dev/ttyA");
  auto& b = transports.add("/dev/ttyB");
  a.setParam(0, 2, 1111);
  a.setParam(0, 3, 2222);
  b.setParam(0, 2, 3333);
  b.setParam(0, 3, 4444);
  ASSERT_EQ(run({"--port", "/dev/ttyA", "--port", "/dev/ttyB", "--device", "33334444", "set", "MusNoiseThroholdEdit=-60dB"}),
            ctl::ExitOk);
  EXPECT_EQ(b.param(params::GroupMusic, 1), 30);
  EXPECT_NE(a.param(params::GroupMusic, 1), 30);
  EXPECT_FALSE(saidSomething("/dev/ttyA"));
  EXPECT_EQ(run({"--port", "/dev/ttyA", "--device", "99999999", "list"}), ctl::ExitFailed);
  EXPECT_TRUE(saidSomething("no processor with device ID 99999999"));
}

TEST_F(CtlRunnerTest, WatchReportsTheFrontPanelAsItArrives) {
  auto& a = transports.add("/dev/ttyA");
  clock.setTimeOfDay(0);
  // The front panel is turned while the watch runs.
  toolkit::Timer knob(clock, 4000);
  knob.OnTimer = [&] {
    a.FrontPanelVolume(21, 40);
    a.FrontPanelMode(4);
    knob.setEnabled(false);
  };
  knob.setEnabled(true);
  ASSERT_EQ(run({"--port", "/dev/ttyA", "watch", "6"}), ctl::ExitOk);
  EXPECT_TRUE(saidSomething("/dev/ttyA: volume music 40"));
  EXPECT_TRUE(saidSomething("/dev/ttyA: mode User5"));
  EXPECT_TRUE(saidSomething("/dev/ttyA: levels "));
  EXPECT_GE(elapsedMs, 6000);
}

// Bad input ends before any processor is reached: a clear message, exit code 1.
TEST_F(CtlRunnerTest, BadInputIsRefusedBeforeConnecting) {
  test_support::TempFolder folder("zorvi-ctl");
  const std::string damaged = (folder.path() / "damaged.Nddt").string();
  std::ofstream(damaged) << "00112233\r\n";
  const struct {
    std::vector<std::string> command;
    const char* message;
  } cases[] = {
      {{"get", "NoSuchThing"}, "unknown parameter \"NoSuchThing\""},
      {{"set", "MusNoiseThroholdEdit=-200dB"}, "is outside"},
      {{"set", "MicRmsSWBox=MAYBE"}, "is not one of"},
      {{"set", "0x7777=1"}, "unknown parameter"},
      {{"load", damaged}, "damaged.Nddt"},
      {{"load", (folder.path() / "missing.Nddt").string()}, "missing.Nddt"},
      {{"restore", folder.path().string()}, "holds no backup"},
  };
  auto& a = transports.add("/dev/ttyA");
  for (const auto& c : cases) {
    std::vector<std::string> args{"--port", "/dev/ttyA"};
    args.insert(args.end(), c.command.begin(), c.command.end());
    EXPECT_EQ(run(args), ctl::ExitFailed) << c.message;
    EXPECT_TRUE(saidSomething(c.message)) << c.message;
  }
  EXPECT_EQ(a.framesReceived(), 0);
}

// A backup folder made once and committed: the backup of a processor holding
// the same values writes it byte for byte (the manifest's time aside), and a
// restore of it brings every mode and the current set back.
const std::filesystem::path BackupFixture = std::filesystem::path(ZORVI_FIXTURE_DIR) / "backup";

int ModeValue(int mode, int address) { return (address * 31 + mode * 101) % 401; }
int CurrentValue(int address) { return (address * 7) % 401; }

// Every mode its own values, mode 4 (User4, item 3) current with a set of its
// own; the device ID and version the manifest names set here too. Slots from 84
// up are left alone: a download never stores them, so no backup carries them.
void MakeBackupFixtureState(sim::Processor& p) {
  const auto set = [&p](int address, int value) {
    if (params::SlotOf(address) < 84) p.setParam(params::GroupOf(address), params::SlotOf(address), value);
  };
  p.setParam(0, 2, 2026);  // device ID 20261213
  p.setParam(0, 3, 1213);
  p.setParam(0, 1, 1);  // version v1.2.3
  p.setParam(0, 4, 2);
  p.setParam(0, 6, 3);
  for (int m = 0; m < sim::Processor::UserModes; ++m) {
    p.FrontPanelMode(m);
    for (int address : presets::PresetAddresses()) set(address, ModeValue(m, address));
    p.FrontPanelSave(m);
  }
  p.FrontPanelMode(3);
  for (int address : presets::PresetAddresses()) set(address, CurrentValue(address));
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> FileNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The manifest with its time replaced by the fixture's: the one field that differs on every run.
std::string WithFixtureTime(std::string manifest) {
  const std::string fixture = ReadAll(BackupFixture / ctl::ManifestFileName);
  const auto timeOf = [](const std::string& text) {
    const std::size_t key = text.find("\"time\": \"");
    return key == std::string::npos ? std::string() : text.substr(key, text.find('"', key + 9) - key);
  };
  if (const std::string time = timeOf(manifest); !time.empty()) manifest.replace(manifest.find(time), time.size(), timeOf(fixture));
  return manifest;
}

TEST_F(CtlRunnerTest, ABackupWritesTheCommittedFolderByteForByte) {
  test_support::TempFolder folder("zorvi-ctl");
  auto& a = transports.add("/dev/ttyA");
  MakeBackupFixtureState(a);
  ASSERT_EQ(run({"--port", "/dev/ttyA", "--password", "123456", "backup", folder.path().string()}), ctl::ExitOk);
  const std::filesystem::path own = folder.path() / ctl::FolderNameOf("/dev/ttyA");  // a folder per endpoint
  ASSERT_EQ(FileNames(own), FileNames(BackupFixture));
  for (const std::string& name : FileNames(BackupFixture)) {
    std::string written = ReadAll(own / name);
    if (name == ctl::ManifestFileName) written = WithFixtureTime(written);
    EXPECT_TRUE(written == ReadAll(BackupFixture / name)) << name << " differs from the committed file";
  }
}

TEST_F(CtlRunnerTest, ARestoreOfTheCommittedFolderBringsBackEveryModeAndTheCurrentSet) {
  toolkit::VirtualScheduler otherClock;
  sim::Processor expected(otherClock);
  MakeBackupFixtureState(expected);
  // One backup restored into two processors at once: one room copied to the others.
  auto& a = transports.add("/dev/ttyA");
  auto& b = transports.add("/dev/ttyB");
  ASSERT_NE(StateOf(a), StateOf(expected));
  ASSERT_EQ(run({"--port", "/dev/ttyA", "--port", "/dev/ttyB", "--password", "123456", "restore", BackupFixture.string()}),
            ctl::ExitOk);
  EXPECT_EQ(StateOf(a), StateOf(expected));
  EXPECT_EQ(StateOf(b), StateOf(expected));
  EXPECT_TRUE(saidSomething("/dev/ttyA: restored from"));
  EXPECT_TRUE(saidSomething("/dev/ttyB: restored from"));
}

// A damaged backup is refused whole before anything is sent: a restore that
// stopped half way would leave the processor neither as it was nor as backed up.
TEST_F(CtlRunnerTest, ADamagedBackupIsRefusedBeforeAnythingIsSent) {
  const struct {
    const char* what;
    std::function<void(const std::filesystem::path&)> damage;
    const char* message;
  } cases[] = {
      {"a manifest without a mode", [](const auto& f) { std::ofstream(f / ctl::ManifestFileName) << "{\"endpoint\": \"x\"}\n"; },
       "not a backup manifest"},
      {"a manifest that is not JSON", [](const auto& f) { std::ofstream(f / ctl::ManifestFileName) << "mode=4\n"; },
       "not a backup manifest"},
      {"a mode past User10", [](const auto& f) { std::ofstream(f / ctl::ManifestFileName) << "{\"mode\": 11}\n"; },
       "not a backup manifest"},
      {"a missing mode file", [](const auto& f) { std::filesystem::remove(f / ctl::ModeFileName(4)); }, "mode-05.Nddt"},
      {"a damaged mode file", [](const auto& f) { std::ofstream(f / ctl::ModeFileName(9)) << "5A5A5A\r\n"; },
       "mode-10.Nddt"},
      {"a missing current set", [](const auto& f) { std::filesystem::remove(f / ctl::CurrentFileName); }, "current.Nddt"},
  };
  auto& a = transports.add("/dev/ttyA");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::TempFolder folder("zorvi-ctl");
    std::filesystem::copy(BackupFixture, folder.path(), std::filesystem::copy_options::recursive);
    c.damage(folder.path());
    EXPECT_EQ(run({"--port", "/dev/ttyA", "--password", "123456", "restore", folder.path().string()}), ctl::ExitFailed);
    EXPECT_TRUE(saidSomething(c.message)) << testing::PrintToString(errors);
  }
  EXPECT_EQ(a.framesReceived(), 0);
}

// The password opens this run only: the processor keeps its role, its system
// password and its lock code, whatever the run did.
TEST_F(CtlRunnerTest, APasswordLeavesTheRoleAndTheLockCodeAsTheyWere) {
  test_support::TempFolder folder("zorvi-ctl");
  auto& a = transports.add("/dev/ttyA");
  a.setParam(0, presets::LockCodeAddress, 4321);  // a locked panel in the user role
  std::vector<int> before;
  for (int slot = 0; slot <= params::GroupSize[0]; ++slot) before.push_back(a.param(0, slot));
  const std::string dir = folder.path().string();
  ASSERT_EQ(run({"--port", "/dev/ttyA", "--password", "123456", "backup", dir}), ctl::ExitOk);
  ASSERT_EQ(run({"--port", "/dev/ttyA", "--password", "123456", "restore", dir}), ctl::ExitOk);
  ASSERT_EQ(run({"--port", "/dev/ttyA", "--password", "4321", "set", "MusNoiseThroholdEdit=-60dB"}), ctl::ExitOk);
  EXPECT_EQ(a.role(), 0);
  EXPECT_EQ(a.password(), 123456);
  EXPECT_EQ(a.lockCode(), 4321);
  for (int slot = 0; slot <= params::GroupSize[0]; ++slot) {
    if (slot == presets::SaveModeAddress) continue;  // the restore's saves wrote it, as the window's do
    EXPECT_EQ(a.param(0, slot), before[static_cast<std::size_t>(slot)]) << "0:" << slot;
  }
}

TEST(CtlOptionsTest, UsageErrorsAndCommands) {
  const struct {
    std::vector<std::string> args;
    ctl::ParseStatus status;
  } cases[] = {
      {{"list"}, ctl::ParseStatus::Ok},
      {{"--port", "tcp://10.0.0.5:4001", "--port", "/dev/ttyUSB0", "get", "0x0301"}, ctl::ParseStatus::Ok},
      {{"--help"}, ctl::ParseStatus::Help},
      {{"--version"}, ctl::ParseStatus::Version},
      {{}, ctl::ParseStatus::UsageError},
      {{"--frobnicate", "list"}, ctl::ParseStatus::UsageError},
      {{"explode"}, ctl::ParseStatus::UsageError},
      {{"get"}, ctl::ParseStatus::UsageError},
      {{"set", "MusNoiseThroholdEdit"}, ctl::ParseStatus::UsageError},
      {{"save", "a", "b"}, ctl::ParseStatus::UsageError},
      {{"--port", "tcp://host", "list"}, ctl::ParseStatus::UsageError},
      {{"--port", "tcp://host:70000", "list"}, ctl::ParseStatus::UsageError},
      {{"--password", "12345", "list"}, ctl::ParseStatus::UsageError},
      {{"--password", "12ab56", "list"}, ctl::ParseStatus::UsageError},
      {{"--port"}, ctl::ParseStatus::UsageError},
      {{"watch", "soon"}, ctl::ParseStatus::UsageError},
      {{"--file", "-", "list"}, ctl::ParseStatus::UsageError},
      {{"names", "--json"}, ctl::ParseStatus::Ok},  // options after the command too
      {{"get", "--frobnicate"}, ctl::ParseStatus::UsageError},
      {{"list", "--current-only"}, ctl::ParseStatus::UsageError},
  };
  for (const auto& c : cases) EXPECT_EQ(ctl::ParseOptions(c.args).status, c.status) << testing::PrintToString(c.args);
  const auto parsed = ctl::ParseOptions({"--port", "tcp://[::1]:4001", "backup", "--current-only", "dir"});
  ASSERT_EQ(parsed.options.endpoints.size(), 1u);
  EXPECT_EQ(parsed.options.endpoints[0].host, "::1");
  EXPECT_EQ(parsed.options.endpoints[0].port, 4001);
  EXPECT_TRUE(parsed.options.commands[0].currentOnly);
  // A user mode to keep the working settings in: save UserN, or --save-to after set and load.
  const struct {
    std::vector<std::string> args;
    std::optional<int> mode;
  } saves[] = {
      {{"save", "User3"}, 2},
      {{"save", "user10"}, 9},
      {{"save", "User3.Nddt"}, std::nullopt},
      {{"save", "./User3"}, std::nullopt},
      {{"set", "A=1", "--save-to", "User1"}, 0},
      {{"--save-to", "User2", "load", "f.Nddt"}, 1},
  };
  for (const auto& c : saves) {
    const auto p = ctl::ParseOptions(c.args);
    ASSERT_EQ(p.status, ctl::ParseStatus::Ok) << testing::PrintToString(c.args);
    EXPECT_EQ(p.options.commands[0].saveToMode, c.mode) << testing::PrintToString(c.args);
  }
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"set", "A=1", "--save-to"}, {"set", "A=1", "--save-to", "User11"}, {"set", "A=1", "--save-to", "User0"},
           {"get", "A", "--save-to", "User1"}, {"save", "User1", "--save-to", "User2"}})
    EXPECT_EQ(ctl::ParseOptions(bad).status, ctl::ParseStatus::UsageError) << testing::PrintToString(bad);
  const auto after = ctl::ParseOptions({"get", "SysModeBox", "--raw", "--port", "/dev/ttyUSB0"});
  EXPECT_TRUE(after.options.raw);
  ASSERT_EQ(after.options.endpoints.size(), 1u);
  EXPECT_EQ(after.options.commands[0].args, std::vector<std::string>{"SysModeBox"});
}

}  // namespace
