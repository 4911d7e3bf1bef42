#include "news/service/NewsService.h"

#include "news/db/NewsCacheManager.h"
#include "news/db/NewsDao.h"
#include "news/model/SchoolHomePageInfo.h"
#include "news/net/SchoolHomePageNetRequest.h"

#include "news/service/detail/ForumNews.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/dispatch/GlobalSerialQueue.h"

#include "platform/DispatchQueue.h"

#include <QHash>

namespace {

using NewsPage = ForumNewsServiceProtocol::NewsPage;
using news_service_detail::forumId;
using news_service_detail::forumNews;

void onMain(std::function<void()> block)
{
    platform::DispatchQueue::main()->async(std::move(block));
}

// Starts a request from the default global queue, as every news request does.
void startInBackground(std::function<void()> block)
{
    platform::DispatchQueue::global()->async(std::move(block));
}

// The news tables' writes and the stored copies' reads, off the main thread on the one serial
// queue, so successive pages land in the order they came and a stored copy reads what was
// written before it was asked for. Counted: a logout waits for them before the database closes.
void inStoreOrder(std::function<void()> block)
{
    dispatch_async_counted(global_serial_queue(), std::move(block));
}

// Copies of the records for a background write, so the shared lists' own records (whose read
// flags the main thread changes) are never read off the main thread.
QList<NewsInfoPtr> detached(const QList<NewsInfoPtr>& items)
{
    QList<NewsInfoPtr> copies;
    copies.reserve(items.size());
    for (const NewsInfoPtr& item : items) {
        if (item)
            copies << std::make_shared<NewsInfo>(*item);
    }
    return copies;
}

// How many latest pages have been applied to each shared list (main thread only). A stored copy
// read before a latest page was applied is stale by the time it arrives and is dropped, so it
// cannot overwrite the fresh page under the fresh cursor.
quint64 s_newsLatestApplied = 0;
QHash<QString, quint64>& topicLatestApplied()
{
    static QHash<QString, quint64> applied;
    return applied;
}

} // namespace

QList<NewsInfoPtr> NewsService::newsInfosFromPage(const ForumList<ForumNewsInfo>& page)
{
    QList<NewsInfoPtr> items;
    items.reserve(page.data.size());
    for (const auto& model : page.data) {
        if (model)
            items << NewsInfo::initWithFourmSdkModel(*model);
    }
    return items;
}

void NewsService::getNewsListByGetServiceMsgWayType(qint64 wayType, ListBlock success, FailureTextBlock failure)
{
    switch (wayType) {
    case WayTypeStored:
        getNewsListFromDBToCache(std::move(success));
        break;
    case WayTypeLatest:
        getLatestNewsList(std::move(success), std::move(failure));
        break;
    case WayTypeMore:
        getMoreNewsList(std::move(success), std::move(failure));
        break;
    default:
        break;
    }
}

void NewsService::getTopicNewsListWithTopicId(const QString& topicId, qint64 wayType, TopicListBlock success,
                                              FailureTextBlock failure)
{
    switch (wayType) {
    case WayTypeStored:
        getTopicNewsListFromDBWithTopicId(topicId, std::move(success));
        break;
    case WayTypeLatest:
        getLatestTopicNewsListWithTopicId(topicId, std::move(success), std::move(failure));
        break;
    case WayTypeMore:
        getMoreTopicNewsListWithTopicId(topicId, std::move(success), std::move(failure));
        break;
    default:
        break;
    }
}

void NewsService::getNewsListFromDBToCache(ListBlock success)
{
    std::weak_ptr<ZqBaseService> weak = weak_from_this();
    const std::shared_ptr<DbQueue> queue = NewsDao::snsDatabaseQueue();
    const quint64 appliedBefore = s_newsLatestApplied;
    inStoreOrder([weak, queue, appliedBefore, success = std::move(success)]() mutable {
        QList<NewsInfoPtr> stored = NewsDao::getAllNewsInfo(queue);
        updateNewsReadState(stored, queue);
        dispatch_async_counted(platform::DispatchQueue::main(), [weak, appliedBefore, stored, success = std::move(success)] {
            if (s_newsLatestApplied != appliedBefore)
                return;
            if (!stored.isEmpty())
                NewsCacheManager::instance().newsInfoCache()->renewAllObjectsWithArray(stored);
            if (weak.lock() && success)
                success(true);
        });
    });
}

