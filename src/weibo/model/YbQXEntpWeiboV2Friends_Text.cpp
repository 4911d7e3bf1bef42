// The microblog text as rich-text elements and as HTML.
#include "weibo/model/YbQXEntpWeiboV2Friends.h"

#include "foundation/UrlEntityExtractor.h"
#include "foundation/category/HtmlExt.h"
#include "message/ChatMsgProcess.h"
#include "richtext/STMarkupSplitter.h"
#include "uikit/UIFont.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

const QRegularExpression& topicPattern()
{
    static const QRegularExpression pattern(u"#([^\\\\$\\/\\[\\]\\{\\}\\(\\)@;<>\\-|.]){1,42}?#"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression& mentionPattern()
{
    static const QRegularExpression pattern(u"<M[^>]*\\d*>[^<]*<\\/M>"_s);
    return pattern;
}

const QRegularExpression& mentionIdPattern()
{
    static const QRegularExpression pattern(u"[1-9][0-9]*"_s);
    return pattern;
}

STElementAttributePtr linkAttribute(qsizetype length, std::optional<QFont> font)
{
    auto attribute = std::make_shared<STElementAttribute>();
    attribute->font = std::move(font);
    attribute->textColor = QColor(YbQXEntpWeiboV2Friends::kLinkColor);
    attribute->maximunLineSpacing = YbQXEntpWeiboV2Friends::kLinkLineSpacing;
    attribute->minimunLineSpacing = YbQXEntpWeiboV2Friends::kLinkLineSpacing;
    attribute->range = NSRange{0, length};
    return attribute;
}

const QFont& linkFont()
{
    // Looking the family up lists every installed font: once for the process.
    static const QFont font = UIFont::fontWithName(u"Helvetica"_s, YbQXEntpWeiboV2Friends::kLinkFontSize);
    return font;
}

std::optional<QList<STElementPtr>> listOrNone(QList<STElementPtr> elements)
{
    if (elements.isEmpty())
        return std::nullopt;
    return elements;
}

bool isPlainRun(const STElementPtr& element)
{
    return element->kind() == STElement::Kind::WeiboText;
}

// Each plain run of the list replaced by what `split` makes of it, in place; an empty run goes.
template<typename Split>
QList<STElementPtr> splitPlainRuns(const QList<STElementPtr>& elements, Split split)
{
    QList<STElementPtr> result;
    for (const STElementPtr& element : elements) {
        if (isPlainRun(element))
            result.append(split(element->text()).value_or(QList<STElementPtr>()));
        else
            result.append(element);
    }
    return result;
}

// Every match of the pattern in the text replaced by the rewriting of its whole match.
template<typename Rewrite>
QString replaceMatches(const QString& text, const QRegularExpression& pattern, Rewrite rewrite)
{
    QString result;
    qsizetype position = 0;
    auto matches = pattern.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        result += QStringView(text).mid(position, match.capturedStart() - position);
        result += rewrite(match.captured());
        position = match.capturedEnd();
    }
    result += QStringView(text).mid(position);
    return result;
}

// "&", "<", ">" and '"' as entities, so that no text of a post becomes markup.
QString escapedMarkup(QString text)
{
    text.replace(u'&', u"&amp;"_s);
    text.replace(u'<', u"&lt;"_s);
    text.replace(u'>', u"&gt;"_s);
    text.replace(u'"', u"&quot;"_s);
    return text;
}

QString topicHtml(const QString& text)
{
    QString html = YbQXEntpWeiboV2Friends::deCodeTMLUrlLinkTag(escapedMarkup(text));
    html = ChatMsgProcess::deCodeServerMsgSmiley(html);
    html = YbQXEntpWeiboV2Friends::deCodeServerMegTopic(html);
    return YbQXEntpWeiboV2Friends::deCodeServerMegAt(html);
}

} // namespace

std::optional<QList<STElementPtr>> YbQXEntpWeiboV2Friends::parseWeiboTopicMessage(const QString& text, bool isLongArticle)
{
    if (text.isEmpty())
        return std::nullopt;
    const auto mentionsAndLinks = [](const QString& run) {
        return listOrNone(splitPlainRuns(separateAtElements(run).value_or(QList<STElementPtr>()), separateUrlLinkElements));
    };
    const auto topicsAndFurther = [&mentionsAndLinks](const QString& run) {
        return listOrNone(splitPlainRuns(separateTopicElements(run).value_or(QList<STElementPtr>()), mentionsAndLinks));
    };
    QList<STElementPtr> elements = splitPlainRuns(separateFaceElements(text).value_or(QList<STElementPtr>()), topicsAndFurther);
    if (isLongArticle) {
        auto more = STWeiboTextElement::elementWithText(kContinueReading);
        more->addSubElementAttribute(linkAttribute(kContinueReading.size(), linkFont()));
        elements.append(std::move(more));
    }
    return elements;
}

