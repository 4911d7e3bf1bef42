// The news service against the stand-in backend's seeded news (45 items in the main list: 40
// articles, 2 topics, 3 picture sets; two topics of 25 articles each).
#include "NewsBackendEnvironment.h"

#include "news/db/NewsCacheManager.h"
#include "news/db/NewsDao.h"

#include "foundation/db/DbConnection.h"
#include "foundation/db/DbQueue.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "testsupport/HostileReplies.h"
#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <future>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

const QString kLatestPath = u"/mg/api/aid/posts_list/region_type/1/size/21"_s;

QString morePath(quint64 olderThan)
{
    return u"/mg/api/aid/posts_list/region_type/1/max_ts/%1/size/10"_s.arg(olderThan);
}

class NewsServiceTest : public NewsBackendEnvironment {
protected:
    std::shared_ptr<NewsService> service = ZqBaseService::create<NewsService>();

    // The first topic an article of the main list belongs to.
    QString seededTopicId()
    {
        for (const auto& item : NewsCacheManager::instance().newsInfoCache()->getAllObjects()) {
            if (!item->topicId.isEmpty())
                return item->topicId;
        }
        return {};
    }
};

} // namespace

TEST_F(NewsServiceTest, TheMainListLoadsItsLatestPageThenOlderPagesWithChainedCursors)
{
    const Load latest = load(*service, NewsService::WayTypeLatest);
    ASSERT_EQ(latest.flag, true);
    const QStringList first = cachedIds();
    ASSERT_EQ(first.size(), 21);
    EXPECT_EQ(ids(NewsDao::getAllNewsInfo()), first) << "the page is the stored copy, in its order";
    const quint64 firstCursor = service->news_min_active;
    EXPECT_NE(firstCursor, 0u);

    EXPECT_EQ(load(*service, NewsService::WayTypeMore).flag, true);
    EXPECT_EQ(count(morePath(firstCursor)), 1);
    const quint64 secondCursor = service->news_min_active;
    EXPECT_LT(secondCursor, firstCursor);
    EXPECT_EQ(load(*service, NewsService::WayTypeMore).flag, true);
    EXPECT_EQ(count(morePath(secondCursor)), 1);
    EXPECT_EQ(cachedIds().size(), 41);
    EXPECT_EQ(cachedIds().mid(0, 21), first);
    EXPECT_EQ(NewsDao::getAllNewsInfo().size(), 21) << "older pages are not stored";

    // The last four: a short page ends the paging.
    EXPECT_EQ(load(*service, NewsService::WayTypeMore).flag, false);
    EXPECT_EQ(cachedIds().size(), 45);
    EXPECT_EQ(cachedIds().removeDuplicates(), 0);

    // The stored copy, into a list emptied meanwhile.
    NewsCacheManager::instance().newsInfoCache()->removeAllObjects();
    auto another = ZqBaseService::create<NewsService>();
    EXPECT_EQ(load(*another, NewsService::WayTypeStored).flag, true);
    EXPECT_EQ(cachedIds(), first);
}

