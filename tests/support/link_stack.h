// The link's sender, reply handler and receiver wired to each other as a link
// window wires them, on virtual time, with a recording host and a fake serial
// port. Test fixtures derive from it and attach the receiver where they need.
#pragma once

#include "link/command_sender.h"
#include "link/fake_serial_port.h"
#include "link/link_receiver.h"
#include "link/recording_link_host.h"
#include "link/reply_handler.h"
#include "params/parameter_model.h"
#include "toolkit/virtual_scheduler.h"

namespace ztest {

template <class Host = zl::RecordingLinkHost>
struct LinkStack {
  zt::VirtualScheduler scheduler;
  zl::LinkSession session;
  Host host;
  zl::RecordingLinkEvents events{session};
  zp::ParameterModel model;
  zl::CommandSender sender{scheduler, session, host, events};
  zl::ReplyHandler replies{model, sender, session, host, events};
  zl::LinkReceiver receiver{scheduler, replies, session, host};
  zl::FakeSerialPort port;
};

}  // namespace ztest
