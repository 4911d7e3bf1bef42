#include "foundation/category/NumberUrlExt.h"

#include <cmath>

QString fileSizeString(double bytes)
{
    // The count is a single-precision number, as the display has always computed it.
    const float b = float(bytes);
    if (b <= 0)
        return QStringLiteral("0B");
    if (b < 1024)
        return QString::asprintf("%.1fB", double(b));
    const float kilobytes = std::trunc(b / 1024.0f * 10.0f + 0.5f) / 10.0f;
    if (kilobytes < 1024)
        return QString::asprintf("%.1fKB", double(kilobytes));
    const float megabytes = std::trunc(b / 1048576.0f * 10.0f + 0.5f) / 10.0f;
    return QString::asprintf("%.1fMB", double(megabytes));
}

QString filePath(const QUrl& url)
{
    if (url.scheme() != QLatin1String("file"))
        return QString();
    const QString text = url.toString(QUrl::FullyEncoded);
    return QUrl::fromPercentEncoding(text.mid(text.indexOf(QLatin1Char(':')) + 1).toUtf8());
}

QUrl zq_URLWithFixableSchema(const QUrl& url)
{
    if (url.scheme().isEmpty() && !url.isEmpty())
        return QUrl(QStringLiteral("https://") + url.toString());
    return url;
}