TEST_F(NewsServiceTest, ANextPageBeforeThisServicesOwnLatestPageContinuesTheSharedList)
{
    // Nothing fetched since login: nothing to continue, so nothing is older than 0.
    EXPECT_EQ(load(*service, NewsService::WayTypeMore).flag, false);
    EXPECT_EQ(count(morePath(0)), 1);
    EXPECT_TRUE(cachedIds().isEmpty());
    EXPECT_EQ(service->news_min_active, 0u);

    // Another screen's service fetched the list: a fresh service's next page follows it.
    auto lister = ZqBaseService::create<NewsService>();
    ASSERT_EQ(load(*lister, NewsService::WayTypeLatest).flag, true);
    const QStringList first = cachedIds();
    ASSERT_EQ(first.size(), 21);
    auto reader = ZqBaseService::create<NewsService>();
    EXPECT_EQ(load(*reader, NewsService::WayTypeMore).flag, true);
    EXPECT_EQ(count(morePath(lister->news_min_active)), 1);
    EXPECT_EQ(cachedIds().size(), 31);
    EXPECT_EQ(cachedIds().mid(0, 21), first);
    EXPECT_EQ(cachedIds().removeDuplicates(), 0);
    // ...and the one after it too, though that service has fetched none itself, which then
    // goes on from its own page.
    auto another = ZqBaseService::create<NewsService>();
    EXPECT_EQ(load(*another, NewsService::WayTypeMore).flag, true);
    EXPECT_EQ(count(morePath(reader->news_min_active)), 1);
    EXPECT_EQ(cachedIds().size(), 41);
    const quint64 ownCursor = another->news_min_active;
    EXPECT_EQ(load(*another, NewsService::WayTypeMore).flag, false) << "the last 4";
    EXPECT_EQ(count(morePath(ownCursor)), 1);
    EXPECT_EQ(cachedIds().size(), 45);
    EXPECT_EQ(cachedIds().removeDuplicates(), 0);

    // A topic's list likewise, by its own cursor.
    const QString topicId = seededTopicId();
    ASSERT_FALSE(topicId.isEmpty());
    ASSERT_EQ(loadTopic(*lister, topicId, NewsService::WayTypeLatest).flag, true);
    ASSERT_EQ(NewsCacheManager::instance().topicNewsCache()->count(), 20);
    auto topicReader = ZqBaseService::create<NewsService>();
    EXPECT_EQ(loadTopic(*topicReader, topicId, NewsService::WayTypeMore).flag, false) << "5 of 25 left";
    EXPECT_EQ(count(u"/mg/api/aid/posts_list/region_type/32/region_id/%1/max_ts/%2/size/20"_s.arg(topicId).arg(
                  lister->topic_min_active)),
              1);
    EXPECT_EQ(ids(NewsCacheManager::instance().topicNewsCache()->getAllObjects()).removeDuplicates(), 0);
    EXPECT_EQ(NewsCacheManager::instance().topicNewsCache()->count(), 25);

    // A logout forgets where the lists ended.
    logOut();
    logInTeacherAgain();
    auto afterLogin = ZqBaseService::create<NewsService>();
    EXPECT_EQ(load(*afterLogin, NewsService::WayTypeMore).flag, false);
    EXPECT_EQ(count(morePath(0)), 2);
}

TEST_F(NewsServiceTest, AnEmptyLatestPageEmptiesTheListAndKeepsTheStoredCopyAndReadMarks)
{
    ASSERT_EQ(load(*service, NewsService::WayTypeLatest).flag, true);
    const QStringList stored = ids(NewsDao::getAllNewsInfo());
    service->setNewsReadWithNewsId(stored.first());
    settle();

    script(kLatestPath, 200, emptyPage());
    EXPECT_EQ(load(*service, NewsService::WayTypeLatest).flag, false);
    EXPECT_TRUE(cachedIds().isEmpty());
    EXPECT_EQ(ids(NewsDao::getAllNewsInfo()), stored);
    EXPECT_EQ(NewsDao::getAlreadyReadNewsId({stored.first()}), QStringList{stored.first()});
}

