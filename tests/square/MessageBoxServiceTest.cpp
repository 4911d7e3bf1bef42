// The message-box service over a forum box service the test answers by hand, on the virtual
// clock: the unread check and its notifications, marking boxes read, and paging the boxes.
#include "FakeBoxForum.h"

#include "square/service/MessageBoxService.h"

#include "square/cache/SquareCacheManager.h"
#include "square/model/MessageBoxRecords.h"

#include "testsupport/FakeServices.h"
#include "testsupport/VirtualClockTest.h"
#include "testsupport/Wait.h"

#include "platform/ApplicationLifecycle.h"
#include "platform/Bundle.h"

#include <gtest/gtest.h>

#include <optional>

using namespace std::chrono_literals;

namespace {

std::shared_ptr<ForumUnreadCounter> counter(quint64 mention, quint64 praise, quint64 reply, qint64 latest)
{
    auto counter = std::make_shared<ForumUnreadCounter>();
    counter->mentionNum = mention;
    counter->praiseNum = praise;
    counter->replyNum = reply;
    counter->lastestUpdateModule = latest;
    return counter;
}

ForumPostInfoPtr postWithId(quint64 id)
{
    auto post = std::make_shared<ForumPostInfo>();
    post->postId = id;
    post->content = QStringLiteral("帖子 %1").arg(id);
    return post;
}

// A page of `count` messages whose posts are numbered from `firstId`.
template<typename Page>
std::shared_ptr<Page> page(quint64 firstId, int count, quint64 total = 100)
{
    auto page = std::make_shared<Page>();
    page->total = total;
    for (int i = 0; i < count; ++i) {
        auto message = std::make_shared<typename Page::ItemType>();
        if constexpr (std::is_same_v<Page, MentionPage>) {
            message->postInfo = postWithId(firstId + i);
            message->postId = firstId + i;
        } else {
            message->toPostInfo = postWithId(firstId + i);
        }
        page->list << message;
    }
    return page;
}

std::shared_ptr<ForumMyReceivePraiseList> praisePage(quint64 firstId, int count, quint64 minTs)
{
    auto page = std::make_shared<ForumMyReceivePraiseList>();
    page->total = 100;
    page->minTimestamp = minTs;
    QList<std::shared_ptr<ForumMyReceivePraise>> list;
    for (int i = 0; i < count; ++i) {
        auto praise = std::make_shared<ForumMyReceivePraise>();
        praise->postInfo = postWithId(firstId + i);
        list << praise;
    }
    page->list = list;
    return page;
}

template<typename Record>
QStringList idsOf(const SquareCacheListPtr<Record>& list)
{
    QStringList ids;
    for (const auto& record : list->getAllObjects())
        ids << record->original->businessId;
    return ids;
}

platform::Error forumError()
{
    return platform::Error::make(QStringLiteral("ForumNetErrorDomain"), 1, QStringLiteral("服务器开小差了"));
}

} // namespace

class MessageBoxServiceTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        SquareCacheManager::instance().clearAllObjects();
        m_service = ZqBaseService::create<MessageBoxService>();
        m_service->setForumMessageBoxService(m_forum);
        for (const QString& name : {MessageBoxService::kAllUnreadMessageBoxNumUpdatedNotification,
                                    MessageBoxService::kMessageBoxUnreadMessageNumUpdatedNotification}) {
            m_observers.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                name, [this](const platform::Notification& note) { m_posted << note.name; }));
        }
    }
    void TearDown() override
    {
        m_observers.clear();
        m_service.reset();
        SquareCacheManager::instance().clearAllObjects();
        VirtualClockTest::TearDown();
    }

    // The notifications posted so far, as "all, total" pairs are posted.
    QStringList takePosted() { return std::exchange(m_posted, {}); }
    static QStringList bothPosted(int times = 1)
    {
        QStringList both;
        for (int i = 0; i < times; ++i)
            both << MessageBoxService::kAllUnreadMessageBoxNumUpdatedNotification
                 << MessageBoxService::kMessageBoxUnreadMessageNumUpdatedNotification;
        return both;
    }
    // Sets the stored counts through one answered check.
    void storeCounts(quint64 mention, quint64 praise, quint64 reply, qint64 latest)
    {
        m_service->getUnreadCountFromNet();
        m_forum->counters.back().success(counter(mention, praise, reply, latest));
        takePosted();
    }

    // One box load: the last page answer's total and has-more, once it is answered.
    struct Answer {
        std::optional<quint64> total;
        std::optional<bool> hasMore;
        std::optional<QString> failure;
    };
    MessageBoxService::ListBlock recordInto(Answer& answer)
    {
        return [&answer](quint64 total, bool hasMore) {
            answer.total = total;
            answer.hasMore = hasMore;
        };
    }
    MessageBoxService::FailureTextBlock failInto(Answer& answer)
    {
        return [&answer](const QString& text) { answer.failure = text; };
    }

    testsupport::FakeServices m_services;
    std::shared_ptr<FakeBoxForum> m_forum = std::make_shared<FakeBoxForum>();
    std::shared_ptr<MessageBoxService> m_service;
    QStringList m_posted;
    std::vector<platform::ObserverToken> m_observers;
};

