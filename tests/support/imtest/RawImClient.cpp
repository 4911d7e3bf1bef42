#include "RawImClient.h"

#include "WireEncoder.h"

#include "im/net/IMCommand.h"

#include <QDeadlineTimer>

RawImClient::RawImClient(quint16 port, quint64 uid)
    : m_uid(uid)
{
    m_socket.connectToHost(QHostAddress::LocalHost, port);
    m_socket.waitForConnected(5000);
}

bool RawImClient::logIn(const QString& sid, const QString& pointDescription, quint32 unitId)
{
    send(im::KQ_VERIFY_CHECKCODE, imtest::Body().str(sid));
    const auto verified = next(im::KQ_VERIFY_CHECKCODE);
    if (!verified || verified->header.wStatusCode != im::kIMStatusSuccess)
        return false;
    send(im::KQ_MULTPOINT_LOGIN, imtest::Body()
                                     .u16(1)
                                     .str("在线")
                                     .u8(1)
                                     .str(pointDescription)
                                     .u16(5)
                                     .u32(unitId)
                                     .u8(1));
    const auto login = next(im::KQ_MULTPOINT_LOGIN);
    return login && login->header.wStatusCode == im::kIMStatusSuccess;
}

void RawImClient::send(quint16 cmd, const QByteArray& body)
{
    imtest::Header header;
    header.status = 0;
    header.uin = m_uid;
    header.cmd = cmd;
    header.seq = ++m_seq;
    m_socket.write(imtest::packet(header, body));
    m_socket.flush();
}

im::IMReceivedPacketPtr RawImClient::next(quint16 cmd, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        for (qsizetype i = 0; i < m_parsed.size(); ++i) {
            if (m_parsed.at(i)->header.wCmd == cmd)
                return m_parsed.takeAt(i);
        }
        if (deadline.hasExpired() || !m_socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            return nullptr;
        const auto status = m_receiver.receive(m_socket.readAll(),
                                               [this](const im::IMReceivedPacketPtr& packet) { m_parsed.append(packet); });
        if (!status)
            return nullptr;
    }
}
