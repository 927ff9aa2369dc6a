// The real programs against each other: zorvi51-sim on a pseudo-terminal and
// the controller on the real serial path, on Qt's event loop and real time.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/controller.h"
#include "platform/qt_scheduler.h"
#include "platform/qt_serial_backend.h"
#include "toolkit/scripted_dialogs.h"

namespace {

const QString Bin = QStringLiteral(ZORVI_BIN_DIR);

// zorvi51-sim as a child process; its first line is the port, then one line per frame.
class SimProcess {
 public:
  SimProcess() {
    process.setProgram(Bin + "/zorvi51-sim");
    process.start();
    process.waitForStarted(5000);
    if (process.waitForReadyRead(5000)) port = QString::fromUtf8(process.readLine()).trimmed();
  }
  ~SimProcess() {
    process.kill();
    process.waitForFinished(2000);
  }
  QStringList lines() {
    buffer += QString::fromUtf8(process.readAllStandardOutput());
    return buffer.split('\n', Qt::SkipEmptyParts);
  }
  QStringList linesStartingWith(const QString& prefix) {
    QStringList out;
    for (const auto& l : lines())
      if (l.startsWith(prefix)) out << l;
    return out;
  }
  QProcess process;
  QString port;
  QString buffer;
};

bool PumpUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

TEST(EndToEnd, TheProgramConnectsToTheSimulatorAndClosesWithOneNotice) {
  SimProcess sim;
  ASSERT_FALSE(sim.port.isEmpty());
  QProcess program;
  program.setProgram(Bin + "/zorvi51");
  program.setArguments({"-platform", "offscreen", "--no-hid", "--port", sim.port, "--quit-when-online"});
  program.start();
  ASSERT_TRUE(program.waitForFinished(30000));
  EXPECT_EQ(program.exitCode(), 0);
  PumpUntil([&] { return sim.linesStartingWith("closing notice").size() == 1; }, 2000);
  const QStringList reads = sim.linesStartingWith("block read");
  ASSERT_EQ(reads.size(), 73);
  EXPECT_EQ(reads.first(), "block read group 0 first 0");
  EXPECT_EQ(reads.last(), "block read group 11 first 80");
  EXPECT_EQ(sim.linesStartingWith("end of download").size(), 1);
  EXPECT_EQ(sim.linesStartingWith("closing notice").size(), 1);
}

TEST(EndToEnd, EditsReachTheSimulatorAndItsLossIsReported) {
  SimProcess sim;
  ASSERT_FALSE(sim.port.isEmpty());
  platform::QtScheduler scheduler;
  toolkit::ScriptedDialogs dialogs;
  app::Controller controller(dialogs, scheduler);
  platform::QtSerialBackend serial;
  serial.addExtraPort(sim.port.toStdString());
  controller.setBackends(nullptr, &serial);
  QTemporaryDir folder;  // the program folder, for its preset library
  controller.Start(folder.path().toStdString());
  ASSERT_TRUE(PumpUntil([&] { return controller.online(); }, 20000));
  // The screen shows what the simulator holds: its music volume is 60.
  EXPECT_EQ(controller.form.get<toolkit::TrackBar>("SysMusNormalVolBar").position(), 60);

  controller.model.WriteParameter(params::Address(3, 1), 21);
  EXPECT_TRUE(PumpUntil([&] { return !sim.linesStartingWith("write 3:1 = 21").isEmpty(); }, 3000));

  sim.process.kill();
  ASSERT_TRUE(PumpUntil([&] { return !dialogs.shown.empty(); }, 5000));
  EXPECT_EQ(dialogs.shown.front().text, "已断开连接!");
  EXPECT_FALSE(controller.online());
}

}  // namespace

namespace {

struct ProgramRun {
  int exitCode = -1;
  QString out, err;
};

// The program with no display at all: no X server, no Wayland, no offscreen.
ProgramRun WithoutDisplay(const QStringList& args) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
  environment.insert("QT_QPA_PLATFORM", "xcb");
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(Bin + "/zorvi51", args);
  program.waitForFinished(20000);
  return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
          QString::fromUtf8(program.readAllStandardOutput()), QString::fromUtf8(program.readAllStandardError())};
}

// Every usage error is answered before the window system starts: exit code 2
// and the usage, wherever the program runs; --help and --version exit 0.
TEST(EndToEnd, UsageErrorsExitTwoWithoutADisplay) {
  const struct {
    QStringList args;
    int exitCode;
    const char* says;
  } cases[] = {
      {{"--bogus"}, 2, "Unknown option"},
      {{"--screenshot", "x.png", "--page", "12"}, 2, "--page takes a page index from 0 to 8"},
      {{"--screenshot", "x.png", "--page", "two"}, 2, "--page takes a page index"},
      {{"--screenshot", "x.png", "--language", "fr"}, 2, "--language takes en or zh"},
      {{"--quit-after", "soon"}, 2, "--quit-after takes"},
      {{"--help"}, 0, "8 Factory"},
      {{"--version"}, 0, "Zorvi5.1 Audio Effect Controller"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = WithoutDisplay(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString() << "\n" << run.err.toStdString();
    EXPECT_TRUE((run.out + run.err).contains(c.says)) << (run.out + run.err).toStdString();
    if (c.exitCode == 2) EXPECT_TRUE(run.err.contains("Usage:")) << run.err.toStdString();
  }
}

// With --simulate, the picture waits for the simulated processor's download:
// it shows the processor's values, and the status reads connected.
TEST(EndToEnd, ASimulatedScreenshotWaitsForTheDownload) {
  QTemporaryDir folder;
  const QString picture = folder.filePath("page.png");
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", folder.path());
  environment.insert("XDG_CONFIG_HOME", folder.filePath("config"));
  environment.insert("XDG_DATA_HOME", folder.filePath("data"));
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(Bin + "/zorvi51", {"-platform", "offscreen", "--no-hid", "--simulate", "--screenshot", picture,
                                   "--language", "en"});
  ASSERT_TRUE(program.waitForFinished(30000));
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  const QString err = QString::fromUtf8(program.readAllStandardError());
  EXPECT_FALSE(err.contains("not connected")) << err.toStdString();
  // The status in the strip's right part reads OnLine in its green.
  const QImage image(picture);
  ASSERT_FALSE(image.isNull());
  int green = 0;
  for (int y = 0; y < 69; ++y)
    for (int x = 700; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.green() > 150 && c.red() < 80 && c.blue() < 80) ++green;
    }
  EXPECT_GT(green, 0) << "the picture was taken before the processor was online";
}

}  // namespace
