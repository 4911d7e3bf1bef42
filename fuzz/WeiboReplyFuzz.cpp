// Fuzzes the microblog's replies: the reply handed to the reader the first byte picks (the plain
// topic, comment, user and picture records, the home summary and the coin sign-in, the newer topic
// and comment with their rich-text documents, the topic, comment and praiser lists, the unread
// counts and a topic's counters, and the body's message text and JSON check as every older reply
// passes them). A list builder gives no more records than the reply lists.
#include "JsonReply.h"

#include "weibo/core/WeiboImage.h"
#include "weibo/core/YbQXPeopleHomePageInfo.h"
#include "weibo/db/WeiboDataReply.h"
#include "weibo/model/YbQXEntpWeiboV2Friends.h"
#include "weibo/net/detail/WeiboReplyText.h"

using fuzz::check;

namespace {

qsizetype listSize(const QVariant& reply, const char* key)
{
    return reply.toMap().value(QString::fromLatin1(key)).toList().size();
}

void readTopicRecord(const QVariant& reply)
{
    const WeiboDataTopicPtr topic = WeiboDataTopic::initWithDictionary(reply.toMap());
    check(topic->user != nullptr);
    check(topic->arrImage.has_value() == (reply.toMap().value(QStringLiteral("image")).typeId() == QMetaType::QVariantList));
}

void readImages(const QVariant& reply)
{
    (void)WeiboImage::initWithDictionary(reply.toMap());
    const YbQXEntpWeiboV2ImagePtr image = YbQXEntpWeiboV2Image::initWithDictionary(reply.toMap());
    check(image->image_type == WeiboImage::kTypePanorama || image->image_web_url.isEmpty());
}

void readHomePage(const QVariant& reply)
{
    check(YbQXPeopleHomePageInfo::instanceFromJsonOfHomePageInfo(reply.toMap())->nickName.isNull() == false);
    (void)YbQXPeopleSignResult::instanceFromJsonOfSignResult(reply.toMap().value(QStringLiteral("result")).toMap());
}

void readTopic(const QVariant& reply)
{
    const YbQXEntpWeiboV2TopicPtr topic = YbQXEntpWeiboV2Friends::getTopicFormDic(reply);
    if (topic)
        (void)YbQXEntpWeiboV2Friends::changeWeiboTopicMessage(topic);
}

void readReply(const QVariant& reply)
{
    const YbQXEntpWeiboV2ReplyPtr comment = YbQXEntpWeiboV2Friends::getReplyFormDic(reply);
    if (comment)
        (void)YbQXEntpWeiboV2Friends::changeWeiboReplyMessage(comment);
}

void readLists(const QVariant& reply)
{
    const QVariantMap map = reply.toMap();
    check(YbQXEntpWeiboV2Friends::getTopicArrayFormDic(map).size() <= listSize(reply, "topics"));
    check(YbQXEntpWeiboV2Friends::getReplyArrayFormDic(map).size() <= listSize(reply, "replylist"));
    check(YbQXEntpWeiboV2Friends::getPraiseUserArrayFormDic(map).size() <= listSize(reply, "praisors"));
    check(YbQXEntpWeiboV2Friends::getPraiseMeUserArrayFrormDic(map).size() <= listSize(reply, "topics"));
}

// The older replies' checks, which read the body themselves: a reply is accepted with status 200,
// and refused with a text for any other.
void readReplyTexts(const QVariant&, const QByteArray& body)
{
    (void)weibo_net_detail::replyMessage(body);
    HTTPResponse response;
    response.statusCode = 200;
    (void)weibo_net_detail::checkJsonReply(response, body, nullptr, [](int, const QByteArray&) { return QString(); });
    response.statusCode = 500;
    QString error;
    const auto statusText = [](int status, const QByteArray&) { return QString::number(status); };
    check(!weibo_net_detail::checkJsonReply(response, body, &error, statusText) && error == u"500");
}

void readCounts(const QVariant& reply)
{
    (void)YbQXEntpWeiboV2Friends::getUnreadFormDic(reply.toMap());
    (void)YbQXEntpWeiboV2SimpleMessage::initWithDictionary(reply);
    (void)YbQXEntpWeiboV2PraisorsMeUser::initWithDictionary(reply);
}


} // namespace

const fuzz::ReplySetUp fuzz::kReplySetUp = fuzz::ReplySetUp::RichText;

const std::vector<fuzz::ReplyDecoder>& fuzz::replyDecoders()
{
    static const std::vector<ReplyDecoder> table = {
        readTopicRecord,
        [](const QVariant& reply) { check(WeiboDataReply::initWithDictionary(reply.toMap())->user != nullptr); },
        [](const QVariant& reply) { (void)WeiboDataUser::initWithDictionary(reply.toMap()); },
        readImages,
        readHomePage,
        readTopic,
        readReply,
        readLists,
        readCounts,
        readReplyTexts,
    };
    return table;
}
