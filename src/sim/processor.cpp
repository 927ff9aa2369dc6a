/*
 * Wire bytes enter through ReceiveUart, which cuts frames out of a byte stream, or
 * ReceiveUsbReport, which takes connect reports and whole frames. Both reach handleFrame, which
 * undoes the scramble with the current link mask, checks the frame and dispatches reads, writes,
 * controls and connects. Every answer passes through status or send, where queued faults are taken
 * one by one, and after schedules transmit on the scheduler. The live set is params_, and modes_
 * holds the saved copies that mode save and load copy to and from. The set of live timer ids lets
 * the destructor cancel answers still waiting.
 */
#include "sim/processor.h"

#include "sim/factory_set.h"

#include <algorithm>
#include <memory>

#include "link/device_constants.h"
#include "link/hex.h"
#include "link/secret_values.h"

namespace sim {

using namespace device_link;

namespace {
// Bounds on a UART frame's length byte: a candidate with a length outside them is treated as a
// false lead byte and skipped.
constexpr int MinLength = 6;
constexpr int MaxLength = 60;
const Bytes Junk{0x00, 0x13, 0x05, 0x54, 0xFF, 0x42, 0x05};  // two false sync bytes among them
}  // namespace

// Role, password and lock code go into the live set before it is copied, so every saved mode
// starts with them too.
Processor::Processor(toolkit::Scheduler& scheduler) : scheduler_(scheduler) {
  // A plausible box: every mode starts as a copy of the factory set.
  params_ = FactorySet();
  params_[0][33] = 0;  // user role
  params_[0][35] = 1234;
  params_[0][36] = 56;  // password 123456
  params_[0][37] = 0;   // no lock code
  for (auto& m : modes_) m = params_;
  levels_.fill(128);
}

// Pending replies and split tails capture this, so they are cancelled here.
Processor::~Processor() {
  for (auto id : timers_) scheduler_.stopTimer(id);
}

// An out-of-range group or slot reads 0 and a write to one is dropped, so a block read past the
// last slot returns zeros.
int Processor::param(int group, int slot) const {
  if (group < 0 || group >= params::GroupCount || slot < 0 || slot >= params::StoreSlots) return 0;
  return params_[group][slot];
}

void Processor::setParam(int group, int slot, int value) {
  if (group < 0 || group >= params::GroupCount || slot < 0 || slot >= params::StoreSlots) return;
  params_[group][slot] = value;
}

int Processor::modeParam(int mode, int group, int slot) const {
  if (mode < 0 || mode >= UserModes || group < 0 || group >= params::GroupCount || slot < 0 || slot >= params::StoreSlots)
    return 0;
  return modes_[mode][group][slot];
}

// Counts add up, so two injections with count 1 hit two replies; a new delayMs replaces the
// earlier one for every DelayReply still pending.
void Processor::InjectFault(Fault fault, int count, int delayMs) {
  faultCount_[static_cast<int>(fault)] += count;
  if (fault == Fault::DelayReply) faultDelayMs_ = delayMs;
}

// Frames are numbered from 1, and FaultOnFrame entries for this number become injected faults that
// the reply to this frame then takes. The entries are erased, so each fires once.
void Processor::countFrame() {
  ++framesReceived_;
  const auto [first, last] = frameFaults_.equal_range(framesReceived_);
  for (auto it = first; it != last; ++it) InjectFault(it->second);
  frameFaults_.erase(first, last);
}

bool Processor::takeFault(Fault fault) {
  int& n = faultCount_[static_cast<int>(fault)];
  if (n <= 0) return false;
  --n;
  return true;
}

// The id lives in a shared_ptr because it is known only after startTimer returns, yet the tick
// needs it to stop its own timer and leave timers_ before fn runs, which makes the call one-shot.
// Delays below 1 ms become 1.
void Processor::after(int ms, std::function<void()> fn) {
  auto id = std::make_shared<toolkit::Scheduler::TimerId>(0);
  *id = scheduler_.startTimer(std::max(ms, 1), [this, id, fn = std::move(fn)] {
    scheduler_.stopTimer(*id);
    timers_.erase(*id);
    fn();
  });
  timers_.insert(*id);
}

// UART: frames are cut out of the stream by lead byte, header byte and length.
void Processor::ReceiveUart(std::span<const std::uint8_t> bytes) {
  uartBuffer_.insert(uartBuffer_.end(), bytes.begin(), bytes.end());
  std::size_t at = 0;
  // A frame is lead byte, header byte, length L, then L bytes, so L + 3 in all; with L = 6 that is
  // 9 bytes.
  while (uartBuffer_.size() - at >= 3) {
    const int length = uartBuffer_[at + 2];
    if (uartBuffer_[at] != LeadByte || uartBuffer_[at + 1] != HeaderByte || length < MinLength ||
        length > MaxLength) {
      // Resynchronising one byte at a time means junk or a false lead byte costs only itself.
      ++at;
      continue;
    }
    const std::size_t size = length + 3u;
    // A partial frame stays in the buffer from at onward until more bytes arrive.
    if (uartBuffer_.size() - at < size) break;
    Bytes frame(uartBuffer_.begin() + static_cast<std::ptrdiff_t>(at),
                uartBuffer_.begin() + static_cast<std::ptrdiff_t>(at + size));
    at += size;
    handleFrame(frame, Wire::Uart);
  }
  // Only consumed or skipped bytes are removed; a partial frame or a tail under 3 bytes waits for
  // the next call.
  uartBuffer_.erase(uartBuffer_.begin(), uartBuffer_.begin() + static_cast<std::ptrdiff_t>(at));
}

void Processor::ReceiveUsbReport(std::span<const std::uint8_t> report) {
  // Connect reports are checked by CheckConnectReport, which also yields the mask, and do not pass
  // through handleFrame.
  if (report.size() >= ConnectReportSize && report[0] == ConnectReportId) {
    countFrame();
    lastFrameBytes_ = report.size();
    LinkMask mask{};
    if (!CheckConnectReport(report, mask)) {
      ++badFrames_;
      say("bad connect report");
      return;
    }
    say("connect (USB) model " + std::to_string(report[3]) + " mask " + HexLower(mask));
    connect(report[3], mask, Wire::Usb);
    return;
  }
  if (report.size() < LongFrameSize || report[0] != LeadByte) {
    ++badFrames_;
    say("unknown report of " + std::to_string(report.size()) + " bytes");
    return;
  }
  Bytes frame(report.begin(), report.begin() + LongFrameSize);
  // On USB the length byte itself is scrambled: undo the mask before reading it.
  Scramble(frame, Transport::Usb, mask_);
  // The cap keeps a bad length byte from growing the frame beyond the report.
  const std::size_t size = std::min<std::size_t>(frame[2] + 3u, LongFrameSize);
  Scramble(frame, Transport::Usb, mask_);  // restored; handleFrame unscrambles once more
  // The frame is cut to L + 3 bytes but never below 9, so the header and value fields always
  // exist.
  frame.resize(std::max<std::size_t>(size, 9));
  handleFrame(frame, Wire::Usb);
}

void Processor::handleFrame(std::span<std::uint8_t> frame, Wire wire) {
  countFrame();
  // USB reply timing counts the whole input report, not the trimmed frame.
  lastFrameBytes_ = wire == Wire::Usb ? InputReportLength : frame.size();
  // The UART connect frame is not unscrambled: it carries the mask that later frames are scrambled
  // with.
  const bool uartConnect = wire == Wire::Uart && frame[3] == UartConnectCommand;
  if (!uartConnect) Scramble(frame, wire == Wire::Usb ? Transport::Usb : Transport::Uart, mask_);
  if (!FrameConsistent(frame)) {
    ++badFrames_;
    say("bad checksum: " + (CarriesSecret(frame) ? HexLower(frame.first(6)) + std::string(SecretMask)
                                                  : HexLower(frame)));
    return;
  }
  say(DescribePcFrame(frame));
  if (uartConnect) {
    LinkMask mask{};
    std::copy_n(frame.begin() + 9, mask.size(), mask.begin());
    connect(frame[8], mask, Wire::Uart);
    return;
  }
  // The wire of the last accepted frame picks the encoding of every later transmit, including
  // replies already queued.
  wire_ = wire;
  const int command = frame[3];
  // Big-endian 16-bit fields: bytes 0x01 0x05 give address 261, that is group 1, slot 5.
  const int address = frame[4] * 256 + frame[5];
  const int value = frame[6] * 256 + frame[7];
  if (command == ReadCommand && address == BlockReadAddress) {
    // The group sits in the high byte of value and the first slot in the low byte; each value goes
    // back as two big-endian bytes.
    const int group = value >> 8, first = value & 0xFF;
    Reply r{ReplyBlock, value, {}};
    for (int k = 0; k < static_cast<int>(BlockValues); ++k) {
      const int v = param(group, first + k);
      r.data.push_back(static_cast<std::uint8_t>(v >> 8));
      r.data.push_back(static_cast<std::uint8_t>(v & 0xFF));
    }
    send(std::move(r));
  } else if (command == WriteCommand) {
    handleWrite(address, value, frame);
  }
}

void Processor::handleWrite(int address, int value, std::span<const std::uint8_t> frame) {
  const bool blockCommand = address == BlockWriteAddress || address == PasswordAddress;
  // Block writes and password changes read payload beyond a short frame, so they need a long one.
  if (blockCommand && frame.size() < LongFrameSize) {
    ++badFrames_;
    say("block command in a short frame ignored");
    return;
  }
  if (address == ControlAddress) {
    handleControl(value);
  } else if (address == BlockWriteAddress) {
    // Unlike the block read, group and first slot are separate bytes, and the values follow from
    // byte 8.
    const int group = frame[6], first = frame[7];
    for (int k = 0; k < static_cast<int>(BlockValues); ++k)
      setParam(group, first + k, frame[8 + 2 * k] * 256 + frame[9 + 2 * k]);
    status(AckBlockWrite);
  } else if (address == PasswordAddress) {
    // The number is kept in two slots: 123456 stores 1234 in slot 35 and 56 in slot 36.
    const int n = PasswordFromPayload(frame.subspan(6));
    setParam(0, 35, n / 100);
    setParam(0, 36, n % 100);
    status(StatusPasswordChanged);
  } else if (address == ModeSaveAddress) {
    // ModeSaveAddress itself serves as the group 0 slot, and the value is stored even when it is
    // no valid mode; it is never negative, being built from two bytes.
    setParam(0, ModeSaveAddress, value);
    if (value < UserModes) modes_[value] = params_;
    // Mode operations are acknowledged after modeOperationMs in place of the usual reply delay.
    status(AckModeOperation, modeOperationMs);
  } else if (address == ModeLoadAddress) {
    setParam(0, ModeLoadAddress, value);
    if (value < UserModes) {
      // Loading starts at group 1, so group 0, which holds role, password and lock code, keeps its
      // values.
      for (int g = 1; g < params::GroupCount; ++g) params_[g] = modes_[value][g];
      currentMode_ = value;
    }
    status(AckModeOperation, modeOperationMs);
  } else {
    // Any other address writes one value: 0x0315 writes group 3, slot 21.
    setParam(address / 256, address % 256, value);
    status(AckGeneral);
  }
}

// A closing notice clears connected_ but keeps the mask; every code, known or not, is
// acknowledged.
void Processor::handleControl(int code) {
  switch (code) {
    case ControlEndOfDownload:
    case ControlEndOfUpload:
      status(AckEndCommand);
      break;
    case ControlClosingNotice:
      connected_ = false;
      status(AckGeneral);
      break;
    default:  // the poll, and codes the box does not know
      status(AckGeneral);
      break;
  }
}

void Processor::connect(int modelCode, const LinkMask& mask, Wire wire) {
  wire_ = wire;
  // The short-circuit consumes a ModelMismatch fault only when the model code matches; a rejected
  // connect keeps the old mask and state.
  if (modelCode != ProcessorModelCode || takeFault(Fault::ModelMismatch)) {
    status(StatusModelMismatch);
    return;
  }
  mask_ = mask;
  connected_ = true;
  status(AckGeneral);
}

// Front-panel reports go straight to send, so they take pending injected faults like any reply.
void Processor::FrontPanelVolume(int replyAddress, int value) { send(Reply{replyAddress, value, {}}); }

// An out-of-range mode is ignored, and nothing is reported to the PC.
void Processor::FrontPanelSave(int mode) {
  if (mode >= 0 && mode < UserModes) modes_[mode] = params_;
}

void Processor::FrontPanelMode(int mode) {
  if (mode < 0 || mode >= UserModes) return;
  for (int g = 1; g < params::GroupCount; ++g) params_[g] = modes_[mode][g];
  currentMode_ = mode;
  setParam(0, ModeLoadAddress, mode);
  send(Reply{ReplyModeReport, mode, {}});
}

void Processor::status(int code, int delayMs) {
  Reply r{ReplyStatus, code, {}};
  // Only acknowledges carry level bytes; other status codes go out with no data.
  if (IsAcknowledge(code)) {
    if (movingLevels) levels_ = movingLevels_.next();
    r.data.assign(levels_.begin(), levels_.end());
  }
  send(std::move(r), delayMs);
}

// Faults are taken in a fixed order. A drop returns before any other kind is consumed, and an
// error reply can still be delayed, corrupted, preceded by junk or split.
void Processor::send(Reply reply, int delayMs) {
  if (takeFault(Fault::DropReply)) {
    say("(reply dropped)");
    return;
  }
  if (takeFault(Fault::ErrorReply)) reply = Reply{ReplyStatus, StatusErrorReply, {}};
  // A negative delayMs means the default. With lineBaud 57600 on USB, 64 + 64 bytes take
  // ceil(1280000 / 57600) = 23 ms, plus 1 gives 24. An explicit delay ignores lineBaud.
  int delay = delayMs >= 0 ? delayMs : replyDelayMs;
  if (delayMs < 0 && lineBaud > 0) {
    const std::size_t replyBytes = wire_ == Wire::Usb ? InputReportLength : LongFrameSize;
    delay = LineTimeMs(lastFrameBytes_ + replyBytes, lineBaud) + 1;
  }
  if (takeFault(Fault::DelayReply)) delay += faultDelayMs_;
  const bool corrupt = takeFault(Fault::CorruptChecksum);
  const bool junk = takeFault(Fault::JunkBytes);
  const bool split = takeFault(Fault::SplitReply);
  // The faults are chosen now but applied at transmit; the reply moves into the closure so it
  // outlives this call.
  after(delay, [this, reply = std::move(reply), corrupt, junk, split] { transmit(reply, corrupt, junk, split); });
}

// Every reply is framed as a write with reply.address in byte 5 and value in bytes 6 and 7, then
// the data; only a UART reply starts with SyncByte.
Bytes Processor::encode(const Reply& reply, bool corrupt) const {
  const bool usb = wire_ == Wire::Usb;
  Bytes f{usb ? LeadByte : SyncByte, HeaderByte, LongLength, WriteCommand, 0,
          static_cast<std::uint8_t>(reply.address), static_cast<std::uint8_t>(reply.value >> 8),
          static_cast<std::uint8_t>(reply.value & 0xFF)};
  f.insert(f.end(), reply.data.begin(), reply.data.end());
  // UART: exactly L + 3 bytes; USB: the whole input report, checksum last.
  f.resize((usb ? InputReportLength : LongFrameSize) - 1, 0);
  // The checksum covers every byte before it, padding included; the XOR with a nonzero constant
  // always changes it.
  f.push_back(static_cast<std::uint8_t>(Checksum(f) ^ (corrupt ? 0x5A : 0)));
  return f;
}

void Processor::transmit(const Reply& reply, bool corrupt, bool junk, bool split) {
  const Bytes f = encode(reply, corrupt);
  if (wire_ == Wire::Usb) {
    if (!usbOut) return;
    if (junk) usbOut(0x03, Junk);  // a report without the header byte
    // The first frame byte becomes the report ID, so the data is the frame without it.
    usbOut(f[0], std::span<const std::uint8_t>(f).subspan(1));
    return;
  }
  if (!uartOut) return;
  if (junk) uartOut(Junk);
  if (!split) {
    uartOut(f);
    return;
  }
  // The second half leaves 5 ms later on its own one-shot timer, which repliesWaiting counts, and
  // is lost if uartOut is empty by then.
  const std::size_t half = f.size() / 2;
  uartOut(std::span<const std::uint8_t>(f).first(half));
  Bytes rest(f.begin() + static_cast<std::ptrdiff_t>(half), f.end());
  after(5, [this, rest] {
    if (uartOut) uartOut(rest);
  });
}

std::string DescribePcFrame(std::span<const std::uint8_t> f) {
  if (f.size() < 9) return "short frame " + HexLower(f);
  const int command = f[3], address = f[4] * 256 + f[5], value = f[6] * 256 + f[7];
  if (command == UartConnectCommand) {
    // The mask shown is at most six bytes from index 9, fewer if the frame is shorter.
    return "connect (UART) model " + std::to_string(f.size() > 8 ? f[8] : 0) + " mask " +
           HexLower(f.subspan(9, std::min<std::size_t>(6, f.size() - 9)));
  }
  if (command == ReadCommand) {
    if (address == BlockReadAddress)
      return "block read group " + std::to_string(value >> 8) + " first " + std::to_string(value & 0xFF);
    return "read " + std::to_string(address);
  }
  if (command != WriteCommand) return "unknown command " + HexLower(f.first(4));
  switch (address) {
    case PasswordAddress:
      return "password change ******";
    case BlockWriteAddress: {
      std::string s = "block write group " + std::to_string(f[6]) + " first " + std::to_string(f[7]) + ":";
      for (std::size_t k = 0; k < BlockValues && 9 + 2 * k < f.size(); ++k) {
        // Only group 0 slots can be secret, each checked as first + k; a value is shown only while
        // both of its bytes lie inside the frame.
        const bool secret = f[6] == 0 && IsSecretAddress(f[7] + static_cast<int>(k));
        s += " " + (secret ? std::string(SecretMask) : std::to_string(f[8 + 2 * k] * 256 + f[9 + 2 * k]));
      }
      return s;
    }
    case ControlAddress:
      switch (value) {
        case ControlPoll: return "poll";
        case ControlEndOfDownload: return "end of download";
        case ControlEndOfUpload: return "end of upload";
        case ControlClosingNotice: return "closing notice";
        default: return "control " + std::to_string(value);
      }
    case ModeSaveAddress:
      return "mode save " + std::to_string(value);
    case ModeLoadAddress:
      return "mode load " + std::to_string(value);
    default:
      // A single write checks the whole address; for group 0 that equals the slot, matching the
      // block check.
      return "write " + std::to_string(address / 256) + ":" + std::to_string(address % 256) + " = " +
             (IsSecretAddress(address) ? std::string(SecretMask) : std::to_string(value));
  }
}

}  // namespace sim
