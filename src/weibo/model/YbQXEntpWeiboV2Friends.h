#pragma once

#include "weibo/model/WeiboCounts.h"
#include "weibo/model/YbQXEntpWeiboV2Reply.h"
#include "weibo/model/YbQXEntpWeiboV2Topic.h"

#include "richtext/STElement.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

// The microblog's whole-reply builders and its text operations. Stateless; any thread.
//
// The markup of a microblog text: a smiley "[name]" with a name of the smiley table; a topic
// "#...#" of 1 to 42 characters, none of them a backslash, "$", "/", "[", "]", "{", "}", "(",
// ")", "@", ";", "<", ">", "-", "|" or "." (the shortest run wins); a mention
// "<M 42>@name</M>" (see WeiboMarkup.h); web addresses as typed, shown as "网页链接".
class YbQXEntpWeiboV2Friends {
public:
    YbQXEntpWeiboV2Friends() = delete;

    static inline const QString kLinkTitle = QStringLiteral("网页链接");
    static inline const QString kContinueReading = QStringLiteral("继续阅读");
    static inline const QString kLinkColor = QStringLiteral("#338cca");
    static constexpr double kLinkLineSpacing = 6;
    static constexpr int kLinkFontSize = 14;

    // Builders over whole replies. A reply of the wrong shape logs and gives an empty list.
    static YbQXEntpWeiboV2TopicPtr getTopicFormDic(const QVariant& dictionary);
    // "topics": [{"id", "topic"}]; a non-zero "id" becomes the topic's `sortId`.
    static QList<YbQXEntpWeiboV2TopicPtr> getTopicArrayFormDic(const QVariantMap& reply);
    static YbQXEntpWeiboV2ReplyPtr getReplyFormDic(const QVariant& dictionary);
    // "replylist": [{"id", "reply"}]; a non-zero "id" becomes the reply's `sortId`.
    static QList<YbQXEntpWeiboV2ReplyPtr> getReplyArrayFormDic(const QVariantMap& reply);
    // "praisors": [{"id", "user"}]; every entry's "id" becomes the user's `sortId`.
    static QList<YbQXEntpWeiboV2UserPtr> getPraiseUserArrayFormDic(const QVariantMap& reply);
    // "topics": [{"topic", "user", "praise_time", "id"}].
    static QList<YbQXEntpWeiboV2PraisorsMeUserPtr> getPraiseMeUserArrayFrormDic(const QVariantMap& reply);
    static YbQXEntpweiboUnreadPtr getUnreadFormDic(const QVariantMap& reply);

    // The elements of a text in text order: smileys, then topics, mentions and web links in
    // what is left, with "继续阅读" last for a long article. No list for an empty text.
    static std::optional<QList<STElementPtr>> parseWeiboTopicMessage(const QString& text, bool isLongArticle);
    // The steps of the parse, each on a plain text; each gives no list for an empty text.
    static std::optional<QList<STElementPtr>> separateFaceElements(const QString& text);
    static std::optional<QList<STElementPtr>> separateTopicElements(const QString& text);
    static std::optional<QList<STElementPtr>> separateAtElements(const QString& text);
    static std::optional<QList<STElementPtr>> separateUrlLinkElements(const QString& text);

    // The HTML forms, whose links are "index.php?mod=tag&code=#topic#" and "index.php?mod=<uid>".
    // The topic's `content` (and `article` when it has characters) rewritten.
    static YbQXEntpWeiboV2TopicPtr changeWeiboTopicMessage(const YbQXEntpWeiboV2TopicPtr& topic);
    // The reply's `content` rewritten.
    static YbQXEntpWeiboV2ReplyPtr changeWeiboReplyMessage(const YbQXEntpWeiboV2ReplyPtr& reply);
    // The web addresses made into HTML links.
    static QString deCodeTMLUrlLinkTag(const QString& text);
    // The topics made into topic links; an empty text comes back as it is.
    static QString deCodeServerMegTopic(const QString& text);
    // The escaped mentions ("&lt;M 42&gt;@name&lt;/M&gt;") made into user links; an absent text
    // gives an empty one.
    static QString deCodeServerMegAt(const QString& text);
    // One escaped mention as its user link; no text for an empty one.
    static QString deCodeServerMegAtHelp(const QString& mention);
};
