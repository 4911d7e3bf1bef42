#pragma once

#include "TestWire.h"

#include <QByteArray>
#include <QList>
#include <QTcpSocket>

#include <chrono>
#include <optional>

// A packet as the test client received it.
struct TestPacket {
    quint16 status = 0;
    quint64 uin = 0;
    quint16 command = 0;
    quint32 sequence = 0;
    QByteArray body;
};

// A client of the IM server written for the tests: a blocking socket on the test's thread
// (the server runs on its own), the test side's codec, and an inbox so that a test can take
// the packet it waits for while others stay queued in arrival order.
class ImTestClient {
public:
    using Timeout = std::chrono::milliseconds;
    static constexpr Timeout kWait{5000};

    explicit ImTestClient(quint64 uid = 0) : m_uid(uid) {}

    bool connectTo(quint16 port);
    quint64 uid() const { return m_uid; }
    void setUid(quint64 uid) { m_uid = uid; }
    // The point the last point login answered with.
    quint64 point() const { return m_point; }

    // Sends a request with the next sequence number (or the one given) and the client's uid;
    // answers the sequence number used.
    quint32 send(quint16 command, const QByteArray& body = {}, std::optional<quint32> sequence = std::nullopt);
    // Writes bytes as they are.
    void sendRaw(const QByteArray& bytes);

    // The next packet, in arrival order.
    std::optional<TestPacket> next(Timeout timeout = kWait);
    // The first packet with that command (and sequence number, when given); the others stay.
    std::optional<TestPacket> expect(quint16 command, std::optional<quint32> sequence = std::nullopt,
                                     Timeout timeout = kWait);
    // Sends a request and waits for its answer.
    std::optional<TestPacket> request(quint16 command, const QByteArray& body = {});
    // True when no packet comes within the time (the inbox included).
    bool quietFor(Timeout duration);
    // True once the server has closed the connection.
    bool waitForClosed(Timeout timeout = kWait);
    bool isConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }

    // The session check (117) with the session id; answers its status.
    std::optional<quint16> verify(const QString& sid);
    // The point login (36864) with a description; answers the answer's status and remembers
    // the point id.
    std::optional<TestPacket> loginPoint(const QByteArray& description, quint16 status = 1);
    // Both, expecting success.
    bool logIn(const QString& sid, const QByteArray& description);
    // The offline fetch (119): every stored packet of the 206 pages until the 200 page, as
    // (store id, command, body).
    struct Stored {
        quint64 omsId = 0;
        quint16 command = 0;
        QByteArray body;
    };
    std::optional<QList<Stored>> fetchOffline(std::optional<quint64> after = std::nullopt, int* pages = nullptr);

private:
    bool readMore(Timeout timeout);
    std::optional<TestPacket> takeFromInbox(quint16 command, std::optional<quint32> sequence);

    QTcpSocket m_socket;
    QByteArray m_buffer;
    QList<TestPacket> m_inbox;
    quint64 m_uid = 0;
    quint64 m_point = 0;
    quint32 m_sequence = 0;
};
