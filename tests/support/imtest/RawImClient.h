#pragma once

#include "im/model/IMReceivedPacket.h"
#include "im/net/IMPacketReceiver.h"

#include <QByteArray>
#include <QList>
#include <QTcpSocket>

// A second user's client played by the test on its own thread: packets written with the test
// side's encoder, answers read with blocking waits.
class RawImClient {
public:
    RawImClient(quint16 port, quint64 uid);

    // Session check and point login; answers whether both were accepted.
    bool logIn(const QString& sid, const QString& pointDescription, quint32 unitId);
    // A packet of the user with that command and body (a fresh sequence number).
    void send(quint16 cmd, const QByteArray& body);
    // The next packet of that command (others are kept for later), or nullptr.
    im::IMReceivedPacketPtr next(quint16 cmd, int timeoutMs = 5000);
    bool isOpen() const { return m_socket.state() == QAbstractSocket::ConnectedState; }

private:
    quint64 m_uid;
    quint32 m_seq = 0;
    QTcpSocket m_socket;
    im::IMPacketReceiver m_receiver;
    QList<im::IMReceivedPacketPtr> m_parsed;
};
