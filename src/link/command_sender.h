// The command sender: turns requests into frames on the active transport, and
// owns the single path of parameter changes to the processor. A write leaves at
// once when the processor is ready, otherwise it waits in the pending queue; the
// 20 ms HoldTimer pump sends one queued write per acknowledge, keeps the link
// alive with polls, completes mode loads and saves, and declares the link lost
// when the processor stops answering.
#pragma once

#include <array>

#include "link/frames.h"
#include "link/link_host.h"
#include "link/link_state.h"
#include "link/link_transport.h"
#include "params/parameter_model.h"
#include "toolkit/timer.h"

namespace zl {

// What the pump does when the next acknowledge arrives.
enum class PendingOperation : int { None = 0, Reload = 2, SaveCompleted = 3 };

class CommandSender : public zp::ParameterSender {
 public:
  static constexpr int QueueSlots = 97;
  static constexpr int QueueLimit = 90;
  static constexpr int HoldInterval = 20;

  CommandSender(zt::Scheduler& scheduler, LinkSession& session, LinkHost& host, LinkEvents& events);

  LinkTransport& transport() { return transport_; }

  // Frames.
  void SendShortFrame(std::uint8_t command, int address, int value);
  void SendBlockFrame(std::uint8_t command, int address, const Payload& payload);
  void SendControl(int code);

  // The sender's part of WriteParameter: send at once or queue. received is the
  // address WriteParameter was given, for the log.
  void AcceptParameterWrite(int target, int value, int received);
  // The pump, every 20 ms while HoldTimer runs.
  void HoldTimerTick();

  // zp::ParameterSender
  bool linkOnline() const override { return session_.state == LinkState::Online; }
  void acceptParameterWrite(int address, int value) override { AcceptParameterWrite(address, value, address); }

  // For the connection manager, the transfers and the mode and password screens.
  zt::Timer HoldTimer;
  void NewLinkMask(std::int64_t timeOfDayMs) { mask_ = MakeLinkMask(timeOfDayMs); }
  const LinkMask& linkMask() const { return mask_; }
  void setFrameLength(std::uint8_t length) { frameLength_ = length; }
  std::uint8_t frameLength() const { return frameLength_; }
  void ClearQueue() { count_ = 0; }
  void ResetMissCounter() { missCounter_ = 0; }
  void setPendingOperation(PendingOperation op) { pending_ = op; }
  PendingOperation pendingOperation() const { return pending_; }
  // Set by every acknowledge and by the password-change confirmation.
  void setReady(bool ready) { ready_ = ready; }
  bool ready() const { return ready_; }

  // Read-outs for tests and diagnostics.
  int queueCount() const { return count_; }
  std::pair<int, int> slot(int i) const { return {addresses_.at(i), values_.at(i)}; }
  bool repeatFlag() const { return repeat_; }
  int holdTicks() const { return holdTicks_; }
  int missCounter() const { return missCounter_; }

 private:
  void sendCommandFrame(const Frame& plain) { transport_.write(plain, &mask_); }
  void startLongOperationIfAny(int target);
  void keepAlive();
  void linkLost();

  LinkSession& session_;
  LinkHost& host_;
  LinkEvents& events_;
  LinkTransport transport_;

  std::uint8_t frameLength_ = LongLength;
  LinkMask mask_{};
  bool ready_ = false;
  bool repeat_ = false;
  std::array<int, QueueSlots> addresses_{};
  std::array<int, QueueSlots> values_{};
  int count_ = 0;
  PendingOperation pending_ = PendingOperation::None;
  int holdTicks_ = 0;
  int missCounter_ = 0;
};

}  // namespace zl
