// The steps of a backup and a restore: each user mode loaded (or uploaded and
// saved) in turn, and the processor brought back to how it was.
#include <chrono>
#include <ctime>
#include <filesystem>

#include "ctl/backup_files.h"
#include "ctl/backup_folder.h"
#include "ctl/endpoint_job.h"
#include "ctl/json.h"
#include "presets/device_modes.h"
#include "presets/preset_file.h"

namespace ctl {

namespace {

std::string UtcNow() {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace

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

void EndpointJob::addBackup(const Command& command, const std::filesystem::path& target) {
  // Built in a new folder beside the target and put in place whole at the end:
  // a run that fails leaves the backup that was there as it was.
  auto staging = std::make_shared<std::unique_ptr<BackupStaging>>();
  cleanups_.push_back([staging] {
    if (*staging) (*staging)->discard();
  });
  auto current = std::make_shared<std::string>();
  auto manifest = std::make_shared<Manifest>();
  steps_.push_back({"backup", [this, target, staging, current, manifest] {
                      if (!require(rights_.administrator, SaveRefused)) return;
                      std::string error;
                      *staging = BackupStaging::Begin(target, &error);
                      if (!*staging) return fail(error);
                      *current = presets::EncodePresetFile(session.model);
                      if (!(*staging)->add(CurrentFileName, *current, &error)) return fail(error);
                      *manifest = Manifest{session.model.imageAt(presets::LoadModeAddress), endpoint_.text,
                                           DeviceIdText(session.model), VersionText(session.model), UtcNow(), {}};
                    }});
  if (!command.currentOnly) {
    for (int mode = 0; mode < presets::UserModeCount; ++mode) {
      addModeLoad([mode] { return mode; }, "backup: load " + ModeName(mode));
      steps_.push_back({"backup", [this, staging, mode] {
                          std::string error;
                          if (!(*staging)->add(ModeFileName(mode), presets::EncodePresetFile(session.model), &error))
                            fail(error);
                        }});
    }
    // Back as it was: the mode that was current, then the set read first.
    addModeLoad([manifest] { return manifest->mode; }, "backup: load the mode that was current");
    addUpload([current] { return *current; }, "backup: upload the set that was current");
  }
  steps_.push_back({"backup", [this, staging, manifest] {
                      std::string error;
                      if (!(*staging)->commit(*manifest, &error)) return fail(error);
                      const std::string folder = (*staging)->target().string();
                      say("backed up to " + folder + " (" + ModeName(manifest->mode) + " current)");
                      json("folder", JsonString(folder));
                      json("mode", std::to_string(manifest->mode + 1));
                    }});
}

// Sends the bytes read and checked before connecting, never a second reading.
void EndpointJob::addRestore(const PlannedRestore& backup) {
  steps_.push_back({"restore", [this] { require(rights_.administrator, SaveRefused); }});
  if (backup->currentOnly) {
    // A --current-only backup holds no mode: the current set goes back, and no
    // mode is loaded or saved.
    addUpload([backup] { return backup->current; }, "restore: upload current.Nddt");
    steps_.push_back({"restore", [this, backup] {
                        say("restored the current set from " + backup->folder.string() +
                            " (a --current-only backup: no user mode touched)");
                        json("folder", JsonString(backup->folder.string()));
                        json("currentOnly", "true");
                      }});
    return;
  }
  for (int mode = 0; mode < presets::UserModeCount; ++mode) {
    addUpload([backup, mode] { return backup->modes[mode]; }, "restore: upload " + ModeFileName(mode));
    addModeSave(mode, "restore: save " + ModeName(mode));
  }
  addModeLoad([backup] { return backup->manifest.mode; }, "restore: load the mode of the backup");
  addUpload([backup] { return backup->current; }, "restore: upload current.Nddt");
  steps_.push_back({"restore", [this, backup] {
                      const int mode = backup->manifest.mode;
                      say("restored from " + backup->folder.string() + " (" + ModeName(mode) + " current)");
                      json("folder", JsonString(backup->folder.string()));
                      json("mode", std::to_string(mode + 1));
                    }});
}

}  // namespace ctl
