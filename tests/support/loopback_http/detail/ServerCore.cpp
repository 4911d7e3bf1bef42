#include "loopback_http/detail/ServerCore.h"

#include "loopback_http/detail/HttpConnection.h"
#include "loopback_http/detail/HttpListener.h"
#include "loopback_http/detail/ServerState.h"

#include <algorithm>

namespace loopback_http::detail {

ServerCore::ServerCore(std::shared_ptr<ServerState> state, std::optional<QSslConfiguration> tls)
    : m_state(std::move(state))
    , m_listener(std::make_unique<HttpListener>(std::move(tls)))
{
    QObject::connect(m_listener.get(), &QTcpServer::pendingConnectionAvailable, m_listener.get(),
                     [this] { acceptPending(); });
}

ServerCore::~ServerCore()
{
    m_listener->close();
    dropConnections();
}

void ServerCore::dropConnections()
{
    for (const auto& [id, connection] : m_connections)
        connection->abort();
    m_connections.clear();
    m_state->openConnections = 0;
}

std::optional<QString> ServerCore::listen(quint16 port)
{
    if (!m_listener->listen(QHostAddress::LocalHost, port))
        return m_listener->errorString();
    return std::nullopt;
}

quint16 ServerCore::port() const
{
    return m_listener->serverPort();
}

void ServerCore::acceptPending()
{
    while (QTcpSocket* socket = m_listener->nextPendingConnection()) {
        if (holdsTheMostConnections(socket->peerAddress())) {
            // Closed before a byte is read: one peer may not take every connection there is.
            socket->abort();
            socket->deleteLater();
            continue;
        }
        const quint64 id = ++m_nextConnectionId;
        ++m_state->acceptedConnections;
        // The callback runs on this thread while the connection is open, so `this` is alive.
        auto connection = std::make_shared<HttpConnection>(id, socket, m_state, [this](quint64 finishedId) {
            m_connections.erase(finishedId);
            m_state->openConnections = static_cast<int>(m_connections.size());
        });
        m_connections.emplace(id, connection);
        m_state->openConnections = static_cast<int>(m_connections.size());
        connection->start();
    }
}

bool ServerCore::holdsTheMostConnections(const QHostAddress& peer) const
{
    const int most = m_state->peerLimits.maxConnectionsPerAddress;
    if (most <= 0)
        return false;
    const auto held = std::count_if(m_connections.cbegin(), m_connections.cend(),
                                    [&](const auto& entry) { return entry.second->peerAddress() == peer; });
    return held >= most;
}

} // namespace loopback_http::detail
