// The link's frame path: the sender that writes frames, the reply handler that
// reads the answers and the receiver that assembles them, wired to each other
// on one session. The link window builds it around its connection manager (the
// link events); tests and benchmarks build the same path around recording
// events, so all of them run the wiring the program runs.
#pragma once

#include "link/command_sender.h"
#include "link/link_receiver.h"
#include "link/reply_handler.h"
#include "params/parameter_model.h"

namespace device_link {

struct FramePath {
  FramePath(toolkit::Scheduler& scheduler, params::ParameterModel& model, LinkSession& session, LinkHost& host,
            LinkEvents& events)
      : sender(scheduler, session, host, events),
        replies(model, sender, session, host, events),
        receiver(scheduler, replies, host) {}

  CommandSender sender;
  ReplyHandler replies;
  LinkReceiver receiver;
};

// The session ahead of a FramePath, for a class that derives from both: the
// session is built before the parts that keep a reference to it and outlives them.
struct SessionHolder {
  LinkSession session;
};

}  // namespace device_link
