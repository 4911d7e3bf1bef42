#pragma once

// What the IM server's benchmarks share: the server's start with the bench users' sessions,
// their own writer of IM packets (never the server's codec), blocking reads, and the login of a
// bench client.
#include "devserver/im/ImServer.h"
#include "devserver/im/InMemoryImAccounts.h"

#include "platform/DispatchQueue.h"

#include <QByteArray>
#include <QDataStream>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <initializer_list>
#include <memory>

namespace benchim {

inline const QByteArray kDescription = "113|bench|1|1|tovane";

// The bench's own writer of IM packets: big-endian header and fields.
class Packet {
public:
    explicit Packet(quint16 command, quint32 sequence, quint64 uin) : m_stream(&m_body, QIODevice::WriteOnly)
    {
        m_header = {command, sequence, uin};
    }
    Packet& u8(quint8 v) { m_stream << v; return *this; }
    Packet& u16(quint16 v) { m_stream << v; return *this; }
    Packet& u32(quint32 v) { m_stream << v; return *this; }
    Packet& u64(quint64 v) { m_stream << v; return *this; }
    Packet& str(const QByteArray& v)
    {
        m_stream << quint16(v.size());
        m_stream.writeRawData(v.constData(), int(v.size()));
        return *this;
    }
    QByteArray bytes() const
    {
        QByteArray out;
        QDataStream stream(&out, QIODevice::WriteOnly);
        stream << quint32(0xD438) << quint16(0) << m_header.uin << quint32(0) << m_header.command << m_header.sequence
               << quint32(m_body.size());
        return out + m_body;
    }

private:
    struct {
        quint16 command;
        quint32 sequence;
        quint64 uin;
    } m_header{};
    QByteArray m_body;
    QDataStream m_stream;
};

// Reads exactly `count` bytes (blocking); answers them.
inline QByteArray readExactly(QTcpSocket& socket, qsizetype count)
{
    QByteArray bytes;
    while (bytes.size() < count) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(5000))
            return {};
        bytes += socket.read(count - bytes.size());
    }
    return bytes;
}

// The session of a bench user, as logIn() presents it.
inline QByteArray sidOf(quint64 uid)
{
    return "sid-" + QByteArray::number(uid);
}

// The IM server on a free port with the default options and a session for each user; null when
// it does not start.
inline std::unique_ptr<devserver::im::ImServer> startServer(std::initializer_list<quint64> uids)
{
    auto accounts = std::make_shared<devserver::im::InMemoryImAccounts>();
    for (quint64 uid : uids)
        accounts->addSession(QString::fromLatin1(sidOf(uid)), uid);
    auto started = devserver::im::ImServer::start({}, accounts);
    return started ? std::move(started).value() : nullptr;
}

inline bool logIn(QTcpSocket& socket, quint16 port, quint64 uid)
{
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000))
        return false;
    socket.write(Packet(117, 1, uid).str(sidOf(uid)).bytes());
    socket.write(Packet(36864, 1, uid).u16(1).str("在线").u8(1).str(kDescription).u16(5).u32(1001).u8(1).bytes());
    socket.flush();
    // The two answers: 117 with the version; 36864 with one point and the point's id.
    return !readExactly(socket, 28 + 4).isEmpty()
           && !readExactly(socket, 28 + 2 + 8 + 2 + kDescription.size() + 8).isEmpty();
}

// A baseline server on a serial queue's event loop, as the IM server runs: `serve` sets up
// each accepted connection's socket (on that thread).
class QueueServer {
public:
    QueueServer(const QString& label, std::function<void(QTcpSocket*)> serve)
        : m_queue(platform::DispatchQueue::createSerial(label))
    {
        m_queue->sync([this, serve = std::move(serve)] {
            m_server = new QTcpServer;
            QObject::connect(m_server, &QTcpServer::newConnection, m_server, [this, serve] {
                while (QTcpSocket* socket = m_server->nextPendingConnection())
                    serve(socket);
            });
            m_server->listen(QHostAddress::LocalHost);
            m_port = m_server->serverPort();
        });
    }
    ~QueueServer()
    {
        m_queue->sync([this] { delete m_server; });
    }
    QueueServer(const QueueServer&) = delete;
    QueueServer& operator=(const QueueServer&) = delete;

    quint16 port() const { return m_port; }

private:
    platform::DispatchQueuePtr m_queue;
    QTcpServer* m_server = nullptr; // owned; lives on m_queue's thread
    quint16 m_port = 0;
};

} // namespace benchim
