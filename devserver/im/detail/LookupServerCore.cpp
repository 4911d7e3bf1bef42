#include "devserver/im/detail/LookupServerCore.h"

#include "devserver/im/detail/LookupConnection.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace devserver::im::detail {

LookupServerCore::LookupServerCore(LookupReply reply, std::chrono::milliseconds requestTimeout)
    : m_reply(std::move(reply))
    , m_requestTimeout(requestTimeout)
    , m_listener(std::make_unique<QTcpServer>())
{
    QObject::connect(m_listener.get(), &QTcpServer::newConnection, m_listener.get(), [this] { acceptPending(); });
}

LookupServerCore::~LookupServerCore()
{
    m_listener->close();
    // Each connection aborts its socket as it goes, without calling back.
    m_connections.clear();
}

std::optional<QString> LookupServerCore::listen(quint16 port)
{
    if (!m_listener->listen(QHostAddress::LocalHost, port))
        return m_listener->errorString();
    return std::nullopt;
}

quint16 LookupServerCore::port() const
{
    return m_listener->serverPort();
}

void LookupServerCore::answerHeld()
{
    if (m_paused)
        return;
    const auto held = std::exchange(m_held, {});
    for (const auto& [id, sequence] : held) {
        const auto found = m_connections.find(id);
        if (found != m_connections.end())
            found->second->reply(m_reply.encode(sequence));
    }
}

void LookupServerCore::reset()
{
    m_paused = false;
    m_held.clear();
    // Each connection aborts its socket as it goes, without calling back.
    m_connections.clear();
}

void LookupServerCore::acceptPending()
{
    while (QTcpSocket* socket = m_listener->nextPendingConnection()) {
        const quint64 id = ++m_nextConnectionId;
        auto connection = std::make_shared<LookupConnection>(
            id, socket, m_requestTimeout,
            LookupConnection::Events{
                [this](LookupConnection& from, quint32 sequence) { requested(from, sequence); },
                [this](LookupConnection& from) { closed(from); }});
        m_connections.emplace(id, connection);
        connection->start();
    }
}

void LookupServerCore::requested(LookupConnection& connection, quint32 sequence)
{
    if (m_paused) {
        LOG_INFO(u"lookup: request on connection %llu held while paused", connection.id());
        m_held.emplace(connection.id(), sequence);
        return;
    }
    connection.reply(m_reply.encode(sequence));
}

void LookupServerCore::closed(LookupConnection& connection)
{
    m_held.erase(connection.id());
    const auto found = m_connections.find(connection.id());
    if (found == m_connections.end())
        return;
    // The connection may be in the middle of one of its own calls: it is let go once that
    // has returned.
    auto keep = std::move(found->second);
    m_connections.erase(found);
    platform::DispatchQueue::current()->async([keep = std::move(keep)] {});
}

} // namespace devserver::im::detail
