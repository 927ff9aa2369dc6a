// The state the device link shares between its sender, its receiver, the
// connection manager and the transfers, and the numbered link events.
#pragma once

namespace device_link {

enum class LinkState { Offline, Standby, Online };

// Numbered link events; 5 and 8 are not used.
enum class LinkEvent : int {
  TransferComplete = 1,
  Reload = 2,
  SaveCompleted = 3,
  ConnectDownload = 4,
  Upload = 6,
  Disconnect = 7,
  LinkFailure = 9,
  ModelMismatch = 10,
};

// Transfer step states (the block stepper's view of the last exchange).
inline constexpr int StepIdle = 0;
inline constexpr int StepReplyReceived = 2;
inline constexpr int StepRequestSent = 3;
inline constexpr int StepLate = 4;

// The reply a running transfer waits for: the block reply naming the group and
// first index it asked for, or the acknowledge of a block write or an end
// command. Any other frame (a front-panel report, a late duplicate, a stray
// acknowledge) leaves the transfer where it is.
struct AwaitedReply {
  enum class Kind { Nothing, Block, Acknowledge };
  Kind kind = Kind::Nothing;
  int group = 0;
  int first = 0;

  bool isBlock(int g, int f) const { return kind == Kind::Block && group == g && first == f; }
};

// Flags owned by the connection manager and the transfers that the sender and
// the receiver set or read. One instance per link window.
struct LinkSession {
  LinkState state = LinkState::Offline;
  bool handshakeAcknowledged = false;
  int transferStepState = StepIdle;
  // Set by the transfers: block replies are stored only while a download runs.
  bool downloading = false;
  AwaitedReply awaited;
};

// What the sender and the receiver ask of the connection manager.
class LinkEvents {
 public:
  virtual ~LinkEvents() = default;
  virtual void RaiseLinkEvent(LinkEvent event) = 0;
  // Status display mode 0: the link timers stop and the link state becomes Offline.
  virtual void OfflineStatus() = 0;
};

}  // namespace device_link
