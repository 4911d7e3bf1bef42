// Fuzzes the HTTP layer's reading of reply header fields: the input as header lines ("name:
// value", one a line) merged as a reply's fields are, then the cookies, a resumable download's
// "Content-Range" and the file size a picture's HEAD reply gives. Every Set-Cookie value is kept,
// one a line, in order; any other repeated field keeps its first and last value; a partial
// reply's range holds no negative number.
#include "FuzzSetUp.h"

#include "foundation/network/ReplyHeaderFields.h"
#include "foundation_sdk/network/ZEBDownloadRequestOperation.h"
#include "message/net/PicRequestNet.h"

#include <cstddef>
#include <cstdint>

using fuzz::check;

namespace {

// The header lines as a reply's raw pairs: the name before the first ':', the value after it
// without the blanks around it; lines without a ':' are no fields.
QList<std::pair<QByteArray, QByteArray>> headerLines(const QByteArray& input)
{
    QList<std::pair<QByteArray, QByteArray>> pairs;
    for (QByteArray line : input.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            pairs.append({line.left(colon), line.mid(colon + 1).trimmed()});
    }
    return pairs;
}

void checkFields(const QList<std::pair<QByteArray, QByteArray>>& pairs, const HTTPHeaderFields& fields)
{
    QMap<QString, QStringList> values;
    for (const auto& [name, value] : pairs)
        values[QString::fromLatin1(name)].append(QString::fromUtf8(value));
    check(fields.size() == values.size());
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString merged = fields.value(it.key());
        // The input's lines hold no line break, so the cookies' lines are their values.
        if (it.key().compare(QLatin1String("Set-Cookie"), Qt::CaseInsensitive) == 0)
            check(merged.split(u'\n') == it.value());
        check(merged.startsWith(it.value().first()) && merged.endsWith(it.value().last()));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_set_up::silenceLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<std::pair<QByteArray, QByteArray>> pairs = headerLines(input);
    HTTPResponse response;
    response.statusCode = 206;
    response.headerFields = headerFieldsOfRawHeaders(pairs);
    checkFields(pairs, response.headerFields);

    (void)response.valueForHTTPHeaderField(QStringLiteral("Set-Cookie"));
    (void)response.mimeType();
    if (const auto range = ZEBDownloadRequestOperation::partialReplyRange(
            response.valueForHTTPHeaderField(QStringLiteral("Content-Range"))))
        check(range->first >= 0 && range->second >= 0);
    (void)PicRequestNet::fileSizeOfResponse(response);
    return 0;
}
