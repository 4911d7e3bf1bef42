#include "weibo/db/WeiboDataReply.h"

#include "weibo/core/detail/WeiboJsonRead.h"

using namespace Qt::StringLiterals;
using namespace weibo_detail;

std::shared_ptr<WeiboDataReply> WeiboDataReply::initWithDictionary(const QVariantMap& dictionary)
{
    auto reply = std::make_shared<WeiboDataReply>();
    reply->rid = quint64(integerOf(dictionary, u"rid"_s));
    reply->post_time = quint64(integerOf(dictionary, u"post_time"_s));
    reply->uid = quint64(integerOf(dictionary, u"uid"_s));
    reply->to_tid = quint64(integerOf(dictionary, u"to_tid"_s));
    reply->to_rid = quint64(integerOf(dictionary, u"to_rid"_s));
    reply->content = textOf(dictionary, u"content"_s);
    reply->from_string = textOf(dictionary, u"from_string"_s);
    reply->user = WeiboDataUser::initWithDictionary(mapOf(dictionary, u"user"_s));
    // The topic's "exists" is read at 32 bits, the comment's at 64, as the server writes them.
    const QVariantMap toTopic = mapOf(dictionary, u"to_topic"_s);
    if (int32Of(toTopic, u"exists"_s) != 0)
        reply->topic = WeiboDataTopic::initWithDictionary(mapOf(toTopic, u"topic"_s));
    const QVariantMap toReply = mapOf(dictionary, u"to_reply"_s);
    if (integerOf(toReply, u"exists"_s) != 0)
        reply->reply = initWithDictionary(mapOf(toReply, u"reply"_s));
    return reply;
}
