// The timeline and topic calls of the microblog API, and the error text of a failed call.
#include "weibo/net/WeiboNet.h"

#include "weibo/net/CurWeiboInfo.h"
#include "weibo/net/detail/WeiboRequest.h"

#include "foundation/category/StringExt.h"

using namespace Qt::StringLiterals;
using weibo_net_detail::decimal;
using weibo_net_detail::kDelete;
using weibo_net_detail::kGet;
using weibo_net_detail::kPost;
using weibo_net_detail::pagedPath;
using weibo_net_detail::send;

QString WeiboNet::errorMsg(const OperationPtr& operation, const std::optional<platform::Error>& error)
{
    const QVariant body = operation ? operation->responseObject() : QVariant();
    if (body.metaType().id() == QMetaType::QVariantMap)
        return body.toMap().value(u"msg"_s).toString();
    return weiboNetErrorMessage(error);
}

WeiboNet::OperationPtr WeiboNet::netTopicListWithIdMax(quint64 idMax, quint64 count, bool isPlaza, OperationBlock block)
{
    const QString path = isPlaza ? u"/topic_api/square/"_s : u"/topic_api/timeline/"_s;
    return send(kGet, pagedPath(path, count, idMax), {}, std::move(block));
}

WeiboNet::OperationPtr WeiboNet::netTopicWithUid(quint64 uid, quint64 idMax, quint64 count, OperationBlock block)
{
    return send(kGet, pagedPath(u"/topic_api/user/uid/%1/"_s.arg(decimal(uid)), count, idMax), {}, std::move(block));
}

WeiboNet::OperationPtr WeiboNet::netTopicListWithIdMaxV2(quint64 idMax, quint64 groupId, quint64 count, OperationBlock block)
{
    return send(kGet, pagedPath(u"topic_api/group/group_id/%1/"_s.arg(decimal(groupId)), count, idMax), {},
                std::move(block));
}

WeiboNet::OperationPtr WeiboNet::netLongTopicWithTid(quint64 tid, OperationBlock block)
{
    return send(kGet, u"/topic_api/topic/tid/"_s + decimal(tid), {}, std::move(block));
}

WeiboNet::OperationPtr WeiboNet::netTopicAddWithContent(const QString& content, const QString& extraId, qint64 groupId,
                                                        OperationBlock block)
{
    QVariantMap body{{u"content"_s, URLEncodedString(content)}};
    if (!extraId.isEmpty()) {
        body.insert(u"category"_s, u"image"_s);
        body.insert(u"extra_id"_s, extraId);
    }
    if (groupId != 0)
        body.insert(u"group_id"_s, QString::number(groupId));
    return send(kPost, u"topic_api/topic"_s, body, std::move(block));
}

WeiboNet::OperationPtr WeiboNet::netTopicRepostWithContent(const QString& content, quint64 rootId, bool isComment,
                                                           qint64 groupId, OperationBlock block)
{
    QVariantMap body{{u"content"_s, URLEncodedString(content)},
                     {u"root_tid"_s, decimal(rootId)},
                     {u"reply_flag"_s, isComment ? 1 : 0}};
    if (groupId != 0)
        body.insert(u"group_id"_s, QString::number(groupId));
    return send(kPost, u"topic_api/repost"_s, body, std::move(block));
}

WeiboNet::OperationPtr WeiboNet::netTopicRepostWithContent(const QString& content, quint64 rootId, bool isComment,
                                                           OperationBlock block)
{
    return netTopicRepostWithContent(content, rootId, isComment, 0, std::move(block));
}

WeiboNet::OperationPtr WeiboNet::netDelTopicWithTid(quint64 tid, OperationBlock block)
{
    return send(kDelete, u"/topic_api/topic/tid/"_s + decimal(tid), {}, std::move(block));
}

WeiboNet::OperationPtr WeiboNet::netTopicWithKeyWord(const QString& keyword, quint64 idMax, quint64 count,
                                                     quint64 groupId, OperationBlock block)
{
    QString path = pagedPath(u"/search_api/topic/keyword/%1/"_s.arg(URLEncodedString(keyword)), count, idMax);
    if (groupId != 0)
        path += u"/group_id/%1/"_s.arg(decimal(groupId));
    return send(kGet, path, {}, std::move(block));
}

WeiboNet::OperationPtr WeiboNet::netTopicWithKeyWordAndGid(const QString& keyword, quint64 idMax, quint64 groupId,
                                                           quint64 count, OperationBlock block)
{
    const QString path = u"search_api/topic/keyword/%1/group_id/%2/"_s.arg(URLEncodedString(keyword), decimal(groupId));
    return send(kGet, pagedPath(path, count, idMax), {}, std::move(block));
}

WeiboNet::OperationPtr WeiboNet::netQunList(OperationBlock block)
{
    return send(kGet, u"/group_api/my_group"_s, {}, std::move(block));
}

WeiboNet::OperationPtr WeiboNet::netGlancesAddWithTidArray(const QVariantList& tids, OperationBlock block,
                                                           std::shared_ptr<qint64> errorCode)
{
    return send(kPost, u"/topic_api/glances"_s, QVariantMap{{u"tids"_s, tids}}, std::move(block), std::move(errorCode));
}

WeiboNet::OperationPtr WeiboNet::netGlancesGetWithTidArray(const QList<quint64>& tids, OperationBlock block)
{
    QStringList ids;
    for (const quint64 tid : tids)
        ids << QString::number(qint64(tid));
    return send(kGet, u"/topic_api/tallys/tids/"_s + ids.join(u','), {}, std::move(block));
}
