#include "loopback_http/detail/ResponseSerializer.h"

namespace loopback_http::detail {

namespace {

QByteArray withoutLineBreaks(QByteArray text)
{
    for (char& c : text) {
        if (c == '\r' || c == '\n' || c == '\0')
            c = ' ';
    }
    return text;
}

bool isFramingField(QByteArrayView name)
{
    return name.compare("Content-Length", Qt::CaseInsensitive) == 0
        || name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0
        || name.compare("Connection", Qt::CaseInsensitive) == 0;
}

// Informational, 204 and 304 answers carry no body and no length.
bool statusHasBody(int status)
{
    return status >= 200 && status != 204 && status != 304;
}

// Chunks of a reply sent without a length: several, so that a reader meets chunk boundaries.
constexpr qsizetype kChunkBytes = 16 * 1024;

QByteArray chunked(const QByteArray& body)
{
    QByteArray out;
    out.reserve(body.size() + body.size() / kChunkBytes * 8 + 16);
    for (qsizetype at = 0; at < body.size(); at += kChunkBytes) {
        const QByteArrayView piece = QByteArrayView(body).sliced(at, std::min(kChunkBytes, body.size() - at));
        out += QByteArray::number(piece.size(), 16) + "\r\n";
        out += piece;
        out += "\r\n";
    }
    out += "0\r\n\r\n";
    return out;
}

} // namespace

QByteArray serializeResponse(const HttpResponse& response, bool forHeadRequest, bool closeConnection, bool peerReadsChunks)
{
    QByteArray out;
    out.reserve(256 + response.body().size());
    out += "HTTP/1.1 " + QByteArray::number(response.status()) + ' ' + withoutLineBreaks(response.reasonPhrase())
        + "\r\n";
    for (const auto& [name, value] : response.headers().fields()) {
        if (isFramingField(name))
            continue;
        out += withoutLineBreaks(name).replace(':', ' ') + ": " + withoutLineBreaks(value) + "\r\n";
    }
    const bool hasBody = statusHasBody(response.status());
    const bool withoutLength = hasBody && response.isChunked();
    const bool inChunks = withoutLength && peerReadsChunks;
    if (inChunks)
        out += "Transfer-Encoding: chunked\r\n";
    else if (hasBody && !withoutLength)
        out += "Content-Length: " + QByteArray::number(response.body().size()) + "\r\n";
    if (closeConnection)
        out += "Connection: close\r\n";
    out += "\r\n";
    if (hasBody && !forHeadRequest)
        out += inChunks ? chunked(response.body()) : response.body();
    return out;
}

} // namespace loopback_http::detail
