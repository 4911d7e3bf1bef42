#pragma once

#include "loopback_http/HttpHeaders.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace loopback_http::detail {

// Turns the bytes of one connection into HTTP/1.x requests, however the bytes were split
// into reads: several requests in one read (pipelining), one request over many reads,
// Content-Length and chunked bodies. Input that breaks the framing rules, or is larger than
// the limits, ends the stream with an error status to answer before closing; nothing after
// an error is parsed.
class HttpRequestParser {
public:
    struct Limits {
        qsizetype maxHeaderBytes = 64 * 1024; // request line, header fields and trailers
        qint64 maxBodyBytes = 16 * 1024 * 1024;
        // The most body bytes a request of that method and (percent-decoded) path may send, at
        // most maxBodyBytes; unset, maxBodyBytes for every request.
        std::function<qint64(const QByteArray& method, const QString& path)> bodyLimit;
    };

    struct Request {
        QByteArray method;
        QByteArray target;
        QByteArray version;
        HttpHeaders headers;
        QByteArray body;
        bool keepAlive = true;
    };

    struct Error {
        int status = 400;
        QByteArray message;
    };

    explicit HttpRequestParser(Limits limits);

    void append(QByteArrayView data);

    // The next complete request, or nothing when more bytes are needed or the stream failed.
    std::optional<Request> next();

    const std::optional<Error>& error() const { return m_error; }
    // Whether bytes of an unfinished request are waiting.
    bool hasPartialRequest() const;
    // Whether the unfinished request has its head read and its body is coming.
    bool isReadingBody() const;

private:
    enum class Stage { Head, FixedBody, ChunkSize, ChunkData, Trailers, Failed };

    // Each step consumes what it can and answers whether it got further.
    bool parseHead();
    bool parseFixedBody();
    bool parseChunkSize();
    bool parseChunkData();
    bool parseTrailers();

    bool takeBodyBytes();
    bool parseRequestLine(QByteArrayView line);
    std::optional<HttpHeaders::Field> parseHeaderLine(QByteArrayView line);
    bool chooseBodyFraming();
    void fail(int status, QByteArray message);
    std::optional<QByteArray> takeLine(qsizetype maxLength);

    Limits m_limits;
    QByteArray m_buffer;
    qsizetype m_scanFrom = 0; // where the search for the end of the head goes on
    Stage m_stage = Stage::Head;
    Request m_current;
    qint64 m_bodyLimit = 0;    // of the current request, known once its head is read
    qint64 m_remaining = 0;    // bytes still to come of the fixed body or the current chunk
    qsizetype m_trailerBytes = 0;
    std::optional<Request> m_ready;
    std::optional<Error> m_error;
};

} // namespace loopback_http::detail
