// Acts on each frame from the processor, whichever transport brought it: block
// replies fill the parameter store, acknowledges release the sender and drive
// the level meters, front-panel reports move their controls, and the other
// status codes show their messages. Every index taken from a frame is checked
// before it touches a table.
#pragma once

#include <cstdint>
#include <span>

#include "link/command_sender.h"
#include "link/link_host.h"
#include "link/link_state.h"
#include "link/meter_history.h"
#include "params/parameter_model.h"

namespace device_link {

class ReplyHandler {
 public:
  ReplyHandler(params::ParameterModel& model, CommandSender& sender, LinkSession& session, LinkHost& host,
               LinkEvents& events)
      : model_(model), sender_(sender), session_(session), host_(host), events_(events) {}

  // q[0] is the sync byte (UART) or the report ID (USB); the last byte is the checksum.
  void ParseFrame(std::span<const std::uint8_t> q);

  // Frames thrown away because an index in them lay outside its table.
  int droppedFrames() const { return dropped_; }
  const MeterHistory& meters() const { return meters_; }

 private:
  void logChecksumMismatch(std::span<const std::uint8_t> q);
  void blockReply(std::span<const std::uint8_t> q);
  void statusReply(int status, std::span<const std::uint8_t> q);
  void passwordChanged();
  // The reply the running transfer waits for has arrived: its next step may leave.
  void replyAwaited();
  void drop(const std::string& what);

  params::ParameterModel& model_;
  CommandSender& sender_;
  LinkSession& session_;
  LinkHost& host_;
  LinkEvents& events_;
  MeterHistory meters_;
  int dropped_ = 0;
};

}  // namespace device_link
