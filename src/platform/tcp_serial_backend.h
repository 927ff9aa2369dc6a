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
  bool write(std::span<const std::uint8_t> bytes) override;
  std::size_t bytesWaiting() const override;
  std::size_t read(std::span<std::uint8_t> into) override;

  // Why the last connection failed or ended ("Connection refused"), or an empty text.
  const std::string& lastError() const { return error_; }
  // Why a connection that was up ended (the far end closed it, an error), or an empty text.
  const std::string& endedReason() const { return ended_; }

 private:
  QTcpSocket socket_;
  QByteArray waiting_;  // written before the connection was up
  std::vector<std::string> addresses_;
  bool open_ = false;
  bool connected_ = false;  // the connection came up since the last open
  std::string error_, ended_;
};

}  // namespace platform
