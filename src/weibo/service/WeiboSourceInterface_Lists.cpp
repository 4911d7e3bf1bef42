// The data source's lists: stored first pages, and server pages merged into the session.
#include "weibo/service/WeiboSourceInterface.h"

#include "weibo/model/YbQXEntpWeiboV2Friends.h"
#include "weibo/net/CurWeiboInfo.h"
#include "weibo/net/detail/WeiboReplyText.h"
#include "weibo/service/detail/WeiboSourceStore.h"

#include "user/core/CurUserInfo.h"

#include "foundation/category/ReplyLists.h"

#include "platform/Bundle.h"
#include "platform/Log.h"

using namespace Qt::StringLiterals;
using weibo_source_detail::readStoredTopics;
using weibo_source_detail::storeFirstPage;

namespace {

using TopicList = QList<YbQXEntpWeiboV2TopicPtr>;

constexpr quint64 kPlazaCode = 1;
constexpr quint64 kAttentionCode = 2;
constexpr quint64 kOwnCode = 3;
constexpr quint64 kAtTopicCode = 4;
constexpr quint64 kAtCommentCode = 5;
constexpr quint64 kCommentMeCode = 6;
constexpr quint64 kPraiseMeCode = 7;

CurWeiboInfo& session()
{
    return CurWeiboInfo::instance();
}

QHash<QString, TopicList>& timelines()
{
    auto& info = session();
    if (!info.dicAllFriendCircle)
        info.dicAllFriendCircle.emplace();
    return *info.dicAllFriendCircle;
}

// Runs `merge` on a successful reply (the decoded map) and gives the block what it answers;
// a failure goes to the block as the call gave it.
using Merge = std::function<QVariant(const QVariantMap& reply)>;

WeiboNet::OperationBlock merging(Merge merge, WeiboNet::OperationBlock block, bool passOperation = true)
{
    return [merge = std::move(merge), block = std::move(block), passOperation](
               const WeiboNet::OperationPtr& operation, const QString& errorText, bool success, const QVariant& result) {
        if (!success) {
            if (block)
                block(operation, errorText, false, QVariant());
            return;
        }
        const QVariant answer = merge(result.toMap());
        if (block)
            block(passOperation ? operation : nullptr, passOperation ? u""_s : QString(), true, answer);
    };
}

// An entry of a timeline page, by its topic's "tid".
const reply_lists::RecordRule kTopicEntry{{u"topic"_s, u"tid"_s}};

// Lets through only a reply whose "topics" is a list of topics: another reply (an empty body, an
// object, junk or objects that are no topics where the list belongs) would merge as an empty page, empty the timeline and
// replace its stored first page, so it fails with the text of a malformed reply instead.
WeiboNet::OperationBlock topicPagesOnly(WeiboNet::OperationBlock next)
{
    return [next = std::move(next)](const WeiboNet::OperationPtr& operation, const QString& errorText, bool success,
                                    const QVariant& result) {
        QString fault;
        if (success && !reply_lists::objectsOf(result.toMap().value(u"topics"_s), kTopicEntry, &fault)) {
            LOG_ERROR("a timeline page without its list of topics: %@", fault);
            if (next)
                next(operation, platform::localizedString(weibo_net_detail::kMalformedReplyKey), false, QVariant());
            return;
        }
        if (next)
            next(operation, errorText, success, result);
    };
}

// A box page that has no list of its own: the first page stored, the page's entries answered.
template<typename Build>
WeiboNet::OperationBlock boxPage(quint64 idMax, quint64 type, Build build, WeiboNet::OperationBlock block)
{
    return merging(
        [idMax, type, build](const QVariantMap& reply) {
            if (idMax == 0)
                storeFirstPage(type, reply);
            return QVariant::fromValue(build(reply));
        },
        std::move(block));
}

} // namespace

bool WeiboSourceInterface::isSendingPlaceholder(const YbQXEntpWeiboV2TopicPtr& topic)
{
    return topic && topic->from_string == kSendingPlaceholder;
}

void WeiboSourceInterface::getFriendCircleDefaultIsPlaze(bool isPlaza, OperationBlock block)
{
    readStoredTopics(isPlaza ? kPlazaCode : kAttentionCode, [isPlaza, block = std::move(block)](TopicList topics) {
        TopicList& list = timelines()[isPlaza ? CurWeiboInfo::kPlaza : CurWeiboInfo::kAttention];
        list = std::move(topics);
        if (block)
            block(nullptr, QString(), true, QVariant::fromValue(list));
    });
}

void WeiboSourceInterface::getSelfPeopleHomeDefaultWithUid(quint64 uid, OperationBlock block)
{
    if (uid != CurUserInfo::instance().qwUid()) {
        if (block)
            block(nullptr, QString(), true, QVariant::fromValue(TopicList()));
        return;
    }
    readStoredTopics(kOwnCode, [uid, block = std::move(block)](TopicList topics) {
        PeopleHomeTopicList* entry = session().peopleHomeEntryWithUid(uid, true);
        if (entry) {
            entry->uid = uid;
            entry->topics = std::move(topics);
        }
        if (block)
            block(nullptr, QString(), true, entry ? QVariant::fromValue(*entry) : QVariant());
    });
}

