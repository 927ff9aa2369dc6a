/*
 * Puts the main window into a chosen state for an unattended picture and saves it. LoadDemoEq
 * writes fixed EQ settings straight into the parameter store by slot number. TakeScreenshot
 * optionally loads them, picks the language and page through the controls as a user would, lets Qt
 * handle pending events, then grabs the window to a file. TakeCompareScreenshot checks the preset
 * file, sets up the window behind through TakeScreenshot, then shows the compare list and grabs
 * that dialog. WhenOnline polls the controller every 50 ms and calls its continuation once.
 */
#include "platform/screenshot.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/controller.h"
#include "app/main_form.h"
#include "eq/band_table.h"
#include "eq/text_to_raw.h"
#include "params/groups.h"
#include "params/parameter_model.h"
#include "platform/row_choice_dialog.h"
#include "presets/open_preset.h"
#include "platform/main_window.h"

namespace platform {

namespace {

struct DemoBand {
  int type;  // 0 peaking, 1 low shelf, 2 high shelf
  double hz, db, q;
};
struct DemoFilter {
  int type;  // item of the pass-filter type box, 0 OFF
  double hz;
};
struct DemoEq {
  int group;
  std::vector<DemoBand> bands;
  DemoFilter highPass, lowPass;
};

// Built once, on the first call, and kept for the rest of the run.
const std::vector<DemoEq>& DemoEqs() {
  static const std::vector<DemoEq> eqs{
      {params::GroupMusic,
       {{1, 80, 4.0, 0.7}, {0, 250, -5.0, 1.4}, {0, 700, 2.0, 2.0}, {0, 1600, -3.0, 4.0}, {0, 3500, 5.0, 1.0},
        {0, 7000, -2.0, 6.0}, {2, 10000, 3.0, 0.7}},
       {2, 35}, {6, 16000}},
      {params::GroupMic1,
       {{1, 120, -4.0, 0.7}, {0, 180, 3.0, 3.0}, {0, 300, -6.0, 5.0}, {0, 450, 2.0, 2.0}, {0, 700, -2.0, 8.0},
        {0, 1000, 4.0, 1.4}, {0, 1600, -3.0, 10.0}, {0, 2500, 6.0, 2.0}, {0, 3800, -4.0, 6.0}, {0, 5500, 3.0, 3.0},
        {0, 8000, -8.0, 12.0}, {2, 12000, 2.0, 0.7}},
       {5, 90}, {0, 20600}},
      {params::GroupEcho, {{0, 200, -3, 1.0}, {0, 800, 2, 1.0}, {0, 2000, 4, 2.0}, {0, 5000, -2, 1.0}, {0, 9000, 1, 1.0}}, {1, 60}, {3, 12000}},
      {params::GroupFront,
       {{1, 50, 3, 0.7}, {0, 120, -2, 1.0}, {0, 300, 1, 2.0}, {0, 600, -4, 3.0}, {0, 1200, 2, 1.0}, {0, 2400, -1, 2.0},
        {0, 4800, 3, 2.0}, {0, 9600, -2, 4.0}, {2, 14000, 2, 0.7}},
       {3, 25}, {5, 18000}},
      {params::GroupCenter, {{0, 150, -3, 1.0}, {0, 400, 2, 2.0}, {0, 1500, 4, 1.4}, {0, 4000, -3, 3.0}, {2, 9000, 2, 0.7}}, {2, 80}, {2, 15000}},
      {params::GroupSub, {{0, 32, 6.0, 2.0}, {0, 45, -3.0, 4.0}, {0, 63, 4.0, 1.4}, {0, 90, -6.0, 3.0}, {0, 140, 2.0, 2.0}}, {1, 22}, {8, 120}},
      {params::GroupSurround, {{1, 100, 2, 0.7}, {0, 500, -3, 2.0}, {0, 2000, 3, 2.0}, {0, 6000, -2, 4.0}, {2, 12000, 3, 0.7}}, {4, 70}, {4, 14000}},
  };
  return eqs;
}

// The double is cut toward zero by the cast. Below, kind 2 is passed for frequencies, 3 for gains
// and 4 for Q.
int Raw(int kind, double x) { return static_cast<int>(eq::TextToRaw(kind, x)); }

}  // namespace

void LoadDemoEq(params::ParameterModel& model) {
  for (const DemoEq& eq : DemoEqs()) {
    const int g = eq.group;
    model.setStore(g, params::EqStart[g] - 1, 0);  // EQ pass off
    for (std::size_t b = 0; b < eq.bands.size(); ++b) {
      const DemoBand& band = eq.bands[b];
      // Each band takes five slots from EqStart[g]: band 2 writes EqStart[g] + 10 through
      // EqStart[g] + 14.
      const int s = params::EqStart[g] + 5 * static_cast<int>(b);
      model.setStore(g, s, band.type);
      model.setStore(g, s + 1, Raw(2, band.hz));
      model.setStore(g, s + 2, Raw(3, band.db));
      // Peaks keep their Q in the fourth field, shelves in the fifth.
      model.setStore(g, s + 3, Raw(4, band.q));
      model.setStore(g, s + 4, Raw(4, band.q));
    }
    // Four slots from here: high-pass type and frequency, then low-pass type and frequency.
    const int e = eq::PassFilterSlot(g);
    model.setStore(g, e, eq.highPass.type);
    model.setStore(g, e + 1, Raw(2, eq.highPass.hz));
    model.setStore(g, e + 2, eq.lowPass.type);
    model.setStore(g, e + 3, Raw(2, eq.lowPass.hz));
  }
  // The refresh callback is used when one is set; otherwise the model rebuilds its image itself.
  if (model.refresh) model.refresh(params::AllGroups);
  else model.RebuildImage();
}

bool TakeScreenshot(app::MainForm& form, MainWindow& window, const ScreenshotRequest& request) {
  // The EQ is loaded before the page change, so the page opens on the demo values.
  if (request.demoEq) LoadDemoEq(form.model());
  // The language box and the page buttons, as a person would use them.
  if (auto* language = form.find<toolkit::ComboBox>("RzComboBox80")) language->userSelect(request.languageIndex);
  // The other pages go through the button whose number is one past the page: page 3 clicks
  // FormTabBtn4.
  if (request.page == 8) {
    // The Factory code is entered on the System page, which hides the graph first.
    if (auto* system = form.find<toolkit::PictureButton>("FormTabBtn8")) system->userClick();
    form.pageControl().setActivePage(8);
  } else if (auto* button = form.find<toolkit::PictureButton>("FormTabBtn" + std::to_string(request.page + 1))) {
    button->userClick();
  }
  // Controls added by the clicks get their widgets, and pending events are handled, before the
  // grab, so the picture shows the new state.
  window.view().addNewControls();
  QApplication::processEvents();
  // QPixmap::save picks the image format from the file's suffix when none is given.
  const bool saved = window.grab().save(request.file);
  if (!saved) std::fprintf(stderr, "cannot write %s\n", request.file.toLocal8Bit().constData());
  return saved;
}

}  // namespace platform