void NewsService::getLatestNewsList(ListBlock success, FailureTextBlock failure)
{
    std::weak_ptr<ZqBaseService> weak = weak_from_this();
    const std::shared_ptr<DbQueue> queue = NewsDao::snsDatabaseQueue();
    startInBackground([weak, queue, success = std::move(success), failure = std::move(failure)] {
        forumNews()->getLatestNewsList(
            kLatestNewsCount,
            [weak, queue, success](const NewsPage& page) {
                auto self = std::static_pointer_cast<NewsService>(weak.lock());
                if (self)
                    self->news_min_active = page ? page->minTs : 0;
                QList<NewsInfoPtr> items = page ? newsInfosFromPage(*page) : QList<NewsInfoPtr>();
                const quint64 oldest = page ? page->minTs : 0;
                if (!items.isEmpty()) {
                    updateNewsReadState(items, queue);
                    updateNewsInfoDb(items, queue);
                }
                onMain([weak, items, oldest, success] {
                    ++s_newsLatestApplied;
                    NewsCacheManager::instance().setNewsListCursor(oldest);
                    NewsCacheManager::instance().newsInfoCache()->renewAllObjectsWithArray(items);
                    if (weak.lock() && success)
                        success(!items.isEmpty());
                });
            },
            [weak, failure](const platform::Error& error) {
                if (weak.lock())
                    handleErrorMessage(error, failure);
            });
    });
}

void NewsService::getMoreNewsList(ListBlock success, FailureTextBlock failure)
{
    std::weak_ptr<ZqBaseService> weak = weak_from_this();
    const std::shared_ptr<DbQueue> queue = NewsDao::snsDatabaseQueue();
    // A service that has fetched no page yet continues the shared list it appends to.
    const quint64 olderThan = news_min_active ? news_min_active : NewsCacheManager::instance().newsListCursor();
    startInBackground([weak, queue, olderThan, success = std::move(success), failure = std::move(failure)] {
        forumNews()->getMoreNewsList(
            kMoreNewsCount, olderThan,
            [weak, queue, success](const NewsPage& page) {
                auto self = std::static_pointer_cast<NewsService>(weak.lock());
                QList<NewsInfoPtr> items = page ? newsInfosFromPage(*page) : QList<NewsInfoPtr>();
                // An empty page has no oldest time: the cursor stays where it was.
                if (self && !items.isEmpty())
                    self->news_min_active = page->minTs;
                const quint64 oldest = items.isEmpty() ? 0 : page->minTs;
                if (!items.isEmpty())
                    updateNewsReadState(items, queue);
                onMain([weak, items, oldest, success] {
                    if (oldest)
                        NewsCacheManager::instance().setNewsListCursor(oldest);
                    NewsCacheManager::instance().newsInfoCache()->addObjectsFromArray(items);
                    if (weak.lock() && success)
                        success(quint64(items.size()) >= kMoreNewsCount);
                });
            },
            [weak, failure](const platform::Error& error) {
                if (weak.lock())
                    handleErrorMessage(error, failure);
            });
    });
}

void NewsService::getTopicNewsListFromDBWithTopicId(const QString& topicId, TopicListBlock success)
{
    std::weak_ptr<ZqBaseService> weak = weak_from_this();
    const std::shared_ptr<DbQueue> queue = NewsDao::snsDatabaseQueue();
    const quint64 appliedBefore = topicLatestApplied().value(topicId);
    inStoreOrder([weak, queue, topicId, appliedBefore, success = std::move(success)]() mutable {
        QList<NewsInfoPtr> stored = NewsDao::getAllNewsInfoOfTopicByTopicId(topicId, queue);
        std::shared_ptr<TopicInfo> head = NewsDao::getTopicInfoByTopicId(topicId, queue);
        updateNewsReadState(stored, queue);
        dispatch_async_counted(platform::DispatchQueue::main(), [weak, topicId, appliedBefore, stored, head,
                                                                success = std::move(success)] {
            if (topicLatestApplied().value(topicId) != appliedBefore)
                return;
            if (!stored.isEmpty())
                NewsCacheManager::instance().topicNewsCache()->renewAllObjectsWithArray(stored);
            if (weak.lock() && success)
                success(head, true);
        });
    });
}

