#include "weibo/model/WeiboCounts.h"

#include "weibo/model/detail/WeiboModelRead.h"

#include "weibo/core/detail/WeiboJsonRead.h"

using namespace Qt::StringLiterals;
using namespace weibo_detail;

namespace {

QVariantMap dictionaryOf(const QVariant& value)
{
    return value.metaType().id() == QMetaType::QVariantMap ? value.toMap() : QVariantMap();
}

} // namespace

std::shared_ptr<YbQXEntpWeiboV2SimpleMessage> YbQXEntpWeiboV2SimpleMessage::initWithDictionary(const QVariant& value)
{
    const QVariantMap dictionary = dictionaryOf(value);
    auto counts = std::make_shared<YbQXEntpWeiboV2SimpleMessage>();
    counts->tid = unsignedOf(dictionary, u"tid"_s);
    counts->exists = integerOf(dictionary, u"exists"_s);
    counts->praised = integerOf(dictionary, u"praised"_s);
    counts->replys = integerOf(dictionary, u"replys"_s);
    counts->forwards = integerOf(dictionary, u"forwards"_s);
    counts->praises = integerOf(dictionary, u"praises"_s);
    counts->glances = unsignedOf(dictionary, u"glances"_s);
    return counts;
}

std::shared_ptr<YbQXEntpWeiboV2SimpleMessage> YbQXEntpWeiboV2SimpleMessage::initWithWeiboTopic(const YbQXEntpWeiboV2Topic& topic)
{
    auto counts = std::make_shared<YbQXEntpWeiboV2SimpleMessage>();
    counts->tid = topic.tid;
    counts->exists = 1;
    counts->praised = topic.praised;
    counts->replys = topic.replys;
    counts->forwards = topic.forwards;
    counts->praises = topic.praises;
    counts->glances = quint64(topic.glances);
    return counts;
}

std::shared_ptr<YbQXEntpweiboUnread> YbQXEntpweiboUnread::initWithDictionary(const QVariant& value)
{
    const QVariantMap dictionary = dictionaryOf(value);
    auto unread = std::make_shared<YbQXEntpweiboUnread>();
    unread->atMeTopic = integerOf(dictionary, u"t_at"_s);
    unread->atMeComment = integerOf(dictionary, u"cmt_at"_s);
    unread->commentMe = integerOf(dictionary, u"cmt"_s);
    unread->praiseMe = integerOf(dictionary, u"t_praised"_s);
    return unread;
}

std::shared_ptr<YbQXEntpWeiboV2PraisorsTopicUser> YbQXEntpWeiboV2PraisorsTopicUser::initWithDictionary(const QVariant& value)
{
    const QVariantMap dictionary = dictionaryOf(value);
    auto praise = std::make_shared<YbQXEntpWeiboV2PraisorsTopicUser>();
    praise->sortId = qint64(unsignedOf(dictionary, u"id"_s));
    praise->praise_time = unsignedOf(dictionary, u"praise_time"_s);
    praise->user = userOf(safeObjectForKeyQuietly(dictionary, u"user"_s));
    return praise;
}

std::shared_ptr<YbQXEntpWeiboV2PraisorsMeUser> YbQXEntpWeiboV2PraisorsMeUser::initWithDictionary(const QVariant& value)
{
    const QVariantMap dictionary = dictionaryOf(value);
    auto praise = std::make_shared<YbQXEntpWeiboV2PraisorsMeUser>();
    praise->user = userOf(safeObjectForKeyQuietly(dictionary, u"user"_s));
    praise->praise_time = quint64(integerOf(dictionary, u"praise_time"_s));
    praise->sortId = integerOf(dictionary, u"id"_s);
    praise->topic = YbQXEntpWeiboV2Topic::initWithDictionary(safeObjectForKeyQuietly(dictionary, u"topic"_s));
    return praise;
}
