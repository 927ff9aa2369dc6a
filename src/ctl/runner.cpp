/*
 * Checks a run's commands before any processor is reached, then runs one job per endpoint and
 * turns their outcomes into the exit code. Start looks for endpoints when none were given or USB
 * was requested, plans backup and restore folders for all of them, attaches each job's transport
 * and starts the jobs. Each job that ends calls jobEnded, which reports only once, when every job
 * is done. A null entry in the job list stands for an endpoint that failed before it could run,
 * and it counts as a failure.
 */
#include "ctl/runner.h"

#include <filesystem>

#include "ctl/backup_files.h"
#include "ctl/json.h"
#include "ctl/parameter_catalogue.h"
#include "params/value_kinds.h"
#include "presets/device_modes.h"

namespace ctl {

namespace {

std::string CheckCommand(const Command& command, const Options& options) {
  // Errors from a recipe are prefixed with their line number; errors from the command line get no
  // prefix.
  const std::string where = command.line > 0 ? "line " + std::to_string(command.line) + ": " : "";
  const auto& catalogue = ParameterCatalogue::Get();
  // The widest rights a password could give: what no password opens ends here.
  const AccessRights widest{.administrator = true, .panelLocked = false, .factoryOpen = options.factoryCode.has_value()};
  if (command.name == "get") {
    for (const std::string& key : command.args) {
      const ParameterInfo* info = catalogue.find(key);
      if (!info) return where + "unknown parameter \"" + key + "\" (see: zorvi51-ctl names)";
      if (const std::string refused = RefusedReadText(info->page, widest); !refused.empty())
        return where + info->name + ": " + refused;
    }
  } else if (command.name == "set") {
    for (const std::string& pair : command.args) {
      const std::size_t eq = pair.find('=');
      const ParameterInfo* info = catalogue.find(pair.substr(0, eq));
      if (!info) return where + "unknown parameter \"" + pair.substr(0, eq) + "\" (see: zorvi51-ctl names)";
      // The widest range here; a Q is checked again against its band's type once the set is read.
      RawRange range = RangeOf(*info, nullptr);
      const ParsedValue value = ParseValue(*info, pair.substr(eq + 1), options.raw, range);
      if (!value.raw) return where + value.error;
      if (const std::string refused = RefusedWriteText(info->address, widest); !refused.empty())
        return where + info->name + ": " + refused;
    }
  } else if (command.name == "load") {
    std::string error;
    if (!ReadCheckedPreset(command.args[0], &error)) return where + error;
  } else if (command.name == "save") {
    const auto parent = std::filesystem::path(command.args[0]).parent_path();
    std::error_code ec;
    // A bare file name has an empty parent and passes; a missing folder is reported before
    // connecting.
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec))
      return where + "save: no folder " + parent.string();
  } else if (command.name == "restore") {
    // The backups themselves are read and checked once the endpoints are known (PlanRestore).
    std::error_code ec;
    if (!std::filesystem::is_directory(command.args[0], ec)) return where + "restore: no folder " + command.args[0];
  }
  return {};
}

}  // namespace

std::string CheckBeforeConnecting(const Options& options) {
  for (const Command& command : options.commands)
    if (std::string error = CheckCommand(command, options); !error.empty()) return error;
  return {};
}

Output WithJsonErrors(Output plain) {
  Output both = plain;
  both.err = [plain](const std::string& line) {
    if (plain.err) plain.err(line);
    // Each error line also goes to the out stream as a JSON object with ok set to false, so a JSON
    // reader sees failures in the same stream as results.
    if (plain.out) plain.out("{\"ok\":false,\"error\":" + JsonString(line) + "}");
  };
  return both;
}

void PrintNames(const Options& options, const Output& output) {
  for (const ParameterInfo& p : ParameterCatalogue::Get().all()) {
    const char* shape = p.shape == ValueShape::Choice ? "choice" : p.shape == ValueShape::Level ? "level"
                        : p.shape == ValueShape::Switch ? "switch" : "number";
    const std::string range = DisplayText(p, p.min) + " .. " + DisplayText(p, p.max);
    if (options.json) {
      std::string items;
      for (const auto& item : p.items) items += (items.empty() ? "" : ",") + JsonString(item);
      output.out("{\"name\":" + JsonString(p.name) + ",\"address\":" + std::to_string(p.address) + ",\"page\":" +
                 JsonString(p.pageEn) + ",\"kind\":" + JsonString(shape) + ",\"valueKind\":" + std::to_string(p.kind) +
                 ",\"min\":" + std::to_string(p.min) + ",\"max\":" + std::to_string(p.max) + ",\"range\":" +
                 JsonString(range) + ",\"items\":[" + items + "],\"zh\":" + JsonString(p.zh) + ",\"en\":" +
                 JsonString(p.en) + "}");
      continue;
    }
    char address[16];
    // Addresses print as four hex digits, so 31 prints as 0x001F.
    std::snprintf(address, sizeof address, "0x%04X", p.address);
    output.out(p.name + "\t" + address + "\t" + p.pageEn + "\t" + shape + "\t" + range + "\t" + p.zh + "\t" + p.en);
  }
}