TEST_F(NewsServiceTest, AStoredCopyArrivingAfterALatestPageIsDroppedWhole)
{
    ASSERT_EQ(load(*service, NewsService::WayTypeLatest).flag, true);
    ASSERT_EQ(ids(NewsDao::getAllNewsInfo()).size(), 21);

    // The stored copy is read while the database is held, so it arrives after the latest page.
    const auto queue = NewsDao::snsDatabaseQueue();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> holding{false};
    std::thread holder([&] {
        queue->inDatabase([&](DbConnection&) {
            holding = true;
            released.wait();
        });
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return holding.load(); }));
    bool storedCalled = false;
    auto stale = ZqBaseService::create<NewsService>();
    stale->getNewsListByGetServiceMsgWayType(NewsService::WayTypeStored, [&](bool) { storedCalled = true; }, {});

    script(kLatestPath, 200, emptyPage());
    std::optional<bool> latest;
    service->getNewsListByGetServiceMsgWayType(NewsService::WayTypeLatest, [&](bool flag) { latest = flag; }, {});
    ASSERT_TRUE(testsupport::waitUntil([&] { return latest.has_value(); }, testsupport::kBackendPatience));
    EXPECT_EQ(latest, false);
    EXPECT_FALSE(storedCalled);
    release.set_value();
    holder.join();
    settle();
    QCoreApplication::processEvents();
    EXPECT_FALSE(storedCalled);
    EXPECT_TRUE(cachedIds().isEmpty()) << "the fresh (empty) page stays";

    // Without a latest page in between, the stored copy fills the list.
    EXPECT_EQ(load(*stale, NewsService::WayTypeStored).flag, true);
    EXPECT_EQ(cachedIds().size(), 21);
}

TEST_F(NewsServiceTest, PageWritesLeaveTheMainThreadLandInTheOrderPostedAndALogoutWaitsForThem)
{
    // Five pages of three items each, written while the database is held: the main thread does
    // not wait, the writes queue up behind the hold.
    QList<QList<NewsInfoPtr>> pages;
    for (int p = 0; p < 5; ++p) {
        QList<NewsInfoPtr> page;
        for (int i = 0; i < 3; ++i) {
            auto item = std::make_shared<NewsInfo>();
            item->newsId = QString::number(700000 + p * 10 + i);
            item->title = u"第%1页"_s.arg(p);
            page << item;
        }
        pages << page;
    }
    const auto queue = NewsDao::snsDatabaseQueue();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> holding{false};
    std::thread holder([&] {
        queue->inDatabase([&](DbConnection&) {
            holding = true;
            released.wait();
        });
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return holding.load(); }));
    for (const auto& page : pages)
        NewsService::updateNewsInfoDb(page, queue);
    // A stored copy asked for after them reads what they wrote.
    std::optional<QStringList> storedCopy;
    auto reader = ZqBaseService::create<NewsService>();
    reader->getNewsListByGetServiceMsgWayType(NewsService::WayTypeStored, [&](bool) { storedCopy = cachedIds(); }, {});
    EXPECT_GT(pendingDispatchCount(), 0) << "the writes are counted work, which a logout waits for";

    release.set_value();
    logOut();
    holder.join();
    EXPECT_EQ(storedCopy, ids(pages.last()));

    logInTeacherAgain();
    EXPECT_EQ(ids(NewsDao::getAllNewsInfo()), ids(pages.last())) << "the last page posted is the stored one";
}

TEST_F(NewsServiceTest, AReadMarkShowsInBothListsAtOnceAndInPagesLoadedLater)
{
    ASSERT_EQ(load(*service, NewsService::WayTypeLatest).flag, true);
    const NewsInfoPtr opened = NewsCacheManager::instance().newsInfoCache()->objectAtIndex(2);
    auto inTopic = std::make_shared<NewsInfo>(*opened);
    inTopic->isRead = false;
    NewsCacheManager::instance().topicNewsCache()->addObject(inTopic);

    service->setNewsReadWithNewsId(opened->newsId);
    EXPECT_TRUE(opened->isRead);
    EXPECT_TRUE(inTopic->isRead);
    settle();
    EXPECT_EQ(NewsDao::getAlreadyReadNewsId({opened->newsId}), QStringList{opened->newsId});

    auto later = ZqBaseService::create<NewsService>();
    ASSERT_EQ(load(*later, NewsService::WayTypeLatest).flag, true);
    const auto& items = NewsCacheManager::instance().newsInfoCache()->getAllObjects();
    ASSERT_EQ(items.size(), 21);
    EXPECT_NE(items[2], opened) << "a new page, new records";
    for (const auto& item : items)
        EXPECT_EQ(item->isRead, item->newsId == opened->newsId) << item->newsId.toStdString();

    NewsCacheManager::instance().newsInfoCache()->removeAllObjects();
    ASSERT_EQ(load(*later, NewsService::WayTypeStored).flag, true);
    EXPECT_TRUE(NewsCacheManager::instance().newsInfoCache()->objectAtIndex(2)->isRead) << "the stored copy too";
}

