/*
 * Runs one endpoint's work as a queue of steps driven by a poll timer. Each step has a name, an
 * optional begin action, a completion test and a time-out; beginNext starts steps in order and
 * re-checks the current one on each tick. Start queues the connect and access steps before any
 * command's steps, so commands find a connected session and known rights. fail and finish end the
 * job at most once, run the cleanups, close the session and report either text lines or one JSON
 * object. baseline_, shared by the upload and mode steps, lets a test see a transfer or save that
 * finished after its begin.
 */
#include "ctl/endpoint_job.h"

#include <filesystem>

#include "ctl/backup_files.h"
#include "ctl/json.h"
#include "ctl/parameter_catalogue.h"
#include "link/link_state.h"
#include "link/link_texts.h"
#include "presets/access_rules.h"
#include "presets/device_modes.h"
#include "presets/preset_file.h"

namespace ctl {

namespace {

constexpr int PollInterval = 10;
// How the link's scan ends when no port answered the connect frame.
constexpr std::string_view LinkFailureEnglish = "Link Failure!";

}  // namespace

// Modes are counted from 0 here and shown from 1: mode 0 is User1, mode 4 is User5.
std::string ModeName(int mode) { return "User" + std::to_string(mode + 1); }

// English and Chinese advice on two lines, in the wording chosen for the command-line tool.
std::string AccessAdviceText(const device_link::AccessFacts& facts) {
  const device_link::Bilingual advice = device_link::AccessAdvice(facts, device_link::AdviceReader::Tool);
  return advice.english + "\n" + advice.chinese;
}

EndpointJob::EndpointJob(toolkit::Scheduler& scheduler, Endpoint endpoint, const Options& options, Output output)
    : session(scheduler), scheduler_(scheduler), endpoint_(std::move(endpoint)), options_(options),
      output_(std::move(output)), poll_(scheduler, PollInterval) {
  // Each timer tick re-enters beginNext, which checks the current step and starts the ones after
  // it.
  poll_.OnTimer = [this] { tick(); };
}

void EndpointJob::Start(std::function<void()> finished) {
  finished_ = std::move(finished);
  addConnect();
  for (std::size_t i = 0; i < options_.commands.size(); ++i) addCommand(options_.commands[i], i);
  // beginNext may run the whole queue at once when no step has to wait; the timer is enabled only
  // when the job is still open.
  beginNext();
  if (!done_) poll_.setEnabled(true);
}

void EndpointJob::Stop() { stopRequested_ = true; }

void EndpointJob::say(const std::string& line) {
  // In JSON mode no text line is printed; the result goes out as one object from finish.
  if (!options_.json && output_.out) output_.out(endpoint_.text + ": " + line);
}

void EndpointJob::fail(const std::string& why) {
  // Only the first failure is kept: once done_ is set, later calls leave error_ as it was.
  if (done_) return;
  error_ = why;
  finish();
}

void EndpointJob::finish() {
  if (done_) return;
  done_ = true;
  poll_.setEnabled(false);
  // Cleanups run before the session closes, so a backup that never committed has its staging
  // folder removed.
  for (const auto& cleanup : cleanups_) cleanup();
  if (session.online()) session.Close();
  // When nothingThere() holds, nothing is printed and only the finished callback runs.
  if (nothingThere()) {
    if (finished_) finished_();
    return;
  }
  // A job skipped for a different device ID prints no JSON object, and having no error it prints
  // no text line either.
  if (options_.json && output_.out && !skipped_) {
    std::string object = "{\"endpoint\":" + JsonString(endpoint_.text) + ",\"ok\":" + (error_.empty() ? "true" : "false");
    if (!error_.empty()) object += ",\"error\":" + JsonString(error_);
    for (const auto& [key, value] : jsonMembers_) object += "," + JsonString(key) + ":" + value;
    output_.out(object + "}");
  } else if (!error_.empty() && output_.err) {
    output_.err(endpoint_.text + ": " + error_);
  }
  if (finished_) finished_();
}

void EndpointJob::beginNext() {
  // A loop rather than one step per tick: a finished step is replaced at once, so a run of steps
  // that need no wait goes through in one call.
  while (!done_) {
    if (current_) {
      // A port whose peer is gone is not waited on until the time-out (the
      // connect names a port that ends at once itself, as one that will not open).
      if (const std::string ended = portEnded && !current_->handlesFailure ? portEnded() : std::string();
          !ended.empty()) {
        fail(current_->what + ": the connection ended: " + ended);
        return;
      }
      if (const auto& failure = session.failure(); failure && !current_->handlesFailure) {
        fail(current_->what + ": " + *failure);
        return;
      }
      // finished() may call fail itself, so done_ is tested again right after.
      const bool finished = current_->finished();
      if (done_) return;
      if (!finished) {
        // Time counts from the step's start: startedMs_ 1000 with a 5000 ms limit fails on the
        // first check later than 6000.
        if (scheduler_.nowMs() - startedMs_ > current_->timeoutMs) {
          if (current_->timeoutText) fail(current_->timeoutText());
          else fail(current_->what + " (no answer within " + std::to_string(current_->timeoutMs / 1000) + " s)");
        }
        return;
      }
      current_.reset();
    }
    // An empty queue means every step finished, so the job ends with no error.
    if (steps_.empty()) {
      finish();
      return;
    }
    current_ = std::move(steps_.front());
    steps_.pop_front();
    startedMs_ = scheduler_.nowMs();
    if (current_->begin) current_->begin();
  }
  if (done_) poll_.setEnabled(false);
}

void EndpointJob::tick() { beginNext(); }

// Returns allowed so a step can write if (!require(...)) return; a refusal ends the job through
// fail.
bool EndpointJob::require(bool allowed, const char* refusal) {
  if (!allowed) fail(refusal);
  return allowed;
}

// True when the session recorded an access refusal; the job then fails with the two-language
// advice instead of a link error.
bool EndpointJob::failOnAccessRefusal() {
  if (!session.accessRefusal()) return false;
  fail(AccessAdviceText(*session.accessRefusal()));
  return true;
}

void EndpointJob::addConnect() {
  Step connect{"connect",
               [this] {
                 // connectAsks_ counts the connect frames sent; each retry in the test below adds
                 // one.
                 connectAsks_ = 1;
                 session.Connect();
                 // A processor on USB is tried at once.
                 failOnAccessRefusal();
               },
               [this] {
                 // A port that refused this user, or one that would not open (no such
                 // port, held by another program, a refused connection): say which
                 // and how to fix it, not "Link Failure!".
                 if (failOnAccessRefusal()) return false;
                 // openError, like silenceReason below, is an optional hook; an empty text from it
                 // means there is no reason to give.
                 if (!session.online() && openError) {
                   if (const std::string why = openError(); !why.empty()) {
                     fail(why);
                     return false;
                   }
                 }
                 if (const auto& failure = session.failure()) {
                   // An error reply is final; only an unanswered connect is asked again.
                   if (*failure == device_link::texts::AckError.english) {
                     fail("answered the connect with an error reply (错误应答! / Ack Error!)");
                   } else if (failure->rfind(LinkFailureEnglish, 0) == 0) {
                     // The port opened but the connect frame went unanswered: a reply
                     // lost on the line is asked for again until the time-out.
                     session.clearFailure();
                     ++connectAsks_;
                     session.Connect();
                   } else {
                     fail("connect: " + *failure);
                   }
                   // A retry also returns false, so the step keeps waiting until the session is
                   // online or the time-out.
                   return false;
                 }
                 return session.online();
               },
               ConnectTimeoutMs};
  // Without this flag beginNext would end the job on the first session failure before the retry
  // above could run.
  connect.handlesFailure = true;
  connect.timeoutText = [this] {
    const std::string seconds = std::to_string(ConnectTimeoutMs / 1000);
    // A hook's reason for the silence, when it has one, replaces the generic text.
    if (silenceReason) {
      if (std::string why = silenceReason(); !why.empty()) return why;
    }
    return "does not answer (the port is open, but no reply to the connect frame within " + seconds + " s)";
  };
  steps_.push_back(std::move(connect));
  steps_.push_back({"access", [this] {
                      // Set as soon as the processor answered, whatever the access step decides
                      // next.
                      connected_ = true;
                      // With --device set, a processor whose ID differs is skipped quietly: finish
                      // with no error and no output line.
                      if (options_.deviceId && DeviceIdText(session.model) != *options_.deviceId) {
                        skipped_ = true;
                        finish();
                        return;
                      }
                      // Rights come from the model read at connect, the password, and whether a
                      // factory code was given.
                      const AccessResult access = DecideAccess(session.model, options_.password, options_.factoryCode.has_value());
                      if (!access.error.empty()) fail(access.error);
                      rights_ = access.rights;
                    }});
}

void EndpointJob::addWaitQuiet(const std::string& what) {
  // No begin action: the step only waits until the session is online and quiet, so each write
  // starts after the previous one settled.
  steps_.push_back({what, nullptr, [this] { return session.online() && session.quiet(); }});
}

void EndpointJob::addCommand(const Command& command, std::size_t index) {
  // A mode save the access rules refuse is refused before the command's first write.
  if (command.saveToMode) addSaveToModeCheck(*command.saveToMode);
  if (command.name == "list") addList();
  else if (command.name == "get") addGet(command);
  else if (command.name == "set") addSet(command);
  else if (command.name == "save") addSave(command);
  else if (command.name == "load") addLoad(command.args.at(0));
  else if (command.name == "backup") addBackup(command, backupFolders.at(index));
  else if (command.name == "restore") addRestore(restores.at(index));
  else if (command.name == "watch") addWatch(command);
  if (command.saveToMode) addSaveToMode(*command.saveToMode);
}

void EndpointJob::addList() {
  steps_.push_back({"list", [this] {
                      const auto& m = session.model;
                      // Role, lock and mode come from the image read at connect; the step sends no
                      // request.
                      const bool admin = m.imageAt(presets::RoleAddress) == presets::AdministratorRole;
                      const int lock = m.imageAt(presets::LockCodeAddress);
                      // A lock code of 0 means no lock; otherwise rights_.panelLocked chooses
                      // between locked and unlocked.
                      const std::string lockText = lock == 0 ? "none" : (rights_.panelLocked ? "locked" : "unlocked");
                      const int mode = m.imageAt(presets::LoadModeAddress);
                      // A serial device server carries the UART's bytes over TCP: the endpoint says which.
                      const char* transport = session.link.sender.transport().kind() == device_link::Transport::Usb
                                                  ? "USB"
                                              : endpoint_.kind == EndpointKind::Tcp ? "TCP"
                                                                                     : "serial";
                      say("model Zorvi5.1, device ID " + DeviceIdText(m) + ", version " + VersionText(m) + ", " +
                          transport + ", role " + (admin ? "administrator" : "user") + ", lock " + lockText +
                          ", mode " + ModeName(mode));
                      json("model", JsonString("Zorvi5.1"));
                      json("deviceId", JsonString(DeviceIdText(m)));
                      json("version", JsonString(VersionText(m)));
                      json("transport", JsonString(transport));
                      json("role", JsonString(admin ? "administrator" : "user"));
                      json("lock", JsonString(lockText));
                      // Shown from 1, as in ModeName: an image value of 0 gives "mode":1.
                      json("mode", std::to_string(mode + 1));
                    }});
}

void EndpointJob::addGet(const Command& command) {
  steps_.push_back({"get", [this, command] {
                      std::string values;
                      for (const std::string& key : command.args) {
                        // The first unknown or unreadable key fails the whole get; lines already
                        // said stay printed, but no values member is recorded.
                        const ParameterInfo* info = ParameterCatalogue::Get().find(key);
                        if (!info) return fail("unknown parameter \"" + key + "\"");
                        if (const std::string refused = RefusedReadText(info->page, rights_); !refused.empty())
                          return fail(info->name + ": " + refused);
                        // The parameter's bank is shown while its address is resolved and read, as
                        // in the set step.
                        const BankView view(session.model, info->bank);
                        const int raw = session.model.imageAt(ValueAddress(*info, session.model));
                        // --raw changes only the text line; the JSON member always carries
                        // address, raw and text.
                        const std::string shown = options_.raw ? std::to_string(raw) : DisplayText(*info, raw);
                        say(info->name + " = " + shown);
                        if (!values.empty()) values += ",";
                        values += JsonString(info->name) + ":{\"address\":" + std::to_string(info->address) +
                                  ",\"raw\":" + std::to_string(raw) + ",\"text\":" + JsonString(DisplayText(*info, raw)) + "}";
                      }
                      json("values", "{" + values + "}");
                    }});
}

namespace {

// A copy of the model that takes a command's writes without sending them, so
// each value is checked against the state the writes before it leave (a Q
// after its band's type changed in the same command).
params::ParameterModel Scratch(const params::ParameterModel& model) {
  // The three hooks are cleared on the copy only; the live model keeps its own.
  params::ParameterModel scratch = model;
  scratch.setSender(nullptr);
  scratch.setWriteObserver(nullptr);
  scratch.refresh = nullptr;
  return scratch;
}

// The value checked against the range in force in model, and written there.
ParsedValue CheckAndApply(params::ParameterModel& model, const ParameterInfo& info, std::string_view text, bool raw,
                          bool rangeKnown) {
  const BankView view(model, info.bank);
  // With rangeKnown false RangeOf is given no model, so the value is checked against the widest
  // range.
  const ParsedValue v = ParseValue(info, text, raw, RangeOf(info, rangeKnown ? &model : nullptr));
  // A mode-save value is checked but not written into the copy; the real save goes through
  // startModeSave.
  if (v.raw && info.address != presets::SaveModeAddress) model.WriteParameter(ValueAddress(info, model), *v.raw);
  return v;
}

}  // namespace

void EndpointJob::addSet(const Command& command) {
  // Every value is checked against the range in force once the writes before
  // it are made, and against the access rules, before the first write leaves.
  auto writes = std::make_shared<std::vector<std::pair<const ParameterInfo*, int>>>();
  // Every pair is parsed and checked in this first step, so one bad pair fails the command before
  // any write is sent.
  steps_.push_back({"set", [this, command, writes] {
                      params::ParameterModel scratch = Scratch(session.model);
                      // After a mode load the processor's next values are not known
                      // here: the widest range now, the exact one before each write.
                      bool loaded = false;
                      for (const std::string& pair : command.args) {
                        const std::size_t eq = pair.find('=');
                        const ParameterInfo* info = ParameterCatalogue::Get().find(pair.substr(0, eq));
                        if (!info) return fail("unknown parameter \"" + pair.substr(0, eq) + "\"");
                        const ParsedValue v = CheckAndApply(scratch, *info, pair.substr(eq + 1), options_.raw, !loaded);
                        if (!v.raw) return fail(v.error);
                        if (const std::string refused = RefusedWriteText(info->address, rights_); !refused.empty())
                          return fail(info->name + ": " + refused);
                        // Once a mode load is seen, every later value gets the wide range; its
                        // exact range is checked again before its own write.
                        loaded = loaded || info->address == presets::LoadModeAddress;
                        writes->emplace_back(info, *v.raw);
                      }
                    }});
  // One write at a time, each answered before the next: a mode load among them
  // reloads before the writes after it.
  for (std::size_t i = 0; i < command.args.size(); ++i) {
    addWaitQuiet("set");
    steps_.push_back({"set", [this, writes, i] {
                        const auto [info, value] = writes->at(i);
                        // A save to a mode follows the save box's sequence instead of a plain
                        // write.
                        if (info->address == presets::SaveModeAddress) {
                          startModeSave(value);
                        } else {
                          // As the window writes it, with the parameter's bank shown,
                          // and never outside the range in force at this moment.
                          const BankView view(session.model, info->bank);
                          const RawRange range = RangeOf(*info, &session.model);
                          // E.g. a Q checked wide after a mode load, now with range 1..100, fails
                          // at 150 before anything is sent.
                          if (value < range.min || value > range.max)
                            return fail(info->name + ": " + std::to_string(value) + " is outside " +
                                        std::to_string(range.min) + " .. " + std::to_string(range.max) +
                                        " once the writes before it are made");
                          session.model.WriteParameter(ValueAddress(*info, session.model), value);
                        }
                        say(info->name + " := " + (options_.raw ? std::to_string(value) : DisplayText(*info, value)));
                      }});
  }
  // A last wait lets the final write settle before the next command's steps.
  addWaitQuiet("set");
}

void EndpointJob::addSaveToModeCheck(int mode) {
  const std::string what = "save " + ModeName(mode);
  // Queued before the command's own steps, so a refused mode save ends the job before its first
  // write.
  steps_.push_back({what, [this, what] {
                      if (const std::string refused = RefusedWriteText(presets::SaveModeAddress, rights_); !refused.empty())
                        fail(what + ": " + refused);
                    }});
}

void EndpointJob::addSaveToMode(int mode) {
  const std::string what = "save " + ModeName(mode);
  addModeSave(mode, what);
  steps_.push_back({what, [this, mode] {
                      say("saved the working settings as " + ModeName(mode));
                      json("savedTo", JsonString(ModeName(mode)));
                    }});
}

void EndpointJob::addSave(const Command& command) {
  // Here the mode save alone is the whole command.
  if (command.saveToMode) return;  // save UserN: the mode save alone, added by addCommand
  const std::string file = command.args.at(0);
  steps_.push_back({"save", [this, file] {
                      if (!require(rights_.administrator, SaveRefused)) return;
                      std::string error;
                      // Only an administrator may save; the file gets the model's current image,
                      // encoded as a preset file.
                      if (!WriteFileAtomically(file, presets::EncodePresetFile(session.model), &error)) return fail(error);
                      say("saved " + file);
                      json("saved", JsonString(file));
                    }});
}

void EndpointJob::addUpload(std::function<std::string()> bytes, const std::string& what) {
  addWaitQuiet(what);
  steps_.push_back({what,
                    [this, bytes, what] {
                      // The bytes are read into the model first; bytes the preset reader refuses
                      // fail the step before any upload event.
                      const presets::PresetReadResult read = presets::ReadPresetBytes(session.model, bytes());
                      if (!read.ok()) return fail(what + ": " + read.detail);
                      // The transfer count before the upload: the test waits for one more
                      // completed transfer and a session still online.
                      baseline_ = session.transfersCompleted;
                      session.link.manager.RaiseLinkEvent(device_link::LinkEvent::Upload);
                    },
                    [this] { return session.transfersCompleted > baseline_ && session.online(); }});
}

void EndpointJob::addLoad(const std::string& file) {
  steps_.push_back({"load", [this] {
                      const std::string refused = RefusedUploadText(rights_);
                      // fail copies the refusal text into error_ while refused is still alive.
                      require(refused.empty(), refused.c_str());
                    }});
  addUpload(
      [file] {
        std::string error;
        // A file that cannot be read gives empty bytes, which go on to the preset reader in the
        // upload step.
        return ReadSmallFile(file, &error).value_or(std::string());
      },
      "load " + file);
  steps_.push_back({"load", [this, file] {
                      say("loaded " + file);
                      json("loaded", JsonString(file));
                    }});
}

}  // namespace ctl
