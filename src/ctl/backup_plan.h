// Where each endpoint's backup goes, or its restore comes from: decided once for
// the run, once the endpoints are known and before any processor is reached,
// and then used by the job itself, so the check and the work read one folder.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ctl/backup_folder.h"
#include "ctl/endpoint.h"

namespace ctl {

// backup DIR: DIR/FolderNameOf(endpoint) for each endpoint, one or several.
// Refused: two endpoints with one folder (two USB units with one serial
// string), a target that holds what is no backup, a DIR that is itself one
// endpoint's backup. nullopt, with the reason, when refused.
std::optional<std::vector<std::filesystem::path>> PlanBackup(const std::filesystem::path& dir,
                                                             const std::vector<Endpoint>& endpoints, std::string* error);

// restore DIR: DIR itself for every endpoint when it holds one backup (one room
// copied to others), else each endpoint's own folder in it. Every backup is
// read and checked whole. A serial port found by looking (not named) without a
// folder is left out (null); any other endpoint without one is refused.
using PlannedRestore = std::shared_ptr<const BackupContents>;
std::optional<std::vector<PlannedRestore>> PlanRestore(const std::filesystem::path& dir,
                                                       const std::vector<Endpoint>& endpoints, std::string* error);

}  // namespace ctl
