// watch: level meters once a second, front-panel volume and mode reports as
// they arrive, until SECONDS have passed or the run is stopped.
#include <limits>

#include "ctl/endpoint_job.h"
#include "ctl/json.h"

namespace ctl {

// Queues one step named watch, made of a start callable, a poll callable and a time-out. The start
// callable stamps the print time and hooks the session's mode and volume reports so each one
// prints a line as it arrives. The poll callable prints the meters at most once a second and
// returns true once the run is stopped or SECONDS have passed. The two callables share the last
// print time through one shared pointer.
void EndpointJob::addWatch(const Command& command) {
  // Without an argument the watch has no end of its own (-1) and ends only when stopped.
  const long long seconds = command.args.empty() ? -1 : std::stoll(command.args[0]);
  // Stamped again at start, so the first levels line comes about a second after the watch begins.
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
                        // The JSON mode number is the item plus one: item 0 is reported as 1.
                        line("mode " + ModeName(item), "\"event\":\"mode\",\"mode\":" + std::to_string(item + 1));
                      };
                      session.onVolumeReport = [line](int address, int value) {
                        // Address 21 is music, 22 is mic, and any other address is reported as
                        // effect.
                        const char* which = address == 21 ? "music" : address == 22 ? "mic" : "effect";
                        line(std::string("volume ") + which + " " + std::to_string(value),
                             std::string("\"event\":\"volume\",\"channel\":\"") + which + "\",\"value\":" + std::to_string(value));
                      };
                    },
                    [this, seconds, lastPrint] {
                      const std::int64_t now = scheduler_.nowMs();
                      // For example, with a last print at 5000 ms, a poll at 5999 prints nothing
                      // and one at 6000 prints.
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
                      // With SECONDS of 10, this ends the step once 10000 ms have passed since
                      // startedMs_; with 0 it ends at the first poll.
                      return stopRequested_ || (seconds >= 0 && now - startedMs_ >= seconds * 1000);
                    },
                    // A watch ends with its SECONDS or when it is stopped, never by a time-out.
                    std::numeric_limits<int>::max()});
}

}  // namespace ctl
