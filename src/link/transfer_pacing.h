// Whether a block transfer sends its next request as soon as the reply to the
// previous one has been handled, or waits for the 50 ms tick. A processor that
// once answered later than the tick gets the tick's pause for the rest of the
// session; PacedTransfers=true in settings.ini asks for it from the start.
#pragma once

namespace device_link {

class TransferPacing {
 public:
  // From settings.ini: the tick's pace always.
  bool alwaysTick = false;

  bool replyPaced() const { return !alwaysTick && !lateInSession_; }
  // A tick came while the request was still unanswered.
  void noteLateReply() { lateInSession_ = true; }
  // A connect starts a new session with a new chance for reply pace.
  void newSession() { lateInSession_ = false; }

 private:
  bool lateInSession_ = false;
};

}  // namespace device_link
