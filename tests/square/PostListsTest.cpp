// The post service's lists at the stand-in backend: their pages and cursors, the lists kept per
// scope, empty and failed pages, and the subscribed posts mirrored in table `post` (kept when a
// page is no list).
#include "PostServiceEnvironment.h"

#include "square/db/SquareDao.h"
#include "square/service/group/GroupService.h"

#include "testsupport/HostileReplies.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

std::shared_ptr<PostWithComment> storedPost(quint64 id, quint64 active)
{
    auto item = std::make_shared<PostWithComment>();
    item->active = active;
    item->postInfo = std::make_shared<PostInfo>();
    item->postInfo->postId = id;
    item->postInfo->article = u"帖子%1"_s.arg(id);
    item->postInfo->user = std::make_shared<SquareUserInfo>();
    item->postInfo->scope = std::make_shared<ScopeInfo>();
    return item;
}

using PostListsTest = PostServiceEnvironment;

QStringList texts(const QList<quint64>& ids)
{
    QStringList list;
    for (quint64 id : ids)
        list << QString::number(id);
    return list;
}

TEST_F(PostListsTest, HotPagesFollowTheirVersionAndTheCachedCount)
{
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getLatestHotPostList(ok, fail); }));
    const auto hot = cache().hotPostArray();
    EXPECT_EQ(hot->count(), 10);
    EXPECT_EQ(m_service->hotPostTotal, 25u);
    const quint64 version = m_service->hotPostVersion;
    ASSERT_NE(version, 0u);
    EXPECT_EQ(awaitMore([&](auto ok, auto fail) { m_service->getHotPostListMore(ok, fail); }), true);
    EXPECT_EQ(awaitMore([&](auto ok, auto fail) { m_service->getHotPostListMore(ok, fail); }), false) << "5 of 10";
    EXPECT_EQ(hot->count(), 25);
    const QString page3 = kForum + u"posts_hots/ghost_v/%1/page/3/size/10/replys/2"_s.arg(version);
    EXPECT_EQ(count(page3), 1);
    // With 25 cached the next page asked is 3 again.
    EXPECT_EQ(awaitMore([&](auto ok, auto fail) { m_service->getHotPostListMore(ok, fail); }), false);
    EXPECT_EQ(count(page3), 2);
    EXPECT_GT(cache().hotPostArray()->objectAtIndex(0)->heat, 0);
}

TEST_F(PostListsTest, ACommunityOpenedOverAnotherStartsAListOfItsOwn)
{
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getCommunityPostListByScopeID(101, ok, fail); }));
    const auto first = cache().communityPostArrayForId(101);
    EXPECT_EQ(first->count(), 10);
    EXPECT_EQ(m_service->currentCommunityID, 101u);
    EXPECT_GT(m_service->scopePost_max_active, m_service->scopePost_min_active);
    EXPECT_EQ(awaitMore([&](auto ok, auto fail) { m_service->getCommunityPostListMoreByScopeID(101, ok, fail); }), true);
    EXPECT_EQ(awaitMore([&](auto ok, auto fail) { m_service->getCommunityPostListMoreByScopeID(101, ok, fail); }), false);
    EXPECT_EQ(first->count(), 25);
    const QList<quint64> firstIds = idsOf(first->getAllObjects());

    // A second home pushed over the first, for another community, on its own service.
    publish(testsupport::kSeedTeacherUid, 16, 102, 3);
    auto second = ZqBaseService::create<PostService>();
    EXPECT_FALSE(await([&](auto ok, auto fail) { second->getCommunityPostListByScopeID(102, ok, fail); }));
    const auto other = cache().communityPostArrayForId(102);
    EXPECT_NE(other, first);
    EXPECT_GE(other->count(), 3);
    EXPECT_EQ(idsOf(first->getAllObjects()), firstIds) << "the first home's rows stay";
    EXPECT_EQ(cache().getCommunityPostbyPostID(firstIds.last())->postInfo->postId, firstIds.last())
        << "look-ups search every live list";

    // The same community again reloads its own list in place.
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getCommunityPostListByScopeID(101, ok, fail); }));
    EXPECT_EQ(cache().communityPostArrayForId(101), first);
    EXPECT_EQ(first->count(), 10);

    // Teams have lists of their own; the community lists stay as they were.
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getTeamPostListByScopeID(1, ok, fail); }));
    EXPECT_EQ(m_service->currentTeamID, 1u);
    EXPECT_EQ(cache().teamPostArrayForId(1)->count(), 10);
    EXPECT_EQ(first->count(), 10);
    EXPECT_EQ(awaitMore([&](auto ok, auto fail) { m_service->getTeamPostListMoreByScopeID(1, ok, fail); }), true);
    EXPECT_EQ(cache().teamPostArrayForId(1)->count(), 20);
    for (const auto& post : cache().teamPostArrayForId(1)->getAllObjects())
        EXPECT_EQ(post->postInfo->scope->type, ScopeInfo::TypeTeam);

    // A community's hot posts: 5, kept per community.
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getLatestHotPostListWithCommunityID(101, ok, fail); }));
    EXPECT_EQ(cache().hotCommunityPostArrayForId(101)->count(), 5);
}

