#include "foundation_sdk/category/LinkDetector.h"

#include <QRegularExpression>

namespace zeb {

namespace {

const QRegularExpression& linkPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(
            // e-mail addresses
            R"([A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(?:\.[A-Za-z0-9-]+)*\.[A-Za-z]{2,})"
            // URLs with a scheme
            R"(|\b(?:[A-Za-z][A-Za-z0-9+.-]*://|mailto:)[^\s<>"]+)"
            // www. addresses and bare domains
            R"(|\b(?:www\.[A-Za-z0-9-]+(?:\.[A-Za-z0-9-]+)+|(?:[A-Za-z0-9-]+\.)+(?:com|net|org|edu|gov|cn|info|io|me|biz|mobi))\b(?::\d+)?(?:/[^\s<>"]*)?)"),
        QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// Drops trailing punctuation, and a closing bracket that opens nowhere inside the link.
qsizetype trimmedLength(QStringView link)
{
    qsizetype length = link.size();
    while (length > 0) {
        const QChar last = link[length - 1];
        if (QStringView(u".,;:!?'").contains(last)) {
            --length;
            continue;
        }
        if (last == u')' && link.left(length).count(u'(') < link.left(length).count(u')')) {
            --length;
            continue;
        }
        break;
    }
    return length;
}

} // namespace

QList<TextRange> findLinks(const QString& text)
{
    QList<TextRange> links;
    auto matches = linkPattern().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const qsizetype length = trimmedLength(match.capturedView());
        if (length > 0)
            links.append({match.capturedStart(), length});
    }
    return links;
}

} // namespace zeb
