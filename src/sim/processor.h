// The processor's side of the protocol: a peer that answers every frame the PC
// sends as the real box does, holds its own full parameter set, ten user modes,
// role, password and lock code, raises front-panel reports, and breaks replies
// on request. It knows nothing of the transports it is attached to: the wire
// bytes come in through ReceiveUart / ReceiveUsbReport and the answers leave
// through uartOut / usbOut, after a reply delay on the scheduler.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "link/frames.h"
#include "params/groups.h"
#include "sim/moving_levels.h"
#include "toolkit/scheduler.h"

namespace sim {

using Bytes = std::vector<std::uint8_t>;

// Faults the simulator can put into its next replies.
enum class Fault {
  DropReply,        // the reply is never sent
  DelayReply,       // the reply leaves delayMs late
  CorruptChecksum,  // the reply's checksum byte is wrong
  JunkBytes,        // bytes without meaning go out before the reply
  SplitReply,       // the reply arrives in two pieces
  ErrorReply,       // status 0x06 instead of the reply
  ModelMismatch,    // the next connect is answered with status 0x0F
};

class Processor {
 public:
  static constexpr int UserModes = 10;
  static constexpr std::size_t InputReportLength = 64;  // report ID included
  // Acknowledge codes the simulator uses for each kind of request.
  static constexpr int AckGeneral = 0x02, AckBlockWrite = 0x04, AckEndCommand = 0x07, AckModeOperation = 0x08;

  explicit Processor(toolkit::Scheduler& scheduler);
  ~Processor();
  Processor(const Processor&) = delete;
  Processor& operator=(const Processor&) = delete;

  // Wire input. UART bytes may come in any chunking; a USB report comes whole.
  void ReceiveUart(std::span<const std::uint8_t> bytes);
  void ReceiveUsbReport(std::span<const std::uint8_t> report);

  // Wire output: a UART frame, or a USB input report (report ID and data).
  std::function<void(std::span<const std::uint8_t>)> uartOut;
  std::function<void(std::uint8_t reportId, std::span<const std::uint8_t> data)> usbOut;
  // One decoded line per frame received.
  std::function<void(const std::string&)> log;

  // Front panel.
  void FrontPanelVolume(int replyAddress, int value);  // 21 music, 22 mic, 23 effect
  void FrontPanelMode(int mode);                       // loads the mode and reports it
  void FrontPanelSave(int mode);                       // keeps the current set as the mode

  // Fault injection: the next count replies suffer the fault.
  void InjectFault(Fault fault, int count = 1, int delayMs = 0);
  // The reply to the frame with this number (the first frame received is 1) suffers the fault.
  void FaultOnFrame(int frameNumber, Fault fault) { frameFaults_.emplace(frameNumber, fault); }
  void ClearFaults() {
    faultCount_.fill(0);
    frameFaults_.clear();
  }
  int faultsLeft(Fault fault) const { return faultCount_[static_cast<int>(fault)]; }

  // State, for tests and the command line.
  int param(int group, int slot) const;
  void setParam(int group, int slot, int value);
  int modeParam(int mode, int group, int slot) const;
  int currentMode() const { return currentMode_; }
  int role() const { return param(0, 33); }
  int password() const { return param(0, 35) * 100 + param(0, 36); }
  int lockCode() const { return param(0, 37); }
  void setLevels(const std::array<std::uint8_t, device_link::LevelCount>& levels) { levels_ = levels; }
  const device_link::LinkMask& mask() const { return mask_; }
  bool connected() const { return connected_; }
  int framesReceived() const { return framesReceived_; }
  int badFrames() const { return badFrames_; }
  // Replies (and other answers) scheduled but not yet sent.
  std::size_t repliesWaiting() const { return timers_.size(); }

  int replyDelayMs = 2;
  int modeOperationMs = 1500;
  // Above 0: each reply waits, in place of replyDelayMs, until the frame and
  // its reply would have crossed a serial line of this many baud, plus 1 ms.
  int lineBaud = 0;
  // True: every acknowledge carries new level bytes (as with music playing)
  // instead of the levels last set.
  bool movingLevels = false;

 private:
  enum class Wire { Uart, Usb };
  struct Reply {
    int address = 0;
    int value = 0;
    Bytes data;
  };
  struct Faults {
    bool drop = false, corrupt = false, junk = false, split = false;
    int extraDelayMs = 0;
  };

  void handleFrame(std::span<std::uint8_t> frame, Wire wire);
  void handleWrite(int address, int value, std::span<const std::uint8_t> frame);
  void handleControl(int code);
  void connect(int modelCode, const device_link::LinkMask& mask, Wire wire);
  void status(int code, int delayMs = -1);
  void send(Reply reply, int delayMs = -1);
  bool takeFault(Fault fault);
  void countFrame();
  void transmit(const Reply& reply, bool corrupt, bool junk, bool split);
  Bytes encode(const Reply& reply, bool corrupt) const;
  void after(int ms, std::function<void()> fn);
  void say(const std::string& line) {
    if (log) log(line);
  }

  toolkit::Scheduler& scheduler_;
  std::array<std::array<int, params::StoreSlots>, params::GroupCount> params_{};
  std::array<std::array<std::array<int, params::StoreSlots>, params::GroupCount>, UserModes> modes_{};
  int currentMode_ = 0;
  std::array<std::uint8_t, device_link::LevelCount> levels_{};
  MovingLevels movingLevels_;
  device_link::LinkMask mask_{};
  bool connected_ = false;
  Wire wire_ = Wire::Uart;
  Bytes uartBuffer_;
  std::array<int, 7> faultCount_{};
  int faultDelayMs_ = 0;
  std::multimap<int, Fault> frameFaults_;
  std::set<toolkit::Scheduler::TimerId> timers_;
  int framesReceived_ = 0;
  std::size_t lastFrameBytes_ = 0;
  int badFrames_ = 0;
};

// Milliseconds that bytes take on a serial line at this baud (10 bits a byte),
// rounded up.
constexpr int LineTimeMs(std::size_t bytes, int baud) {
  return static_cast<int>((static_cast<long long>(bytes) * 10 * 1000 + baud - 1) / baud);
}

// The one-line decoded text of a PC frame (plain, after the scramble step is
// undone); the password of a password change is never shown.
std::string DescribePcFrame(std::span<const std::uint8_t> plain);

}  // namespace sim
