#include "RawHttpClient.h"

#include <QDeadlineTimer>
#include <QHostAddress>

namespace loopback_http_test {

RawHttpClient::RawHttpClient(quint16 port)
{
    m_socket.connectToHost(QHostAddress::LocalHost, port);
    m_socket.waitForConnected(10000);
}

void RawHttpClient::send(const QByteArray& bytes)
{
    m_socket.write(bytes);
    m_socket.waitForBytesWritten(10000);
}

QList<RawResponse> RawHttpClient::readResponses(int count, std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout);
    QList<RawResponse> responses = takeResponses();
    while (responses.size() < count && !deadline.hasExpired()) {
        if (!m_socket.waitForReadyRead(static_cast<int>(std::max<qint64>(1, deadline.remainingTime()))))
            break;
        m_received += m_socket.readAll();
        responses += takeResponses();
    }
    m_received += m_socket.readAll();
    responses += takeResponses();
    return responses;
}

bool RawHttpClient::waitForServerClose(std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout);
    while (m_socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        m_socket.waitForReadyRead(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
        m_received += m_socket.readAll();
    }
    return m_socket.state() != QAbstractSocket::ConnectedState;
}

QList<RawResponse> RawHttpClient::takeResponses()
{
    QList<RawResponse> responses;
    for (;;) {
        const qsizetype headEnd = m_received.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return responses;
        const QList<QByteArray> lines = m_received.left(headEnd).split('\n');
        RawResponse response;
        response.status = lines.first().split(' ').value(1).toInt();
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            response.headers.add(line.left(colon), line.mid(colon + 1).trimmed());
        }
        const qsizetype length = response.headers.value("Content-Length").toLongLong();
        if (m_received.size() < headEnd + 4 + length)
            return responses;
        response.body = m_received.mid(headEnd + 4, length);
        m_received.remove(0, headEnd + 4 + length);
        responses.append(response);
    }
}

} // namespace loopback_http_test
