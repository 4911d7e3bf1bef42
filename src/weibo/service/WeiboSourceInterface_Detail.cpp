// The data source's detail caches and the changes it applies to every list showing a topic.
#include "weibo/service/WeiboSourceInterface.h"

#include "weibo/core/detail/WeiboJsonRead.h"
#include "weibo/model/WeiboManager_help.h"
#include "weibo/model/YbQXEntpWeiboV2Friends.h"
#include "weibo/net/CurWeiboInfo.h"

#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"

#include "platform/NotificationCenter.h"

using namespace Qt::StringLiterals;

namespace {

void postReloadWeibo(std::any object = {})
{
    platform::NotificationCenter::defaultCenter().post(WeiboSourceInterface::kReloadWeiboNotification,
                                                       std::move(object));
}

// One page of a detail list into the cache showing the topic: a first page replaces, a later one
// appends, and the topic's count becomes the reply's "total". The block gets the whole list.
template<typename Item>
WeiboNet::OperationBlock detailPage(quint64 tid, quint64 idMax, QList<Item> TopicDetailCache::*list,
                                    QList<Item> (*build)(const QVariantMap&), qint64 YbQXEntpWeiboV2Topic::*count,
                                    WeiboNet::OperationBlock block)
{
    return [=](const WeiboNet::OperationPtr& operation, const QString& errorText, bool success, const QVariant& result) {
        if (!success) {
            if (block)
                block(operation, errorText, false, QVariant());
            return;
        }
        const TopicDetailCachePtr cache = CurWeiboInfo::instance().detailCacheWithTid(tid);
        if (cache) {
            const QVariantMap reply = result.toMap();
            if (idMax == 0)
                ((*cache).*list).clear();
            (*cache).*list += build(reply);
            (*cache->topicDetail).*count = weibo_detail::integerOf(reply, u"total"_s);
        }
        if (block)
            block(operation, u""_s, true, cache ? QVariant::fromValue((*cache).*list) : QVariant());
    };
}

// Runs `change` before the block on success; the block gets what the call gave it.
WeiboNet::OperationBlock changing(std::function<void()> change, WeiboNet::OperationBlock block)
{
    return [change = std::move(change), block = std::move(block)](const WeiboNet::OperationPtr& operation,
                                                                  const QString& errorText, bool success,
                                                                  const QVariant& result) {
        if (success)
            change();
        if (block)
            block(operation, errorText, success, result);
    };
}

} // namespace

WeiboSourceInterface::OperationPtr WeiboSourceInterface::getCommentListWithTid(quint64 tid, quint64 idMax,
                                                                               quint64 count, OperationBlock block)
{
    return WeiboNet::netCommentListWithTid(tid, idMax, count,
                                           detailPage(tid, idMax, &TopicDetailCache::arrWeiboReply,
                                                      &YbQXEntpWeiboV2Friends::getReplyArrayFormDic,
                                                      &YbQXEntpWeiboV2Topic::replys, std::move(block)));
}

WeiboSourceInterface::OperationPtr WeiboSourceInterface::getForwardListWithTid(quint64 tid, quint64 idMax,
                                                                               quint64 count, OperationBlock block)
{
    return WeiboNet::netForwardListWithTid(tid, idMax, count,
                                           detailPage(tid, idMax, &TopicDetailCache::arrweiboTopic,
                                                      &YbQXEntpWeiboV2Friends::getTopicArrayFormDic,
                                                      &YbQXEntpWeiboV2Topic::forwards, std::move(block)));
}

WeiboSourceInterface::OperationPtr WeiboSourceInterface::getPraiseListWithTid(quint64 tid, quint64 idMax,
                                                                              quint64 count, OperationBlock block)
{
    return WeiboNet::netPraiseListWithTid(tid, idMax, qint64(count),
                                          detailPage(tid, idMax, &TopicDetailCache::arrWeiboUser,
                                                     &YbQXEntpWeiboV2Friends::getPraiseUserArrayFormDic,
                                                     &YbQXEntpWeiboV2Topic::praises, std::move(block)));
}

void WeiboSourceInterface::setWeiboDetail(const YbQXEntpWeiboV2TopicPtr& topic)
{
    auto& stack = CurWeiboInfo::instance().arrAllTopicDetail;
    if (!stack)
        stack.emplace();
    auto cache = std::make_shared<TopicDetailCache>();
    cache->topicDetail = topic;
    stack->append(std::move(cache));
}

