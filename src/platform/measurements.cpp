/*
 * Runs one timing job on the Qt event loop, prints a single line of figures to stdout and quits
 * the application. The connect job polls every 20 ms until the controller is online, reads the
 * download times the link manager recorded, then measures CPU time over an idle wait. The refresh
 * and EQ jobs time repeated calls and report the median of the sorted samples. CPU time and peak
 * memory come from getrusage for this process.
 */
#include "platform/measurements.h"

#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/controller.h"

namespace platform {

namespace {

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Adds user and system time, with the microsecond parts scaled to seconds.
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // On Linux ru_maxrss is in kilobytes, which is why the caller divides by 1024 to get megabytes.
  return usage.ru_maxrss;
}

}  // namespace

void MeasureConnect(app::Controller& controller, int idleMs) {
  // It is parented to the application, so the timer lives on after this function returns.
  auto* poll = new QTimer(QCoreApplication::instance());
  poll->setInterval(20);
  QObject::connect(poll, &QTimer::timeout, [&controller, idleMs, poll] {
    if (!controller.online()) return;
    poll->stop();
    const auto& manager = controller.link.manager;
    const double downloadMs = static_cast<double>(manager.downloadFinishedMs - manager.downloadStartedMs);
    const double cpuBefore = CpuSeconds();
    QElapsedTimer idle;
    idle.start();
    QTimer::singleShot(idleMs, [=] {
      // CPU seconds divided by wall seconds: for example, 0.05 s of CPU over 2 s idle gives 0.025,
      // printed as 2.50 percent.
      const double cpuShare = (CpuSeconds() - cpuBefore) / (idle.elapsed() / 1000.0);
      std::printf("connect_download_ms %.0f ratio_to_3700ms %.3f idle_cpu_percent %.2f peak_rss_mb %.1f\n",
                  downloadMs, downloadMs / 3700.0, 100.0 * cpuShare, PeakKilobytes() / 1024.0);
      std::fflush(stdout);
      QCoreApplication::quit();
    });
  });
  poll->start();
}

void MeasureRefresh(app::Controller& controller, int runs) {
  // A zero-delay shot runs once the event loop is running, not inside this call.
  QTimer::singleShot(0, [&controller, runs] {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
      QElapsedTimer t;
      t.start();
      controller.screen.controls.RefreshControls(20);
      ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    // This is the upper median for even counts; with 4 runs it is index 2, the third fastest. runs
    // must be at least 1 for ms to hold a sample.
    std::printf("refresh_all_median_ms %.3f max_ms %.3f runs %d\n", ms[ms.size() / 2], ms.back(), runs);
    std::fflush(stdout);
    QCoreApplication::quit();
  });
}

void MeasureEqRedraw(app::Controller& controller, int runs) {
  QTimer::singleShot(0, [&controller, runs] {
    controller.form.get<toolkit::PictureButton>("FormTabBtn2").userClick();  // the Mic page
    auto median = [&](int selection) {
      std::vector<double> ms;
      for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        controller.screen.controls.drawEq(selection, params::GroupMic1);
        ms.push_back(t.nsecsElapsed() / 1e6);
      }
      std::sort(ms.begin(), ms.end());
      return ms[ms.size() / 2];
    };
    // Both medians use the same runs count and run after the page switch above.
    const double all = median(app::AllBands), one = median(3);
    std::printf("eq_redraw_all_median_ms %.3f eq_redraw_one_band_median_ms %.3f runs %d\n", all, one, runs);
    std::fflush(stdout);
    QCoreApplication::quit();
  });
}

}  // namespace platform
