// The whole screen wired to the in-process processor simulator over the fake
// serial port, on virtual time, brought Online the way the connection manager
// does it after a download: handshake, the processor's set copied into the
// store, a refresh of every control, then Online with the pump running.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/main_form.h"
#include "app/screen.h"
#include "link_stack.h"
#include "sim/in_process_links.h"
#include "sim/processor.h"
#include "toolkit/scripted_dialogs.h"
#include "toolkit/virtual_scheduler.h"

namespace handlers_test {

using Write = std::pair<int, int>;  // address, value

class HandlersTest : public ::testing::Test, protected test_support::LinkStack<> {
 protected:
  void SetUp() override {
    processor.log = [this](const std::string& line) { simLog.push_back(line); };
    sim::AttachSerial(processor, port);
    receiver.attach(port);
    port.open("ttyFAKE0", {});
    sender.transport().setKind(device_link::Transport::Uart);
    sender.transport().setSerialBackend(&port);
    model.setSender(&sender);
    screen.controls.linkOffline = [this] { return session.state == device_link::LinkState::Offline; };
    screen.controls.drawEq = [this](int selection, int group) { draws.emplace_back(selection, group); };
    form.FormCreate();

    sender.NewLinkMask(scheduler.timeOfDayMs());
    sender.SendControl(device_link::ControlConnect);
    scheduler.advance(processor.replyDelayMs + 10);
    ASSERT_TRUE(session.handshakeAcknowledged);
    Download();
    session.state = device_link::LinkState::Online;
    sender.HoldTimer.setEnabled(true);
    settle();
    simLog.clear();
    draws.clear();
  }

  // The processor's whole set into the store, then every control refreshed.
  void Download() {
    for (int g = 0; g < params::GroupCount; ++g)
      for (int s = 0; s < params::GroupSize[g]; ++s) model.setStore(g, s, processor.param(g, s));
    screen.controls.RefreshControls(params::AllGroups);
  }
  // One value on both sides, as after a download, shown by a refresh of its group.
  void Hold(int address, int value) {
    processor.setParam(params::GroupOf(address), params::SlotOf(address), value);
    model.setStore(params::GroupOf(address), params::SlotOf(address), value);
    screen.controls.RefreshControls(params::GroupOf(address));
  }
  // Lets the pump deliver everything queued and the processor answer.
  void settle() { scheduler.advance(300); }

  // The writes the processor received, in order (polls and other frames left out).
  std::vector<Write> writes() const {
    std::vector<Write> out;
    for (const std::string& line : simLog) {
      int group = 0, slot = 0, value = 0;
      if (std::sscanf(line.c_str(), "write %d:%d = %d", &group, &slot, &value) == 3)
        out.emplace_back(group * 256 + slot, value);
    }
    return out;
  }
  // The same, with a write repeated straight after itself counted once (the
  // pump sends the last write of a drained queue twice).
  std::vector<Write> distinctWrites() const {
    std::vector<Write> out;
    for (const Write& w : writes())
      if (out.empty() || out.back() != w) out.push_back(w);
    return out;
  }
  // Frames other than the keep-alive polls.
  int framesBesidesPolls() const {
    int polls = 0;
    for (const std::string& line : simLog) polls += line == "poll";
    return processor.framesReceived() - polls;
  }
  int held(int address) const { return processor.param(params::GroupOf(address), params::SlotOf(address)); }

  template <class T>
  T& get(const std::string& name) {
    return form.get<T>(name);
  }

  sim::Processor processor{scheduler};
  std::vector<std::string> simLog;

  toolkit::ScriptedDialogs dialogs;
  app::MainForm form{model, dialogs, scheduler};
  app::Screen screen{form, model};
  std::vector<std::pair<int, int>> draws;
};

}  // namespace handlers_test