WeiboSourceInterface::OperationPtr WeiboSourceInterface::getFriendCircleRefreshIsPlaze(bool isPlaza, quint64 idMax,
                                                                                       quint64 count, OperationBlock block)
{
    const auto merge = [isPlaza, idMax](const QVariantMap& reply) {
        const TopicList page = YbQXEntpWeiboV2Friends::getTopicArrayFormDic(reply);
        const TopicList other = timelines().value(isPlaza ? CurWeiboInfo::kAttention : CurWeiboInfo::kPlaza);
        TopicList& list = timelines()[isPlaza ? CurWeiboInfo::kPlaza : CurWeiboInfo::kAttention];
        const YbQXEntpWeiboV2TopicPtr head = list.isEmpty() ? nullptr : list.first();
        if (idMax == 0)
            list.clear();
        list += page;
        // A post on its way keeps its placeholder at the head: the list's own, put back when a
        // first page replaced the list, else the other timeline's.
        if (isSendingPlaceholder(head)) {
            if (idMax == 0)
                list.prepend(head);
        } else if (!other.isEmpty() && isSendingPlaceholder(other.first())) {
            list.prepend(other.first());
        }
        if (idMax == 0)
            storeFirstPage(isPlaza ? kPlazaCode : kAttentionCode, reply);
        return QVariant::fromValue(page);
    };
    return WeiboNet::netTopicListWithIdMax(idMax, count, isPlaza, topicPagesOnly(merging(merge, std::move(block), false)));
}

WeiboSourceInterface::OperationPtr WeiboSourceInterface::getPeopleHomeRefreshWithUid(quint64 uid, quint64 idMax,
                                                                                     quint64 count, OperationBlock block)
{
    const auto merge = [uid, idMax](const QVariantMap& reply) {
        const TopicList page = YbQXEntpWeiboV2Friends::getTopicArrayFormDic(reply);
        if (PeopleHomeTopicList* entry = session().peopleHomeEntryWithUid(uid, idMax == 0)) {
            if (idMax == 0) {
                entry->uid = uid;
                entry->topics.clear();
            }
            entry->topics += page;
        }
        if (idMax == 0 && uid == CurUserInfo::instance().qwUid())
            storeFirstPage(kOwnCode, reply);
        return QVariant::fromValue(page);
    };
    return WeiboNet::netTopicWithUid(uid, idMax, count, merging(merge, std::move(block), false));
}

WeiboSourceInterface::OperationPtr WeiboSourceInterface::getAtTopicWithIdMax(quint64 idMax, quint64 count,
                                                                             OperationBlock block)
{
    const auto merge = [idMax](const QVariantMap& reply) {
        auto& box = session().arrMessageBoxWeibo;
        if (!box)
            box.emplace();
        if (idMax == 0) {
            box->clear();
            storeFirstPage(kAtTopicCode, reply);
        }
        *box += YbQXEntpWeiboV2Friends::getTopicArrayFormDic(reply);
        return QVariant::fromValue(*box);
    };
    return WeiboNet::netAtTopicWithIdMax(idMax, count, merging(merge, std::move(block)));
}

WeiboSourceInterface::OperationPtr WeiboSourceInterface::getAtCommentWithIdMax(quint64 idMax, quint64 count,
                                                                               OperationBlock block)
{
    return WeiboNet::netAtCommentWithIdMax(
        idMax, count, boxPage(idMax, kAtCommentCode, &YbQXEntpWeiboV2Friends::getReplyArrayFormDic, std::move(block)));
}

WeiboSourceInterface::OperationPtr WeiboSourceInterface::getCommentMeWithIdMax(quint64 idMax, quint64 count,
                                                                               OperationBlock block)
{
    return WeiboNet::netCommentMeWithIdMax(
        idMax, count, boxPage(idMax, kCommentMeCode, &YbQXEntpWeiboV2Friends::getReplyArrayFormDic, std::move(block)));
}

WeiboSourceInterface::OperationPtr WeiboSourceInterface::getPraiseMeWithIdMax(quint64 idMax, quint64 count,
                                                                              OperationBlock block)
{
    return WeiboNet::netPraiseMeWithIdMax(
        idMax, count,
        boxPage(idMax, kPraiseMeCode, &YbQXEntpWeiboV2Friends::getPraiseMeUserArrayFrormDic, std::move(block)));
}

WeiboSourceInterface::OperationPtr WeiboSourceInterface::getTopicWithKeyWord(const QString& keyword, quint64 idMax,
                                                                             quint64 count, OperationBlock block)
{
    const auto merge = [idMax](const QVariantMap& reply) {
        auto& theme = session().arrTheme;
        if (!theme)
            theme.emplace();
        if (idMax == 0)
            theme->clear();
        const TopicList page = YbQXEntpWeiboV2Friends::getTopicArrayFormDic(reply);
        *theme += page;
        return QVariant::fromValue(page);
    };
    return WeiboNet::netTopicWithKeyWord(keyword, idMax, count, 0, merging(merge, std::move(block)));
}

WeiboSourceInterface::OperationPtr WeiboSourceInterface::netTopicListWithIdMaxV2(quint64 idMax, quint64 groupId,
                                                                                 quint64 count, OperationBlock block)
{
    return WeiboNet::netTopicListWithIdMaxV2(idMax, groupId, count, std::move(block));
}
