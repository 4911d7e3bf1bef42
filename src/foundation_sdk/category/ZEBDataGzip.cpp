#include "foundation_sdk/category/ZEBDataGzip.h"

#include "platform/Bundle.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace {

platform::Error zlibError(int code, const char* message)
{
    return platform::Error::make(kZEBZlibErrorDomain, code, platform::localizedString(QString::fromLatin1(message)));
}

// zlib counts in 32-bit lengths; the buffers here grow past that only for inputs of gigabytes,
// which these in-memory helpers do not take.
uInt clampedLength(qsizetype length)
{
    return uInt(std::min<qsizetype>(length, std::numeric_limits<uInt>::max()));
}

// The next size of an output buffer: doubled, so growing copies each byte a bounded number of
// times, and never less than `minimumStep` more.
qsizetype grownSize(qsizetype size, qsizetype minimumStep)
{
    return size + std::max(size, minimumStep);
}

} // namespace

platform::Result<QByteArray> zeb_dataByGZipCompressing(const QByteArray& data)
{
    return zeb_dataByGZipCompressing(data, Z_DEFAULT_COMPRESSION, 31, 8, Z_DEFAULT_STRATEGY);
}

platform::Result<QByteArray> zeb_dataByGZipCompressing(const QByteArray& data, int level, int windowSize,
                                                       int memoryLevel, int strategy)
{
    if (data.isEmpty())
        return data;
    z_stream stream{};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = clampedLength(data.size());
    if (deflateInit2(&stream, level, Z_DEFLATED, windowSize, memoryLevel, strategy) != Z_OK)
        return zlibError(Z_STREAM_ERROR, "Failed deflateInit");

    constexpr qsizetype kInitialSize = 1024;
    QByteArray output(kInitialSize, Qt::Uninitialized);
    int status = Z_OK;
    do {
        if (qsizetype(stream.total_out) >= output.size())
            output.resize(grownSize(output.size(), kInitialSize));
        stream.next_out = reinterpret_cast<Bytef*>(output.data()) + stream.total_out;
        stream.avail_out = clampedLength(output.size() - qsizetype(stream.total_out));
        status = deflate(&stream, Z_FINISH);
        if (status == Z_BUF_ERROR) {
            output.resize(grownSize(output.size(), kInitialSize));
            status = Z_OK;
        }
    } while (status == Z_OK);
    const qsizetype produced = qsizetype(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END)
        return zlibError(status, "Error deflating payload");
    output.resize(produced);
    return output;
}

platform::Result<QByteArray> zeb_dataByGZipDecompressingData(const QByteArray& data)
{
    return zeb_dataByGZipDecompressingData(data, 31);
}

platform::Result<QByteArray> zeb_dataByGZipDecompressingData(const QByteArray& data, int windowSize)
{
    if (data.isEmpty())
        return data;
    z_stream stream{};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = clampedLength(data.size());
    if (inflateInit2(&stream, windowSize) != Z_OK)
        return zlibError(Z_STREAM_ERROR, "Failed inflateInit");

    const qsizetype initialSize = std::max<qsizetype>(data.size() * 3 / 2, 1);
    const qsizetype minimumStep = std::max<qsizetype>(initialSize / 2, 1024);
    QByteArray output(initialSize, Qt::Uninitialized);
    int status = Z_OK;
    do {
        if (qsizetype(stream.total_out) >= output.size())
            output.resize(grownSize(output.size(), minimumStep));
        stream.next_out = reinterpret_cast<Bytef*>(output.data()) + stream.total_out;
        stream.avail_out = clampedLength(output.size() - qsizetype(stream.total_out));
        status = inflate(&stream, Z_FINISH);
        // zlib says "buffer error" both for a full output buffer and for input that ends
        // before the stream does. Only a full buffer is worth growing; with room left and all
        // input consumed, the stream is truncated.
        if (status == Z_BUF_ERROR && stream.avail_out == 0) {
            output.resize(grownSize(output.size(), minimumStep));
            status = Z_OK;
        }
    } while (status == Z_OK);
    const qsizetype produced = qsizetype(stream.total_out);
    inflateEnd(&stream);
    if (status != Z_STREAM_END)
        return zlibError(status, "Error inflating payload");
    output.resize(produced);
    return output;
}
