#pragma once

#include "loopback_http/HttpHeaders.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <chrono>

namespace loopback_http {

// What a handler answers: a status line, header fields and a body, plus the faults a test
// or the stand-in backend scripts (a stall before the answer, a reset connection, a
// connection closed without an answer).
//
// The server writes the framing fields itself: Content-Length (or, for a reply sent without a
// length, "Transfer-Encoding: chunked"), and "Connection: close" when it is about to close, so
// those set here are replaced.
class HttpResponse {
public:
    enum class Fault {
        None,
        // The connection is reset (TCP RST) instead of answering.
        ResetConnection,
        // The connection is closed cleanly (FIN) instead of answering.
        CloseWithoutReply,
    };

    // Which time a delay is measured on: the process's shared clock (so a test with a
    // virtual clock releases the answer by advancing it) or the real time of the machine.
    enum class DelayClock { Shared, RealTime };

    explicit HttpResponse(int status = 200);

    static HttpResponse json(const QJsonDocument& document, int status = 200);
    static HttpResponse json(const QJsonObject& object, int status = 200);
    static HttpResponse json(const QJsonArray& array, int status = 200);
    // text/plain in UTF-8.
    static HttpResponse text(const QString& text, int status = 200);
    static HttpResponse bytes(QByteArray body, QByteArray contentType, int status = 200);
    static HttpResponse fault(Fault fault);

    int status() const { return m_status; }
    // The reason phrase written on the status line: the one set, else the usual one for the
    // status.
    QByteArray reasonPhrase() const;
    const HttpHeaders& headers() const { return m_headers; }
    HttpHeaders& headers() { return m_headers; }
    const QByteArray& body() const { return m_body; }
    Fault faultKind() const { return m_fault; }
    // Whether the body goes out in chunks with no Content-Length, as a server streaming what
    // it does not know the length of.
    bool isChunked() const { return m_chunked; }
    std::chrono::milliseconds delay() const { return m_delay; }
    DelayClock delayClock() const { return m_delayClock; }

    HttpResponse& setStatus(int status, QByteArray reasonPhrase = {});
    HttpResponse& setHeader(const QByteArray& name, QByteArray value);
    HttpResponse& addHeader(QByteArray name, QByteArray value);
    HttpResponse& setBody(QByteArray body);
    HttpResponse& setFault(Fault fault);
    HttpResponse& setChunked(bool chunked);
    // Holds the answer (or the fault) back until this long after its request arrived (at once
    // when the handler took longer).
    HttpResponse& setDelay(std::chrono::milliseconds delay, DelayClock clock = DelayClock::Shared);

    // The usual reason phrase of a status code, "Unknown" for codes without one.
    static QByteArray standardReasonPhrase(int status);

private:
    int m_status;
    QByteArray m_reasonPhrase;
    HttpHeaders m_headers;
    QByteArray m_body;
    Fault m_fault = Fault::None;
    bool m_chunked = false;
    std::chrono::milliseconds m_delay{0};
    DelayClock m_delayClock = DelayClock::Shared;
};

} // namespace loopback_http
