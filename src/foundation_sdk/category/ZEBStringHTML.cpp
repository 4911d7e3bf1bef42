#include "foundation_sdk/category/ZEBStringHTML.h"

#include "foundation_sdk/category/LinkDetector.h"

#include <QUrl>

#include <array>
#include <utility>

QString zeb_hostString(const QString& text)
{
    if (text.isEmpty())
        return {};
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    return url.host();
}

QString zeb_URLEncodedString(const QString& text)
{
    // Besides what a URL cannot hold, the reserved characters and "~" are escaped too.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArray(), QByteArrayLiteral("~")));
}

QString zeb_escapeHTML(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u' ':
            escaped += QStringLiteral("&nbsp;");
            break;
        case u'"':
            escaped += QStringLiteral("&quot;");
            break;
        case u'&':
            escaped += QStringLiteral("&amp;");
            break;
        case u'<':
            escaped += QStringLiteral("&lt;");
            break;
        case u'>':
            escaped += QStringLiteral("&gt;");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

QString zeb_unescapeHTML(const QString& text)
{
    static const std::array<std::pair<QStringView, QStringView>, 7> entities = {{
        {u"&lt;", u"<"},
        {u"&gt;", u">"},
        {u"&quot;", u"\""},
        {u"&#39;", u"'"},
        {u"&amp;", u"&"},
        {u"&hellip;", u"\u2026"},
        {u"&nbsp;", u" "},
    }};
    QString result;
    result.reserve(text.size());
    QStringView rest(text);
    while (!rest.isEmpty()) {
        const qsizetype ampersand = rest.indexOf(u'&');
        if (ampersand < 0) {
            result += rest;
            break;
        }
        result += rest.left(ampersand);
        rest = rest.mid(ampersand);
        qsizetype consumed = 1;
        QStringView replacement = rest.left(1);
        for (const auto& [entity, character] : entities) {
            if (rest.startsWith(entity)) {
                consumed = entity.size();
                replacement = character;
                break;
            }
        }
        result += replacement;
        rest = rest.mid(consumed);
    }
    return result;
}

QString zeb_stringByAddHTMLUrlLinkTag(const QString& text)
{
    if (text.isEmpty())
        return text;
    const QList<zeb::TextRange> links = zeb::findLinks(text);
    if (links.isEmpty())
        return text;
    QString tagged;
    qsizetype position = 0;
    for (const zeb::TextRange& link : links) {
        const QStringView linkText = QStringView(text).mid(link.start, link.length);
        tagged += QStringView(text).mid(position, link.start - position);
        tagged += QStringLiteral("<a href=\"") + linkText + QStringLiteral("\">") + linkText + QStringLiteral("</a>");
        position = link.start + link.length;
    }
    tagged += QStringView(text).mid(position);
    return tagged;
}
