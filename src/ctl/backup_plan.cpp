/*
 * Turns a backup or restore directory and the run's endpoints into one folder per endpoint,
 * checked before any processor is reached. Both plans first refuse two endpoints whose folder
 * names match. A backup also refuses a directory that already holds a manifest and any target that
 * CheckBackupTarget rejects. A restore either shares the one backup in the directory with every
 * endpoint or loads each endpoint's own subfolder.
 */
#include "ctl/backup_plan.h"

#include <map>

#include "ctl/backup_files.h"

namespace ctl {

namespace {

namespace fs = std::filesystem;

// Two endpoints whose folders would be one: named, never one written over the other.
std::string SharedFolder(const std::vector<Endpoint>& endpoints) {
  // emplace keeps the first endpoint with a name, so when endpoints A then B map to folder F, the
  // message reads "A" and "B" would share the folder F.
  std::map<std::string, const Endpoint*> seen;
  for (const Endpoint& e : endpoints) {
    const auto [it, fresh] = seen.emplace(FolderNameOf(e.text), &e);
    if (!fresh)
      return "\"" + it->second->text + "\" and \"" + e.text + "\" would share the folder " + it->first +
             " (two processors with one name: pick one with --device)";
  }
  // An empty text means no two endpoints clash; callers assign it to *error and test empty().
  return {};
}

}  // namespace

std::optional<std::vector<fs::path>> PlanBackup(const fs::path& dir, const std::vector<Endpoint>& endpoints,
                                                std::string* error) {
  // One layout whatever the number of endpoints: a folder per endpoint, so a
  // restore finds each processor's backup the same way after any run.
  std::vector<fs::path> folders;
  // *error is overwritten even when there is no clash, so on success it is left empty.
  if (*error = SharedFolder(endpoints); !error->empty()) return std::nullopt;
  std::error_code ec;
  // With an error_code, a directory that cannot be checked counts as holding no manifest here.
  if (fs::exists(dir / ManifestFileName, ec)) {
    *error = dir.string() + ": holds one processor's backup; back up into the folder above it, or another";
    return std::nullopt;
  }
  for (const Endpoint& e : endpoints) folders.push_back(dir / FolderNameOf(e.text));
  // Every target is checked before any is returned, so one folder that cannot be used refuses the
  // whole run.
  for (const fs::path& folder : folders)
    if (*error = CheckBackupTarget(folder); !error->empty()) return std::nullopt;
  return folders;
}

std::optional<std::vector<PlannedRestore>> PlanRestore(const fs::path& dir, const std::vector<Endpoint>& endpoints,
                                                       std::string* error) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    *error = "restore: no folder " + dir.string();
    return std::nullopt;
  }
  std::vector<PlannedRestore> plan;
  if (fs::exists(dir / ManifestFileName, ec)) {
    auto contents = LoadBackup(dir, error);
    if (!contents) return std::nullopt;
    // One const BackupContents, read and checked once, is shared by every endpoint; an empty
    // endpoint list gives an empty plan.
    plan.assign(endpoints.size(), std::make_shared<const BackupContents>(std::move(*contents)));
    return plan;
  }
  if (*error = SharedFolder(endpoints); !error->empty()) return std::nullopt;
  bool any = false;
  for (const Endpoint& e : endpoints) {
    const fs::path own = dir / FolderNameOf(e.text);
    if (!fs::is_directory(own, ec)) {
      if (e.discovered) {
        // A null entry keeps the plan aligned by index with endpoints, so the job for endpoint i
        // finds restores[i].
        plan.push_back(nullptr);
        continue;
      }
      *error = "restore: " + dir.string() + " holds no backup of " + e.text + " (no manifest.json, no folder " +
               FolderNameOf(e.text) + ")";
      return std::nullopt;
    }
    auto contents = LoadBackup(own, error);
    if (!contents) return std::nullopt;
    plan.push_back(std::make_shared<const BackupContents>(std::move(*contents)));
    any = true;
  }
  // When every endpoint was a discovered one without a folder, the run is refused rather than
  // doing nothing.
  if (!any && !endpoints.empty()) {
    *error = "restore: " + dir.string() + " holds no backup (no manifest.json)";
    return std::nullopt;
  }
  return plan;
}

}  // namespace ctl