TEST_F(MessageBoxServiceTest, EachNumberingNamesItsOwnBox)
{
    // The forum's "latest update" is kept as the forum numbers it.
    for (qint64 latest : {ForumLastestUpdatePraise, ForumLastestUpdateReply, ForumLastestUpdateMention}) {
        storeCounts(1, 2, 3, latest);
        EXPECT_EQ(m_service->getTypeOfLastestUpdateModule(), latest);
    }
    // Marking read takes 0 mentions, 1 praise, 2 replies; another number changes nothing.
    struct Case {
        qint64 box;
        quint64 mention, praise, reply;
    };
    const Case cases[] = {{0, 0, 2, 3}, {1, 1, 0, 3}, {2, 1, 2, 0}, {3, 1, 2, 3}, {-1, 1, 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        storeCounts(1, 2, 3, ForumLastestUpdateReply);
        m_service->postUnreadCountChanged(c.box);
        EXPECT_EQ(m_service->getUnreadMentionNum(), c.mention);
        EXPECT_EQ(m_service->getUnreadPraiseNum(), c.praise);
        EXPECT_EQ(m_service->getUnreadCommentAndReplyNum(), c.reply);
        EXPECT_EQ(m_service->getUnreadTotalNum(), c.mention + c.praise + c.reply);
        EXPECT_EQ(takePosted(), bothPosted()); // also when nothing changed
    }
}

TEST_F(MessageBoxServiceTest, AnUnreadCheckPostsOnlyWhenSomethingChanged)
{
    EXPECT_EQ(m_service->getTypeOfLastestUpdateModule(), ForumLastestUpdateReply);
    struct Case {
        const char* name;
        std::shared_ptr<ForumUnreadCounter> answer;
        bool posts;
    };
    const Case cases[] = {
        {"the starting values", counter(0, 0, 0, ForumLastestUpdateReply), false},
        {"new mentions", counter(4, 0, 0, ForumLastestUpdateMention), true},
        {"the same again", counter(4, 0, 0, ForumLastestUpdateMention), false},
        {"only the latest box", counter(4, 0, 0, ForumLastestUpdatePraise), true},
        {"replies", counter(4, 0, 7, ForumLastestUpdatePraise), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_service->getUnreadCountFromNet();
        m_forum->counters.back().success(c.answer);
        EXPECT_EQ(takePosted(), c.posts ? bothPosted() : QStringList{});
        EXPECT_EQ(m_service->getUnreadMentionNum(), c.answer->mentionNum);
        EXPECT_EQ(m_service->getUnreadCommentAndReplyNum(), c.answer->replyNum);
        EXPECT_EQ(m_service->getTypeOfLastestUpdateModule(), c.answer->lastestUpdateModule);
    }
    // A failed check is silent and keeps the counts.
    m_service->getUnreadCountFromNet();
    m_forum->counters.back().failure(forumError());
    EXPECT_TRUE(takePosted().isEmpty());
    EXPECT_EQ(m_service->getUnreadTotalNum(), 11u);
}

TEST_F(MessageBoxServiceTest, TheCheckRunsAtOnceThenEveryThirtySecondsWhileTheApplicationIsActive)
{
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto checks = [this] { return m_forum->counters.size(); };

    m_service->startCheckUnreadCount();
    EXPECT_EQ(checks(), 1u);
    clock->advance(30s);
    EXPECT_EQ(checks(), 2u);

    // A second start checks at once and begins a new interval: one timer, never two.
    clock->advance(10s);
    m_service->startCheckUnreadCount();
    EXPECT_EQ(checks(), 3u);
    clock->advance(29s);
    EXPECT_EQ(checks(), 3u);
    clock->advance(1s);
    EXPECT_EQ(checks(), 4u);

    center.post(platform::ApplicationLifecycle::kWillResignActiveNotification);
    clock->advance(90s);
    EXPECT_EQ(checks(), 4u);

    center.post(platform::ApplicationLifecycle::kDidBecomeActiveNotification);
    EXPECT_EQ(checks(), 5u);
    clock->advance(30s);
    EXPECT_EQ(checks(), 6u);

    m_service->stopCheckUnreadCount();
    clock->advance(60s);
    EXPECT_EQ(checks(), 6u);
}

TEST_F(MessageBoxServiceTest, AReleasedServiceStopsCheckingAndIgnoresLateAnswers)
{
    storeCounts(1, 1, 1, ForumLastestUpdateReply);
    m_service->startCheckUnreadCount();
    Answer mention;
    m_service->getMentionListWithBusinessType(0, MessageBoxService::kWayReload, recordInto(mention), failInto(mention));
    Answer praise;
    m_service->getPraiseListWithBusinessType(0, MessageBoxService::kWayReload, recordInto(praise), failInto(praise));
    takePosted();
    const size_t checks = m_forum->counters.size();

    m_service.reset();
    clock->advance(60s);
    EXPECT_EQ(m_forum->counters.size(), checks);
    m_forum->counters.back().success(counter(9, 9, 9, ForumLastestUpdateMention));
    m_forum->mentions.back().success(page<MentionPage>(1, 10));
    m_forum->praises.back().failure(forumError());
    testsupport::spinFor(50ms); // the failure text would come one main-queue turn later
    EXPECT_TRUE(takePosted().isEmpty());
    EXPECT_FALSE(mention.total);
    EXPECT_FALSE(praise.failure);
    EXPECT_TRUE(SquareCacheManager::instance().mentionArray()->getAllObjects().isEmpty());
}

TEST_F(MessageBoxServiceTest, NumberedBoxesPageFromOneAndMarkThemselvesReadFirst)
{
    struct Box {
        const char* name;
        std::function<void(MessageBoxService&, qint64, MessageBoxService::ListBlock, MessageBoxService::FailureTextBlock)> load;
        std::function<void(std::shared_ptr<FakeBoxForum>&, quint64 firstId, int count)> answer;
        std::function<QStringList()> ids;
        std::function<quint64(const MessageBoxService&)> unread;
        QString request;
    };
    const Box boxes[] = {
        {"mentions",
         [](MessageBoxService& s, qint64 way, auto ok, auto fail) { s.getMentionListWithBusinessType(0, way, ok, fail); },
         [](auto& forum, quint64 first, int count) { forum->mentions.back().success(page<MentionPage>(first, count)); },
         [] { return idsOf(SquareCacheManager::instance().mentionArray()); },
         [](const MessageBoxService& s) { return s.getUnreadMentionNum(); }, QStringLiteral("mention %1")},
        {"replies",
         [](MessageBoxService& s, qint64 way, auto ok, auto fail) { s.getCommentAndReplyListWithBusinessType(0, way, ok, fail); },
         [](auto& forum, quint64 first, int count) { forum->replies.back().success(page<ReplyPage>(first, count)); },
         [] { return idsOf(SquareCacheManager::instance().commentAndreplyArray()); },
         [](const MessageBoxService& s) { return s.getUnreadCommentAndReplyNum(); }, QStringLiteral("reply %1")},
    };
    for (const Box& box : boxes) {
        SCOPED_TRACE(box.name);
        storeCounts(5, 5, 5, ForumLastestUpdateReply);
        m_forum->requests.clear();

        // Read before the request is made.
        Answer first;
        box.load(*m_service, MessageBoxService::kWayReload, recordInto(first), failInto(first));
        EXPECT_EQ(box.unread(*m_service), 0u);
        EXPECT_EQ(takePosted(), bothPosted());
        box.answer(m_forum, 1, 10);
        EXPECT_EQ(first.total, 100u);
        EXPECT_EQ(first.hasMore, true);

        Answer second;
        box.load(*m_service, MessageBoxService::kWayLoadMore, recordInto(second), failInto(second));
        box.answer(m_forum, 11, 9);
        EXPECT_EQ(second.hasMore, false);
        EXPECT_EQ(box.ids().size(), 19);
        EXPECT_EQ(box.ids().first(), QStringLiteral("1"));
        EXPECT_EQ(box.ids().last(), QStringLiteral("19"));

        Answer third;
        box.load(*m_service, MessageBoxService::kWayLoadMore, recordInto(third), failInto(third));
        box.answer(m_forum, 20, 0);
        EXPECT_EQ(box.ids().size(), 19);

        // A reload starts again at page 1 and replaces the list, an empty page emptying it.
        Answer reload;
        box.load(*m_service, MessageBoxService::kWayReload, recordInto(reload), failInto(reload));
        box.answer(m_forum, 1, 0);
        EXPECT_TRUE(box.ids().isEmpty());
        EXPECT_EQ(m_forum->requests, (QStringList{box.request.arg(1), box.request.arg(2), box.request.arg(3),
                                                   box.request.arg(1)}));
        takePosted();
    }
}

TEST_F(MessageBoxServiceTest, AFailedReloadKeepsTheListAndThePage)
{
    Answer first;
    m_service->getCommentAndReplyListWithBusinessType(0, MessageBoxService::kWayReload, recordInto(first), failInto(first));
    m_forum->replies.back().success(page<ReplyPage>(1, 10));

    Answer failed;
    m_service->getCommentAndReplyListWithBusinessType(0, MessageBoxService::kWayReload, recordInto(failed), failInto(failed));
    m_forum->replies.back().failure(forumError());
    ASSERT_TRUE(testsupport::waitUntil([&] { return failed.failure.has_value(); }));
    EXPECT_FALSE(failed.total);
    EXPECT_EQ(idsOf(SquareCacheManager::instance().commentAndreplyArray()).size(), 10);

    // The reload set the page back to 1; the failure did not move it.
    m_service->getCommentAndReplyListWithBusinessType(0, MessageBoxService::kWayLoadMore, {}, {});
    EXPECT_EQ(m_forum->requests.last(), QStringLiteral("reply 1"));
}

TEST_F(MessageBoxServiceTest, OfflineLoadsFailAtOnceWithoutARequest)
{
    m_services.reachability->setStatus(platform::NetworkStatus::NotReachable);
    storeCounts(1, 1, 1, ForumLastestUpdateReply);
    m_forum->requests.clear();
    const QString disconnected = platform::localizedString(QStringLiteral("Common_msg_Network_DisConnect"));
    Answer mention, reply, praise;
    m_service->getMentionListWithBusinessType(0, MessageBoxService::kWayReload, recordInto(mention), failInto(mention));
    m_service->getCommentAndReplyListWithBusinessType(0, MessageBoxService::kWayLoadMore, recordInto(reply), failInto(reply));
    m_service->getPraiseListWithBusinessType(0, MessageBoxService::kWayReload, recordInto(praise), failInto(praise));
    EXPECT_EQ(mention.failure, disconnected);
    EXPECT_EQ(reply.failure, disconnected);
    EXPECT_EQ(praise.failure, disconnected);
    EXPECT_TRUE(m_forum->requests.isEmpty());
    // Each box was marked read all the same.
    EXPECT_EQ(m_service->getUnreadTotalNum(), 0u);
    EXPECT_EQ(takePosted(), bothPosted(3));
}

TEST_F(MessageBoxServiceTest, PraisePagesFollowTheOldestTimeOfThePageBefore)
{
    storeCounts(0, 6, 0, ForumLastestUpdatePraise);
    Answer first;
    m_service->getPraiseListWithBusinessType(0, MessageBoxService::kWayReload, recordInto(first), failInto(first));
    EXPECT_EQ(m_service->getUnreadPraiseNum(), 0u);
    m_forum->praises.back().success(praisePage(1, 10, 1500));
    EXPECT_EQ(first.hasMore, true);
    EXPECT_EQ(m_service->praiseMinActive(), 1500u);

    Answer second;
    m_service->getPraiseListWithBusinessType(0, MessageBoxService::kWayLoadMore, recordInto(second), failInto(second));
    m_forum->praises.back().success(praisePage(11, 10, 900));
    Answer third;
    m_service->getPraiseListWithBusinessType(0, MessageBoxService::kWayLoadMore, recordInto(third), failInto(third));
    m_forum->praises.back().success(praisePage(21, 3, 400));
    EXPECT_EQ(third.hasMore, false);
    EXPECT_EQ(idsOf(SquareCacheManager::instance().praiseArray()).size(), 23);

    // Another way type asks nothing and answers nothing.
    Answer other;
    m_service->getPraiseListWithBusinessType(0, 3, recordInto(other), failInto(other));
    EXPECT_FALSE(other.total || other.failure);

    // A reload starts again from the newest and replaces the list.
    Answer reload;
    m_service->getPraiseListWithBusinessType(0, MessageBoxService::kWayReload, recordInto(reload), failInto(reload));
    m_forum->praises.back().success(praisePage(100, 2, 5000));
    EXPECT_EQ(idsOf(SquareCacheManager::instance().praiseArray()), (QStringList{QStringLiteral("100"), QStringLiteral("101")}));
    EXPECT_EQ(m_forum->requests.filter(QStringLiteral("praise")),
              (QStringList{QStringLiteral("praise latest"), QStringLiteral("praise 1500"), QStringLiteral("praise 900"),
                           QStringLiteral("praise latest")}));
}
