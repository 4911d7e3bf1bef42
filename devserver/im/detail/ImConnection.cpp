#include "devserver/im/detail/ImConnection.h"

#include "devserver/im/detail/ConnectionBoard.h"
#include "devserver/im/detail/UnsentWrites.h"

#include "platform/Clock.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include <QTcpSocket>

namespace devserver::im::detail {

ImConnection::ImConnection(quint64 id, QTcpSocket* socket, const ImServerOptions& options,
                           std::shared_ptr<ConnectionBoard> board, std::shared_ptr<UnsentWrites> unsentWrites,
                           Events events)
    : m_socket(socket)
    , m_options(options)
    , m_board(std::move(board))
    , m_unsentWrites(std::move(unsentWrites))
    , m_events(std::move(events))
    , m_framer(options.maxBodyLength)
    , m_lastActivity(platform::Clock::shared().monotonic())
{
    // The listener would delete its accepted sockets with it; this connection owns its socket.
    m_socket->setParent(nullptr);
    m_info.id = id;
    m_info.peer = QStringLiteral("%1:%2").arg(socket->peerAddress().toString()).arg(socket->peerPort());
    m_info.connectedAt = platform::Clock::shared().now();
}

ImConnection::~ImConnection()
{
    m_socket->disconnect();
    m_socket->abort();
    m_socket->deleteLater();
}

void ImConnection::start()
{
    // Answers and pushes are small packets a client waits for: each goes out at once rather
    // than waiting for the peer's acknowledgement of the last (up to 40 ms with delayed acks).
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // The socket calls back on this thread while it lives; the connection outlives its socket's
    // signals because finish() disconnects them before the owner lets the connection go.
    QObject::connect(m_socket, &QTcpSocket::readyRead, m_socket, [this] { readPackets(); });
    QObject::connect(m_socket, &QTcpSocket::disconnected, m_socket, [this] { finish(); });
    QObject::connect(m_socket, &QTcpSocket::errorOccurred, m_socket, [this](QAbstractSocket::SocketError) {
        if (m_socket->state() != QAbstractSocket::ConnectedState)
            finish();
    });
    publish();
    LOG_INFO(u"im: connection %llu from %@", m_info.id, m_info.peer);
    if (m_socket->bytesAvailable() > 0)
        readPackets();
}

QString ImConnection::peerAddress() const
{
    return m_socket->peerAddress().toString();
}

void ImConnection::setVerified(quint64 uid)
{
    m_info.stage = Stage::Verified;
    m_info.uid = uid;
    m_info.point = 0;
    m_info.pointDescription.clear();
    m_info.pushToken.clear();
    publish();
}

void ImConnection::setLoggedIn(quint64 point, const QString& description, quint16 status)
{
    m_info.stage = Stage::LoggedIn;
    m_info.point = point;
    m_info.pointDescription = description;
    m_info.status = status;
    m_info.pushToken.clear(); // the new point gives its own
    publish();
}

void ImConnection::setStatus(quint16 status)
{
    m_info.status = status;
    publish();
}

void ImConnection::setPushToken(const QString& token)
{
    m_info.pushToken = token;
    publish();
}

void ImConnection::setRetired()
{
    m_info.stage = Stage::Retired;
    m_info.point = 0;
    m_info.status = 0;
    m_info.pushToken.clear();
    publish();
}

void ImConnection::answer(const PacketHeader& request, quint16 status, QByteArrayView body)
{
    PacketHeader header;
    header.status = status;
    header.uin = m_info.uid;
    header.command = request.command;
    header.sequence = request.sequence;
    write(header, body);
}

void ImConnection::push(quint16 command, QByteArrayView body)
{
    PacketHeader header;
    header.status = 200;
    header.uin = m_info.uid;
    header.command = command;
    header.sequence = ++m_pushSequence;
    write(header, body);
}

void ImConnection::write(const PacketHeader& header, QByteArrayView body)
{
    if (!m_open || m_overflowed)
        return;
    // One socket write per burst instead of one per packet: a message fans out into an answer
    // and pushes, and each QIODevice::write has a cost of its own.
    const bool firstUnsent = m_unsent.isEmpty();
    if (firstUnsent) {
        // A burst is about as long as the last one was: room for it at once, rather than the
        // buffer growing and copying itself up to that length again.
        m_unsent.reserve(std::min(m_lastBurstBytes, kBurstReserveLimit));
        m_unsentWrites->add(weak_from_this());
    }
    appendPacket(m_unsent, header, body);
    const qint64 unsent = m_unsent.size() + m_socket->bytesToWrite();
    if (unsent <= m_options.maxUnsentBytes)
        return;
    // Closed from the queue, not here: writes happen in the middle of fan-outs over points,
    // which a close (taking this connection's point away) must not change under them.
    m_overflowed = true;
    const QString reason = QStringLiteral("the peer left %1 bytes unread").arg(unsent);
    platform::DispatchQueue::current()->async([weak = weak_from_this(), reason] {
        if (const auto self = weak.lock())
            self->close(reason);
    });
}

void ImConnection::flushUnsent()
{
    if (!m_open || m_unsent.isEmpty())
        return;
    m_lastBurstBytes = m_unsent.size();
    m_socket->write(m_unsent);
    m_unsent.clear();
    // Sent now rather than from the socket's next write notification, a pass of the event loop
    // later: the client waits for these packets. What the kernel does not take yet stays
    // buffered in the socket and goes out on that notification.
    m_socket->flush();
}

void ImConnection::close(const QString& reason)
{
    if (!m_open)
        return;
    LOG_WARN(u"im: closing connection %llu (uid %llu): %@", m_info.id, m_info.uid, reason);
    m_unsent.clear();
    m_socket->disconnect();
    m_socket->abort();
    finish();
}

void ImConnection::closeMalformed(const InPacket& packet)
{
    close(QStringLiteral("command %1 with a malformed body of %2 bytes")
              .arg(packet.header.command)
              .arg(packet.body.size()));
}

void ImConnection::readPackets()
{
    // A handler may close this connection, and the closed event may release it.
    const auto self = shared_from_this();
    // What the read's packets write goes out once they are all handled.
    const UnsentWrites::ReadScope writesOfThisRead(*m_unsentWrites);
    m_framer.append(m_socket->readAll());
    // The packets of one read arrived together; the clock is read once for them all.
    const auto readAt = platform::Clock::shared().monotonic();
    InPacket packet;
    while (m_open) {
        switch (m_framer.next(packet)) {
        case PacketFramer::Outcome::NeedMore:
            return;
        case PacketFramer::Outcome::BadFlag:
            close(QStringLiteral("bad packet mark 0x%1").arg(m_framer.rejectedHeader().flag, 0, 16));
            return;
        case PacketFramer::Outcome::TooLong:
            close(QStringLiteral("body of %1 bytes announced for command %2, above the limit of %3")
                      .arg(m_framer.rejectedHeader().bodyLength)
                      .arg(m_framer.rejectedHeader().command)
                      .arg(m_options.maxBodyLength));
            return;
        case PacketFramer::Outcome::Packet:
            if (m_info.stage != Stage::Retired)
                m_lastActivity = readAt;
            if (m_info.commands.size() < ImConnectionInfo::kCommandRecordLimit) {
                m_info.commands.append(packet.header.command);
                publish();
            }
            m_events.packet(*this, packet);
            break;
        }
    }
}

void ImConnection::finish()
{
    if (!m_open)
        return;
    m_open = false;
    m_socket->disconnect();
    m_board->remove(m_info.id);
    LOG_INFO(u"im: connection %llu (uid %llu) closed", m_info.id, m_info.uid);
    m_events.closed(*this);
}

void ImConnection::publish()
{
    if (m_open)
        m_board->update(m_info);
}

} // namespace devserver::im::detail
