// A serial line reached through a serial device server: a TCP port that
// carries the UART's bytes unchanged (ser2net, a network serial adapter, or
// zorvi51-sim --tcp). The port's name is tcp://HOST:PORT. A dropped connection
// closes the port; the link notices the silence as it would a pulled cable.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QTcpSocket>
#include <string>

#include "link/serial_backend.h"

namespace platform {

// Why a connection failed or ended, said as the cause a person can act on.
std::string ConnectionFailureText(QAbstractSocket::SocketError error, const std::string& systemText);

class TcpSerialBackend : public QObject, public device_link::SerialBackend {
 public:
  TcpSerialBackend();
  ~TcpSerialBackend() override;
  void addAddress(const std::string& address) { addresses_.push_back(address); }

  std::vector<std::string> listPorts() override { return addresses_; }
  // Starts the connection and returns at once; bytes written before it is up
  // leave once it is. A refused or failed connection closes the port again.
  bool open(const std::string& name, const device_link::SerialSettings& settings) override;
  void close() override;
  bool isOpen() const override { return open_; }
  // A connection came up at least once since this backend was made.
  bool everConnected() const { return everConnected_; }
  bool write(std::span<const std::uint8_t> bytes) override;
  std::size_t bytesWaiting() const override;
  std::size_t read(std::span<std::uint8_t> into) override;

  // Why the last connection failed or the server ended it, in words for a
  // person ("refused: ...", "no such host"), or an empty text. Our own close leaves none.
  const std::string& lastError() const { return error_; }
  // Why a connection that was up ended (the far end closed it, an error), or an empty text.
  const std::string& endedReason() const { return ended_; }

 private:
  QTcpSocket socket_;
  QByteArray waiting_;  // written before the connection was up
  std::vector<std::string> addresses_;
  bool open_ = false;
  bool closing_ = false;    // inside close(): the socket's signals are our own doing
  bool connected_ = false;  // the connection came up since the last open
  bool everConnected_ = false;
  std::string error_, ended_;
};

}  // namespace platform
