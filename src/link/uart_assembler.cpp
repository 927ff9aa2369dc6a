#include "link/uart_assembler.h"

#include <algorithm>
#include <string>

#include "link/frames.h"

namespace device_link {

namespace {
constexpr int MinLength = 6;  // positions 0..7 and the checksum
// The port's read time-out: 1000 ms plus 100 ms per byte expected.
constexpr std::int64_t staleAfter(int need) { return 1000 + 100LL * need; }
}  // namespace

void UartAssembler::restart() {
  phase_ = Phase::Hunt;
  need_ = 0;
  got_ = 0;
  size_ = 0;
}

void UartAssembler::OnData(SerialBackend& port, std::size_t count, std::int64_t nowMs) {
  if (phase_ != Phase::Hunt && nowMs - frameStart_ > staleAfter(need_)) {
    ++staleFrames_;
    restart();
  }
  // Every frame already waiting is handled now: a non-blocking port raises no
  // further event for bytes it has already announced.
  for (;;) {
    if (phase_ == Phase::Hunt && !hunt(port, nowMs)) return;
    if (phase_ == Phase::Header && !header(port)) return;
    if (phase_ == Phase::Body && !body(port, count)) return;
  }
}

bool UartAssembler::hunt(SerialBackend& port, std::int64_t nowMs) {
  size_ = 0;
  std::uint8_t b = 0;
  while (port.bytesWaiting() > 0 && port.read({&b, 1}) == 1) {
    if (b != SyncByte) continue;  // bytes before the sync byte are dropped
    text_[0] = b;
    size_ = 1;
    phase_ = Phase::Header;
    need_ = 3;
    got_ = 0;
    frameStart_ = nowMs;
    return true;
  }
  return false;
}

bool UartAssembler::header(SerialBackend& port) {
  while (got_ < need_ && port.bytesWaiting() > 0) {
    std::uint8_t b = 0;
    if (port.read({&b, 1}) != 1) break;
    text_[size_++] = b;
    ++got_;
  }
  if (got_ < need_) return false;
  const int length = text_[2];
  if (text_[1] != HeaderByte || (text_[3] != WriteCommand && text_[3] != ReadCommand) || length < MinLength ||
      length > MaxLength) {
    ++badHeaders_;
    resyncAfterBadHeader();
    return true;
  }
  phase_ = Phase::Body;
  need_ = length - 1;
  got_ = 0;
  return true;
}

// A false sync byte may have swallowed the real one as a header byte: carry on
// from a sync byte among the rejected header bytes, if there is one, so that
// junk ending in 0x05 does not cost the frame behind it.
void UartAssembler::resyncAfterBadHeader() {
  for (std::size_t i = 1; i < size_; ++i) {
    if (text_[i] != SyncByte) continue;
    std::size_t kept = 0;
    for (std::size_t j = i; j < size_; ++j) text_[kept++] = text_[j];
    size_ = kept;
    phase_ = Phase::Header;
    need_ = 3;
    got_ = static_cast<int>(kept) - 1;
    return;
  }
  restart();
}

bool UartAssembler::body(SerialBackend& port, std::size_t count) {
  const std::size_t waiting = port.bytesWaiting();
  if (waiting < static_cast<std::size_t>(need_)) return false;
  if (memo_)
    memo_("缓存长度K:C:L=" + std::to_string(count) + " " + std::to_string(count) + " " + std::to_string(need_));
  const std::size_t n = port.read({text_.data() + size_, static_cast<std::size_t>(need_)});
  size_ += n;
  got_ = static_cast<int>(n);
  if (got_ != need_) {  // the port gave less than it announced
    restart();
    return false;
  }
  const std::size_t size = size_;
  restart();
  if (!ReplyConsistent({text_.data(), size})) {
    // A frame that lost bytes on the line ran into the next one: its bytes up
    // to the next frame's sync byte and header are dropped, and assembly
    // carries on from there instead of losing that frame too.
    const std::size_t next = nextHeaderWithin(size);
    if (next < size) {
      ++resyncs_;
      if (memo_) memo_("不完整的帧: 丢弃 " + std::to_string(next) + " 字节, 从下一帧头继续");
      resumeFrom(next, size);
      return true;
    }
  }
  if (onFrame_) onFrame_({text_.data(), size});
  return true;
}

// Where a sync byte followed by a plausible header (as far as it was read)
// starts inside the first size bytes of the frame text; size when none does.
std::size_t UartAssembler::nextHeaderWithin(std::size_t size) const {
  for (std::size_t i = 1; i < size; ++i) {
    if (text_[i] != SyncByte) continue;
    const std::size_t have = size - i;
    if (have > 1 && text_[i + 1] != HeaderByte) continue;
    if (have > 2 && (text_[i + 2] < MinLength || text_[i + 2] > MaxLength)) continue;
    if (have > 3 && text_[i + 3] != WriteCommand && text_[i + 3] != ReadCommand) continue;
    if (have > 3 && have > static_cast<std::size_t>(text_[i + 2]) + 3) continue;  // it would have ended already
    return i;
  }
  return size;
}

// Takes bytes from..size of a damaged frame as the start of the next frame.
void UartAssembler::resumeFrom(std::size_t from, std::size_t size) {
  // Moved towards the front in place: the copy runs ahead of what it overwrites.
  std::copy(text_.begin() + static_cast<std::ptrdiff_t>(from), text_.begin() + static_cast<std::ptrdiff_t>(size),
            text_.begin());
  size_ = size - from;
  if (size_ < 4) {
    phase_ = Phase::Header;
    need_ = 3;
    got_ = static_cast<int>(size_) - 1;
    return;
  }
  // The header is complete: wait for the rest of the body.
  phase_ = Phase::Body;
  const int length = text_[2];
  need_ = length - 1 - static_cast<int>(size_ - 4);
  got_ = 0;
}

}  // namespace device_link
