// The steps of a backup and a restore: each user mode loaded (or uploaded and
// saved) in turn, and the processor brought back to how it was.
#include <chrono>
#include <ctime>
#include <filesystem>

#include "ctl/backup_files.h"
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

void EndpointJob::addBackup(const Command& command) {
  const std::filesystem::path folder = folderFor(command.args.at(0));
  auto current = std::make_shared<std::string>();
  auto manifest = std::make_shared<Manifest>();
  steps_.push_back({"backup", [this, folder, current, manifest, command] {
                      if (!require(rights_.administrator, SaveRefused)) return;
                      std::error_code ec;
                      std::filesystem::create_directories(folder, ec);
                      std::string error;
                      *current = presets::EncodePresetFile(session.model);
                      if (!WriteFileAtomically(folder / CurrentFileName, *current, &error)) return fail(error);
                      *manifest = Manifest{session.model.imageAt(presets::LoadModeAddress), endpoint_.text,
                                           DeviceIdText(session.model), VersionText(session.model), UtcNow(),
                                           command.currentOnly};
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
  // The manifest was checked before connecting; it says whether the modes are there.
  std::string error;
  const std::optional<Manifest> manifest = ReadManifest(folder, &error);
  if (!manifest) {
    steps_.push_back({"restore", [this, error] { fail(error); }});
    return;
  }
  if (manifest->currentOnly) {
    // A current-only backup holds no mode: the current set goes back, and no
    // mode is loaded or saved.
    addUpload(fileBytes(folder / CurrentFileName), "restore: upload current.Nddt");
    steps_.push_back({"restore", [this, folder] {
                        say("restored the current set from " + folder.string() +
                            " (a --current-only backup: no user mode touched)");
                        json("folder", JsonString(folder.string()));
                        json("currentOnly", "true");
                      }});
    return;
  }
  for (int mode = 0; mode < presets::UserModeCount; ++mode) {
    addUpload(fileBytes(folder / ModeFileName(mode)), "restore: upload " + ModeFileName(mode));
    addModeSave(mode, "restore: save " + ModeName(mode));
  }
  const int mode = manifest->mode;
  addModeLoad([mode] { return mode; }, "restore: load the mode of the backup");
  addUpload(fileBytes(folder / CurrentFileName), "restore: upload current.Nddt");
  steps_.push_back({"restore", [this, folder, mode] {
                      say("restored from " + folder.string() + " (" + ModeName(mode) + " current)");
                      json("folder", JsonString(folder.string()));
                      json("mode", std::to_string(mode + 1));
                    }});
}

}  // namespace ctl