TEST_F(NewsServiceTest, ATopicLoadsItsHeadAndPagesAndStoresTheLatest)
{
    ASSERT_EQ(load(*service, NewsService::WayTypeLatest).flag, true);
    const QString topicId = seededTopicId();
    ASSERT_FALSE(topicId.isEmpty());

    const Load latest = loadTopic(*service, topicId, NewsService::WayTypeLatest);
    ASSERT_EQ(latest.flag, true);
    ASSERT_TRUE(latest.head);
    EXPECT_EQ(latest.head->newsId, topicId);
    EXPECT_EQ(latest.head->topicId, topicId);
    EXPECT_TRUE(latest.head->title.startsWith(u"专题"_s));
    const QStringList page = ids(NewsCacheManager::instance().topicNewsCache()->getAllObjects());
    ASSERT_EQ(page.size(), 20);
    EXPECT_EQ(ids(NewsDao::getAllNewsInfoOfTopicByTopicId(topicId)), page);
    ASSERT_TRUE(NewsDao::getTopicInfoByTopicId(topicId));

    const Load more = loadTopic(*service, topicId, NewsService::WayTypeMore);
    EXPECT_EQ(more.flag, false) << "5 of 25 left: a short page";
    EXPECT_FALSE(more.head);
    EXPECT_EQ(NewsCacheManager::instance().topicNewsCache()->count(), 25);

    NewsCacheManager::instance().topicNewsCache()->removeAllObjects();
    auto another = ZqBaseService::create<NewsService>();
    const Load stored = loadTopic(*another, topicId, NewsService::WayTypeStored);
    EXPECT_EQ(stored.flag, true);
    ASSERT_TRUE(stored.head);
    EXPECT_EQ(stored.head->title, latest.head->title);
    EXPECT_EQ(ids(NewsCacheManager::instance().topicNewsCache()->getAllObjects()), page);
}

TEST_F(NewsServiceTest, ATopicWhoseOwnItemFailsStoresNothingAndAsksForNoList)
{
    ASSERT_EQ(load(*service, NewsService::WayTypeLatest).flag, true);
    // An article's id asked as a topic: the forum has no such topic.
    const QString articleId = NewsCacheManager::instance().newsInfoCache()->objectAtIndex(0)->newsId;
    const Load latest = loadTopic(*service, articleId, NewsService::WayTypeLatest);
    EXPECT_EQ(latest.failure, u"新闻不存在"_s);
    EXPECT_FALSE(NewsDao::getTopicInfoByTopicId(articleId));
    EXPECT_EQ(count(u"/mg/api/aid/posts_list/region_type/32/region_id/%1/size/20"_s.arg(articleId)), 0);
    EXPECT_EQ(NewsCacheManager::instance().topicNewsCache()->count(), 0);
}

TEST_F(NewsServiceTest, AnUnreadableReplyFailsWithItsTextAndChangesNothing)
{
    ASSERT_EQ(load(*service, NewsService::WayTypeLatest).flag, true);
    const QStringList before = cachedIds();
    const quint64 cursor = service->news_min_active;
    script(kLatestPath, 200, QJsonObject{{u"data"_s, u"not a list"_s}});
    EXPECT_EQ(load(*service, NewsService::WayTypeLatest).failure, u"数据解析异常"_s);
    script(morePath(cursor), 200, QJsonObject{{u"min_ts"_s, u"yesterday"_s}, {u"data"_s, QJsonArray{1, 2}}});
    EXPECT_EQ(load(*service, NewsService::WayTypeMore).failure, u"数据解析异常"_s);
    EXPECT_EQ(cachedIds(), before);
    EXPECT_EQ(service->news_min_active, cursor);
    EXPECT_EQ(ids(NewsDao::getAllNewsInfo()), before);
}

