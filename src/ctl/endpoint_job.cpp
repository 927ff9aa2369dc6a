#include "ctl/endpoint_job.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <limits>

#include "ctl/backup_files.h"
#include "ctl/json.h"
#include "ctl/parameter_catalogue.h"
#include "link/link_state.h"
#include "presets/access_rules.h"
#include "presets/device_modes.h"
#include "presets/preset_file.h"

namespace ctl {

namespace {

constexpr int PollInterval = 10;

std::string Digits(int value, int width) {
  std::string s = std::to_string(value < 0 ? 0 : value);
  return s.size() < static_cast<std::size_t>(width) ? std::string(static_cast<std::size_t>(width) - s.size(), '0') + s : s;
}

std::string UtcNow() {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

std::string ModeName(int mode) { return "User" + std::to_string(mode + 1); }

}  // namespace

std::string DeviceIdText(const params::ParameterModel& model) {
  return Digits(model.image(params::GroupSystem, 2), 4) + Digits(model.image(params::GroupSystem, 3), 4);
}

std::string VersionText(const params::ParameterModel& model) {
  const auto sys = [&](int slot) { return model.image(params::GroupSystem, slot); };
  return "v" + std::to_string(sys(1) % 256) + "." + std::to_string(sys(4)) + "." + std::to_string(sys(6));
}

EndpointJob::EndpointJob(toolkit::Scheduler& scheduler, Endpoint endpoint, const Options& options, Output output)
    : session(scheduler), scheduler_(scheduler), endpoint_(std::move(endpoint)), options_(options),
      output_(std::move(output)), poll_(scheduler, PollInterval) {
  poll_.OnTimer = [this] { tick(); };
}

void EndpointJob::Start(std::function<void()> finished) {
  finished_ = std::move(finished);
  addConnect();
  for (const Command& command : options_.commands) addCommand(command);
  beginNext();
  if (!done_) poll_.setEnabled(true);
}

void EndpointJob::Stop() { stopRequested_ = true; }

void EndpointJob::say(const std::string& line) {
  if (!options_.json && output_.out) output_.out(endpoint_.text + ": " + line);
}

void EndpointJob::fail(const std::string& why) {
  if (done_) return;
  error_ = why;
  finish();
}

void EndpointJob::finish() {
  if (done_) return;
  done_ = true;
  poll_.setEnabled(false);
  if (session.online()) session.Close();
  if (nothingThere()) {
    if (finished_) finished_();
    return;
  }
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
  while (!done_) {
    if (current_) {
      if (const auto& failure = session.failure()) {
        fail(current_->what + ": " + *failure);
        return;
      }
      const bool finished = current_->finished();
      if (done_) return;
      if (!finished) {
        if (scheduler_.nowMs() - startedMs_ > current_->timeoutMs) fail(current_->what + " (no answer within " + std::to_string(current_->timeoutMs / 1000) + " s)");
        return;
      }
      current_.reset();
    }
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

bool EndpointJob::require(bool allowed, const char* refusal) {
  if (!allowed) fail(refusal);
  return allowed;
}

std::string EndpointJob::folderFor(const std::string& dir) const {
  if (!severalEndpoints) return dir;
  // A folder of one backup restores into every endpoint (one room copied to the others).
  const std::filesystem::path own = std::filesystem::path(dir) / FolderNameOf(endpoint_.text);
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::path(dir) / ManifestFileName, ec) && !std::filesystem::exists(own, ec))
    return dir;
  return own.string();
}

void EndpointJob::addConnect() {
  steps_.push_back({"does not answer", [this] { session.Connect(); },
                    [this] {
                      // A port that refused to open (held by another program): say so, not "Link Failure!".
                      if (!session.online() && openError) {
                        if (const std::string why = openError(); !why.empty()) fail(why);
                      }
                      return session.online();
                    },
                    ConnectTimeoutMs});
  steps_.push_back({"access", [this] {
                      connected_ = true;
                      if (options_.deviceId && DeviceIdText(session.model) != *options_.deviceId) {
                        skipped_ = true;
                        finish();
                        return;
                      }
                      const AccessResult access = DecideAccess(session.model, options_.password);
                      if (!access.error.empty()) fail(access.error);
                      rights_ = access.rights;
                    }});
}

void EndpointJob::addWaitQuiet(const std::string& what) {
  steps_.push_back({what, nullptr, [this] { return session.online() && session.quiet(); }});
}

void EndpointJob::addCommand(const Command& command) {
  if (command.name == "list") addList();
  else if (command.name == "get") addGet(command);
  else if (command.name == "set") addSet(command);
  else if (command.name == "save") addSave(command.args.at(0));
  else if (command.name == "load") addLoad(command.args.at(0));
  else if (command.name == "backup") addBackup(command);
  else if (command.name == "restore") addRestore(command.args.at(0));
  else if (command.name == "watch") addWatch(command);
}

void EndpointJob::addList() {
  steps_.push_back({"list", [this] {
                      const auto& m = session.model;
                      const bool admin = m.imageAt(presets::RoleAddress) == presets::AdministratorRole;
                      const int lock = m.imageAt(presets::LockCodeAddress);
                      const std::string lockText = lock == 0 ? "none" : (rights_.panelLocked ? "locked" : "unlocked");
                      const int mode = m.imageAt(presets::LoadModeAddress);
                      const char* transport =
                          session.link.sender.transport().kind() == device_link::Transport::Usb ? "USB" : "serial";
                      say("model Zorvi5.1, device ID " + DeviceIdText(m) + ", version " + VersionText(m) + ", " +
                          transport + ", role " + (admin ? "administrator" : "user") + ", lock " + lockText +
                          ", mode " + ModeName(mode));
                      json("model", JsonString("Zorvi5.1"));
                      json("deviceId", JsonString(DeviceIdText(m)));
                      json("version", JsonString(VersionText(m)));
                      json("transport", JsonString(transport));
                      json("role", JsonString(admin ? "administrator" : "user"));
                      json("lock", JsonString(lockText));
                      json("mode", std::to_string(mode + 1));
                    }});
}

void EndpointJob::addGet(const Command& command) {
  steps_.push_back({"get", [this, command] {
                      std::string values;
                      for (const std::string& key : command.args) {
                        const ParameterInfo* info = ParameterCatalogue::Get().find(key);
                        if (!info) return fail("unknown parameter \"" + key + "\"");
                        const int raw = session.model.imageAt(info->address);
                        const std::string shown = options_.raw ? std::to_string(raw) : DisplayText(*info, raw);
                        say(info->name + " = " + shown);
                        if (!values.empty()) values += ",";
                        values += JsonString(info->name) + ":{\"address\":" + std::to_string(info->address) +
                                  ",\"raw\":" + std::to_string(raw) + ",\"text\":" + JsonString(DisplayText(*info, raw)) + "}";
                      }
                      json("values", "{" + values + "}");
                    }});
}

void EndpointJob::addSet(const Command& command) {
  // Every value is checked against the range in force and the access rules
  // before the first write leaves.
  auto writes = std::make_shared<std::vector<std::pair<int, int>>>();
  steps_.push_back({"set", [this, command, writes] {
                      for (const std::string& pair : command.args) {
                        const std::size_t eq = pair.find('=');
                        const ParameterInfo* info = ParameterCatalogue::Get().find(pair.substr(0, eq));
                        if (!info) return fail("unknown parameter \"" + pair.substr(0, eq) + "\"");
                        const ParsedValue v = ParseValue(*info, pair.substr(eq + 1), options_.raw, RangeOf(*info, &session.model));
                        if (!v.raw) return fail(v.error);
                        if (const std::string refused = RefusedWrite(info->address, rights_); !refused.empty())
                          return fail(info->name + ": " + refused);
                        writes->emplace_back(info->address, *v.raw);
                      }
                    }});
  // One write at a time, each answered before the next: a mode load among them
  // reloads before the writes after it.
  for (std::size_t i = 0; i < command.args.size(); ++i) {
    addWaitQuiet("set");
    steps_.push_back({"set", [this, writes, i] {
                        const auto [address, value] = writes->at(i);
                        if (address == presets::SaveModeAddress) startModeSave(value);
                        else session.model.WriteParameter(address, value);
                        const ParameterInfo* info = ParameterCatalogue::Get().atAddress(address);
                        say((info ? info->name : std::to_string(address)) + " := " +
                            (options_.raw || !info ? std::to_string(value) : DisplayText(*info, value)));
                      }});
  }
  addWaitQuiet("set");
}

void EndpointJob::addSave(const std::string& file) {
  steps_.push_back({"save", [this, file] {
                      if (!require(rights_.administrator, SaveRefused)) return;
                      std::string error;
                      if (!WriteFileAtomically(file, presets::EncodePresetFile(session.model), &error)) return fail(error);
                      say("saved " + file);
                      json("saved", JsonString(file));
                    }});
}

void EndpointJob::addUpload(std::function<std::string()> bytes, const std::string& what) {
  addWaitQuiet(what);
  steps_.push_back({what,
                    [this, bytes, what] {
                      const presets::PresetReadResult read = presets::ReadPresetBytes(session.model, bytes());
                      if (!read.ok()) return fail(what + ": " + read.detail);
                      baseline_ = session.transfersCompleted;
                      session.link.manager.RaiseLinkEvent(device_link::LinkEvent::Upload);
                    },
                    [this] { return session.transfersCompleted > baseline_ && session.online(); }});
}

void EndpointJob::addLoad(const std::string& file) {
  steps_.push_back({"load", [this] { require(!rights_.panelLocked, PanelLockedText); }});
  addUpload(
      [file] {
        std::string error;
        return ReadSmallFile(file, &error).value_or(std::string());
      },
      "load " + file);
  steps_.push_back({"load", [this, file] {
                      say("loaded " + file);
                      json("loaded", JsonString(file));
                    }});
}

void EndpointJob::addModeLoad(std::function<int()> mode, const std::string& what) {
  addWaitQuiet(what);
  steps_.push_back({what,
                    [this, mode] {
                      baseline_ = session.transfersCompleted;
                      session.model.WriteParameter(presets::LoadModeAddress, mode());
                    },
                    [this] { return session.transfersCompleted > baseline_ && session.online(); }});
}

void EndpointJob::addModeSave(int mode, const std::string& what) {
  addWaitQuiet(what);
  steps_.push_back({what,
                    [this, mode] {
                      baseline_ = session.savesCompleted;
                      startModeSave(mode);
                    },
                    [this] { return session.savesCompleted > baseline_ && session.online(); }});
}

// As the System page's save box does: the pump counts its misses from 0, the
// write starts the save, and the link waits in Standby for the acknowledge.
void EndpointJob::startModeSave(int mode) {
  session.link.sender.ResetMissCounter();
  session.model.WriteParameter(presets::SaveModeAddress, mode);
  session.link.sender.setPendingOperation(device_link::PendingOperation::SaveCompleted);
  session.link.session.state = device_link::LinkState::Standby;
}

void EndpointJob::addBackup(const Command& command) {
  const std::filesystem::path folder = folderFor(command.args.at(0));
  auto current = std::make_shared<std::string>();
  auto manifest = std::make_shared<Manifest>();
  steps_.push_back({"backup", [this, folder, current, manifest] {
                      if (!require(rights_.administrator, SaveRefused)) return;
                      std::error_code ec;
                      std::filesystem::create_directories(folder, ec);
                      std::string error;
                      *current = presets::EncodePresetFile(session.model);
                      if (!WriteFileAtomically(folder / CurrentFileName, *current, &error)) return fail(error);
                      *manifest = Manifest{session.model.imageAt(presets::LoadModeAddress), endpoint_.text,
                                           DeviceIdText(session.model), VersionText(session.model), UtcNow()};
                    }});
  if (!command.currentOnly) {
    for (int mode = 0; mode < presets::UserModeCount; ++mode) {
      addModeLoad([mode] { return mode; }, "backup: load " + ModeName(mode));
      steps_.push_back({"backup", [this, folder, mode] {
                          std::string error;
                          if (!WriteFileAtomically(folder / ModeFileName(mode), presets::EncodePresetFile(session.model), &error))
                            fail(error);
                        }});
    }
    // Back as it was: the mode that was current, then the set read first.
    addModeLoad([manifest] { return manifest->mode; }, "backup: load the mode that was current");
    addUpload([current] { return *current; }, "backup: upload the set that was current");
  }
  steps_.push_back({"backup", [this, folder, manifest] {
                      std::string error;
                      if (!WriteFileAtomically(folder / ManifestFileName, ManifestText(*manifest), &error)) return fail(error);
                      say("backed up to " + folder.string() + " (" + ModeName(manifest->mode) + " current)");
                      json("folder", JsonString(folder.string()));
                      json("mode", std::to_string(manifest->mode + 1));
                    }});
}

void EndpointJob::addRestore(const std::string& dir) {
  const std::filesystem::path folder = folderFor(dir);
  steps_.push_back({"restore", [this] { require(rights_.administrator, SaveRefused); }});
  const auto fileBytes = [](std::filesystem::path path) {
    return [path] {
      std::string error;
      return ReadSmallFile(path, &error).value_or(std::string());
    };
  };
  for (int mode = 0; mode < presets::UserModeCount; ++mode) {
    addUpload(fileBytes(folder / ModeFileName(mode)), "restore: upload " + ModeFileName(mode));
    addModeSave(mode, "restore: save " + ModeName(mode));
  }
  auto manifest = std::make_shared<Manifest>();
  steps_.push_back({"restore", [this, folder, manifest] {
                      std::string error;
                      auto read = ReadManifest(folder, &error);
                      if (!read) return fail(error);
                      *manifest = *read;
                    }});
  addModeLoad([manifest] { return manifest->mode; }, "restore: load the mode of the backup");
  addUpload(fileBytes(folder / CurrentFileName), "restore: upload current.Nddt");
  steps_.push_back({"restore", [this, folder, manifest] {
                      say("restored from " + folder.string() + " (" + ModeName(manifest->mode) + " current)");
                      json("folder", JsonString(folder.string()));
                      json("mode", std::to_string(manifest->mode + 1));
                    }});
}

void EndpointJob::addWatch(const Command& command) {
  const long long seconds = command.args.empty() ? -1 : std::stoll(command.args[0]);
  auto lastPrint = std::make_shared<std::int64_t>(0);
  steps_.push_back({"watch",
                    [this, lastPrint] {
                      *lastPrint = scheduler_.nowMs();
                      const auto line = [this](const std::string& text, const std::string& object) {
                        if (options_.json && output_.out)
                          output_.out("{\"endpoint\":" + JsonString(endpoint_.text) + "," + object + "}");
                        else say(text);
                      };
                      session.onModeReport = [line](int item) {
                        line("mode " + ModeName(item), "\"event\":\"mode\",\"mode\":" + std::to_string(item + 1));
                      };
                      session.onVolumeReport = [line](int address, int value) {
                        const char* which = address == 21 ? "music" : address == 22 ? "mic" : "effect";
                        line(std::string("volume ") + which + " " + std::to_string(value),
                             std::string("\"event\":\"volume\",\"channel\":\"") + which + "\",\"value\":" + std::to_string(value));
                      };
                    },
                    [this, seconds, lastPrint] {
                      const std::int64_t now = scheduler_.nowMs();
                      if (now - *lastPrint >= 1000) {
                        *lastPrint = now;
                        std::string text = "levels", array;
                        for (const int m : session.meters) {
                          text += " " + std::to_string(m);
                          array += (array.empty() ? "" : ",") + std::to_string(m);
                        }
                        if (options_.json && output_.out)
                          output_.out("{\"endpoint\":" + JsonString(endpoint_.text) + ",\"event\":\"levels\",\"levels\":[" + array + "]}");
                        else say(text);
                      }
                      return stopRequested_ || (seconds >= 0 && now - startedMs_ >= seconds * 1000);
                    },
                    // A watch ends with its SECONDS or when it is stopped, never by a time-out.
                    std::numeric_limits<int>::max()});
}

}  // namespace ctl
