// The real zorvi51-ctl against zorvi51-sim on pseudo-terminals and TCP ports,
// on real time: what an installer's command line does, exit codes included.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>

#include "app/controller.h"
#include "ctl/backup_files.h"
#include "platform/port_backend.h"
#include "platform/qt_scheduler.h"
#include "toolkit/scripted_dialogs.h"
#include "toolkit/version.h"

namespace {

const QString Bin = QStringLiteral(ZORVI_BIN_DIR);

// Checks `done` every 10 ms until it holds; the limit only keeps a broken run from hanging.
bool WaitFor(const std::function<bool()>& done, int limitMs = 20000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < limitMs) QThread::msleep(10);
  return done();
}

// zorvi51-sim as a child process; its first line is where to reach it. Its
// output goes to a file: a pipe nobody reads while the tool runs would fill up
// and stop the simulator mid-transfer.
class Simulator {
 public:
  explicit Simulator(QStringList args = {}) {
    if (!args.contains("--mode-delay")) args << "--mode-delay" << "20";
    process.setStandardOutputFile(folder.filePath("frames"));
    process.start(Bin + "/zorvi51-sim", args);
    process.waitForStarted(5000);
    // The first line, once it is whole.
    WaitFor([this] { return frames().contains('\n'); });
    address = frames().section('\n', 0, 0, QString::SectionSkipEmpty).trimmed();
  }
  ~Simulator() {
    process.kill();
    process.waitForFinished(2000);
  }
  // Every frame it has received so far, decoded (after the address line).
  QString frames() {
    QFile f(folder.filePath("frames"));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
  }
  QTemporaryDir folder;
  QProcess process;
  QString address;
};

struct Result {
  int exitCode = -1;
  QString out, err;
};

Result Ctl(const QStringList& args, const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  QProcess ctl;
  ctl.setProcessEnvironment(environment);
  ctl.start(Bin + "/zorvi51-ctl", args);
  ctl.waitForFinished(120000);
  return {ctl.exitStatus() == QProcess::NormalExit ? ctl.exitCode() : -1, QString::fromUtf8(ctl.readAllStandardOutput()),
          QString::fromUtf8(ctl.readAllStandardError())};
}

QStringList Ports(Simulator& a, Simulator& b) { return {"--port", a.address, "--port", b.address}; }

// Writes a recipe for --file. Steps that need no fresh connection between them
// share one run: each run costs a connect and a download.
QString Recipe(const QTemporaryDir& dir, const QString& name, const QString& text) {
  QFile f(dir.filePath(name));
  f.open(QIODevice::WriteOnly);
  f.write(text.toUtf8());
  return dir.filePath(name);
}

TEST(CtlEndToEnd, SetThenGetOverAPseudoTerminalAndTcpAtOnce) {
  Simulator pty, tcp({"--tcp", "0"});
  ASSERT_TRUE(tcp.address.startsWith("tcp://127.0.0.1:")) << tcp.address.toStdString();
  const Result set = Ctl(Ports(pty, tcp) << "set" << "MusNoiseThroholdEdit=-60dB" << "MicRmsSWBox=ON");
  ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
  const Result get = Ctl(Ports(pty, tcp) << "get" << "MusNoiseThroholdEdit" << "0x0408");
  ASSERT_EQ(get.exitCode, 0) << get.err.toStdString();
  for (Simulator* sim : {&pty, &tcp}) {
    EXPECT_TRUE(get.out.contains(sim->address + ": MusNoiseThroholdEdit = -60dB")) << get.out.toStdString();
    EXPECT_TRUE(get.out.contains(sim->address + ": MicRmsSWBox = ON")) << get.out.toStdString();
    EXPECT_TRUE(sim->frames().contains("write 3:1 = 30")) << sim->frames().toStdString();
  }
  const Result raw = Ctl({"--port", tcp.address, "--raw", "--json", "get", "MusNoiseThroholdEdit"});
  EXPECT_TRUE(raw.out.contains("\"MusNoiseThroholdEdit\":{\"address\":769,\"raw\":30,\"text\":\"-60dB\"}"))
      << raw.out.toStdString();
}