void NewsService::getLatestTopicNewsListWithTopicId(const QString& topicId, TopicListBlock success,
                                                    FailureTextBlock failure)
{
    std::weak_ptr<ZqBaseService> weak = weak_from_this();
    const std::shared_ptr<DbQueue> queue = NewsDao::snsDatabaseQueue();
    startInBackground([weak, queue, topicId, success = std::move(success), failure = std::move(failure)] {
        platform::Error error;
        const std::shared_ptr<ForumNewsInfo> topicItem =
            forumNews()->syncNewsDetailWithNewsId(forumId(topicId), ForumNewsTypeTopic, &error);
        if (!topicItem) {
            onMain([weak, error, failure] {
                if (weak.lock())
                    handleErrorMessage(error, failure);
            });
            return;
        }
        const std::shared_ptr<TopicInfo> head = TopicInfo::initWithFourmSdkModel(*topicItem);
        head->newsId = topicId;
        forumNews()->getLatestTopicNewsList(
            forumId(topicId), kTopicNewsCount,
            [weak, queue, topicId, head, success](const NewsPage& page) {
                auto self = std::static_pointer_cast<NewsService>(weak.lock());
                if (self)
                    self->topic_min_active = page ? page->minTs : 0;
                QList<NewsInfoPtr> items = page ? newsInfosFromPage(*page) : QList<NewsInfoPtr>();
                const quint64 oldest = page ? page->minTs : 0;
                if (!items.isEmpty())
                    updateNewsReadState(items, queue);
                inStoreOrder([queue, head = std::make_shared<TopicInfo>(*head), rows = detached(items)] {
                    (void)NewsDao::saveTopicInfo(*head, queue);
                    (void)NewsDao::deleteNewsInfosOfTopicByTopicId(head->topicId, queue);
                    if (!rows.isEmpty())
                        (void)NewsDao::batchSaveNewsInfosOfTopic(rows, queue);
                });
                onMain([weak, topicId, head, items, oldest, success] {
                    ++topicLatestApplied()[topicId];
                    if (!items.isEmpty()) {
                        NewsCacheManager::instance().setTopicListCursor(topicId, oldest);
                        NewsCacheManager::instance().topicNewsCache()->renewAllObjectsWithArray(items);
                    }
                    if (weak.lock() && success)
                        success(head, true);
                });
            },
            [weak, failure](const platform::Error& listError) {
                if (weak.lock())
                    handleErrorMessage(listError, failure);
            });
    });
}

void NewsService::getMoreTopicNewsListWithTopicId(const QString& topicId, TopicListBlock success, FailureTextBlock failure)
{
    std::weak_ptr<ZqBaseService> weak = weak_from_this();
    const std::shared_ptr<DbQueue> queue = NewsDao::snsDatabaseQueue();
    // A service that has fetched no page yet continues the shared list it appends to.
    const quint64 olderThan =
        topic_min_active ? topic_min_active : NewsCacheManager::instance().topicListCursor(topicId);
    startInBackground([weak, queue, topicId, olderThan, success = std::move(success), failure = std::move(failure)] {
        forumNews()->getMoreTopicNewsList(
            forumId(topicId), kTopicNewsCount, olderThan,
            [weak, queue, topicId, success](const NewsPage& page) {
                auto self = std::static_pointer_cast<NewsService>(weak.lock());
                QList<NewsInfoPtr> items = page ? newsInfosFromPage(*page) : QList<NewsInfoPtr>();
                if (self && !items.isEmpty())
                    self->topic_min_active = page->minTs;
                const quint64 oldest = items.isEmpty() ? 0 : page->minTs;
                if (!items.isEmpty())
                    updateNewsReadState(items, queue);
                onMain([weak, topicId, items, oldest, success] {
                    if (oldest)
                        NewsCacheManager::instance().setTopicListCursor(topicId, oldest);
                    NewsCacheManager::instance().topicNewsCache()->addObjectsFromArray(items);
                    if (weak.lock() && success)
                        success(nullptr, quint64(items.size()) >= kTopicNewsCount);
                });
            },
            [weak, failure](const platform::Error& error) {
                if (weak.lock())
                    handleErrorMessage(error, failure);
            });
    });
}

