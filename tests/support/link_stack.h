// The link's frame path (sender, reply handler and receiver) as the link window
// builds it, on virtual time, with a recording host and a fake serial port.
// Test fixtures derive from it and attach the receiver where they need.
#pragma once

#include "link/fake_serial_port.h"
#include "link/frame_path.h"
#include "link/recording_link_host.h"
#include "params/parameter_model.h"
#include "toolkit/virtual_scheduler.h"

namespace ztest {

// What the frame path is built on, ahead of it.
template <class Host>
struct LinkStackBase {
  zt::VirtualScheduler scheduler;
  zl::LinkSession session;
  Host host;
  zl::RecordingLinkEvents events{session};
  zp::ParameterModel model;
};

template <class Host = zl::RecordingLinkHost>
struct LinkStack : LinkStackBase<Host>, zl::FramePath {
  LinkStack() : zl::FramePath(this->scheduler, this->model, this->session, this->host, this->events) {}
  zl::FakeSerialPort port;
};

}  // namespace ztest
