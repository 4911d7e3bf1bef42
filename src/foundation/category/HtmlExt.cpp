#include "foundation/category/HtmlExt.h"

#include "foundation/UrlEntityExtractor.h"

#include <libxml/HTMLparser.h>

#include <array>
#include <mutex>
#include <utility>

namespace {

// The first text node in depth-first order from the node: its children before its siblings.
const xmlNode* firstTextNode(const xmlNode* node)
{
    for (; node; node = node->next) {
        if (node->type == XML_TEXT_NODE && node->content)
            return node;
        if (const xmlNode* inChildren = firstTextNode(node->children))
            return inChildren;
    }
    return nullptr;
}

} // namespace

QString escapeHTML(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + text.size() / 4);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u' ':
            escaped += QLatin1String("&nbsp;");
            break;
        case u'"':
            escaped += QLatin1String("&quot;");
            break;
        case u'&':
            escaped += QLatin1String("&amp;");
            break;
        case u'<':
            escaped += QLatin1String("&lt;");
            break;
        case u'>':
            escaped += QLatin1String("&gt;");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

QString unescapeHTML(const QString& text)
{
    static const std::array<std::pair<QLatin1String, QString>, 7> entities = {{
        {QLatin1String("&lt;"), QStringLiteral("<")},
        {QLatin1String("&gt;"), QStringLiteral(">")},
        {QLatin1String("&quot;"), QStringLiteral("\"")},
        {QLatin1String("&#39;"), QStringLiteral("'")},
        {QLatin1String("&amp;"), QStringLiteral("&")},
        {QLatin1String("&hellip;"), QStringLiteral("…")},
        {QLatin1String("&nbsp;"), QStringLiteral(" ")},
    }};
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype ampersand = text.indexOf(QLatin1Char('&'), i);
        if (ampersand < 0) {
            out += QStringView(text).mid(i);
            break;
        }
        out += QStringView(text).mid(i, ampersand - i);
        const QStringView rest = QStringView(text).mid(ampersand);
        qsizetype consumed = 1;
        QString replacement = QStringLiteral("&");
        for (const auto& [entity, decoded] : entities) {
            if (rest.startsWith(entity)) {
                consumed = entity.size();
                replacement = decoded;
                break;
            }
        }
        out += replacement;
        i = ampersand + consumed;
    }
    return out;
}

QString zq_stringByAddHTMLUrlLinkTag(const QString& text)
{
    const auto entities = foundation::extractUrlEntities(text);
    if (entities.isEmpty())
        return text;
    QString out;
    qsizetype position = 0;
    for (const auto& entity : entities) {
        const QStringView url = QStringView(text).mid(entity.start, entity.length);
        out += QStringView(text).mid(position, entity.start - position);
        out += QLatin1String("<a href=\"") + url + QLatin1String("\">") + url + QLatin1String("</a>");
        position = entity.start + entity.length;
    }
    out += QStringView(text).mid(position);
    return out;
}

QString decodeEscapedHtmlString(const QString& text)
{
    static std::once_flag initialised;
    std::call_once(initialised, xmlInitParser); // before any use from several threads
    const QByteArray utf8 = text.toUtf8();
    htmlDocPtr document = htmlReadMemory(utf8.constData(), int(utf8.size()), nullptr, "UTF-8",
                                         HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    if (!document)
        return text;
    QString decoded = text;
    if (const xmlNode* node = firstTextNode(xmlDocGetRootElement(document)))
        decoded = stripWhitespace(reinterpret_cast<const char*>(node->content));
    xmlFreeDoc(document);
    return decoded;
}

QString stripWhitespace(const char* utf8)
{
    if (!utf8)
        return QString();
    QByteArray out;
    bool pendingBlank = false;
    for (const char* p = utf8; *p; ++p) {
        const char c = *p;
        if (c == ' ' || c == '\t' || c == '\n') {
            pendingBlank = !out.isEmpty();
            continue;
        }
        if (pendingBlank) {
            out += ' ';
            pendingBlank = false;
        }
        out += c;
    }
    if (pendingBlank)
        out += ' ';
    return QString::fromUtf8(out);
}
