#include "platform/qt_serial_backend.h"

#include <unistd.h>

#include <QSerialPortInfo>
#include <algorithm>

namespace platform {

std::string OpenFailureText(QSerialPort::SerialPortError error, const std::string& systemText) {
  switch (error) {
    case QSerialPort::DeviceNotFoundError: return "no such port";
    // A node this user may not open is found before the open (the access
    // advice); what QSerialPort still calls a permission error is a port
    // another program holds (its lock file, or the exclusive flag).
    case QSerialPort::PermissionError:
      return "held by another program (is zorvi51, the window, or another zorvi51-ctl connected to it?)";
    default: return "cannot be opened: " + systemText;
  }
}

QtSerialBackend::QtSerialBackend() {
  connect(&port_, &QSerialPort::readyRead, this, [this] {
    if (dataArrived_) dataArrived_(static_cast<std::size_t>(port_.bytesAvailable()));
  });
  // A port that vanishes (a USB adapter pulled out, the far end of a
  // pseudo-terminal closed) or fails a read or write is closed at once, so its
  // notifier cannot fire again and again; the reason is kept for endedReason.
  // The link notices the silence through its own time-outs. (A modem line a
  // pseudo-terminal refuses is no such failure.)
  connect(&port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
    const bool fatal = error == QSerialPort::ResourceError || error == QSerialPort::ReadError ||
                       error == QSerialPort::WriteError;
    if (!fatal || !port_.isOpen()) return;
    // QSerialPort's text carries whatever errno held last (a refused modem
    // line's "Inappropriate ioctl"), so the reason is said in plain words.
    ended_ = error == QSerialPort::ResourceError ? "the port went away (its far end closed or the device was removed)"
             : error == QSerialPort::ReadError   ? "reading the port failed (its far end closed?)"
                                                 : "writing to the port failed";
    port_.close();
  });
}

std::vector<std::string> QtSerialBackend::listPorts() {
  std::vector<std::string> ports;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
    ports.push_back(info.systemLocation().toStdString());
  for (const auto& extra : extra_)
    if (std::find(ports.begin(), ports.end(), extra) == ports.end()) ports.push_back(extra);
  return ports;
}

bool QtSerialBackend::open(const std::string& name, const device_link::SerialSettings& settings) {
  if (port_.isOpen()) port_.close();
  port_.setPortName(QString::fromStdString(name));
  error_.clear();
  ended_.clear();
  if (!port_.open(QIODevice::ReadWrite)) {
    error_ = OpenFailureText(port_.error(), port_.errorString().toStdString());
    return false;
  }
  port_.setBaudRate(settings.baudRate);
  port_.setDataBits(static_cast<QSerialPort::DataBits>(settings.dataBits));
  port_.setParity(settings.parity == 'E' ? QSerialPort::EvenParity
                  : settings.parity == 'O' ? QSerialPort::OddParity
                                           : QSerialPort::NoParity);
  port_.setStopBits(settings.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
  port_.setFlowControl(QSerialPort::NoFlowControl);
  // A pseudo-terminal has no modem lines; refusing them is no failure of the port.
  port_.setDataTerminalReady(settings.dtr);
  port_.setRequestToSend(settings.rts);
  port_.clearError();
  return true;
}

std::optional<device_link::AccessFacts> QtSerialBackend::accessRefusal(const std::string& name) {
  // QSerialPort takes a bare name as one under /dev.
  const std::string node = !name.empty() && name.front() == '/' ? name : "/dev/" + name;
  return device_link::ProbeAccess(device_link::DeviceNodeKind::Serial, node);
}

void QtSerialBackend::close() {
  if (port_.isOpen()) port_.close();
}

bool QtSerialBackend::write(std::span<const std::uint8_t> bytes) {
  if (!port_.isOpen()) return false;
  // A frame is a few bytes and the driver's buffer is empty between frames:
  // hand it over directly, so the event loop need not wake again for QSerialPort's
  // write notifier (three extra turns per keep-alive poll). What the driver does
  // not take at once goes through QSerialPort as before.
  if (port_.bytesToWrite() == 0) {
    const ssize_t direct = ::write(static_cast<int>(port_.handle()), bytes.data(), bytes.size());
    if (direct == static_cast<ssize_t>(bytes.size())) return true;
    if (direct > 0) bytes = bytes.subspan(static_cast<std::size_t>(direct));
  }
  const qint64 n = port_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  // Hand the bytes to the driver now: the closing notice is written just before the program ends.
  port_.flush();
  return n == static_cast<qint64>(bytes.size());
}

std::size_t QtSerialBackend::bytesWaiting() const {
  return port_.isOpen() ? static_cast<std::size_t>(port_.bytesAvailable()) : 0;
}

std::size_t QtSerialBackend::read(std::span<std::uint8_t> into) {
  if (!port_.isOpen() || into.empty()) return 0;
  const qint64 n = port_.read(reinterpret_cast<char*>(into.data()), static_cast<qint64>(into.size()));
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}

}  // namespace platform
