#include "link/command_sender.h"

#include <string>

#include "link/link_texts.h"
#include "link/secret_values.h"

namespace zl {

namespace {
std::string LoggedValue(int address, int value) {
  return IsSecretAddress(address) ? std::string(SecretMask) : std::to_string(value);
}
}  // namespace

CommandSender::CommandSender(zt::Scheduler& scheduler, LinkSession& session, LinkHost& host, LinkEvents& events)
    : HoldTimer(scheduler, HoldInterval), session_(session), host_(host), events_(events), transport_(host) {
  HoldTimer.OnTimer = [this] { HoldTimerTick(); };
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
  if (ready_ && count_ == 0) {
    addresses_[0] = target;
    values_[0] = value;
    session_.transferStepState = StepIdle;
    startLongOperationIfAny(target);
    ready_ = false;
    SendShortFrame(WriteCommand, target, value);
    host_.memoLine("发送的数据:" + std::to_string(target) + " " + LoggedValue(target, value));
    return;
  }
  // The newest waiting write to the same address takes the new value.
  if (count_ > 1 && addresses_[count_] == target) {
    values_[count_] = value;
  } else {
    count_ = count_ >= QueueLimit ? QueueLimit - 1 : count_ + 1;
    addresses_[count_] = target;
    values_[count_] = value;
  }
  host_.memoLine("存储的数据:" + std::to_string(count_) + "  " + std::to_string(received) + " " +
                 LoggedValue(target, value));
}

// Loads and saves of a user mode take the processor a while; the pump waits for
// their acknowledge instead of the usual 100 ms.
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
  } else {
    pending_ = PendingOperation::None;
  }
}

void CommandSender::HoldTimerTick() {
  holdTicks_ = holdTicks_ > 50 ? 50 : holdTicks_ + 1;
  const bool pending = pending_ != PendingOperation::None;
  if (pending) host_.showProgress(host_.linkCaption(), 2 * holdTicks_);

  if (ready_ && pending) {
    const PendingOperation op = pending_;
    pending_ = PendingOperation::None;
    events_.RaiseLinkEvent(op == PendingOperation::Reload ? LinkEvent::Reload : LinkEvent::SaveCompleted);
    missCounter_ = 0;
    holdTicks_ = 0;
  } else if (pending && holdTicks_ == 50) {
    holdTicks_ = 0;
    if (++missCounter_ > 100) {
      linkLost();
      return;
    }
  }

  if (ready_ && (count_ > 0 || repeat_)) {
    ready_ = false;
    missCounter_ = 0;
    holdTicks_ = 0;
    if (count_ >= 1) {
      for (int i = 0; i < count_; ++i) {
        addresses_[i] = addresses_[i + 1];
        values_[i] = values_[i + 1];
      }
      --count_;
    }
    // When the queue drains under acknowledges its last write goes out once more.
    repeat_ = count_ == 0 && !repeat_;
    SendShortFrame(WriteCommand, addresses_[0], values_[0]);
  } else if (holdTicks_ % 5 == 0 && count_ > 0) {
    // No acknowledge within 100 ms: give it up, the next write leaves on the next tick.
    ready_ = true;
    repeat_ = true;
  }

  if (pending_ == PendingOperation::None && session_.state == LinkState::Online && holdTicks_ % 2 == 0 &&
      count_ == 0)
    keepAlive();
}

void CommandSender::keepAlive() {
  holdTicks_ = 0;
  ++missCounter_;
  if (ready_) {
    ready_ = false;
    missCounter_ = 0;
    SendControl(ControlPoll);
  } else if (missCounter_ % 3 == 0) {
    SendControl(ControlPoll);
  }
  if (missCounter_ > 50) linkLost();
}

void CommandSender::linkLost() {
  missCounter_ = 0;
  HoldTimer.setEnabled(false);
  events_.RaiseLinkEvent(LinkEvent::Disconnect);
}

}  // namespace zl