Runner::Runner(toolkit::Scheduler& scheduler, const Options& options, TransportProvider& transports, Output output)
    : scheduler_(scheduler), options_(options), transports_(transports), output_(std::move(output)) {}

void Runner::Start(std::function<void(int)> finished) {
  finished_ = std::move(finished);
  std::vector<Endpoint> endpoints = options_.endpoints;
  if (endpoints.empty() || options_.usb) {
    std::vector<Endpoint> found = transports_.discover(options_.usb);
    // A serial port is only a place to look; a processor found on USB is one.
    for (Endpoint& e : found) e.discovered = e.kind == EndpointKind::Serial;
    endpoints.insert(endpoints.end(), found.begin(), found.end());
  }
  std::vector<std::unique_ptr<EndpointJob>> planned;
  // A planning error ends the run before any job starts, and the null entry makes exitCode report
  // a failure.
  if (std::string error = planFolders(endpoints, &planned); !error.empty()) {
    output_.err(error);
    jobs_.push_back(nullptr);
    jobEnded();
    return;
  }
  for (auto& job : planned) {
    if (!job) continue;  // a port found by looking that has no backup to restore
    const Endpoint& endpoint = job->endpoint();
    std::string error;
    if (!transports_.attach(*job, &error)) {
      // An attach failure on a discovered port is left out silently; on a named endpoint it is
      // reported and counted as failed through a null entry.
      if (endpoint.discovered) continue;
      output_.err(endpoint.text + ": " + error);
      jobs_.push_back(nullptr);
      continue;
    }
    jobs_.push_back(std::move(job));
  }
  for (auto& job : jobs_)
    if (job) job->Start([this] { jobEnded(); });
  jobEnded();  // nothing to run, or every job ended at once
}

// Every backup's and restore's folder for every endpoint, decided and checked
// before any job starts: one job per endpoint, or null for one left out.
std::string Runner::planFolders(const std::vector<Endpoint>& endpoints,
                                std::vector<std::unique_ptr<EndpointJob>>* jobs) const {
  for (const Endpoint& endpoint : endpoints)
    jobs->push_back(std::make_unique<EndpointJob>(scheduler_, endpoint, options_, output_));
  for (std::size_t i = 0; i < options_.commands.size(); ++i) {
    const Command& command = options_.commands[i];
    if (command.name != "backup" && command.name != "restore") continue;
    const std::string where = command.line > 0 ? "line " + std::to_string(command.line) + ": " : "";
    std::string error;
    if (command.name == "backup") {
      const auto folders = PlanBackup(command.args.at(0), endpoints, &error);
      if (!folders) return where + "backup: " + error;
      // backupFolders and restores are keyed by the command's index in the list, so each job finds
      // the plan for the command it is running.
      for (std::size_t e = 0; e < endpoints.size(); ++e)
        if ((*jobs)[e]) (*jobs)[e]->backupFolders[i] = (*folders)[e];
    } else {
      const auto backups = PlanRestore(command.args.at(0), endpoints, &error);
      if (!backups) return where + error;
      for (std::size_t e = 0; e < endpoints.size(); ++e) {
        // An endpoint with no backup to restore loses its job; Start skips that null without
        // counting it.
        if (!(*backups)[e]) (*jobs)[e].reset();
        else if ((*jobs)[e]) (*jobs)[e]->restores[i] = (*backups)[e];
      }
    }
  }
  return {};
}

void Runner::Stop() {
  for (auto& job : jobs_)
    if (job) job->Stop();
}

void Runner::jobEnded() {
  // reported_ ensures finished runs at most once, however many jobs end afterwards.
  if (reported_) return;
  for (const auto& job : jobs_)
    if (job && !job->done()) return;
  reported_ = true;
  const int code = exitCode();
  if (finished_) finished_(code);
}

int Runner::exitCode() const {
  int succeeded = 0, failed = 0;
  for (const auto& job : jobs_) {
    // Skipped jobs and jobs that found nothing count neither way; one failure makes the run fail,
    // and having no success at all also fails it, with a message.
    if (!job) ++failed;
    else if (job->skipped() || job->nothingThere()) continue;
    else if (job->ok()) ++succeeded;
    else ++failed;
  }
  if (failed > 0) return ExitFailed;
  if (succeeded == 0) {
    std::string message = options_.deviceId ? "no processor with device ID " + *options_.deviceId + " answers"
                                             : "no processor answers";
    // A port found by looking that refused this user may be where the processor
    // is: say how to open it, as the window's "Link Failure!" does.
    for (const auto& job : jobs_)
      if (job && job->session.accessRefusal()) {
        message += "\n" + AccessAdviceText(*job->session.accessRefusal());
        break;
      }
    output_.err(message);
    return ExitFailed;
  }
  return ExitOk;
}

}  // namespace ctl
