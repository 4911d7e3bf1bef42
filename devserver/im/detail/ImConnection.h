#pragma once

#include "devserver/im/ImConnectionInfo.h"
#include "devserver/im/ImServerOptions.h"
#include "devserver/im/detail/PacketFramer.h"

#include <QByteArrayView>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class QTcpSocket;

namespace devserver::im::detail {

class ConnectionBoard;
class UnsentWrites;

// One client connection of the IM server, on the server's queue thread (every method runs
// there). It frames what the client sends and hands each packet on, writes the server's
// answers and pushes, and remembers who is on it; the test controls' board follows every
// change of its stage.
class ImConnection : public std::enable_shared_from_this<ImConnection> {
public:
    using Stage = ImConnectionInfo::Stage;
    struct Events {
        std::function<void(ImConnection&, const InPacket&)> packet;
        // Called once when the connection has closed, from either side.
        std::function<void(ImConnection&)> closed;
    };

    ImConnection(quint64 id, QTcpSocket* socket, const ImServerOptions& options,
                 std::shared_ptr<ConnectionBoard> board, std::shared_ptr<UnsentWrites> unsentWrites, Events events);
    ~ImConnection();
    ImConnection(const ImConnection&) = delete;
    ImConnection& operator=(const ImConnection&) = delete;

    void start();

    quint64 id() const { return m_info.id; }
    bool isOpen() const { return m_open; }
    Stage stage() const { return m_info.stage; }
    // The user, once a session check passed.
    quint64 uid() const { return m_info.uid; }
    // The point of presence, while logged in.
    quint64 point() const { return m_info.point; }
    QString peerAddress() const;
    // When a packet last came that keeps the connection open.
    std::chrono::milliseconds lastActivity() const { return m_lastActivity; }

    void setVerified(quint64 uid);
    void setLoggedIn(quint64 point, const QString& description, quint16 status);
    void setStatus(quint16 status);
    void setPushToken(const QString& token);
    // Replaced by another login or logged out: no point any more, and its heartbeats no
    // longer keep it open.
    void setRetired();

    // Answers a request: its command and sequence number, the given status and body. Neither
    // this nor push() closes the connection at once, so fan-outs over points may write freely.
    // Both collect the packets, which the server's unsent writes hand to the socket in one
    // write once the read or the block that made them is done, in the order they were made.
    void answer(const PacketHeader& request, quint16 status, QByteArrayView body = {});
    // Sends a packet the server starts (status 200).
    void push(quint16 command, QByteArrayView body = {});

    // Hands the packets written since the last flush to the socket and sends them at once.
    void flushUnsent();

    // Closes at once, dropping what is unsent, with the reason in the log.
    void close(const QString& reason);
    // Closes because the packet's body is not what its command carries.
    void closeMalformed(const InPacket& packet);

private:
    void write(const PacketHeader& header, QByteArrayView body);
    void readPackets();
    void finish();
    void publish();

    QTcpSocket* m_socket; // owned; deleted later, as it may be emitting when we go
    const ImServerOptions& m_options; // not owned, the server's, outlives this
    const std::shared_ptr<ConnectionBoard> m_board;
    const std::shared_ptr<UnsentWrites> m_unsentWrites;
    const Events m_events;
    PacketFramer m_framer;
    ImConnectionInfo m_info;
    std::chrono::milliseconds m_lastActivity{0};
    // The most a new burst reserves: a long one (an offline fetch) is rare and grows as it goes.
    static constexpr qsizetype kBurstReserveLimit = 64 * 1024;
    QByteArray m_unsent; // packets written since the last flush, not yet handed to the socket
    qsizetype m_lastBurstBytes = 0;
    quint32 m_pushSequence = 0;
    bool m_open = true;
    bool m_overflowed = false; // the peer stopped reading; closing is queued, nothing more is written
};

} // namespace devserver::im::detail
