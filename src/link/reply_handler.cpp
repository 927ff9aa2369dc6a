#include "link/reply_handler.h"

#include <cstdio>
#include <string>

#include "link/hex.h"
#include "link/link_texts.h"
#include "link/secret_values.h"

namespace device_link {

namespace {
constexpr int UserModes = 10;         // SysModeBox holds User1..User10
constexpr int StoredIndexLimit = 84;  // block values from index 84 up are not stored
constexpr std::size_t MinimalFrame = 9;  // positions 0..7 and the checksum
constexpr std::size_t LevelsEnd = 8 + LevelCount;  // one past the last level byte
}  // namespace

void ReplyHandler::drop(const std::string& what) {
  ++dropped_;
  host_.memoLine("丢弃的应答(" + std::to_string(dropped_) + "): " + what);
}

void ReplyHandler::ParseFrame(std::span<const std::uint8_t> q) {
  if (q.size() < 2 || q[1] != HeaderByte) return;
  // A damaged frame is logged and dropped: a flipped bit must never become a
  // stored value. A transfer asks for a lost block again.
  if (!ReplyConsistent(q)) {
    logChecksumMismatch(q);
    drop("checksum");
    return;
  }
  if (q.size() < MinimalFrame || q[4] != 0) return;
  const int value = q[6] * 256 + q[7];
  switch (q[5]) {
    case ReplyModeReport:
      if (value < UserModes) host_.selectMode(value);
      else drop("mode " + std::to_string(value));
      break;
    case ReplyMusicVolume:
    case ReplyMicVolume:
    case ReplyEffectVolume:
      // Offline for a moment, so the bar's change handler does not send the value back.
      if (session_.state == LinkState::Online) {
        session_.state = LinkState::Offline;
        host_.showFrontPanelVolume(q[5], value);
        session_.state = LinkState::Online;
      }
      break;
    case ReplyBlock:
      blockReply(q);
      break;
    case ReplyStatus:
      statusReply(value, q);
      break;
    default:
      break;
  }
}

void ReplyHandler::logChecksumMismatch(std::span<const std::uint8_t> q) {
  host_.memoLine(std::to_string(q.size() > 4 ? q[4] : 0) + "********************");
  host_.memoLine("校验数据匹配不一致:" + std::to_string(ExpectedChecksum(q)) + "得到的验证数据：" +
                 std::to_string(q.back()));
  host_.memoLine("接收到的错误数据：" + HexUpperLeadingBlank(q, SecretStartInReply(q)));
}

void ReplyHandler::blockReply(std::span<const std::uint8_t> q) {
  const int group = q[6];
  const int first = q[7];
  if (group >= params::GroupCount) {
    drop("block of group " + std::to_string(group));
    return;
  }
  // Only a download asks for blocks; one arriving at any other time is no answer to us.
  if (!session_.downloading) {
    drop("block outside a download");
    return;
  }
  const int length = q[2];
  const int count = length >= 6 ? (length - 6) / 2 : 0;
  const std::size_t checksumAt = q.size() - 1;
  for (int k = 0; k < count; ++k) {
    const std::size_t at = 8 + 2 * static_cast<std::size_t>(k);
    if (at + 1 >= checksumAt) break;  // the frame is shorter than its length byte says
    if (first + k < StoredIndexLimit) model_.setStore(group, first + k, q[at] * 256 + q[at + 1]);
  }
  if (session_.awaited.isBlock(group, first)) replyAwaited();
}

void ReplyHandler::replyAwaited() {
  session_.awaited = {};
  session_.transferStepState = StepReplyReceived;
}

void ReplyHandler::statusReply(int status, std::span<const std::uint8_t> q) {
  if (IsAcknowledge(status)) {
    session_.handshakeAcknowledged = true;
    if (session_.awaited.kind == AwaitedReply::Kind::Acknowledge) replyAwaited();
    sender_.setReady(true);
    if (q.size() < LevelsEnd + 1) {
      drop("acknowledge without level bytes");
      return;
    }
    meters_.Update(q.subspan(8).first<LevelCount>(), [this](int meter, int level) { host_.setMeter(meter, level); });
    return;
  }
  switch (status) {
    case StatusErrorReply:
      host_.stopMainTimer();
      events_.OfflineStatus();
      host_.showMessage(texts::AckError, texts::PlainCaption);
      break;
    case StatusModelMismatch:
      events_.RaiseLinkEvent(LinkEvent::ModelMismatch);
      break;
    case StatusPasswordChanged:
      passwordChanged();
      break;
    default:
      break;
  }
}

void ReplyHandler::passwordChanged() {
  sender_.setReady(true);
  sender_.HoldTimer.setEnabled(false);
  host_.showMessage(texts::PasswordChanged, texts::PlainCaption);
  const std::string hint = host_.newPasswordHint();
  // The hint holds the six digits the screen sent; anything else is not a password.
  bool digits = !hint.empty() && hint.size() <= 6;
  for (char c : hint) digits = digits && c >= '0' && c <= '9';
  if (digits) {
    const int n = std::stoi(hint);
    model_.setImage(params::GroupSystem, 35, n / 100);
    model_.setImage(params::GroupSystem, 36, n % 100);
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d", model_.image(params::GroupSystem, 35) % 10000,
                  model_.image(params::GroupSystem, 36) % 100);
    host_.setSystemPassword(text);
  }
  sender_.HoldTimer.setEnabled(true);
}

}  // namespace device_link
