// zorvi51-ctl's work: the checks made before anything is sent, then one job
// per endpoint, all at once, each on its own link; the exit code once all
// have ended. The transports come from the program (Qt) or from a test.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ctl/endpoint_job.h"
#include "ctl/options.h"

namespace ctl {

inline constexpr int ExitOk = 0;
inline constexpr int ExitFailed = 1;
inline constexpr int ExitUsage = 2;

class TransportProvider {
 public:
  virtual ~TransportProvider() = default;
  // Plugs the endpoint's transports into the job's session (and its openError);
  // false, with the reason, when the endpoint cannot be reached at all.
  virtual bool attach(EndpointJob& job, std::string* error) = 0;
  // Where the window looks when no endpoint is named: the USB processors
  // (--usb: only they), else the system's serial ports.
  virtual std::vector<Endpoint> discover(bool usbOnly) = 0;
};

// Every check that needs neither a processor nor the endpoints: the keys and
// values of set and get, the preset files of load, the folder of save and
// restore. An empty text when all pass. (The backup folders are checked when
// the run starts, once the endpoints are known.)
std::string CheckBeforeConnecting(const Options& options);

// With --json, a reader of standard output sees every error too: each error
// line also goes there as {"ok":false,"error":TEXT}, besides standard error.
Output WithJsonErrors(Output plain);

// The parameter catalogue as lines (or JSON lines).
void PrintNames(const Options& options, const Output& output);

class Runner {
 public:
  Runner(toolkit::Scheduler& scheduler, const Options& options, TransportProvider& transports, Output output);

  // Starts every endpoint's job; finished gets the exit code once all have ended
  // (at once when there is nothing to connect to).
  void Start(std::function<void(int exitCode)> finished);
  // Ends watches without SECONDS.
  void Stop();

  const std::vector<std::unique_ptr<EndpointJob>>& jobs() const { return jobs_; }

 private:
  std::string planFolders(const std::vector<Endpoint>& endpoints, std::vector<std::unique_ptr<EndpointJob>>* jobs) const;
  void jobEnded();
  int exitCode() const;

  toolkit::Scheduler& scheduler_;
  const Options& options_;
  TransportProvider& transports_;
  Output output_;
  std::vector<std::unique_ptr<EndpointJob>> jobs_;
  std::function<void(int)> finished_;
  std::size_t ended_ = 0;
  bool reported_ = false;
};

}  // namespace ctl
