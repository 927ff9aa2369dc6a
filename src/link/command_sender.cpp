#include "link/command_sender.h"

#include <string>

#include "link/link_texts.h"
#include "link/secret_values.h"

namespace device_link {

namespace {
std::string LoggedValue(int address, int value) {
  return IsSecretAddress(address) ? std::string(SecretMask) : std::to_string(value);
}
}  // namespace

CommandSender::CommandSender(toolkit::Scheduler& scheduler, LinkSession& session, LinkHost& host, LinkEvents& events)
    : HoldTimer(scheduler, HoldInterval), session_(session), host_(host), events_(events), transport_(host) {
  HoldTimer.OnTimer = [this] { HoldTimerTick(); };
  queue_.reserve(AddressSpace + 1);
  queue_.resize(1);
}

void CommandSender::SendShortFrame(std::uint8_t command, int address, int value) {
  sendCommandFrame(BuildShortFrame(transport_.kind(), frameLength_, command, address, value));
}

void CommandSender::SendBlockFrame(std::uint8_t command, int address, const Payload& payload) {
  sendCommandFrame(BuildBlockFrame(command, address, payload));
}

void CommandSender::SendControl(int code) {
  if (code != ControlConnect) {
    SendShortFrame(WriteCommand, ControlAddress, code);
    return;
  }
  if (transport_.kind() == Transport::Usb) {
    transport_.write(BuildUsbConnectReport(mask_), nullptr);
  } else {
    frameLength_ = LongLength;
    transport_.write(BuildUartConnectFrame(mask_), nullptr);
  }
}

void CommandSender::AcceptParameterWrite(int target, int value, int received) {
  holdTicks_ = 0;
  wakePump();
  if (ready_ && queueCount() == 0) {
    queue_[0] = {target, value};
    session_.transferStepState = StepIdle;
    sendWrite(queue_[0].address, queue_[0].value);
    host_.memoLine("发送的数据:" + std::to_string(target) + " " + LoggedValue(target, value));
    return;
  }
  enqueue(target, value);
  host_.memoLine("存储的数据:" + std::to_string(queueCount()) + "  " + std::to_string(received) + " " +
                 LoggedValue(target, value));
}

// The latest value per address: a write to an address that already waits takes
// that entry's place, so the queue never has to drop an edit. A waiting mode
// save or load is a barrier: writes on either side of it are not merged, so a
// saved mode holds the values set before the save.
void CommandSender::enqueue(int target, int value) {
  for (std::size_t i = queue_.size() - 1; i >= 1; --i) {
    if (queue_[i].address == target) {
      queue_[i].value = value;
      return;
    }
    if (IsModeOperation(queue_[i].address)) break;
  }
  queue_.push_back({target, value});
}

// Sent at once or by the pump from the queue, a mode load or save waits for its
// acknowledge the same way.
void CommandSender::sendWrite(int target, int value) {
  startLongOperationIfAny(target);
  ready_ = false;
  SendShortFrame(WriteCommand, target, value);
}

// Loads and saves of a user mode take the processor a while; the pump waits for
// their acknowledge instead of the usual 100 ms. Any other write leaves an
// operation that awaits its acknowledge waiting.
void CommandSender::startLongOperationIfAny(int target) {
  if (target == ModeLoadAddress) {
    host_.setLinkCaption(texts::LoadWaiting);
    session_.state = LinkState::Standby;
    missCounter_ = 0;
    pending_ = PendingOperation::Reload;
    host_.showProgress(texts::LoadWaiting, 0);
  } else if (target == ModeSaveAddress) {
    missCounter_ = 0;
    pending_ = PendingOperation::SaveCompleted;
    host_.setLinkCaption(texts::SaveWaiting);
  }
}

void CommandSender::HoldTimerTick() {
  const int ticks = HoldTimer.stretched() ? IdleHoldInterval / HoldInterval : 1;
  for (int i = 0; i < ticks; ++i) holdTicks_ = holdTicks_ > ModeRoundTicks ? ModeRoundTicks : holdTicks_ + 1;
  const bool pending = pending_ != PendingOperation::None;
  if (pending) host_.showProgress(host_.linkCaption(), ModeProgressPerTick * holdTicks_);

  if (ready_ && pending && !readyFromGiveUp_) {
    const PendingOperation op = pending_;
    pending_ = PendingOperation::None;
    events_.RaiseLinkEvent(op == PendingOperation::Reload ? LinkEvent::Reload : LinkEvent::SaveCompleted);
    missCounter_ = 0;
    holdTicks_ = 0;
  } else if (pending && holdTicks_ == ModeRoundTicks) {
    holdTicks_ = 0;
    if (++missCounter_ > ModeRoundsBeforeLost) {
      linkLost();
      return;
    }
  }

  if (ready_ && (queueCount() > 0 || repeat_)) {
    missCounter_ = 0;
    holdTicks_ = 0;
    // The oldest waiting write becomes the in-flight entry.
    if (queueCount() >= 1) queue_.erase(queue_.begin());
    // When the queue drains under acknowledges its last write goes out once more;
    // a mode load or save is not done twice: its own wait stands for the repeat.
    repeat_ = queueCount() == 0 && !repeat_ && !IsModeOperation(queue_[0].address);
    sendWrite(queue_[0].address, queue_[0].value);
  } else if (holdTicks_ % WriteGiveUpTicks == 0 && queueCount() > 0) {
    // No acknowledge within 100 ms: give it up, the next write leaves on the next tick.
    ready_ = true;
    readyFromGiveUp_ = true;
    repeat_ = true;
  }

  if (pending_ == PendingOperation::None && session_.state == LinkState::Online && holdTicks_ % KeepAliveTicks == 0 &&
      queueCount() == 0)
    keepAlive();
  // Just after a keep-alive with nothing waiting the next tick that does anything is two ticks away.
  if (HoldTimer.enabled() && holdTicks_ == 0 && nothingWaits() && session_.state == LinkState::Online)
    HoldTimer.stretch(IdleHoldInterval);
}

void CommandSender::keepAlive() {
  holdTicks_ = 0;
  ++missCounter_;
  if (ready_) {
    ready_ = false;
    missCounter_ = 0;
    SendControl(ControlPoll);
  } else if (missCounter_ % PollRepeatRounds == 0) {
    SendControl(ControlPoll);
  }
  if (missCounter_ > RoundsBeforeLost) linkLost();
}

void CommandSender::linkLost() {
  missCounter_ = 0;
  HoldTimer.setEnabled(false);
  events_.RaiseLinkEvent(LinkEvent::Disconnect);
}

}  // namespace device_link
