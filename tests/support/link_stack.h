// The link's frame path (sender, reply handler and receiver) as the link window
// builds it, on virtual time, with a recording host and a fake serial port.
// Test fixtures derive from it and attach the receiver where they need.
#pragma once

#include "link/fake_serial_port.h"
#include "link/frame_path.h"
#include "link/recording_link_host.h"
#include "params/parameter_model.h"
#include "toolkit/virtual_scheduler.h"

namespace test_support {

// What the frame path is built on, ahead of it.
template <class Host>
struct LinkStackBase {
  toolkit::VirtualScheduler scheduler;
  device_link::LinkSession session;
  Host host;
  device_link::RecordingLinkEvents events{session};
  params::ParameterModel model;
};

template <class Host = device_link::RecordingLinkHost>
struct LinkStack : LinkStackBase<Host>, device_link::FramePath {
  LinkStack() : device_link::FramePath(this->scheduler, this->model, this->session, this->host, this->events) {}
  device_link::FakeSerialPort port;
};

}  // namespace test_support
