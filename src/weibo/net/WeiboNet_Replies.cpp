// The comment, praise, message-box, report and picture calls of the microblog API.
#include "weibo/net/WeiboNet.h"

#include "weibo/net/detail/WeiboRequest.h"

#include "foundation/category/StringExt.h"
#include "foundation/network/MultipartFormData.h"

#include "platform/Clock.h"

using namespace Qt::StringLiterals;
using weibo_net_detail::decimal;
using weibo_net_detail::kDelete;
using weibo_net_detail::kGet;
using weibo_net_detail::kPost;
using weibo_net_detail::pagedPath;
using weibo_net_detail::send;

namespace {

QVariantMap replyBody(const QString& content, bool relay)
{
    return {{u"content"_s, URLEncodedString(content)}, {u"reflag"_s, 0}, {u"relay"_s, relay ? 1 : 0}};
}

// The file part of an upload: the same name for every upload within one second.
void appendImagePart(MultipartFormData& form, const QByteArray& data)
{
    const qint64 seconds = platform::Clock::shared().nowMSecsSinceEpoch() / 1000;
    form.appendPartWithFileData(data, u"image"_s, u"abc%1.jpg"_s.arg(seconds), u"application/octet-stream"_s);
}

} // namespace

WeiboNet::OperationPtr WeiboNet::netCommentListWithTid(quint64 tid, quint64 idMax, quint64 count, OperationBlock block)
{
    return send(kGet, pagedPath(u"/reply_api/replylist/tid/%1/"_s.arg(decimal(tid)), count, idMax), {}, std::move(block));
}

WeiboNet::OperationPtr WeiboNet::netForwardListWithTid(quint64 tid, quint64 idMax, quint64 count, OperationBlock block)
{
    return send(kGet, pagedPath(u"/topic_api/repolist/tid/%1/"_s.arg(decimal(tid)), count, idMax), {}, std::move(block));
}

WeiboNet::OperationPtr WeiboNet::netPraiseListWithTid(quint64 tid, quint64 idMax, qint64 count, OperationBlock block)
{
    return send(kGet, pagedPath(u"/praise_api/praisors/tid/%1/"_s.arg(decimal(tid)), quint64(count), idMax), {},
                std::move(block));
}

WeiboNet::OperationPtr WeiboNet::netTopicReplyWithContent(const QString& content, quint64 rootId, bool isRepost,
                                                          OperationBlock block)
{
    return send(kPost, u"/reply_api/reply/tid/"_s + decimal(rootId), replyBody(content, isRepost), std::move(block));
}

WeiboNet::OperationPtr WeiboNet::netReplyReplyWithContent(const QString& content, quint64 tid, quint64 rid, bool isRelay,
                                                          OperationBlock block)
{
    QVariantMap body = replyBody(content, isRelay);
    body.insert(u"without_mention"_s, 0);
    return send(kPost, u"/reply_api/comment/tid/%1/rid/%2"_s.arg(decimal(tid), decimal(rid)), body, std::move(block));
}

WeiboNet::OperationPtr WeiboNet::netDelReplyWithTid(quint64 tid, quint64 rid, OperationBlock block)
{
    return send(kDelete, u"/reply_api/reply/tid/%1/rid/%2"_s.arg(decimal(tid), decimal(rid)), {}, std::move(block));
}

WeiboNet::OperationPtr WeiboNet::netPraiseAddOrDelTopicWithTid(quint64 tid, bool isAdd, OperationBlock block)
{
    return send(isAdd ? kPost : kDelete, u"/praise_api/praise/tid/"_s + decimal(tid), {}, std::move(block));
}

WeiboNet::OperationPtr WeiboNet::netUnreadOperationBlock(OperationBlock block)
{
    return send(kGet, u"user_api/unread"_s, {}, std::move(block));
}

WeiboNet::OperationPtr WeiboNet::netAtCommentWithIdMax(quint64 idMax, quint64 count, OperationBlock block)
{
    return send(kGet, pagedPath(u"/reply_api/mentionme/"_s, count, idMax), {}, std::move(block));
}

WeiboNet::OperationPtr WeiboNet::netAtTopicWithIdMax(quint64 idMax, quint64 count, OperationBlock block)
{
    return send(kGet, pagedPath(u"/topic_api/mentionme/"_s, count, idMax), {}, std::move(block));
}

WeiboNet::OperationPtr WeiboNet::netCommentMeWithIdMax(quint64 idMax, quint64 count, OperationBlock block)
{
    return send(kGet, pagedPath(u"/reply_api/replyme/"_s, count, idMax), {}, std::move(block));
}

WeiboNet::OperationPtr WeiboNet::netPraiseMeWithIdMax(quint64 idMax, quint64 count, OperationBlock block)
{
    return send(kGet, pagedPath(u"/praise_api/tome/"_s, count, idMax), {}, std::move(block));
}

WeiboNet::OperationPtr WeiboNet::netReportWithType(const QString& type, qint64 objectId, const QString& reason,
                                                   const QString& content, OperationBlock block)
{
    const QVariantMap body{{u"type"_s, type},
                           {u"id"_s, objectId},
                           {u"reason"_s, URLEncodedString(reason)},
                           {u"content"_s, URLEncodedString(content)}};
    return send(kPost, u"report_api/report"_s, body, std::move(block));
}

WeiboNet::OperationPtr WeiboNet::netUploadImageWithImageData(const QByteArray& data, bool /*duplicate*/,
                                                             OperationBlock block, const QString& imageType)
{
    return weibo_net_detail::sendMultipart(
        u"upload_api/image"_s,
        [data, imageType](MultipartFormData& form) {
            form.appendPartWithFormData(imageType.toUtf8(), u"image_type"_s);
            appendImagePart(form, data);
        },
        std::move(block));
}

WeiboNet::OperationPtr WeiboNet::netUploadImageWithImageData(const QByteArray& data, bool /*duplicate*/,
                                                             OperationBlock block)
{
    return weibo_net_detail::sendMultipart(
        u"upload_api/image"_s, [data](MultipartFormData& form) { appendImagePart(form, data); }, std::move(block));
}

WeiboNet::OperationPtr WeiboNet::netDeleteImageWithImageid(quint64 imageId, OperationBlock block)
{
    return send(kDelete, u"upload_api/image/id/"_s + decimal(imageId), {}, std::move(block));
}
