#include "square/model/SquarePostCommentProcessor.h"

#include "richtext/STMarkupSplitter.h"
#include "uikit/UIFont.h"

#include "foundation_sdk/category/LinkDetector.h"

#include <QRegularExpression>

namespace {

const QRegularExpression& mentionPattern()
{
    static const QRegularExpression pattern(QStringLiteral("<M[^>]*\\d*>[^<]*<\\/M>"));
    return pattern;
}

const QRegularExpression& mentionIdPattern()
{
    static const QRegularExpression pattern(QStringLiteral("[1-9][0-9]*"));
    return pattern;
}

STElementPtr plainElement(const QString& text)
{
    return STWeiboTextElement::elementWithText(text);
}

STElementAttributePtr linkAttribute(qsizetype length, std::optional<QFont> font)
{
    auto attribute = std::make_shared<STElementAttribute>();
    attribute->font = std::move(font);
    attribute->textColor = QColor(SquarePostCommentProcessor::kMentionColor);
    attribute->maximunLineSpacing = SquarePostCommentProcessor::kLineSpacing;
    attribute->minimunLineSpacing = SquarePostCommentProcessor::kLineSpacing;
    attribute->range = NSRange{0, length};
    return attribute;
}

// The web addresses of a text, in text order: the platform's link finder without its e-mail
// addresses.
QList<zeb::TextRange> webAddresses(const QString& text)
{
    QList<zeb::TextRange> addresses;
    // Every address the finder knows holds a "." or a ":"; most texts between tokens hold neither.
    if (!text.contains(u'.') && !text.contains(u':'))
        return addresses;
    for (const zeb::TextRange& link : zeb::findLinks(text)) {
        const QStringView written = QStringView(text).mid(link.start, link.length);
        if (written.startsWith(u"mailto:", Qt::CaseInsensitive))
            continue;
        if (!written.contains(u"://")) {
            const qsizetype at = written.indexOf(u'@');
            const qsizetype slash = written.indexOf(u'/');
            if (at >= 0 && (slash < 0 || at < slash))
                continue;
        }
        addresses.append(link);
    }
    return addresses;
}

bool isBlank(char16_t unit)
{
    return unit == u' ' || unit == u'\t';
}

} // namespace

QList<STElementPtr> SquarePostCommentProcessor::parsePostComment(const QString& text)
{
    QList<STElementPtr> result;
    for (const STElementPtr& face : separateFaceElements(text)) {
        if (face->kind() != STElement::Kind::WeiboText) {
            result.append(face);
            continue;
        }
        for (const STElementPtr& topic : separateTopicElements(face->text())) {
            for (const STElementPtr& mention : separateAtElements(topic->text())) {
                if (mention->kind() != STElement::Kind::WeiboText)
                    result.append(mention);
                else
                    result.append(separateUrlLinkElements(mention->text()));
            }
        }
    }
    return result;
}

QList<STElementPtr> SquarePostCommentProcessor::separateFaceElements(const QString& text)
{
    return st::separateSmileyElements(text);
}

QList<STElementPtr> SquarePostCommentProcessor::separateTopicElements(const QString& text)
{
    if (text.isEmpty())
        return {};
    return {plainElement(text)};
}

QList<STElementPtr> SquarePostCommentProcessor::separateAtElements(const QString& text)
{
    return st::separateByPattern(text, mentionPattern(), u"<M", [](QStringView match) -> STElementPtr {
        // The id comes from the opening tag alone: a name holding digits names nobody.
        const qsizetype tagEnd = match.indexOf(u'>');
        const QRegularExpressionMatch id = mentionIdPattern().match(match.left(tagEnd).toString());
        const QString friendId = id.hasMatch() ? id.captured() : QString();
        const qsizetype nameEnd = match.lastIndexOf(u'<');
        const QString name = match.mid(tagEnd + 1, nameEnd - tagEnd - 1).toString();
        auto element = STAtFriendElement::elementWithFriendId(friendId, name);
        element->addSubElementAttribute(linkAttribute(name.size(), std::nullopt));
        return element;
    });
}

QList<STElementPtr> SquarePostCommentProcessor::separateUrlLinkElements(const QString& text)
{
    QList<STElementPtr> elements;
    if (text.isEmpty())
        return elements;
    qsizetype position = 0;
    for (const zeb::TextRange& address : webAddresses(text)) {
        if (address.start > position)
            elements.append(plainElement(text.mid(position, address.start - position)));
        auto link = STLinkElement::elementWithLinkText(kLinkTitle);
        link->linkText = text.mid(address.start, address.length);
        // Looking the family up lists every installed font: once for the process.
        static const QFont linkFont = UIFont::fontWithName(QStringLiteral("Helvetica"), kLinkFontSize);
        link->addSubElementAttribute(linkAttribute(kLinkTitle.size(), linkFont));
        elements.append(std::move(link));
        position = address.start + address.length;
    }
    if (position < text.size())
        elements.append(plainElement(text.mid(position)));
    return elements;
}

QString SquarePostCommentProcessor::cutOutContent(const QString& text, quint64 length)
{
    quint64 weight = 0;
    qsizetype kept = 0;
    while (kept < text.size()) {
        const char16_t unit = text.at(kept).unicode();
        weight += unit > 127 && !isBlank(unit) ? 2 : 1;
        ++kept;
        if (weight >= length)
            break;
    }
    if (kept < text.size() && text.at(kept - 1).isHighSurrogate() && text.at(kept).isLowSurrogate())
        ++kept;
    return text.left(kept);
}
