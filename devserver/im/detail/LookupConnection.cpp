#include "devserver/im/detail/LookupConnection.h"

#include "devserver/im/detail/LookupPacket.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include <QTcpSocket>

namespace devserver::im::detail {

LookupConnection::LookupConnection(quint64 id, QTcpSocket* socket, std::chrono::milliseconds requestTimeout,
                                   Events events)
    : m_id(id)
    , m_socket(socket)
    , m_requestTimeout(requestTimeout)
    , m_events(std::move(events))
{
    // The listener would delete its accepted sockets with it; this connection owns its socket.
    m_socket->setParent(nullptr);
}

LookupConnection::~LookupConnection()
{
    m_timeout.stop();
    m_socket->disconnect();
    m_socket->abort();
    m_socket->deleteLater();
}

void LookupConnection::start()
{
    QObject::connect(m_socket, &QTcpSocket::readyRead, m_socket, [this] { readRequest(); });
    QObject::connect(m_socket, &QTcpSocket::disconnected, m_socket, [this] { finish(); });
    QObject::connect(m_socket, &QTcpSocket::errorOccurred, m_socket, [this](QAbstractSocket::SocketError) {
        if (m_socket->state() != QAbstractSocket::ConnectedState)
            finish();
    });
    m_timeout.start(platform::DispatchQueue::current()->shared_from_this(), m_requestTimeout, false,
                    [this] { close(QStringLiteral("no request in time")); });
    if (m_socket->bytesAvailable() > 0)
        readRequest();
}

void LookupConnection::reply(const QByteArray& bytes)
{
    if (!m_open)
        return;
    m_socket->write(bytes);
    m_socket->disconnectFromHost();
}

void LookupConnection::readRequest()
{
    const QByteArray bytes = m_socket->readAll();
    // What follows a whole request is not read.
    if (m_requestRead)
        return;
    m_buffer.append(bytes.first(qMin(bytes.size(), LookupHeader::kLength - m_buffer.size())));
    if (m_buffer.size() < LookupHeader::kLength)
        return;
    const LookupHeader header = LookupHeader::read(m_buffer.constData());
    if (header.flag != LookupHeader::kFlag || header.command != LookupHeader::kCommand || header.bodyLength != 0)
        return close(QStringLiteral("bad request (mark 0x%1, command %2, body %3)")
                         .arg(header.flag, 0, 16)
                         .arg(header.command)
                         .arg(header.bodyLength));
    m_requestRead = true;
    m_timeout.stop();
    m_events.request(*this, header.sequence);
}

void LookupConnection::close(const QString& reason)
{
    if (!m_open)
        return;
    LOG_WARN(u"lookup: closing connection %llu: %@", m_id, reason);
    m_socket->disconnect();
    m_socket->abort();
    finish();
}

void LookupConnection::finish()
{
    if (!m_open)
        return;
    m_open = false;
    m_timeout.stop();
    m_socket->disconnect();
    m_events.closed(*this);
}

} // namespace devserver::im::detail
