#include "foundation/UrlEntityExtractor.h"

#include <QRegularExpression>

namespace foundation {

namespace {

bool isTrailingPunctuation(QChar c)
{
    return QStringView(u".,;:!?'\"").contains(c);
}

// Drops punctuation that ends a sentence rather than the link, and a closing bracket whose
// opening one is not inside the link.
qsizetype trimmedLength(QStringView link)
{
    qsizetype length = link.size();
    for (;;) {
        if (length == 0)
            return 0;
        const QChar last = link[length - 1];
        if (isTrailingPunctuation(last)) {
            --length;
            continue;
        }
        if (last == QLatin1Char(')') && link.left(length).count(QLatin1Char('(')) < link.left(length).count(QLatin1Char(')'))) {
            --length;
            continue;
        }
        return length;
    }
}

// The length of the scheme or "www." that starts a match: a link needs more than that.
qsizetype prefixLength(const QString& match)
{
    if (match.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return 8;
    if (match.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        return 7;
    return 4;
}

} // namespace

QList<UrlEntity> extractUrlEntities(const QString& text)
{
    static const QRegularExpression link(
        QStringLiteral(R"((?<![\w@/.])(?:https?://|www\.)[A-Za-z0-9\-._~:/?#\[\]@!$&'()*+,;=%]+)"),
        QRegularExpression::CaseInsensitiveOption);
    QList<UrlEntity> entities;
    auto it = link.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const qsizetype length = trimmedLength(QStringView(text).mid(match.capturedStart(), match.capturedLength()));
        if (length > prefixLength(match.captured()))
            entities.append({match.capturedStart(), length});
    }
    return entities;
}

} // namespace foundation