void NewsService::getNormalNewsDetailWithNewsID(const QString& newsId, DetailBlock success, FailureTextBlock failure)
{
    std::weak_ptr<ZqBaseService> weak = weak_from_this();
    startInBackground([weak, newsId, success = std::move(success), failure = std::move(failure)] {
        forumNews()->getNewsDetailWithNewsId(
            forumId(newsId), ForumNewsTypeNews,
            [weak, success](const std::shared_ptr<ForumNewsInfo>& item) {
                if (weak.lock() && success && item)
                    success(NewsDetailInfo::initWithFourmSdkModel(*item));
            },
            [weak, failure](const platform::Error& error) {
                if (weak.lock())
                    handleErrorMessage(error, failure);
            });
    });
}

void NewsService::getAltasNewsListWithNewsID(const QString& newsId, AtlasBlock success, FailureTextBlock failure)
{
    std::weak_ptr<ZqBaseService> weak = weak_from_this();
    startInBackground([weak, newsId, success = std::move(success), failure = std::move(failure)] {
        forumNews()->getNewsDetailWithNewsId(
            forumId(newsId), ForumNewsTypeGallery,
            [weak, success](const std::shared_ptr<ForumNewsInfo>& item) {
                if (weak.lock() && success && item)
                    success(NewsAtlasDetail::initWithFourmSdkModel(*item));
            },
            [weak, failure](const platform::Error& error) {
                if (weak.lock())
                    handleErrorMessage(error, failure);
            });
    });
}

void NewsService::getSchoolHomePageInfoListSuccess(SchoolHomePageBlock success, FailureTextBlock failure)
{
    std::weak_ptr<ZqBaseService> weak = weak_from_this();
    SchoolHomePageNetRequest::netReqSchoolHomePageUrl(
        updateTime,
        [weak, success](const SchoolHomePageInfoList& list) {
            if (weak.lock() && success)
                success(list.infoList);
        },
        [weak, failure](const platform::Error& error) {
            if (weak.lock())
                handleErrorMessage(error, failure);
        });
}

void NewsService::setNewsReadWithNewsId(const QString& newsId)
{
    // Counted, so a logout waits for the write before the database closes.
    const std::shared_ptr<DbQueue> queue = NewsDao::snsDatabaseQueue();
    dispatch_async_counted(platform::DispatchQueue::global(), [newsId, queue] { (void)NewsDao::saveAlreadyReadNewsId(newsId, queue); });
    NewsCacheManager& cache = NewsCacheManager::instance();
    for (const NewsInfoArrayPtr& list : {cache.newsInfoCache(), cache.topicNewsCache()}) {
        for (const NewsInfoPtr& item : list->getAllObjects()) {
            if (item && item->newsId == newsId)
                item->isRead = true;
        }
    }
}

void NewsService::updateNewsReadState(const QList<NewsInfoPtr>& items, const std::shared_ptr<DbQueue>& queue)
{
    if (items.isEmpty())
        return;
    QStringList ids;
    ids.reserve(items.size());
    for (const NewsInfoPtr& item : items)
        ids << (item ? item->newsId : QString());
    const QStringList marked = NewsDao::getAlreadyReadNewsId(ids, queue);
    for (qsizetype i = 0; i < items.size() && i < marked.size(); ++i) {
        if (items[i] && !marked[i].isEmpty() && marked[i] == items[i]->newsId)
            items[i]->isRead = true;
    }
}

void NewsService::updateNewsReadState(const QList<NewsInfoPtr>& items)
{
    updateNewsReadState(items, NewsDao::snsDatabaseQueue());
}

void NewsService::updateNewsInfoDb(const QList<NewsInfoPtr>& items, const std::shared_ptr<DbQueue>& queue)
{
    inStoreOrder([queue, rows = detached(items)] { (void)NewsDao::replaceNewsInfos(rows, queue); });
}
