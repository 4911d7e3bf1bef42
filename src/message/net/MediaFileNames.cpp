#include "message/net/MediaFileNames.h"

#include "foundation/category/SafeFileKey.h"

#include <QStringList>
#include <QUrl>

#include <algorithm>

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

bool isSafeLocalName(const QString& localName)
{
    const qsizetype point = localName.lastIndexOf(u'.');
    return point > 0 && isSafeFileKey(localName.left(point)) && isSafeFileExtension(localName.mid(point + 1));
}

QString fileNameOfContentDisposition(const QString& header)
{
    const QStringList parts = header.split(u';');
    if (parts.size() < 2)
        return QString();
    const qsizetype equals = parts[1].indexOf(u'=');
    if (equals < 0)
        return QString();
    QString name = QUrl::fromPercentEncoding(parts[1].mid(equals + 1).trimmed().toUtf8());
    name = name.mid(std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')) + 1);
    while (name.size() >= 2 && (name.startsWith(u'"') || name.startsWith(u'\'')) && name.endsWith(name.front()))
        name = name.mid(1, name.size() - 2);
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(QChar(0)) || name.contains(u'"'))
        return QString();
    return name;
}

QString queryValue(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}
