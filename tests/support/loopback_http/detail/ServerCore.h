#pragma once

#include <QHostAddress>
#include <QSslConfiguration>
#include <QString>

#include <map>
#include <memory>
#include <optional>

namespace loopback_http::detail {

class HttpConnection;
class HttpListener;
struct ServerState;

// The server's half on its queue thread: the listening socket and the open connections.
// Made, used and destroyed on that thread only.
class ServerCore {
public:
    ServerCore(std::shared_ptr<ServerState> state, std::optional<QSslConfiguration> tls);
    // Stops listening and drops every connection at once.
    ~ServerCore();
    ServerCore(const ServerCore&) = delete;
    ServerCore& operator=(const ServerCore&) = delete;

    // Listens on 127.0.0.1 at `port` (0: a free one); on failure answers why.
    std::optional<QString> listen(quint16 port);
    quint16 port() const;
    // Drops every open connection at once; the listening socket stays.
    void dropConnections();

private:
    void acceptPending();
    bool holdsTheMostConnections(const QHostAddress& peer) const;

    const std::shared_ptr<ServerState> m_state;
    std::unique_ptr<HttpListener> m_listener;
    std::map<quint64, std::shared_ptr<HttpConnection>> m_connections;
    quint64 m_nextConnectionId = 0;
};

} // namespace loopback_http::detail