TEST_F(PostListsTest, OwnPostsAreMorePagedByTheCachedCount)
{
    publish(testsupport::kSeedTeacherUid, 16, 101, 19);
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getMyPostList(ok, fail); }));
    EXPECT_EQ(cache().myPostArray()->count(), 10);
    EXPECT_GE(m_service->myPostTotal, 19u);
    const quint64 total = m_service->myPostTotal;
    EXPECT_EQ(awaitMore([&](auto ok, auto fail) { m_service->getMyPostListMore(ok, fail); }), total >= 20);
    EXPECT_EQ(count(kForum + u"posts_my/page/2/size/10"_s), 1);
    EXPECT_EQ(cache().myPostArray()->count(), qsizetype(std::min<quint64>(total, 20)));
}

TEST_F(PostListsTest, EmptyFirstPagesKeepTheirListsAndFailuresChangeNothing)
{
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getLatestHotPostList(ok, fail); }));
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getCommunityPostListByScopeID(101, ok, fail); }));
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getTeamPostListByScopeID(1, ok, fail); }));
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getLatestHotPostListWithCommunityID(101, ok, fail); }));
    publish(testsupport::kSeedTeacherUid, 16, 101, 2);
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getMyPostList(ok, fail); }));

    const QJsonObject emptyPosts{{u"total"_s, 0}, {u"count"_s, 0}, {u"posts"_s, QJsonArray{}}};
    const QJsonObject emptyData{{u"total"_s, 0}, {u"count"_s, 0}, {u"max_ts"_s, 0}, {u"min_ts"_s, 0}, {u"data"_s, QJsonArray{}}};
    script(kForum + u"posts_hots/page/1/size/10/replys/2"_s, 200, emptyPosts);
    script(kForum + u"posts_community_hot/id/101/page/1/size/5"_s, 200, emptyPosts);
    script(kForum + u"posts_list/region_type/16/region_id/101/post_type/2/replys/2/size/10"_s, 200, emptyData);
    script(kForum + u"posts_list/region_type/8/region_id/1/post_type/2/replys/2/size/10"_s, 200, emptyData);
    script(kForum + u"posts_my/page/1/size/10"_s, 200, emptyPosts);
    const qsizetype mine = cache().myPostArray()->count();
    ASSERT_GT(mine, 0);

    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getLatestHotPostList(ok, fail); }));
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getCommunityPostListByScopeID(101, ok, fail); }));
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getTeamPostListByScopeID(1, ok, fail); }));
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getLatestHotPostListWithCommunityID(101, ok, fail); }));
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getMyPostList(ok, fail); }));
    EXPECT_EQ(cache().hotPostArray()->count(), 10);
    EXPECT_EQ(cache().communityPostArrayForId(101)->count(), 10);
    EXPECT_EQ(cache().teamPostArrayForId(1)->count(), 10);
    EXPECT_EQ(cache().hotCommunityPostArrayForId(101)->count(), 5);
    EXPECT_EQ(cache().myPostArray()->count(), mine);
    EXPECT_EQ(m_service->scopePost_min_active, 0u) << "the cursors follow the page whatever it holds";

    // A failed page reports the error text and moves nothing.
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getCommunityPostListByScopeID(101, ok, fail); }));
    const quint64 minActive = m_service->scopePost_min_active;
    script(kForum + u"posts_list/region_type/16/region_id/101/post_type/2/replys/2/max_ts/%1/size/10"_s.arg(minActive), 500,
           QJsonObject{{u"msg"_s, u"down"_s}});
    bool failed = false;
    std::optional<bool> more;
    m_service->getCommunityPostListMoreByScopeID(
        101, [&](bool hasMore) { more = hasMore; }, [&](const QString& text) { failed = !text.isEmpty(); });
    EXPECT_TRUE(testsupport::waitUntil([&] { return failed; }, testsupport::kBackendPatience));
    EXPECT_FALSE(more);
    EXPECT_EQ(m_service->scopePost_min_active, minActive);
    EXPECT_EQ(cache().communityPostArrayForId(101)->count(), 10);
}