TEST_F(NewsServiceTest, APageThatIsNoListOfNewsFailsAndKeepsTheListAndTheStoredCopy)
{
    ASSERT_EQ(load(*service, NewsService::WayTypeLatest).flag, true);
    const QStringList before = cachedIds();
    const quint64 cursor = service->news_min_active;
    struct Route {
        QString path;
        qint64 wayType;
    };
    for (const Route& route : {Route{kLatestPath, NewsService::WayTypeLatest}, Route{morePath(cursor), NewsService::WayTypeMore}}) {
        for (const testsupport::HostileReply& reply : testsupport::hostileListReplies(testsupport::countedListUnder(u"data"_s))) {
            SCOPED_TRACE(QString(route.path + u": "_s + reply.name).toStdString());
            testsupport::scriptHostileReply(server().controlUrl(), route.path, reply);
            const Load page = load(*service, route.wayType);
            testsupport::clearScript(server().controlUrl(), route.path);
            settle();
            EXPECT_FALSE(page.flag);
            ASSERT_TRUE(page.failure);
            EXPECT_FALSE(page.failure->isEmpty()) << "the list has a text to tell";
            EXPECT_EQ(cachedIds(), before);
            EXPECT_EQ(service->news_min_active, cursor);
            EXPECT_EQ(ids(NewsDao::getAllNewsInfo()), before);
        }
    }
}

TEST_F(NewsServiceTest, AWayTypeOfThreeCallsNothing)
{
    bool called = false;
    service->getNewsListByGetServiceMsgWayType(3, [&](bool) { called = true; }, [&](const QString&) { called = true; });
    service->getTopicNewsListWithTopicId(u"1"_s, 3, [&](const std::shared_ptr<TopicInfo>&, bool) { called = true; },
                                         [&](const QString&) { called = true; });
    // A stored-copy load queued after them has come back: anything they queued has too.
    ASSERT_EQ(load(*service, NewsService::WayTypeStored).flag, true);
    EXPECT_FALSE(called);
    EXPECT_EQ(count(kLatestPath), 0);
}

TEST_F(NewsServiceTest, BodiesOfAnArticleAndAPictureSet)
{
    ASSERT_EQ(load(*service, NewsService::WayTypeLatest).flag, true);
    QString articleId;
    QString galleryId;
    for (const auto& item : NewsCacheManager::instance().newsInfoCache()->getAllObjects()) {
        if (item->type == NewsInfo::TypeArticle && articleId.isEmpty())
            articleId = item->newsId;
        if (item->type == NewsInfo::TypePictureSet && galleryId.isEmpty())
            galleryId = item->newsId;
    }
    ASSERT_FALSE(articleId.isEmpty());
    ASSERT_FALSE(galleryId.isEmpty());
    std::shared_ptr<NewsDetailInfo> detail;
    service->getNormalNewsDetailWithNewsID(articleId, [&](const std::shared_ptr<NewsDetailInfo>& d) { detail = d; }, {});
    std::shared_ptr<NewsAtlasDetail> atlas;
    service->getAltasNewsListWithNewsID(galleryId, [&](const std::shared_ptr<NewsAtlasDetail>& d) { atlas = d; }, {});
    ASSERT_TRUE(testsupport::waitUntil([&] { return detail && atlas; }, testsupport::kBackendPatience));
    EXPECT_TRUE(detail->content.contains(u"正文"_s));
    EXPECT_GE(atlas->totalImages, 1);
    EXPECT_EQ(atlas->imageInfoArray.size(), atlas->totalImages);

    std::optional<QString> failure;
    service->getAltasNewsListWithNewsID(articleId, {}, [&](const QString& text) { failure = text; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return failure.has_value(); }, testsupport::kBackendPatience));
    EXPECT_EQ(failure, u"新闻不存在"_s);
}
