// The real programs against each other: zorvi51-sim on a pseudo-terminal and
// the controller on the real serial path, on Qt's event loop and real time.
#include <QCoreApplication>
#include <QElapsedTimer>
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
