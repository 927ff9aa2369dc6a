/*
 * Backend for a serial line reached over TCP through a serial device server. open() parses a tcp
 * endpoint, starts an asynchronous connect and returns true at once. Bytes written before the
 * connection is up wait in waiting_ and are sent when connected fires. Errors and disconnects
 * become text a person can act on in error_, and also in ended_ when an established link breaks;
 * closing_ keeps the backend's own abort from leaving either behind.
 */
#include "platform/tcp_serial_backend.h"

#include "ctl/endpoint.h"

namespace platform {

std::string ConnectionFailureText(QAbstractSocket::SocketError error, const std::string& systemText) {
  switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
      return "refused: nothing accepts connections on that port (is the serial device server running?)";
    case QAbstractSocket::HostNotFoundError: return "no such host";
    // A serial device server takes one client: a second one is accepted and
    // closed at once.
    case QAbstractSocket::RemoteHostClosedError:
      return "held by another program: the serial device server closed the connection (is zorvi51, the window, "
             "or another zorvi51-ctl connected to it?)";
    case QAbstractSocket::SocketTimeoutError:
    case QAbstractSocket::NetworkError: return "cannot be reached: " + systemText;
    default: return "connection failed: " + systemText;
  }
}

TcpSerialBackend::TcpSerialBackend() {
  socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
  connect(&socket_, &QTcpSocket::connected, this, [this] {
    connected_ = true;
    everConnected_ = true;
    socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // The waiting bytes go out first, and later writes go directly only in ConnectedState, so the
    // order of writes is kept.
    if (!waiting_.isEmpty()) socket_.write(waiting_);
    waiting_.clear();
  });
  connect(&socket_, &QTcpSocket::readyRead, this, [this] {
    if (dataArrived_) dataArrived_(static_cast<std::size_t>(socket_.bytesAvailable()));
  });
  connect(&socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
    if (closing_) return;
    error_ = ConnectionFailureText(error, socket_.errorString().toStdString());
    // ended_ is set only when an open link had connected, and only the first reason is kept; a
    // connect that never succeeds leaves just error_.
    if (open_ && connected_ && ended_.empty()) ended_ = error_;
    open_ = false;
    waiting_.clear();
  });
  connect(&socket_, &QTcpSocket::disconnected, this, [this] {
    if (closing_) return;
    // A disconnect that no error came before is reported as the server closing the connection.
    if (error_.empty()) error_ = ConnectionFailureText(QAbstractSocket::RemoteHostClosedError, {});
    if (open_ && connected_ && ended_.empty()) ended_ = error_;
    open_ = false;
  });
}

TcpSerialBackend::~TcpSerialBackend() {
  // The socket ends after this object's members: it must not report back into them.
  QObject::disconnect(&socket_, nullptr, this, nullptr);
  socket_.abort();
}

// The settings are not used; the line's own settings are up to the server.
bool TcpSerialBackend::open(const std::string& name, const device_link::SerialSettings&) {
  close();
  std::string why;
  const auto endpoint = ctl::ParseEndpoint(name, &why);
  if (!endpoint || endpoint->kind != ctl::EndpointKind::Tcp) {
    // The parser's reason when it gives one, otherwise the general text.
    error_ = why.empty() ? "not a tcp:// address" : why;
    return false;
  }
  error_.clear();
  ended_.clear();
  connected_ = false;
  // open_ is true before the connection exists; a failed connect arrives later through
  // errorOccurred and sets it to false.
  open_ = true;
  socket_.connectToHost(QString::fromStdString(endpoint->host), static_cast<quint16>(endpoint->port));
  return true;
}

void TcpSerialBackend::close() {
  open_ = false;
  waiting_.clear();
  // Our own close is no failure of the server: it leaves no error behind.
  closing_ = true;
  // closing_ is raised only for the span of abort(), so signals emitted during it are ignored and
  // later ones are handled.
  socket_.abort();
  closing_ = false;
}

bool TcpSerialBackend::write(std::span<const std::uint8_t> bytes) {
  // After an error or disconnect, open_ is false and every write fails until the next open().
  if (!open_) return false;
  const QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  if (socket_.state() != QAbstractSocket::ConnectedState) {
    waiting_.append(data);
    return true;
  }
  const qint64 n = socket_.write(data);
  // flush hands the bytes to the socket now, so they are not left waiting for the event loop.
  socket_.flush();
  return n == data.size();
}

std::size_t TcpSerialBackend::bytesWaiting() const {
  return open_ ? static_cast<std::size_t>(socket_.bytesAvailable()) : 0;
}

std::size_t TcpSerialBackend::read(std::span<std::uint8_t> into) {
  if (into.empty()) return 0;
  const qint64 n = socket_.read(reinterpret_cast<char*>(into.data()), static_cast<qint64>(into.size()));
  // A failed read returns -1, which is reported as nothing read.
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}

}  // namespace platform