std::optional<QList<STElementPtr>> YbQXEntpWeiboV2Friends::separateFaceElements(const QString& text)
{
    return listOrNone(st::separateSmileyElements(text));
}

std::optional<QList<STElementPtr>> YbQXEntpWeiboV2Friends::separateTopicElements(const QString& text)
{
    return listOrNone(st::separateByPattern(text, topicPattern(), u"#", [](QStringView match) -> STElementPtr {
        auto topic = STTopicElement::elementWithTopic(match.toString());
        topic->addSubElementAttribute(linkAttribute(match.size(), std::nullopt));
        return topic;
    }));
}

std::optional<QList<STElementPtr>> YbQXEntpWeiboV2Friends::separateAtElements(const QString& text)
{
    return listOrNone(st::separateByPattern(text, mentionPattern(), u"<M", [](QStringView match) -> STElementPtr {
        const QString markup = match.toString();
        const QRegularExpressionMatch id = mentionIdPattern().match(markup);
        const qsizetype nameStart = markup.indexOf(u'>') + 1;
        const QString name = markup.mid(nameStart, markup.lastIndexOf(u'<') - nameStart);
        auto mention = STAtFriendElement::elementWithFriendId(id.hasMatch() ? id.captured() : QString(), name);
        mention->addSubElementAttribute(linkAttribute(name.size(), std::nullopt));
        return mention;
    }));
}

std::optional<QList<STElementPtr>> YbQXEntpWeiboV2Friends::separateUrlLinkElements(const QString& text)
{
    QList<STElementPtr> elements;
    qsizetype position = 0;
    for (const foundation::UrlEntity& url : foundation::extractUrlEntities(text)) {
        if (url.start > position)
            elements.append(STWeiboTextElement::elementWithText(text.mid(position, url.start - position)));
        auto link = STLinkElement::elementWithLinkText(kLinkTitle);
        link->linkText = text.mid(url.start, url.length);
        link->addSubElementAttribute(linkAttribute(kLinkTitle.size(), linkFont()));
        elements.append(std::move(link));
        position = url.start + url.length;
    }
    if (position < text.size())
        elements.append(STWeiboTextElement::elementWithText(text.mid(position)));
    return listOrNone(std::move(elements));
}

YbQXEntpWeiboV2TopicPtr YbQXEntpWeiboV2Friends::changeWeiboTopicMessage(const YbQXEntpWeiboV2TopicPtr& topic)
{
    if (!topic)
        return topic;
    topic->content = topicHtml(topic->content);
    if (!topic->article.isEmpty())
        topic->article = topicHtml(topic->article);
    return topic;
}

YbQXEntpWeiboV2ReplyPtr YbQXEntpWeiboV2Friends::changeWeiboReplyMessage(const YbQXEntpWeiboV2ReplyPtr& reply)
{
    if (!reply)
        return reply;
    QString html = ChatMsgProcess::deCodeServerMsgSmiley(escapedMarkup(reply->content));
    html = ChatMsgProcess::addHTMLUrlLinkTag(html);
    html = deCodeServerMegTopic(html);
    reply->content = deCodeServerMegAt(html);
    return reply;
}

QString YbQXEntpWeiboV2Friends::deCodeTMLUrlLinkTag(const QString& text)
{
    return zq_stringByAddHTMLUrlLinkTag(text);
}

QString YbQXEntpWeiboV2Friends::deCodeServerMegTopic(const QString& text)
{
    if (text.isEmpty())
        return text;
    return replaceMatches(text, topicPattern(), [](const QString& topic) {
        return u"<a href=\"index.php?mod=tag&code=%1\">%1</a> "_s.arg(topic);
    });
}

QString YbQXEntpWeiboV2Friends::deCodeServerMegAt(const QString& text)
{
    if (text.isNull())
        return u""_s;
    static const QRegularExpression escapedMentions(u"&lt;M(\\S*?) \\d+&gt;@.+&lt;/M&gt;"_s);
    return replaceMatches(text, escapedMentions, deCodeServerMegAtHelp);
}

QString YbQXEntpWeiboV2Friends::deCodeServerMegAtHelp(const QString& mention)
{
    if (mention.isEmpty())
        return {};
    static const QRegularExpression openingTag(u"&lt;M \\d*&gt;"_s, QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression closingTag(u"&lt;/M&gt;"_s, QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tagStart(u"&lt;M "_s, QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tagEnd(u"&gt;\">"_s, QRegularExpression::CaseInsensitiveOption);
    QString link = replaceMatches(mention, openingTag, [](const QString& tag) -> QString {
        return u"<a href=\"index.php?mod="_s + tag + u"\">"_s;
    });
    link = replaceMatches(link, closingTag, [](const QString& tag) -> QString { return tag + u"</a>"_s; });
    link.replace(tagStart, QString());
    link.replace(tagEnd, u"\">"_s);
    link.replace(closingTag, QString());
    return link;
}
