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

} // namespace

QByteArray serializeResponse(const HttpResponse& response, bool forHeadRequest, bool closeConnection)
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
    if (hasBody)
        out += "Content-Length: " + QByteArray::number(response.body().size()) + "\r\n";
    if (closeConnection)
        out += "Connection: close\r\n";
    out += "\r\n";
    if (hasBody && !forHeadRequest)
        out += response.body();
    return out;
}

} // namespace loopback_http::detail
