#include "weibo/model/YbQXEntpWeiboV2Reply.h"

#include "weibo/model/detail/WeiboModelRead.h"

#include "weibo/core/detail/WeiboJsonRead.h"

using namespace Qt::StringLiterals;
using namespace weibo_detail;

std::shared_ptr<YbQXEntpWeiboV2Reply> YbQXEntpWeiboV2Reply::initWithDictionary(const QVariant& value)
{
    auto reply = std::make_shared<YbQXEntpWeiboV2Reply>();
    if (value.metaType().id() != QMetaType::QVariantMap)
        return reply;
    const QVariantMap dictionary = value.toMap();
    reply->rid = integerOf(dictionary, u"rid"_s);
    reply->content = withBookTitleMarks(textOf(dictionary, u"content"_s));
    reply->post_time = unsignedOf(dictionary, u"post_time"_s);
    reply->from_string = sourceLine(dictionary);
    reply->uid = unsignedOf(dictionary, u"uid"_s);
    reply->user = userOf(safeObjectForKeyQuietly(dictionary, u"user"_s));
    reply->to_tid = qint64(unsignedOf(dictionary, u"to_tid"_s));
    reply->to_rid = qint64(unsignedOf(dictionary, u"to_rid"_s));
    reply->originalContent = reply->content;
    const QVariantMap toTopic = mapOf(dictionary, u"to_topic"_s);
    if (reply->to_tid > 0 && int32Of(toTopic, u"exists"_s) != 0)
        reply->topic = YbQXEntpWeiboV2Topic::initWithDictionary(safeObjectForKeyQuietly(toTopic, u"topic"_s));
    const QVariantMap toReply = mapOf(dictionary, u"to_reply"_s);
    if (integerOf(toReply, u"exists"_s) != 0)
        reply->reply = initWithDictionary(safeObjectForKeyQuietly(toReply, u"reply"_s));
    reply->document = documentOf(reply->content, false);
    return reply;
}
