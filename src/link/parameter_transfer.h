// Whole parameter sets in blocks of ten values. Each reply lets the next block
// go out: at once when the reply has been handled (reply pace), or on the link
// window's 50 ms Timer2 (tick pace, see TransferPacing). Only the reply to the
// request in flight counts (the block reply naming that group and first index,
// or the acknowledge of a write or an end command). Timer2 is the time-out
// either way: a block without its reply after 550 ms is asked for once more,
// and 5 s later the transfer ends as a link failure. Starts: the connect download (all groups), the
// reload after a mode load and the upload (groups 1 to 11).
#pragma once

#include <array>

#include "link/command_sender.h"
#include "link/frames.h"
#include "link/link_host.h"
#include "link/link_state.h"
#include "params/groups.h"
#include "link/transfer_pacing.h"
#include "params/parameter_model.h"
#include "toolkit/timer.h"

namespace device_link {

enum class TransferDirection { Download, Upload };

// The last block index of each group: its size div the block's ten values.
inline constexpr std::array<int, params::GroupCount> LastBlock = [] {
  std::array<int, params::GroupCount> last{};
  for (int g = 0; g < params::GroupCount; ++g) last[g] = params::GroupSize[g] / static_cast<int>(BlockValues);
  return last;
}();

// What a transfer shows while it runs and when it starts.
class TransferView {
 public:
  virtual ~TransferView() = default;
  // Status display mode 2 with the main window's LinkLabel text and a percentage.
  virtual void showTransferProgress(int percent) = 0;
};

class ParameterTransfer {
 public:
  static constexpr int Interval = 50;
  static constexpr int EndPosition = 12;
  // The upload starts at group 1 first index 0, so every block of groups 1..11
  // is written exactly once.
  static constexpr int FirstUploadAddress = params::Address(1, 0);

  ParameterTransfer(toolkit::Scheduler& scheduler, params::ParameterModel& model, CommandSender& sender,
                    LinkSession& session, LinkHost& host, LinkEvents& events, TransferView& view);

  // Link events 4, 2 and 6.
  void StartConnectDownload();
  void StartReload();
  void StartUpload();
  void Timer2Tick();
  // Ends a running transfer (a disconnect, a failure): no step waits any more
  // and no block reply is stored until the next download.
  void Stop();
  // The receiver has handled a complete reply: at reply pace the next step
  // leaves now and Timer2 counts its time-out from this send.
  void OnReplyHandled();
  void SendStep(int position, TransferDirection direction);

  toolkit::Timer Timer2;
  // Set by the connection manager: the timer it disables when a transfer starts.
  toolkit::Timer* connectTimer = nullptr;
  TransferPacing pacing;

  int position() const { return position_; }
  int blockIndex() const { return blockIndex_; }
  int requestAddress() const { return requestAddress_; }
  int tickCount() const { return tickCount_; }
  TransferDirection direction() const { return direction_; }
  int percent() const;

 private:
  void stopLinkTimers();
  // The step after a received reply: the next request, or the end of the transfer.
  void stepOnReply();

  params::ParameterModel& model_;
  CommandSender& sender_;
  LinkSession& session_;
  LinkHost& host_;
  LinkEvents& events_;
  TransferView& view_;
  int position_ = 0;
  int lastGroup_ = 11;
  int blockIndex_ = 0;
  int requestAddress_ = 0;
  int tickCount_ = 0;
  TransferDirection direction_ = TransferDirection::Download;
};

}  // namespace device_link