TEST(CtlEndToEnd, SaveThenLoadRoundTrip) {
  Simulator tcp({"--tcp", "0"});
  QTemporaryDir dir;
  const QString file = dir.filePath("room1.Nddt");
  EXPECT_EQ(Ctl({"--port", tcp.address, "save", dir.filePath("refused.Nddt")}).exitCode, 1);  // a user may not save
  EXPECT_FALSE(QFile::exists(dir.filePath("refused.Nddt")));
  // The password from the environment, where the process list does not show it.
  QProcessEnvironment withPassword = QProcessEnvironment::systemEnvironment();
  withPassword.insert("ZORVI51_PASSWORD", "123456");
  const Result save = Ctl({"--port", tcp.address, "--file",
                           Recipe(dir, "save", "set MusNoiseThroholdEdit=-70dB\nsave " + file + "\n"
                                               "set MusNoiseThroholdEdit=-50dB\n")},
                          withPassword);
  ASSERT_EQ(save.exitCode, 0) << save.err.toStdString();
  const Result load = Ctl({"--port", tcp.address, "load", file});
  ASSERT_EQ(load.exitCode, 0) << load.err.toStdString();
  // A fresh connection reads what the processor holds now.
  EXPECT_TRUE(Ctl({"--port", tcp.address, "get", "MusNoiseThroholdEdit"}).out.contains("= -70dB"));
}

TEST(CtlEndToEnd, BackupThenRestoreOfTwoProcessorsAtOnceLeavesEachAsItWas) {
  Simulator pty, tcp({"--tcp", "0"});
  QTemporaryDir dir;
  const auto recipe = [&](const QString& name, const QString& text) {
    return Ctl(Ports(pty, tcp) << "--password" << "123456" << "--file" << Recipe(dir, name, text));
  };
  // User2 holds -70dB, the processor runs User3 with -50dB in its current set; then the backup.
  const QString backup = dir.filePath("backup");
  const Result b = recipe("before", "set SysModeBox=User2\nset MusNoiseThroholdEdit=-70dB\nset SysSaveModeBox=User2\n"
                                    "set SysModeBox=User3\nset MusNoiseThroholdEdit=-50dB\nbackup " + backup + "\n");
  ASSERT_EQ(b.exitCode, 0) << b.err.toStdString();
  const Result after = Ctl(Ports(pty, tcp) << "--file" << "-" << "list");  // a usage error: no recipe with a command
  EXPECT_EQ(after.exitCode, 2);
  const Result state = recipe("state", "list\nget MusNoiseThroholdEdit\n");
  ASSERT_EQ(state.exitCode, 0) << state.err.toStdString();
  for (Simulator* sim : {&pty, &tcp}) {
    EXPECT_TRUE(state.out.contains(sim->address + ": MusNoiseThroholdEdit = -50dB")) << state.out.toStdString();
    EXPECT_TRUE(state.out.contains(QRegularExpression(QRegularExpression::escape(sim->address) + ": .*mode User3")));
  }
  EXPECT_TRUE(QFile::exists(backup + "/" + QString::fromStdString(ctl::FolderNameOf(pty.address.toStdString())) +
                            "/mode-10.Nddt"));

  // Everything changed, then restored: the modes, the current set and the mode in force.
  const Result r = recipe("change", "set SysModeBox=User2\nset MusNoiseThroholdEdit=-80dB\nset SysSaveModeBox=User2\n"
                                    "restore " + backup + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const Result restored = recipe("restored", "list\nget MusNoiseThroholdEdit\nset SysModeBox=User2\nget MusNoiseThroholdEdit\n");
  ASSERT_EQ(restored.exitCode, 0) << restored.err.toStdString();
  for (Simulator* sim : {&pty, &tcp}) {
    EXPECT_TRUE(restored.out.contains(sim->address + ": MusNoiseThroholdEdit = -50dB")) << restored.out.toStdString();
    EXPECT_TRUE(restored.out.contains(sim->address + ": MusNoiseThroholdEdit = -70dB")) << restored.out.toStdString();
    EXPECT_TRUE(restored.out.contains(QRegularExpression(QRegularExpression::escape(sim->address) + ": .*mode User3")));
  }
}

// Waits, on real time, until the simulator has received one more frame whose
// line contains text than the `seen` it had received before.
bool WaitForFrame(Simulator& sim, const QString& text, qsizetype seen = 0, int ms = 60000) {
  QElapsedTimer t;
  t.start();
  while (sim.frames().count(text) <= seen) {
    if (t.elapsed() > ms) return false;
    QThread::msleep(10);
  }
  return true;
}

Result Finish(QProcess& ctl) {
  ctl.waitForFinished(120000);
  return {ctl.exitStatus() == QProcess::NormalExit ? ctl.exitCode() : -1, QString::fromUtf8(ctl.readAllStandardOutput()),
          QString::fromUtf8(ctl.readAllStandardError())};
}

// A backup whose processor goes away part-way leaves the folder's previous
// backup whole, and restore still takes that one.
TEST(CtlEndToEnd, AnInterruptedBackupLeavesThePreviousOneWhole) {
  QTemporaryDir dir;
  const QString backup = dir.filePath("bk/one");
  QString own;  // the endpoint's own folder in it
  QByteArray before;
  {
    Simulator tcp({"--tcp", "0", "--mode-delay", "300"});
    own = backup + "/" + QString::fromStdString(ctl::FolderNameOf(tcp.address.toStdString()));
    const Result first = Ctl({"--port", tcp.address, "--password", "123456", "backup", backup});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    QFile manifest(own + "/manifest.json");
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
    before = manifest.readAll();
    ASSERT_EQ(Ctl({"--port", tcp.address, "set", "MusNoiseThroholdEdit=-80dB"}).exitCode, 0);
    const qsizetype loads = tcp.frames().count("mode load 2");
    QProcess second;
    second.start(Bin + "/zorvi51-ctl", {"--port", tcp.address, "--password", "123456", "backup", backup});
    ASSERT_TRUE(WaitForFrame(tcp, "mode load 2", loads));
    tcp.process.kill();
    const Result r = Finish(second);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("the connection ended")) << r.err.toStdString();
  }
  QFile manifest(own + "/manifest.json");
  ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
  EXPECT_EQ(manifest.readAll(), before);
  EXPECT_EQ(QDir(backup).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QFileInfo(own).fileName()});
  // Another processor takes the folder's backup by the folder's path.
  Simulator other({"--tcp", "0"});
  const Result restore = Ctl({"--port", other.address, "--password", "123456", "restore", own});
  EXPECT_EQ(restore.exitCode, 0) << restore.err.toStdString();

  // A file of the folder changed by hand: restore refuses it before connecting.
  QFile mode(own + "/mode-04.Nddt");
  ASSERT_TRUE(mode.open(QIODevice::Append));
  mode.write("\r\n");
  mode.close();
  const int connects = other.frames().count("connect");
  const Result refused = Ctl({"--port", other.address, "--password", "123456", "restore", own});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_TRUE(refused.err.contains("mode-04.Nddt: not the file this backup wrote")) << refused.err.toStdString();
  EXPECT_EQ(other.frames().count("connect"), connects);
}

