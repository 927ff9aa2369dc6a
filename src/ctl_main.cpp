// zorvi51-ctl: headless control of many processors over serial lines, serial
// device servers (tcp://HOST:PORT) and USB. The work is the core's (src/ctl);
// this entry plugs in Qt Core's event loop and the transports.
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

#include "ctl/access.h"
#include "ctl/hid_fanout.h"
#include "ctl/runner.h"
#include "link/device_constants.h"
#include "platform/hidapi_backend.h"
#include "platform/port_backend.h"
#include "platform/qt_scheduler.h"
#include "presets/settings.h"
#include "toolkit/version.h"

namespace {

// Each serial endpoint has its own port backend (one open port each); the USB
// processors share the HID backend, each seeing its own device.
class QtTransports : public ctl::TransportProvider {
 public:
  bool attach(ctl::EndpointJob& job, std::string* error) override {
    if (job.endpoint().kind == ctl::EndpointKind::Usb) {
      job.session.attachHid(usb().viewOf(job.endpoint().usbDevice));
      return true;
    }
    auto port = std::make_unique<platform::PortBackend>();
    port->addExtraPort(job.endpoint().text);
    port->listExtraPortsOnly();
    job.session.attachSerial(*port, job.endpoint().text);
    platform::PortBackend* raw = port.get();
    // The transport's own words for why it would not open or why the server
    // ended the connection: no such port or host, refused, held by another program.
    job.openError = [raw] { return raw->isOpen() ? std::string() : raw->lastError(); };
    job.silenceReason = [raw] {
      return raw->serverNeverConnected()
                 ? std::string("cannot be reached: the serial device server never took the connection "
                               "(switched off, a wrong address, or a firewall)")
                 : std::string();
    };
    job.portEnded = [raw] { return raw->endedReason(); };
    ports_.push_back(std::move(port));
    (void)error;
    return true;
  }

  std::vector<ctl::Endpoint> discover(bool usbOnly) override {
    std::vector<ctl::Endpoint> found = usb().endpoints();
    if (!found.empty() || usbOnly) return found;
    // The serial ports the window would scan, settings.ini's ScanPorts= honoured.
    platform::PortBackend system;
    device_link::PortScanPolicy policy;
    policy.patterns = presets::LoadLinkSettings(presets::DefaultSettingsPath()).scanPorts;
    for (const auto& port : device_link::ScanOrder(system.listPorts(), policy))
      found.push_back(ctl::Endpoint{port, ctl::EndpointKind::Serial, {}, 0});
    return found;
  }

 private:
  ctl::HidFanout& usb() {
    if (!hid_) {
      hid_ = std::make_unique<platform::HidapiBackend>();
      fanout_ = std::make_unique<ctl::HidFanout>(*hid_);
    }
    return *fanout_;
  }

  std::unique_ptr<platform::HidapiBackend> hid_;
  std::unique_ptr<ctl::HidFanout> fanout_;
  std::vector<std::unique_ptr<platform::PortBackend>> ports_;
};

int signalPipe[2] = {-1, -1};
void onSignal(int) {
  const char c = 1;
  [[maybe_unused]] const auto n = ::write(signalPipe[1], &c, 1);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ctl::ParsedOptions parsed = ctl::ParseOptions(args);
  switch (parsed.status) {
    case ctl::ParseStatus::Help: std::fputs(ctl::UsageText().c_str(), stdout); return ctl::ExitOk;
    case ctl::ParseStatus::Version: std::printf("zorvi51-ctl %s\n", toolkit::ProgramVersion); return ctl::ExitOk;
    case ctl::ParseStatus::UsageError:
      std::fprintf(stderr, "zorvi51-ctl: %s\n%s", parsed.error.c_str(), ctl::UsageText().c_str());
      return ctl::ExitUsage;
    case ctl::ParseStatus::Ok: break;
  }
  ctl::Options& options = parsed.options;
  if (const char* password = std::getenv(ctl::PasswordVariable); password && *password && !options.password) {
    if (!ctl::ValidPassword(password)) {
      std::fprintf(stderr, "zorvi51-ctl: %s takes the six-digit system password or the four-digit lock code\n",
                   ctl::PasswordVariable);
      return ctl::ExitUsage;
    }
    options.password = password;
  }
  if (const char* code = std::getenv(ctl::FactoryCodeVariable); code && *code && !options.factoryCode)
    options.factoryCode = code;
  if (options.factoryCode) {
    // The window's own code from settings.ini; neither is ever printed.
    const std::string why =
        ctl::CheckFactoryCode(*options.factoryCode, presets::LoadSettings(presets::DefaultSettingsPath()).FactoryCode);
    if (!why.empty()) {
      std::fprintf(stderr, "zorvi51-ctl: %s\n", why.c_str());
      return ctl::ExitUsage;
    }
  }
  ctl::Output output{[](const std::string& line) {
                       std::printf("%s\n", line.c_str());
                       std::fflush(stdout);
                     },
                     [](const std::string& line) { std::fprintf(stderr, "zorvi51-ctl: %s\n", line.c_str()); }};
  if (options.json) output = ctl::WithJsonErrors(output);
  if (options.commandFile) {
    std::string text, error;
    if (*options.commandFile == "-") {
      text.assign(std::istreambuf_iterator<char>(std::cin), {});
    } else {
      std::ifstream in(*options.commandFile, std::ios::binary);
      if (!in) {
        output.err(*options.commandFile + ": cannot be read");
        return ctl::ExitFailed;
      }
      text.assign(std::istreambuf_iterator<char>(in), {});
    }
    auto commands = ctl::ParseRecipe(text, &error);
    if (!commands) {
      output.err(*options.commandFile + ": " + error);
      return ctl::ExitFailed;
    }
    options.commands = std::move(*commands);
  }
  if (options.commands.size() == 1 && options.commands[0].name == "names") {
    ctl::PrintNames(options, output);
    return ctl::ExitOk;
  }
  // Bad input ends here, before any processor is reached.
  if (const std::string error = ctl::CheckBeforeConnecting(options); !error.empty()) {
    output.err(error);
    return ctl::ExitFailed;
  }

  QCoreApplication app(argc, argv);
  platform::QtScheduler scheduler;
  QtTransports transports;
  ctl::Runner runner(scheduler, options, transports, output);
  // Ctrl+C and SIGTERM end a watch cleanly (the closing notice is sent).
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) == 0) {
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&runner] {
      char c;
      [[maybe_unused]] const auto n = ::read(signalPipe[0], &c, 1);
      runner.Stop();
    });
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
  }
  int exitCode = ctl::ExitOk;
  QTimer::singleShot(0, &app, [&] {
    runner.Start([&](int code) {
      exitCode = code;
      // Let the closing notices leave before the ports close.
      QTimer::singleShot(50, &app, [&app] { app.quit(); });
    });
  });
  app.exec();
  return exitCode;
}
