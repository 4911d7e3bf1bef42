#include "ImTestClient.h"

#include <QDeadlineTimer>
#include <QHostAddress>

namespace {

constexpr int kHeaderLength = 28;
constexpr quint16 kVerify = 117;
constexpr quint16 kPointLogin = 36864;
constexpr quint16 kOffline = 119;

} // namespace

bool ImTestClient::connectTo(quint16 port)
{
    m_socket.connectToHost(QHostAddress::LocalHost, port);
    return m_socket.waitForConnected(int(kWait.count()));
}

quint32 ImTestClient::send(quint16 command, const QByteArray& body, std::optional<quint32> sequence)
{
    const quint32 used = sequence.value_or(++m_sequence);
    sendRaw(testwire::packet(command, used, m_uid, body));
    return used;
}

void ImTestClient::sendRaw(const QByteArray& bytes)
{
    m_socket.write(bytes);
    m_socket.flush();
}

bool ImTestClient::readMore(Timeout timeout)
{
    if (m_socket.bytesAvailable() == 0 && !m_socket.waitForReadyRead(int(timeout.count())))
        return false;
    m_buffer.append(m_socket.readAll());
    while (m_buffer.size() >= kHeaderLength) {
        testwire::Reader header(m_buffer.first(kHeaderLength));
        header.u32(); // the mark, checked by the codec tests
        TestPacket packet;
        packet.status = header.u16();
        packet.uin = header.u64();
        header.u32();
        packet.command = header.u16();
        packet.sequence = header.u32();
        const quint32 length = header.u32();
        if (m_buffer.size() < kHeaderLength + qsizetype(length))
            break;
        packet.body = m_buffer.mid(kHeaderLength, length);
        m_buffer.remove(0, kHeaderLength + length);
        m_inbox.append(packet);
    }
    return true;
}

std::optional<TestPacket> ImTestClient::takeFromInbox(quint16 command, std::optional<quint32> sequence)
{
    for (qsizetype i = 0; i < m_inbox.size(); ++i) {
        if (m_inbox[i].command == command && (!sequence || m_inbox[i].sequence == *sequence))
            return m_inbox.takeAt(i);
    }
    return std::nullopt;
}

std::optional<TestPacket> ImTestClient::next(Timeout timeout)
{
    const QDeadlineTimer deadline(timeout);
    while (m_inbox.isEmpty()) {
        if (!readMore(Timeout(deadline.remainingTime())))
            return std::nullopt;
    }
    return m_inbox.takeFirst();
}

std::optional<TestPacket> ImTestClient::expect(quint16 command, std::optional<quint32> sequence, Timeout timeout)
{
    const QDeadlineTimer deadline(timeout);
    for (;;) {
        if (auto packet = takeFromInbox(command, sequence))
            return packet;
        if (deadline.hasExpired() || !readMore(Timeout(deadline.remainingTime())))
            return std::nullopt;
    }
}

std::optional<TestPacket> ImTestClient::request(quint16 command, const QByteArray& body)
{
    return expect(command, send(command, body));
}

bool ImTestClient::quietFor(Timeout duration)
{
    if (!m_inbox.isEmpty())
        return false;
    const QDeadlineTimer deadline(duration);
    while (!deadline.hasExpired()) {
        if (readMore(Timeout(deadline.remainingTime())) && !m_inbox.isEmpty())
            return false;
    }
    return true;
}

bool ImTestClient::waitForClosed(Timeout timeout)
{
    const QDeadlineTimer deadline(timeout);
    while (m_socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        if (m_socket.waitForReadyRead(int(qMax<qint64>(deadline.remainingTime(), 1))))
            m_buffer.append(m_socket.readAll());
    }
    return m_socket.state() != QAbstractSocket::ConnectedState;
}

std::optional<quint16> ImTestClient::verify(const QString& sid)
{
    const auto answer = request(kVerify, testwire::Body().str(sid));
    if (!answer)
        return std::nullopt;
    return answer->status;
}

std::optional<TestPacket> ImTestClient::loginPoint(const QByteArray& description, quint16 status)
{
    auto answer = request(kPointLogin,
                          testwire::Body().u16(status).str(QStringLiteral("在线")).u8(1).str(description).u16(5).u32(1001).u8(1));
    if (answer && answer->status == 200) {
        testwire::Reader reader(answer->body);
        const quint16 count = reader.u16();
        for (quint16 i = 0; i < count; ++i) {
            reader.u64();
            reader.str();
        }
        m_point = reader.u64();
    }
    return answer;
}

bool ImTestClient::logIn(const QString& sid, const QByteArray& description)
{
    const auto verified = verify(sid);
    if (!verified || *verified != 200)
        return false;
    const auto login = loginPoint(description);
    return login && login->status == 200;
}

std::optional<QList<ImTestClient::Stored>> ImTestClient::fetchOffline(std::optional<quint64> after, int* pages)
{
    testwire::Body body;
    if (after)
        body.u64(*after);
    const quint32 sequence = send(kOffline, body);
    QList<Stored> stored;
    int pageCount = 0;
    for (;;) {
        const auto page = expect(kOffline, sequence);
        if (!page)
            return std::nullopt;
        ++pageCount;
        testwire::Reader reader(page->body);
        const quint16 count = reader.u16();
        for (quint16 i = 0; i < count; ++i) {
            Stored item;
            item.omsId = reader.u64();
            item.command = reader.u16();
            item.body = reader.raw(reader.u16());
            stored.append(item);
        }
        if (!reader.ok())
            return std::nullopt;
        if (page->status == 200)
            break;
        if (page->status != 206)
            return std::nullopt;
    }
    if (pages)
        *pages = pageCount;
    return stored;
}
