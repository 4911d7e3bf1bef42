#include "message/net/MediaFileNames.h"

#include "foundation/category/SafeFileKey.h"

#include <QUrl>

namespace {

constexpr qsizetype kMaxExtensionLength = 10;

bool isAsciiLetterOrDigit(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

} // namespace

bool isSafeFileExtension(const QString& extension)
{
    if (extension.size() > kMaxExtensionLength)
        return false;
    for (const QChar c : extension) {
        if (!isAsciiLetterOrDigit(c))
            return false;
    }
    return true;
}

QString queryValue(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}