// The far end of a pseudo-terminal or a TCP connection going away during a
// mode wait ends the run at once with the reason.
TEST(CtlEndToEnd, APeerThatGoesAwayEndsTheRunAtOnce) {
  for (const QStringList& where : {QStringList{}, QStringList{"--tcp", "0"}}) {
    Simulator sim(where + QStringList{"--mode-delay", "60000"});
    QProcess ctl;
    ctl.start(Bin + "/zorvi51-ctl", {"--port", sim.address, "set", "SysModeBox=User2"});
    ASSERT_TRUE(WaitForFrame(sim, "mode load 1"));
    sim.process.kill();
    const Result r = Finish(ctl);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(sim.address + ": set: the connection ended: ")) << r.err.toStdString();
  }
}

TEST(CtlEndToEnd, SetChecksAQAgainstTheBandTypeTheSameCommandSets) {
  Simulator tcp({"--tcp", "0"});
  const Result r = Ctl({"--port", tcp.address, "set", "MusModeBox1=LSEQ", "MusQEdit1=60"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains("MusQEdit1: \"60\" is outside")) << r.err.toStdString();
  EXPECT_FALSE(tcp.frames().contains("write 3:")) << tcp.frames().toStdString();
}

TEST(CtlEndToEnd, BadInputIsAClearMessageExitCodeOneAndNothingSent) {
  Simulator tcp({"--tcp", "0"});
  QTemporaryDir dir;
  QFile damaged(dir.filePath("damaged.Nddt"));
  damaged.open(QIODevice::WriteOnly);
  damaged.write("5A5A5A\r\n");
  damaged.close();
  const struct {
    QStringList args;
    const char* message;
  } cases[] = {
      {{"get", "NoSuchName"}, "unknown parameter \"NoSuchName\""},
      {{"set", "MusNoiseThroholdEdit=-300dB"}, "MusNoiseThroholdEdit: \"-300dB\" is outside OFF .. "},
      {{"load", dir.filePath("damaged.Nddt")}, "damaged.Nddt: "},
  };
  for (const auto& c : cases) {
    const Result r = Ctl(QStringList{"--port", tcp.address} + c.args);
    EXPECT_EQ(r.exitCode, 1) << c.message;
    EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
  }
  EXPECT_FALSE(tcp.frames().contains("connect")) << tcp.frames().toStdString();
}

// A loopback port of our own that refuses connections: bound (so no other
// program takes it meanwhile) but not listening.
class RefusingPort {
 public:
  RefusingPort() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      port = ntohs(address.sin_port);
  }
  ~RefusingPort() {
    if (fd_ >= 0) ::close(fd_);
  }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  int port = 0;

 private:
  int fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
};