TEST_F(PostListsTest, SubscribedPostsAreMirroredInTheTable)
{
    // The teacher follows team 1 (25 posts).
    auto groups = ZqBaseService::create<GroupService>();
    EXPECT_FALSE(await([&](auto ok, auto fail) { groups->followTeamWithId(1, ok, fail); }));

    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getLatestSubscribePostList(ok, fail); }));
    const auto subscribed = cache().subScribePostArray();
    ASSERT_EQ(subscribed->count(), 10);
    EXPECT_EQ(storedIds(), texts(idsOf(subscribed->getAllObjects()))) << "the table holds the first page";
    const quint64 newest = m_service->subScribePost_max_active;
    EXPECT_EQ(newest, subscribed->objectAtIndex(0)->active);
    EXPECT_EQ(m_service->subScribePost_min_active, subscribed->lastObject()->active);

    // Next pages until a short one: has-more only for a full page.
    std::optional<bool> more = true;
    int pages = 0;
    while (more == true && pages < 10) {
        const qsizetype before = subscribed->count();
        more = awaitMore([&](auto ok, auto fail) { m_service->getSubscribePostListMore(ok, fail); });
        ASSERT_TRUE(more);
        EXPECT_EQ(*more, subscribed->count() - before == 10);
        ++pages;
    }
    EXPECT_GE(subscribed->count(), 25);
    EXPECT_EQ(storedIds().size(), 10) << "next pages leave the table alone";

    // Another screen reads the stored posts at once.
    cache().setSubScribePostArray(nullptr);
    auto reader = ZqBaseService::create<PostService>();
    EXPECT_FALSE(await([&](auto ok, auto fail) { reader->getSubscribePostListFromDB(ok, fail); }));
    EXPECT_EQ(texts(idsOf(cache().subScribePostArray()->getAllObjects())), storedIds());
    EXPECT_EQ(texts(reader->postIdArray), storedIds());
    EXPECT_EQ(reader->subScribePost_max_active, newest);

    // An empty first page empties the list and the table, and keeps the older-than cursor.
    const quint64 older = m_service->subScribePost_min_active;
    script(kForum + u"posts_rss/size/10/replys/2"_s, 200,
           QJsonObject{{u"posts"_s, QJsonArray{}}, {u"min_active"_s, 0}, {u"max_active"_s, 0}});
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getLatestSubscribePostList(ok, fail); }));
    EXPECT_EQ(cache().subScribePostArray()->count(), 0);
    EXPECT_TRUE(storedIds().isEmpty());
    EXPECT_EQ(m_service->subScribePost_min_active, older);
    EXPECT_EQ(m_service->subScribePost_max_active, 0u);
}

TEST_F(PostListsTest, ASubscribedPageThatIsNoListFailsAndKeepsListAndTable)
{
    auto groups = ZqBaseService::create<GroupService>();
    EXPECT_FALSE(await([&](auto ok, auto fail) { groups->followTeamWithId(1, ok, fail); }));
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getLatestSubscribePostList(ok, fail); }));
    const QStringList stored = storedIds();
    ASSERT_EQ(stored.size(), 10);
    const QString latest = kForum + u"posts_rss/size/10/replys/2"_s;
    for (const testsupport::HostileReply& reply : testsupport::hostileListReplies(testsupport::listUnder(u"posts"_s))) {
        SCOPED_TRACE(reply.name.toStdString());
        testsupport::scriptHostileReply(server().controlUrl(), latest, reply);
        const std::optional<QString> failure =
            await([&](auto ok, auto fail) { m_service->getLatestSubscribePostList(ok, fail); });
        testsupport::clearScript(server().controlUrl(), latest);
        settle();
        ASSERT_TRUE(failure);
        EXPECT_FALSE(failure->isEmpty()) << "the page has a text to show";
        EXPECT_EQ(texts(idsOf(cache().subScribePostArray()->getAllObjects())), stored);
        EXPECT_EQ(storedIds(), stored);
    }
}

TEST_F(PostListsTest, MergingAPageKeepsTenIdsAndDeletesTheRest)
{
    execute(u"create table deleted_ids(id integer)"_s);
    execute(u"create trigger log_delete after delete on post begin insert into deleted_ids values (old.id); end"_s);
    QList<std::shared_ptr<PostWithComment>> twelve;
    for (quint64 id = 1; id <= 12; ++id)
        twelve << storedPost(id, 100 - id);
    auto page = std::make_shared<PostList>();
    page->posts = twelve;
    m_service->removeDuplicatesInDataBase(page);
    EXPECT_EQ(m_service->postIdArray, (QList<quint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    settle();
    EXPECT_TRUE(column(u"select id from deleted_ids"_s).isEmpty()) << "ids 11 and 12 had no rows yet";
    EXPECT_EQ(column(u"select count(*) from post"_s), QStringList{u"12"_s}) << "the whole page is saved";

    // Ids already there move to the end with the page's; the ones beyond ten go.
    page->posts = {storedPost(5, 200), storedPost(13, 201)};
    m_service->removeDuplicatesInDataBase(page);
    EXPECT_EQ(m_service->postIdArray, (QList<quint64>{1, 2, 3, 4, 6, 7, 8, 9, 10, 5}));
    settle();
    EXPECT_EQ(column(u"select id from deleted_ids order by id"_s), QStringList{u"5"_s}) << "13 had no row yet";
    EXPECT_EQ(column(u"select active from post where id = 5"_s), QStringList{u"200"_s});
}

} // namespace
