#pragma once

#include "loopback_http/HttpHeaders.h"

#include <QByteArray>
#include <QList>
#include <QTcpSocket>

#include <chrono>
#include <utility>

namespace loopback_http_test {

struct RawResponse {
    int status = 0;
    loopback_http::HttpHeaders headers;
    QByteArray body;
};

// A blocking client on a bare socket, for what QNetworkAccessManager will not send
// (pipelined requests, chunked uploads, garbage) and to watch how the server closes. It runs
// on the test's thread while the server serves from its own.
class RawHttpClient {
public:
    explicit RawHttpClient(quint16 port);

    bool isConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    void send(const QByteArray& bytes);
    // Reads until `count` whole responses (framed by Content-Length) have come, the server
    // closed, or the time ran out; answers the whole ones.
    QList<RawResponse> readResponses(int count, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Whether the server closes the connection within the time.
    bool waitForServerClose(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Every byte received and not yet taken as a response, for answers that are not framed by
    // Content-Length (read after waitForServerClose()).
    QByteArray takeReceived() { return std::exchange(m_received, {}); }
    void abort() { m_socket.abort(); }

private:
    QList<RawResponse> takeResponses();

    QTcpSocket m_socket;
    QByteArray m_received;
};

} // namespace loopback_http_test