// Two endpoints that never answer beside one that does: each dead one is
// reported, the live one served all the same.
TEST(CtlEndToEnd, AnEndpointThatNeverAnswersIsReportedAndTheOthersGoOn) {
  Simulator tcp({"--tcp", "0"});
  RefusingPort refusing;
  ASSERT_NE(refusing.port, 0);
  // A host that accepts the connection and then says nothing (the kernel
  // completes the handshake; this test never reads).
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
  const QString refused = "tcp://127.0.0.1:" + QString::number(refusing.port);
  const QString unanswered = "tcp://127.0.0.1:" + QString::number(silent.serverPort());
  const Result r = Ctl({"--port", refused, "--port", unanswered, "--port", tcp.address, "list"});
  EXPECT_EQ(r.exitCode, 1);
  // Each is named for what happened: refused, or open and silent.
  EXPECT_TRUE(r.err.contains(refused + ": refused: nothing accepts connections")) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains(unanswered + ": does not answer")) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains(tcp.address + ": model Zorvi5.1")) << r.out.toStdString();
}

// Each way an endpoint cannot be reached is named for what it is, not as silence.
TEST(CtlEndToEnd, AnEndpointThatCannotBeReachedSaysWhy) {
  QTemporaryDir dir;
  const QString missing = dir.filePath("ttyNOPE");
  // A serial device server that already serves another client accepts the next and closes it.
  QTcpServer busy;
  ASSERT_TRUE(busy.listen(QHostAddress::LocalHost));
  QObject::connect(&busy, &QTcpServer::newConnection, [&busy] {
    while (QTcpSocket* client = busy.nextPendingConnection()) client->close();
  });
  const QString busyAddress = "tcp://127.0.0.1:" + QString::number(busy.serverPort());
  QProcess ctl;
  ctl.start(Bin + "/zorvi51-ctl", {"--port", missing, "--port", busyAddress, "list"});
  QElapsedTimer t;
  t.start();
  while (ctl.state() != QProcess::NotRunning && t.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  const QString err = QString::fromUtf8(ctl.readAllStandardError());
  EXPECT_EQ(ctl.exitCode(), 1) << err.toStdString();
  EXPECT_TRUE(err.contains(missing + ": no such port")) << err.toStdString();
  EXPECT_TRUE(err.contains(busyAddress + ": held by another program")) << err.toStdString();
  EXPECT_FALSE(err.contains("does not answer")) << err.toStdString();
}

TEST(CtlEndToEnd, TheFactoryCodeIsTheWindowsOwnAndNeverShown) {
  Simulator tcp({"--tcp", "0"});
  QTemporaryDir config;  // the settings file the window reads
  QDir(config.path()).mkpath("zorvi51");
  QFile settings(config.filePath("zorvi51/settings.ini"));
  settings.open(QIODevice::WriteOnly);
  settings.write("FactoryCode=4711\n");
  settings.close();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_CONFIG_HOME", config.path());
  environment.remove("ZORVI51_FACTORY_CODE");

  const Result none = Ctl({"--port", tcp.address, "set", "HintMusGainEdit1=3dB"}, environment);
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_TRUE(none.err.contains("Factory code")) << none.err.toStdString();
  const Result builtIn = Ctl({"--port", tcp.address, "--factory-code", "315097", "set", "HintMusGainEdit1=3dB"}, environment);
  EXPECT_EQ(builtIn.exitCode, 2) << "the built-in code is not the window's once settings.ini names another";
  EXPECT_TRUE(builtIn.err.contains("wrong Factory code")) << builtIn.err.toStdString();
  EXPECT_FALSE(tcp.frames().contains("connect")) << "refused before any processor was reached";

  environment.insert("ZORVI51_FACTORY_CODE", "4711");
  const Result right = Ctl({"--port", tcp.address, "set", "HintMusGainEdit1=3dB"}, environment);
  EXPECT_EQ(right.exitCode, 0) << right.err.toStdString();
  EXPECT_TRUE(tcp.frames().contains("write 1:2 = ")) << tcp.frames().toStdString();
  for (const Result* r : {&none, &builtIn, &right}) EXPECT_FALSE((r->out + r->err).contains("4711"));
}

TEST(CtlEndToEnd, APortHeldByAnotherProgramIsReportedAndNothingIsSent) {
  Simulator pty;
  QProcess holder;  // a watch keeps the port open, as the window would
  holder.start(Bin + "/zorvi51-ctl", {"--port", pty.address, "watch"});
  ASSERT_TRUE(WaitFor([&] { return pty.frames().contains("end of download"); }));
  const int connects = pty.frames().count("connect");
  const Result r = Ctl({"--port", pty.address, "list"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains(pty.address + ": held by another program")) << r.err.toStdString();
  EXPECT_EQ(pty.frames().count("connect"), connects);
  // Its part done, the holder is stopped as a person stops a watch; it ends cleanly.
  holder.terminate();
  ASSERT_TRUE(holder.waitForFinished(15000));
  EXPECT_EQ(holder.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(holder.exitCode(), 0);
}

// A serial port this user may not open. Root opens every node, so the tool runs
// as nobody against the simulator's pseudo-terminal, which only root may open.
TEST(CtlEndToEnd, APortThisUserMayNotOpenSaysHowToFixItAndNothingIsSent) {
  const QString runuser = "/usr/sbin/runuser";
  if (::geteuid() != 0 || !QFile::exists(runuser)) GTEST_SKIP() << "needs root and runuser to run as another user";
  Simulator pty, tcp({"--tcp", "0"});
  QProcess ctl;
  ctl.start(runuser, {"-u", "nobody", "--", Bin + "/zorvi51-ctl", "--port", pty.address, "--port", tcp.address, "list"});
  ASSERT_TRUE(ctl.waitForFinished(30000));
  const QString err = QString::fromUtf8(ctl.readAllStandardError());
  const QString out = QString::fromUtf8(ctl.readAllStandardOutput());
  EXPECT_EQ(ctl.exitCode(), 1) << err.toStdString();
  EXPECT_TRUE(err.contains(pty.address + ": This user may not open the serial port " + pty.address)) << err.toStdString();
  EXPECT_TRUE(err.contains("\nsudo usermod -aG dialout nobody\n")) << err.toStdString();
  EXPECT_TRUE(err.contains("没有打开串口 " + pty.address)) << err.toStdString();
  EXPECT_TRUE(out.contains(tcp.address + ": model Zorvi5.1")) << out.toStdString();
  EXPECT_FALSE(pty.frames().contains("connect")) << pty.frames().toStdString();
}

TEST(CtlEndToEnd, VersionHelpAndUsageErrors) {
  const Result version = Ctl({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.trimmed(), QString("zorvi51-ctl ") + toolkit::ProgramVersion);
  const Result help = Ctl({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.contains("the sound changes"));
  const Result unknown = Ctl({"--frobnicate", "list"});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_TRUE(unknown.err.contains("usage: zorvi51-ctl"));
  EXPECT_EQ(Ctl({}).exitCode, 2);
}

TEST(CtlEndToEnd, TheWindowConnectsToASerialDeviceServer) {
  Simulator tcp({"--tcp", "0"});
  QProcess program;
  program.start(Bin + "/zorvi51", {"-platform", "offscreen", "--no-hid", "--port", tcp.address, "--quit-when-online"});
  ASSERT_TRUE(program.waitForFinished(30000));
  EXPECT_EQ(program.exitCode(), 0);
  WaitFor([&] { return tcp.frames().contains("closing notice"); }, 5000);
  EXPECT_EQ(tcp.frames().count("block read"), 73);
  EXPECT_TRUE(tcp.frames().contains("closing notice"));
}

}  // namespace

namespace {

// The window's core on the serial device server's connection: a dropped
// connection is a lost link, as a pulled cable is.
TEST(CtlEndToEnd, ADroppedTcpConnectionIsALostLink) {
  Simulator tcp({"--tcp", "0"});
  platform::QtScheduler scheduler;
  toolkit::ScriptedDialogs dialogs;
  app::Controller controller(dialogs, scheduler);
  platform::PortBackend ports;
  ports.addExtraPort(tcp.address.toStdString());
  controller.link.manager.scanPolicy.patterns = {tcp.address.toStdString()};
  controller.setBackends(nullptr, &ports);
  QTemporaryDir folder;
  controller.Start(folder.path().toStdString());
  const auto pumpUntil = [](const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  };
  ASSERT_TRUE(pumpUntil([&] { return controller.online(); }, 20000));
  tcp.process.kill();
  ASSERT_TRUE(pumpUntil([&] { return !dialogs.shown.empty(); }, 5000));
  EXPECT_EQ(dialogs.shown.front().text, "已断开连接!");
  EXPECT_FALSE(controller.online());
}

}  // namespace
