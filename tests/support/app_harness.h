// The whole controller without Qt: main window, screen, link window and
// progress dialog on a virtual clock, wired to the in-process simulator over a
// fake serial port (and a fake HID bus). Tests act as a user would.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "app/controller.h"
#include "link/fake_hid_backend.h"
#include "link/fake_serial_port.h"
#include "link/link_window.h"
#include "link/progress_form.h"
#include "sim/in_process_links.h"
#include "sim/processor.h"
#include "temp_folder.h"
#include "toolkit/scripted_dialogs.h"
#include "toolkit/virtual_scheduler.h"

namespace test_support {

class AppHarness {
 public:
  // ports: the serial ports listed; the simulator answers on simPort (or nowhere when empty).
  explicit AppHarness(std::vector<std::string> ports = {"ttyS0", "ttySIM"}, std::string simPort = "ttySIM")
      : serial(ports), simPort_(std::move(simPort)) {
    controller.setBackends(&hid, &serial);
    // Never the person's own settings file.
    controller.screen.system.settingsPath = programFolder_.path() / "settings.ini";
    processor.log = [this](const std::string& line) { simLog.push_back(line); };
    // The simulator answers only on its own port.
    sim::AttachSerial(processor, serial);
    auto toSim = serial.onPcWrite;
    serial.onPcWrite = [this, toSim](std::span<const std::uint8_t> bytes) {
      if (serial.openName() == simPort_) toSim(bytes);
    };
  }

  // FormShow, then the HID controller's first device-change notice.
  void start() { controller.Start(folder()); }
  // Starts and runs the clock until the link is Online (or the time is up).
  bool connect(int maxMs = 20000) {
    start();
    return runUntil([this] { return online(); }, maxMs);
  }
  template <class Done>
  bool runUntil(Done done, int maxMs) {
    for (int t = 0; t < maxMs && !done(); t += 10) clock.advance(10);
    return done();
  }

  bool online() const { return link.session.state == device_link::LinkState::Online; }
  std::vector<std::string> simLines(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& l : simLog)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const auto& s : dialogs.shown) out.push_back(s.text);
    return out;
  }
  // The program's folder: one of this harness's own, removed with it, so the
  // preset library is never the person's.
  std::string folder() const { return programFolder_.path().string(); }

  toolkit::ScriptedDialogs dialogs;
  toolkit::VirtualScheduler clock;
  app::Controller controller{dialogs, clock};
  params::ParameterModel& model = controller.model;
  app::MainForm& form = controller.form;
  app::Screen& screen = controller.screen;
  device_link::ProgressForm& progress = controller.progress;
  app::LinkBridge& bridge = controller.bridge;
  device_link::LinkWindow& link = controller.link;
  device_link::FakeSerialPort serial;
  device_link::FakeHidBackend hid;
  sim::Processor processor{clock};
  std::vector<std::string> simLog;

 private:
  std::string simPort_;
  TempFolder programFolder_{"zorvi-harness"};
};

}  // namespace test_support
