// Cuts processor frames out of the serial byte stream: hunt for the sync byte,
// read and check the three header bytes, then wait until the whole body is
// waiting in the port and read it in one go. The port is read without blocking:
// the decision to read a body is taken on the bytes actually waiting, and a frame
// that stays incomplete past the port's read time-out is thrown away.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "link/serial_backend.h"

namespace device_link {

class UartAssembler {
 public:
  enum class Phase { Hunt, Header, Body };
  // Longest frame accepted: a processor frame fits one 64-byte report.
  static constexpr int MaxLength = 60;

  using FrameHandler = std::function<void(std::span<const std::uint8_t>)>;
  // Called for every complete frame; memo receives the buffer-length line.
  UartAssembler(FrameHandler onFrame, std::function<void(const std::string&)> memo)
      : onFrame_(std::move(onFrame)), memo_(std::move(memo)) {}

  // The serial data event: reads what the port holds and hands on every
  // complete frame. count is what the port announced (for the log), nowMs the
  // time of the event (for the read time-out).
  void OnData(SerialBackend& port, std::size_t count, std::int64_t nowMs);

  Phase phase() const { return phase_; }
  int need() const { return need_; }
  int got() const { return got_; }
  // Headers dropped because position 1, 3 or the length was wrong; stale frames dropped.
  int badHeaders() const { return badHeaders_; }
  int staleFrames() const { return staleFrames_; }
  // Damaged frames inside which the next frame's header was found and followed.
  int resyncs() const { return resyncs_; }

 private:
  bool hunt(SerialBackend& port, std::int64_t nowMs);
  bool header(SerialBackend& port);
  bool body(SerialBackend& port, std::size_t count);
  void restart();
  void resyncAfterBadHeader();
  std::size_t nextHeaderWithin(std::size_t size) const;
  void resumeFrom(std::size_t from, std::size_t size);

  FrameHandler onFrame_;
  std::function<void(const std::string&)> memo_;
  Phase phase_ = Phase::Hunt;
  int need_ = 0;
  int got_ = 0;
  std::int64_t frameStart_ = 0;
  std::array<std::uint8_t, MaxLength + 3> text_{};
  std::size_t size_ = 0;
  int badHeaders_ = 0;
  int staleFrames_ = 0;
  int resyncs_ = 0;
};

}  // namespace device_link
