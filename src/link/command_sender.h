// The command sender: turns requests into frames on the active transport, and
// owns the single path of parameter changes to the processor. A write leaves at
// once when the processor is ready, otherwise it waits in the pending queue; the
// 20 ms HoldTimer pump sends one queued write per acknowledge, keeps the link
// alive with polls, completes mode loads and saves, and declares the link lost
// when the processor stops answering.
#pragma once

#include <vector>

#include "link/frames.h"
#include "link/link_host.h"
#include "link/link_state.h"
#include "link/link_transport.h"
#include "params/parameter_model.h"
#include "toolkit/timer.h"

namespace device_link {

// What the pump does when the next acknowledge arrives.
enum class PendingOperation : int { None = 0, Reload = 2, SaveCompleted = 3 };

class CommandSender : public params::ParameterSender {
 public:
  static constexpr int HoldInterval = 20;
  // The pump's counts, in HoldTimer ticks (20 ms) and in keep-alive rounds.
  // A mode load or save waits in rounds of 50 ticks (1 s, the progress bar
  // moving 2 % a tick); 100 rounds without its acknowledge end the link.
  static constexpr int ModeRoundTicks = 50;
  static constexpr int ModeProgressPerTick = 100 / ModeRoundTicks;
  static constexpr int ModeRoundsBeforeLost = 100;
  // A write without an acknowledge after 5 ticks (100 ms) is given up, so one
  // lost answer never stalls the queue behind it.
  static constexpr int WriteGiveUpTicks = 5;
  // An idle Online link polls every 2 ticks (40 ms); while a poll goes
  // unanswered it is repeated every 3rd round, and 50 rounds (2 s) without an
  // answer end the link.
  static constexpr int KeepAliveTicks = 2;
  static constexpr int PollRepeatRounds = 3;
  static constexpr int RoundsBeforeLost = 50;
  // With nothing waiting every other 20 ms tick does nothing: the pump then
  // ticks every 40 ms (one keep-alive round) and counts two ticks at a time,
  // so the polls leave at the same moments with half the wake-ups.
  static constexpr int IdleHoldInterval = KeepAliveTicks * HoldInterval;
  // Every address a write can name: the queue never needs more waiting entries
  // than this between two mode operations, so it is reserved once.
  static constexpr int AddressSpace = params::Address(params::GroupCount, 0);

  CommandSender(toolkit::Scheduler& scheduler, LinkSession& session, LinkHost& host, LinkEvents& events);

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

  // params::ParameterSender
  bool linkOnline() const override { return session_.state == LinkState::Online; }
  void acceptParameterWrite(int address, int value) override { AcceptParameterWrite(address, value, address); }

  // For the connection manager, the transfers and the mode and password screens.
  toolkit::Timer HoldTimer;
  void NewLinkMask(std::int64_t timeOfDayMs) { mask_ = MakeLinkMask(timeOfDayMs); }
  const LinkMask& linkMask() const { return mask_; }
  void setFrameLength(std::uint8_t length) { frameLength_ = length; }
  std::uint8_t frameLength() const { return frameLength_; }
  void ClearQueue() { queue_.resize(1); }
  void ResetMissCounter() { missCounter_ = 0; }
  void setPendingOperation(PendingOperation op) {
    pending_ = op;
    wakePump();
  }
  PendingOperation pendingOperation() const { return pending_; }
  // Set by every acknowledge and by the password-change confirmation.
  void setReady(bool ready) {
    ready_ = ready;
    readyFromGiveUp_ = false;
  }
  bool ready() const { return ready_; }

  // Read-outs for tests and diagnostics.
  int queueCount() const { return static_cast<int>(queue_.size()) - 1; }
  std::pair<int, int> slot(int i) const { return {queue_.at(i).address, queue_.at(i).value}; }
  bool repeatFlag() const { return repeat_; }
  int holdTicks() const { return holdTicks_; }
  int missCounter() const { return missCounter_; }

 private:
  void sendCommandFrame(const Frame& plain) { transport_.write(plain, &mask_); }
  // Every write leaves here: a mode load or save starts its long operation as it goes.
  void sendWrite(int target, int value);
  void startLongOperationIfAny(int target);
  void keepAlive();
  void linkLost();
  void enqueue(int target, int value);
  // Back to the 20 ms tick, counted from now, when a write or an operation waits.
  void wakePump() { HoldTimer.relax(); }
  bool nothingWaits() const { return queueCount() == 0 && !repeat_ && pending_ == PendingOperation::None; }

  LinkSession& session_;
  LinkHost& host_;
  LinkEvents& events_;
  LinkTransport transport_;

  std::uint8_t frameLength_ = LongLength;
  LinkMask mask_{};
  bool ready_ = false;
  bool repeat_ = false;
  // ready_ was set by the 100 ms give-up, not by an answer: it confirms no mode save or load.
  bool readyFromGiveUp_ = false;
  struct QueuedWrite {
    int address = 0;
    int value = 0;
  };
  // Slot 0 is the in-flight entry (the last write sent); slots 1.. wait, oldest first.
  std::vector<QueuedWrite> queue_;
  PendingOperation pending_ = PendingOperation::None;
  int holdTicks_ = 0;
  int missCounter_ = 0;
};

}  // namespace device_link
