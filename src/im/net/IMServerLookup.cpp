#include "im/net/IMServerLookup.h"

#include "im/net/IMBodyReader.h"
#include "im/net/IMLBSPacket.h"
#include "im/net/IMOutPacketCreateManager.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include <QElapsedTimer>
#include <QHostInfo>
#include <QTcpSocket>
#include <QtEndian>

#include <condition_variable>
#include <mutex>

namespace im {

namespace {

// A resolve handed to a worker, so the caller can stop waiting for it.
struct PendingResolve {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    QList<QHostAddress> addresses;
};

platform::Error lookupError(IMServerLookup::ErrorCode code, const QString& description)
{
    return platform::Error::make(IMServerLookup::kErrorDomain, code, description);
}

int remainingMs(const QElapsedTimer& timer, std::chrono::milliseconds limit)
{
    return int(qMax<qint64>(0, limit.count() - timer.elapsed()));
}

struct Endpoint {
    quint32 address = 0;
    quint16 port = 0;
};

Endpoint readEndpoint(const uchar* bytes)
{
    return {qFromLittleEndian<quint32>(bytes), qFromLittleEndian<quint16>(bytes + 4)};
}

} // namespace

IMServerLookup::IMServerLookup(QString host, quint16 port, Timeouts timeouts, Resolver resolver)
    : m_host(std::move(host))
    , m_port(port)
    , m_timeouts(timeouts)
    , m_resolver(std::move(resolver))
{
}

QList<QHostAddress> IMServerLookup::systemResolver(const QString& host)
{
    return QHostInfo::fromName(host).addresses();
}

platform::Result<QHostAddress> IMServerLookup::lookupHost() const
{
    auto pending = std::make_shared<PendingResolve>();
    platform::DispatchQueue::global()->async([pending, resolver = m_resolver, host = m_host] {
        QList<QHostAddress> addresses = resolver(host);
        std::lock_guard lock(pending->mutex);
        pending->addresses = std::move(addresses);
        pending->finished = true;
        pending->done.notify_all();
    });

    QList<QHostAddress> addresses;
    {
        std::unique_lock lock(pending->mutex);
        if (!pending->done.wait_for(lock, m_timeouts.resolve, [&] { return pending->finished; }))
            return lookupError(ResolveTimedOut, QStringLiteral("resolving %1 timed out").arg(m_host));
        addresses = pending->addresses;
    }
    for (const QHostAddress& address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol) {
            LOG_INFO("imservice lbs address: %s port:%d", address.toString(), int(m_port));
            return address;
        }
    }
    return lookupError(ResolveFailed, QStringLiteral("%1 has no IPv4 address").arg(m_host));
}

platform::Result<IMLBSReply> IMServerLookup::updateLBS() const
{
    const auto address = lookupHost();
    if (!address) {
        LOG_ERROR("LBS socket connect failed:%s", address.error().localizedDescription());
        return address.error();
    }

    QTcpSocket socket;
    socket.connectToHost(address.value(), m_port);
    if (!socket.waitForConnected(int(m_timeouts.connect.count()))) {
        const bool timedOut = socket.error() == QAbstractSocket::SocketTimeoutError;
        LOG_ERROR("LBS socket connect failed:%s", timedOut ? QStringLiteral("timed out") : socket.errorString());
        return lookupError(timedOut ? ConnectTimedOut : ConnectFailed, socket.errorString());
    }

    const QByteArray request = IMOutPacketCreateManager::sharedManager().create_IMLBSOutPacket().rawData;
    QElapsedTimer readTimer;
    readTimer.start();
    if (socket.write(request) != request.size() || !socket.waitForBytesWritten(remainingMs(readTimer, m_timeouts.read))) {
        LOG_ERROR("LBS socket write failed:%s", socket.errorString());
        return lookupError(WriteFailed, socket.errorString());
    }

    // Room for a header and the largest body: a peer that fills it without a valid reply has
    // sent something else.
    constexpr qsizetype kCapacity = IMLBSPacketHeader::kLength + kMaxBodyLength;
    QByteArray received;
    for (;;) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(remainingMs(readTimer, m_timeouts.read))) {
            const bool timedOut = socket.error() == QAbstractSocket::SocketTimeoutError;
            LOG_ERROR("LBS socket read failed:%s", timedOut ? QStringLiteral("timed out") : socket.errorString());
            return lookupError(timedOut ? ReadTimedOut : ReadFailed, socket.errorString());
        }
        received += socket.read(kCapacity - received.size());
        if (auto reply = parseLBSPacket(received))
            return *reply;
        if (received.size() >= kCapacity) {
            LOG_ERROR("LBS socket read failed:%s", QStringLiteral("no valid reply in %1 bytes").arg(kCapacity));
            return lookupError(ReadFailed, QStringLiteral("no valid reply"));
        }
    }
}

std::optional<IMLBSReply> IMServerLookup::parseLBSPacket(QByteArrayView bytes)
{
    if (bytes.size() < IMLBSPacketHeader::kLength)
        return std::nullopt;
    const auto* data = reinterpret_cast<const uchar*>(bytes.data());
    const IMLBSPacketHeader header = IMLBSPacketHeader::read(data);
    if (header.nFlag != IMLBSPacketHeader::kFlag || header.dwSessionCount > kMaxBodyLength
        || bytes.size() - IMLBSPacketHeader::kLength < qsizetype(header.dwSessionCount))
        return std::nullopt;
    const QByteArrayView body = bytes.sliced(IMLBSPacketHeader::kLength, header.dwSessionCount);

    IMLBSReply reply;
    // Three endpoints of 6 bytes come before the text; a shorter body names none of them.
    constexpr qsizetype kEndpointsLength = 18;
    if (body.size() >= kEndpointsLength) {
        const auto* endpoints = reinterpret_cast<const uchar*>(body.data());
        const Endpoint im = readEndpoint(endpoints);
        if (im.address != 0 && im.port != 0) {
            reply.strHost = formatIP(im.address);
            reply.nPort = im.port;
            LOG_INFO("IMS IP:%@,Port:%i", *reply.strHost, int(im.port));
        }
        const Endpoint stun = readEndpoint(endpoints + 6);
        if (stun.address != 0 && stun.port != 0)
            LOG_INFO("STUN IP:%@,Port:%zd", formatIP(stun.address), qsizetype(stun.port));
        const Endpoint turn = readEndpoint(endpoints + 12);
        if (turn.address != 0 && turn.port != 0)
            LOG_INFO("TURN IP:%@,Port:%zd", formatIP(turn.address), qsizetype(turn.port));
    }

    // Name and value elements; the walk moves one element at a time, so a value is also looked
    // at as a name.
    // The text is a C text: it ends at its first zero byte.
    QByteArrayView text = body.size() > kEndpointsLength ? body.sliced(kEndpointsLength) : QByteArrayView();
    if (const qsizetype zero = text.indexOf('\0'); zero >= 0)
        text.truncate(zero);
    const QStringList elements = IMBodyReader::decodeText(text).split(u'|');
    for (qsizetype i = 0; i < elements.size(); ++i) {
        const QString value = i + 1 < elements.size() ? elements[i + 1] : QString();
        if (elements[i] == u"SFS") {
            reply.shareFileServerURL = value;
            LOG_INFO("SFS=%@", value);
        } else if (elements[i] == u"OFS") {
            LOG_INFO("OFS=%@", value);
        }
    }
    return reply;
}

QString IMServerLookup::formatIP(quint32 address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}

} // namespace im
