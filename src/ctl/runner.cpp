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
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec))
      return where + "save: no folder " + parent.string();
  } else if (command.name == "restore") {
    std::vector<std::filesystem::path> folders;
    const std::filesystem::path dir = command.args[0];
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return where + "restore: no folder " + dir.string();
    if (std::filesystem::exists(dir / ManifestFileName, ec)) folders.push_back(dir);
    for (const Endpoint& e : options.endpoints)
      if (std::filesystem::is_directory(dir / FolderNameOf(e.text), ec)) folders.push_back(dir / FolderNameOf(e.text));
    if (folders.empty()) return where + "restore: " + dir.string() + " holds no backup (no manifest.json)";
    for (const auto& folder : folders) {
      std::string error;
      if (!ReadManifest(folder, &error)) return where + error;
      for (int mode = 0; mode < presets::UserModeCount; ++mode)
        if (!ReadCheckedPreset(folder / ModeFileName(mode), &error)) return where + error;
      if (!ReadCheckedPreset(folder / CurrentFileName, &error)) return where + error;
    }
  }
  return {};
}

}  // namespace

std::string CheckBeforeConnecting(const Options& options) {
  for (const Command& command : options.commands)
    if (std::string error = CheckCommand(command, options); !error.empty()) return error;
  return {};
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
  for (Endpoint& endpoint : endpoints) {
    auto job = std::make_unique<EndpointJob>(scheduler_, endpoint, options_, output_);
    job->severalEndpoints = endpoints.size() > 1;
    std::string error;
    if (!transports_.attach(*job, &error)) {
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

void Runner::Stop() {
  for (auto& job : jobs_)
    if (job) job->Stop();
}

void Runner::jobEnded() {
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
