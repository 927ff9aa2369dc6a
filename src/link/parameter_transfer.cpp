#include "link/parameter_transfer.h"

#include <cmath>

namespace device_link {

ParameterTransfer::ParameterTransfer(toolkit::Scheduler& scheduler, params::ParameterModel& model, CommandSender& sender,
                                     LinkSession& session, LinkHost& host, LinkEvents& events, TransferView& view)
    : Timer2(scheduler, Interval), model_(model), sender_(sender), session_(session), host_(host),
      events_(events), view_(view) {
  Timer2.OnTimer = [this] { Timer2Tick(); };
}

int ParameterTransfer::percent() const {
  return static_cast<int>(std::nearbyint(100.0 * position_ / lastGroup_));
}

void ParameterTransfer::SendStep(int position, TransferDirection direction) {
  session_.awaited = {};
  if (direction == TransferDirection::Download) {
    sender_.setFrameLength(ShortLength);
    if (position <= 11) {
      sender_.SendShortFrame(ReadCommand, BlockReadAddress, requestAddress_);
      session_.awaited = {AwaitedReply::Kind::Block, params::GroupOf(requestAddress_), params::SlotOf(requestAddress_)};
    } else if (position == EndPosition) {
      sender_.SendControl(ControlEndOfDownload);
      session_.awaited = {AwaitedReply::Kind::Acknowledge};
    }
    return;
  }
  sender_.setFrameLength(LongLength);
  if (position <= 11) {
    const int group = params::GroupOf(requestAddress_), first = params::SlotOf(requestAddress_);
    std::array<int, BlockValues> values{};
    for (int k = 0; k < static_cast<int>(BlockValues); ++k) {
      const int slot = first + k;
      // Indices above 84 go out as zero; values are 16-bit on the wire.
      values[k] = slot > 84 ? 0 : (model_.store(group, slot) & 0xFFFF);
    }
    sender_.SendBlockFrame(WriteCommand, BlockWriteAddress, BlockWritePayload(group, first, values));
    session_.awaited = {AwaitedReply::Kind::Acknowledge};
  } else if (position == EndPosition) {
    sender_.SendControl(ControlEndOfUpload);
    session_.awaited = {AwaitedReply::Kind::Acknowledge};
  }
}

void ParameterTransfer::Stop() {
  Timer2.setEnabled(false);
  session_.downloading = false;
  session_.awaited = {};
}

void ParameterTransfer::stopLinkTimers() {
  if (connectTimer) connectTimer->setEnabled(false);
  sender_.ClearQueue();
  sender_.HoldTimer.setEnabled(false);
}

void ParameterTransfer::StartConnectDownload() {
  stopLinkTimers();
  pacing.newSession();
  lastGroup_ = 11;
  direction_ = TransferDirection::Download;
  position_ = 0;
  tickCount_ = 0;
  requestAddress_ = 0;
  blockIndex_ = 0;
  session_.state = LinkState::Standby;
  session_.downloading = true;
  // The first request waits for its reply like every other: asked again after
  // 550 ms, then the link fails, instead of waiting at 0 % for ever.
  session_.transferStepState = StepRequestSent;
  SendStep(0, TransferDirection::Download);
  host_.setLinkCaption({"连接中...", "Connecting ..."});
  view_.showTransferProgress(0);
  Timer2.setEnabled(true);
}

void ParameterTransfer::StartReload() {
  stopLinkTimers();
  position_ = 1;
  lastGroup_ = 11;
  direction_ = TransferDirection::Download;
  blockIndex_ = 0;
  tickCount_ = 0;
  requestAddress_ = params::Address(1, 0);  // group 1, first index 0
  host_.setLinkCaption({"加载中...", "Downloading..."});
  view_.showTransferProgress(0);
  session_.downloading = true;
  // Each step waits for the reply to its own request: the acknowledge of the
  // mode load that started the reload is no answer to the first block.
  session_.transferStepState = StepRequestSent;
  SendStep(1, TransferDirection::Download);
  if (session_.state == LinkState::Online) session_.state = LinkState::Standby;
  Timer2.setEnabled(true);
}

void ParameterTransfer::StartUpload() {
  if (session_.state != LinkState::Online) return;
  stopLinkTimers();
  requestAddress_ = FirstUploadAddress;
  position_ = 1;
  lastGroup_ = 11;
  direction_ = TransferDirection::Upload;
  blockIndex_ = 0;
  tickCount_ = 0;
  host_.setLinkCaption({"下载数据...", "Downloading..."});
  session_.state = LinkState::Standby;
  session_.downloading = false;
  session_.transferStepState = StepRequestSent;
  SendStep(1, TransferDirection::Upload);
  Timer2.setEnabled(true);
}

void ParameterTransfer::Timer2Tick() {
  if (tickCount_ < 100) ++tickCount_;
  view_.showTransferProgress(percent());
  const int state = session_.transferStepState;
  if (state == StepRequestSent) pacing.noteLateReply();
  if (state == StepReplyReceived) {
    stepOnReply();
  } else if (state == StepRequestSent && tickCount_ > 10) {
    // 550 ms without the awaited reply: a block is asked for (or written) once
    // more, since a reply damaged on the line is dropped and would otherwise
    // end the transfer. Reading or writing a block twice changes nothing.
    if (position_ <= lastGroup_) SendStep(position_, direction_);
    session_.transferStepState = StepLate;
    tickCount_ = 0;
  } else if (state == StepLate && tickCount_ >= 100) {
    session_.transferStepState = StepIdle;
    Stop();
    events_.RaiseLinkEvent(LinkEvent::LinkFailure);
  }
}

void ParameterTransfer::OnReplyHandled() {
  if (!Timer2.enabled() || !pacing.replyPaced() || session_.transferStepState != StepReplyReceived) return;
  view_.showTransferProgress(percent());
  stepOnReply();
  Timer2.restart();
}

void ParameterTransfer::stepOnReply() {
  if (position_ > lastGroup_) {
    session_.transferStepState = StepIdle;
    Stop();
    events_.RaiseLinkEvent(LinkEvent::TransferComplete);
    return;
  }
  if (position_ >= 0 && position_ < static_cast<int>(LastBlock.size()) && blockIndex_ == LastBlock[position_]) {
    blockIndex_ = 0;
    ++position_;
  } else {
    ++blockIndex_;
  }
  requestAddress_ = params::Address(position_, blockIndex_ * static_cast<int>(BlockValues));
  SendStep(position_, direction_);
  session_.transferStepState = StepRequestSent;
  tickCount_ = 0;
}

}  // namespace device_link