void WeiboSourceInterface::cleanWeiboDetail()
{
    auto& stack = CurWeiboInfo::instance().arrAllTopicDetail;
    if (stack && !stack->isEmpty())
        stack->removeLast();
}

WeiboSourceInterface::OperationPtr WeiboSourceInterface::getDetailTopicWithTid(quint64 tid, OperationBlock block)
{
    return WeiboNet::netLongTopicWithTid(tid, [tid, block = std::move(block)](const OperationPtr& operation,
                                                                              const QString& errorText, bool success,
                                                                              const QVariant& result) {
        if (!success) {
            if (block)
                block(operation, errorText, false, QVariant());
            return;
        }
        const YbQXEntpWeiboV2TopicPtr fresh = YbQXEntpWeiboV2Friends::getTopicFormDic(result);
        const TopicDetailCachePtr cache = CurWeiboInfo::instance().detailCacheWithTid(tid);
        QList<YbQXEntpWeiboV2TopicPtr> shown = CurWeiboInfo::instance().shownTopicsWithTid(tid);
        if (cache)
            shown.prepend(cache->topicDetail);
        for (const YbQXEntpWeiboV2TopicPtr& topic : shown)
            WeiboManager_help::changeTopicForDetailForwards(fresh->forwards, fresh->replys, fresh->praises,
                                                            fresh->praised, topic);
        if (block)
            block(operation, u""_s, true, cache ? QVariant::fromValue(cache->topicDetail) : QVariant());
    });
}

WeiboSourceInterface::OperationPtr WeiboSourceInterface::deleteTopicWithTid(quint64 tid, OperationBlock block)
{
    const auto change = [tid] {
        CurWeiboInfo::instance().removeShownTopicsWithTid(tid);
        postReloadWeibo(true);
    };
    return WeiboNet::netDelTopicWithTid(tid, changing(change, std::move(block)));
}

WeiboSourceInterface::OperationPtr WeiboSourceInterface::deleteCommentWithTid(quint64 tid, quint64 rid,
                                                                              OperationBlock block)
{
    const auto change = [tid, rid] {
        if (const TopicDetailCachePtr cache = CurWeiboInfo::instance().detailCacheWithTid(tid)) {
            const qsizetype removed = cache->arrWeiboReply.removeIf(
                [rid](const YbQXEntpWeiboV2ReplyPtr& reply) { return reply && quint64(reply->rid) == rid; });
            if (removed > 0)
                --cache->topicDetail->replys;
        }
        for (const YbQXEntpWeiboV2TopicPtr& topic : {CurWeiboInfo::instance().getFriendCircleTopicPlaza(tid),
                                                     CurWeiboInfo::instance().getFriendCircleTopicAttention(tid)}) {
            if (topic)
                --topic->replys;
        }
        postReloadWeibo();
    };
    return WeiboNet::netDelReplyWithTid(tid, rid, changing(change, std::move(block)));
}

WeiboSourceInterface::OperationPtr WeiboSourceInterface::setPraiseAddOrDelWithTid(quint64 tid, bool isAdd,
                                                                                  OperationBlock block)
{
    const auto change = [tid, isAdd] {
        for (const YbQXEntpWeiboV2TopicPtr& topic : CurWeiboInfo::instance().shownTopicsWithTid(tid))
            WeiboManager_help::changeTopicForPraise(isAdd, topic);
        if (const TopicDetailCachePtr cache = CurWeiboInfo::instance().detailCacheWithTid(tid)) {
            WeiboManager_help::changeTopicForPraise(isAdd, cache->topicDetail);
            const quint64 uid = CurUserInfo::instance().qwUid();
            cache->arrWeiboUser.removeIf([uid](const YbQXEntpWeiboV2UserPtr& user) { return user && user->uid == uid; });
            if (isAdd) {
                auto user = std::make_shared<YbQXEntpWeiboV2User>();
                user->uid = uid;
                const auto users = UserInterface::singleton();
                if (const auto info = users ? users->userInfoFromMemoryWithUid(uid) : nullptr)
                    user->nickname = info->name();
                cache->arrWeiboUser.prepend(std::move(user));
            }
        }
        postReloadWeibo();
    };
    return WeiboNet::netPraiseAddOrDelTopicWithTid(tid, isAdd, changing(change, std::move(block)));
}
