#include "weibo/model/YbQXEntpWeiboV2Friends.h"

#include "weibo/model/detail/WeiboModelRead.h"

#include "weibo/core/detail/WeiboJsonRead.h"

#include "platform/Log.h"

using namespace Qt::StringLiterals;
using namespace weibo_detail;

namespace {

// The entries of a reply's list under `key`, each one a dictionary; none when the list is
// missing, and none with the builder's error line when the reply has another shape.
std::optional<QList<QVariantMap>> entriesOf(const QVariantMap& reply, const QString& key, const char* errorLine)
{
    const QVariant list = safeObjectForKeyQuietly(reply, key);
    if (!list.isValid())
        return QList<QVariantMap>();
    QList<QVariantMap> entries;
    if (list.metaType().id() == QMetaType::QVariantList) {
        const QVariantList values = list.toList();
        for (const QVariant& entry : values) {
            if (entry.metaType().id() != QMetaType::QVariantMap)
                break;
            entries.append(entry.toMap());
        }
        if (entries.size() == values.size())
            return entries;
    }
    LOG_ERROR("%@", QString::fromLatin1(errorLine));
    return std::nullopt;
}

} // namespace

YbQXEntpWeiboV2TopicPtr YbQXEntpWeiboV2Friends::getTopicFormDic(const QVariant& dictionary)
{
    return YbQXEntpWeiboV2Topic::initWithDictionary(dictionary);
}

QList<YbQXEntpWeiboV2TopicPtr> YbQXEntpWeiboV2Friends::getTopicArrayFormDic(const QVariantMap& reply)
{
    QList<YbQXEntpWeiboV2TopicPtr> topics;
    const auto entries =
        entriesOf(reply, u"topics"_s, "try catch YbQXEntpWeiboFriendsV2+_Private -> getTopicArrayFormDic error");
    for (const QVariantMap& entry : entries.value_or(QList<QVariantMap>())) {
        auto topic = YbQXEntpWeiboV2Topic::initWithDictionary(safeObjectForKeyQuietly(entry, u"topic"_s));
        if (const qint64 id = integerOf(entry, u"id"_s))
            topic->sortId = id;
        topics.append(std::move(topic));
    }
    return topics;
}

YbQXEntpWeiboV2ReplyPtr YbQXEntpWeiboV2Friends::getReplyFormDic(const QVariant& dictionary)
{
    return YbQXEntpWeiboV2Reply::initWithDictionary(dictionary);
}

QList<YbQXEntpWeiboV2ReplyPtr> YbQXEntpWeiboV2Friends::getReplyArrayFormDic(const QVariantMap& reply)
{
    QList<YbQXEntpWeiboV2ReplyPtr> replies;
    const auto entries =
        entriesOf(reply, u"replylist"_s, "try catch YbQXEntpWeiboFriendsV2+_Private -> getReplyArrayFormDic error");
    for (const QVariantMap& entry : entries.value_or(QList<QVariantMap>())) {
        auto comment = YbQXEntpWeiboV2Reply::initWithDictionary(safeObjectForKeyQuietly(entry, u"reply"_s));
        if (const qint64 id = integerOf(entry, u"id"_s))
            comment->sortId = id;
        replies.append(std::move(comment));
    }
    return replies;
}

QList<YbQXEntpWeiboV2UserPtr> YbQXEntpWeiboV2Friends::getPraiseUserArrayFormDic(const QVariantMap& reply)
{
    QList<YbQXEntpWeiboV2UserPtr> users;
    const auto entries =
        entriesOf(reply, u"praisors"_s, "try catch YbQXEntpWeiboFriendsV2+_Private -> getPraiseUserArrayFormDic error");
    for (const QVariantMap& entry : entries.value_or(QList<QVariantMap>())) {
        auto user = userOf(safeObjectForKeyQuietly(entry, u"user"_s));
        user->sortId = integerOf(entry, u"id"_s);
        users.append(std::move(user));
    }
    return users;
}

QList<YbQXEntpWeiboV2PraisorsMeUserPtr> YbQXEntpWeiboV2Friends::getPraiseMeUserArrayFrormDic(const QVariantMap& reply)
{
    QList<YbQXEntpWeiboV2PraisorsMeUserPtr> praises;
    const auto entries = entriesOf(reply, u"topics"_s,
                                   "try catch YbQXEntpWeiboFriendsV2+_Private -> getPraiseMeUserArrayFrormDic error");
    for (const QVariantMap& entry : entries.value_or(QList<QVariantMap>()))
        praises.append(YbQXEntpWeiboV2PraisorsMeUser::initWithDictionary(entry));
    return praises;
}

YbQXEntpweiboUnreadPtr YbQXEntpWeiboV2Friends::getUnreadFormDic(const QVariantMap& reply)
{
    return YbQXEntpweiboUnread::initWithDictionary(reply);
}