namespace platform {

bool PresetFileReadable(const std::string& file) {
  // The reader's message goes out in its English form, followed by its detail.
  const presets::PresetParse parse = presets::CheckPresetFile(presets::DiskFileSystem(), file);
  if (parse.ok()) return true;
  std::fprintf(stderr, "%s: %s (%s)\n", file.c_str(), std::string(presets::TextOf(parse.message).english).c_str(),
               parse.detail.c_str());
  return false;
}

bool TakeCompareScreenshot(app::Controller& controller, MainWindow& window, const ScreenshotRequest& request,
                           const std::string& file) {
  // A refused file stops the run before the window is touched.
  if (!PresetFileReadable(file)) return false;
  // The window behind the list, as TakeScreenshot leaves it.
  ScreenshotRequest behind = request;
  // This picture is only a way to leave the window in its page and language; it is deleted at once
  // and its result is not checked.
  behind.file = QDir::temp().filePath("zorvi51-behind.png");
  TakeScreenshot(controller.form, window, behind);
  QFile::remove(behind.file);
  const auto comparison = controller.document.compareList(file);
  // No comparison means no picture and a false result.
  if (!comparison) return false;
  RowChoiceDialog dialog(comparison->choice, &window);
  // show() rather than exec(), so the code goes on; processEvents lays the dialog out before it is
  // grabbed.
  dialog.show();
  QApplication::processEvents();
  const bool saved = dialog.grab().save(request.file);
  if (!saved) std::fprintf(stderr, "cannot write %s\n", request.file.toLocal8Bit().constData());
  return saved;
}

}  // namespace platform

namespace platform {

void WhenOnline(app::Controller& controller, int timeoutMs, std::function<void()> then) {
  // Parented to the application, so the timer is still deleted at exit if it never fires.
  auto* poll = new QTimer(QCoreApplication::instance());
  poll->setInterval(50);
  auto waited = std::make_shared<QElapsedTimer>();
  waited->start();
  // controller is captured by reference and has to outlive the polling.
  QObject::connect(poll, &QTimer::timeout, [&controller, timeoutMs, then = std::move(then), poll, waited] {
    const bool online = controller.online();
    // Offline and within the time: wait for the next tick.
    if (!online && waited->elapsed() < timeoutMs) return;
    if (!online) std::fprintf(stderr, "zorvi51: not connected after %d ms; the picture shows no processor\n", timeoutMs);
    // Stopped and scheduled for deletion before then() runs, so then() runs once; deleteLater is
    // used because this code is inside the timer's own signal.
    poll->stop();
    poll->deleteLater();
    then();
  });
  poll->start();
}

}  // namespace platform
