// A LinkHost and LinkEvents that only remember what the link asked for: the
// screen and the connection manager stand-ins of tests, benchmarks and fuzzing.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "link/link_host.h"
#include "link/link_state.h"

namespace device_link {

class RecordingLinkHost : public LinkHost {
 public:
  void memoLine(const std::string& line) override { memo.push_back(line); }
  void rawLogLine(const std::string& line) override { rawLog.push_back(line); }
  void showReportId(const std::string& hex) override { reportId = hex; }
  void setLinkCaption(const Bilingual& c) override { caption = c; }
  Bilingual linkCaption() const override { return caption; }
  void showProgress(const Bilingual& text, int percent) override { progress.emplace_back(text, percent); }
  void selectMode(int item) override { modes.push_back(item); }
  void showFrontPanelVolume(int replyAddress, int value) override { volumes.emplace_back(replyAddress, value); }
  void setMeter(int meter, int value) override { meters.at(meter) = value; ++meterUpdates; }
  void stopMainTimer() override { mainTimerStopped = true; }
  void showMessage(const Bilingual& text, const Bilingual&) override { messages.push_back(text); }
  std::string newPasswordHint() const override { return passwordHint; }
  void setSystemPassword(const std::string& p) override { systemPassword = p; }

  // Drops the lines kept so far (a long fuzz or benchmark run would grow them).
  void clear() {
    memo.clear();
    rawLog.clear();
    progress.clear();
    modes.clear();
    volumes.clear();
    messages.clear();
  }

  std::vector<std::string> memo, rawLog;
  std::string reportId;
  Bilingual caption;
  std::vector<std::pair<Bilingual, int>> progress;
  std::vector<int> modes;
  std::vector<std::pair<int, int>> volumes;
  std::array<int, 9> meters{};
  int meterUpdates = 0;
  bool mainTimerStopped = false;
  std::vector<Bilingual> messages;
  std::string passwordHint;
  std::string systemPassword;
};

// Records link events; the offline status does what the connection manager's does
// to the shared state (the link timers are the manager's and not known here).
class RecordingLinkEvents : public LinkEvents {
 public:
  explicit RecordingLinkEvents(LinkSession& session) : session_(session) {}
  void RaiseLinkEvent(LinkEvent e) override { raised.push_back(e); }
  void OfflineStatus() override {
    session_.state = LinkState::Offline;
    ++offline;
  }
  std::vector<LinkEvent> raised;
  int offline = 0;

 private:
  LinkSession& session_;
};

}  // namespace device_link
