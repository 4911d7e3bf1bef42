#include "loopback_http/StandardRoutes.h"

#include <zlib.h>

#include <optional>

namespace loopback_http {
namespace {

struct ByteRange {
    qint64 first = 0;
    qint64 last = 0;
};

// The one range of a "bytes=" field over a file of `size` bytes; nothing for a field that is
// not one range (served whole, as a server that ignores it would), a first past the end as
// first == size.
std::optional<ByteRange> requestedRange(const QByteArray& field, qint64 size)
{
    if (!field.startsWith("bytes=") || field.contains(','))
        return std::nullopt;
    const QByteArray range = field.mid(6).trimmed();
    const qsizetype dash = range.indexOf('-');
    if (dash < 0)
        return std::nullopt;
    bool firstOk = false;
    bool lastOk = false;
    const QByteArray firstText = range.left(dash);
    const QByteArray lastText = range.mid(dash + 1);
    if (firstText.isEmpty()) {
        const qint64 suffix = lastText.toLongLong(&lastOk);
        if (!lastOk || suffix <= 0)
            return std::nullopt;
        return ByteRange{std::max<qint64>(size - suffix, 0), size - 1};
    }
    const qint64 first = firstText.toLongLong(&firstOk);
    if (!firstOk || first < 0)
        return std::nullopt;
    qint64 last = size - 1;
    if (!lastText.isEmpty()) {
        last = lastText.toLongLong(&lastOk);
        if (!lastOk || last < first)
            return std::nullopt;
    }
    if (first >= size)
        return ByteRange{size, size};
    return ByteRange{first, std::min(last, size - 1)};
}

std::optional<QByteArray> gunzipped(const QByteArray& body)
{
    z_stream stream{};
    if (inflateInit2(&stream, 31) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.constData()));
    stream.avail_in = uInt(body.size());
    QByteArray out;
    char buffer[16 * 1024];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
        if (status == Z_BUF_ERROR && stream.avail_in == 0)
            break; // truncated
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END)
        return std::nullopt;
    return out;
}

} // namespace

HttpHandler fileWithRanges(QByteArray content, QByteArray contentType)
{
    return [content = std::move(content), contentType = std::move(contentType)](const HttpRequest& request) {
        const qint64 size = content.size();
        const std::optional<ByteRange> range = requestedRange(request.header("Range"), size);
        if (!range)
            return HttpResponse::bytes(content, contentType);
        if (range->first >= size) {
            HttpResponse refused(416);
            refused.setHeader("Content-Range", "bytes */" + QByteArray::number(size));
            return refused;
        }
        HttpResponse partial = HttpResponse::bytes(content.mid(range->first, range->last - range->first + 1),
                                                   contentType, 206);
        partial.setHeader("Content-Range", "bytes " + QByteArray::number(range->first) + '-'
                                               + QByteArray::number(range->last) + '/' + QByteArray::number(size));
        return partial;
    };
}

HttpHandler gzipEcho()
{
    return [](const HttpRequest& request) {
        const QByteArray encoding = request.header("Content-Encoding");
        QByteArray body = request.body();
        if (encoding.trimmed().compare("gzip", Qt::CaseInsensitive) == 0) {
            std::optional<QByteArray> decoded = gunzipped(body);
            if (!decoded)
                return HttpResponse::text(QStringLiteral("the gzip body does not decompress"), 400);
            body = std::move(*decoded);
        }
        HttpResponse echo = HttpResponse::bytes(body, "application/octet-stream");
        echo.setHeader("X-Received-Content-Encoding", encoding);
        return echo;
    };
}

} // namespace loopback_http
