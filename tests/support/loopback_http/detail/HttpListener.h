#pragma once

#include <QSslConfiguration>
#include <QTcpServer>

#include <optional>

namespace loopback_http::detail {

// A TCP server whose accepted sockets are QSslSockets already in their server handshake
// when TLS is configured, plain sockets otherwise. A failed handshake then shows up on the
// connection like any other socket error, instead of inside the server.
class HttpListener final : public QTcpServer {
public:
    explicit HttpListener(std::optional<QSslConfiguration> tls) : m_tls(std::move(tls)) {}

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    const std::optional<QSslConfiguration> m_tls;
};

} // namespace loopback_http::detail
