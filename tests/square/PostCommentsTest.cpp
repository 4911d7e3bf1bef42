// The post service's comments, replies and praise at the stand-in backend: their pages, the
// optimistic praise and its rollback, comment and reply writes with the cached counts, and
// requests that outlive their service.
#include "PostServiceEnvironment.h"

#include "foundation/foundation_framework/ZqHTTPErrorManager.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/UserInterface.h"

#include "platform/NotificationCenter.h"

#include <QJsonArray>
#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Seeded: 12 floors holding 0, 1, 2 and 5 replies in turn, praised by 25.
constexpr quint64 kFloorPost = 10063;
// Seeded without floors.
constexpr quint64 kQuietPost = 10031;
constexpr quint64 kOtherUser = 100001;

std::shared_ptr<PostInfo> postRecord(quint64 id, quint64 praiseNum, quint64 commentNum, bool praised)
{
    auto post = std::make_shared<PostInfo>();
    post->postId = id;
    post->praiseNum = praiseNum;
    post->commentNum = commentNum;
    post->isPraised = praised;
    post->user = std::make_shared<SquareUserInfo>();
    post->scope = std::make_shared<ScopeInfo>();
    return post;
}

std::shared_ptr<CommentInfo> commentRecord(quint64 id)
{
    auto comment = std::make_shared<CommentInfo>();
    comment->commentId = id;
    comment->user = std::make_shared<ReplyUserInfo>();
    return comment;
}

std::shared_ptr<PostWithComment> listedPost(quint64 id, quint64 praiseNum, quint64 commentNum, bool praised = false)
{
    auto item = std::make_shared<PostWithComment>();
    item->postInfo = postRecord(id, praiseNum, commentNum, praised);
    item->comments = {commentRecord(1), commentRecord(2)};
    return item;
}

std::shared_ptr<HotPostWithComment> hotPost(quint64 id, quint64 praiseNum, quint64 commentNum, bool praised = false)
{
    auto item = std::make_shared<HotPostWithComment>();
    item->post = postRecord(id, praiseNum, commentNum, praised);
    item->comments = {commentRecord(1)};
    return item;
}

QList<quint64> replyIdsOf(const QList<std::shared_ptr<Reply>>& replies)
{
    QList<quint64> ids;
    for (const auto& reply : replies)
        ids << reply->replyInfo->replyId;
    return ids;
}

UIImage picture(Qt::GlobalColor color)
{
    QImage image(48, 32, QImage::Format_RGB32);
    image.fill(color);
    return UIImage(image);
}

class PostCommentsTest : public PostServiceEnvironment {
protected:
    void SetUp() override
    {
        PostServiceEnvironment::SetUp();
        UserInterface::registerInterface(InterfaceFactory::factory());
        m_reloadToken = platform::NotificationCenter::defaultCenter().addObserver(
            PostService::kReloadPostNotification, [this](const platform::Notification& note) {
                m_reloaded << std::any_cast<quint64>(note.object);
            });
    }
    void TearDown() override
    {
        m_reloadToken.reset();
        PostServiceEnvironment::TearDown();
    }

    void act(const QString& action, const QJsonObject& body, int times = 1) { backendAct(kOtherUser, action, body, times); }
    void addFloors(quint64 postId, int times)
    {
        act(u"floor"_s, {{u"post_id"_s, qint64(postId)}, {u"article"_s, u"楼"_s}}, times);
    }
    void addReplies(quint64 commentId, int times)
    {
        act(u"comment"_s, {{u"region_type"_s, 256}, {u"region_id"_s, qint64(commentId)}, {u"content"_s, u"回"_s}}, times);
    }

    // The first comment page of the post, on the test's service: its entry.
    SquareCacheListPtr<CommentWithRecentReply> loadComments(quint64 postId)
    {
        EXPECT_EQ(awaitMore([&](auto ok, auto fail) { m_service->getCommentListByPostID(postId, ok, fail); }).has_value(), true);
        return cache().postCommentWithReplyArrayForId(postId);
    }
    static std::shared_ptr<CommentWithRecentReply> floorWithReplies(const SquareCacheListPtr<CommentWithRecentReply>& comments,
                                                                     quint64 replyTotal)
    {
        for (const auto& comment : comments->getAllObjects()) {
            if (comment->replyTotal == replyTotal)
                return comment;
        }
        ADD_FAILURE() << "no floor with " << replyTotal << " replies";
        return nullptr;
    }
    quint64 teacher() const { return testsupport::kSeedTeacherUid; }

    QList<quint64> m_reloaded;
    platform::ObserverToken m_reloadToken;
};

TEST_F(PostCommentsTest, NextPagesAreAskedByTheCachedCount)
{
    struct Case {
        const char* what;
        bool replies;
        int cached;
        QString path;
    } const cases[] = {
        {"25 comments", false, 25, u"posts_list/region_type/128/region_id/%1/post_type/7/replys/2/page/3/size/10"_s},
        {"19 replies", true, 19, u"posts_list/region_type/256/region_id/%1/post_type/8/page/1/size/20"_s},
        {"20 replies", true, 20, u"posts_list/region_type/256/region_id/%1/post_type/8/page/2/size/20"_s},
        {"40 replies", true, 40, u"posts_list/region_type/256/region_id/%1/post_type/8/page/3/size/20"_s},
    };
    quint64 id = 900001;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++id; // an id of its own per case, so each path is asked once
        if (c.replies) {
            const auto entry = cache().postReplyArrayForId(id);
            for (int i = 0; i < c.cached; ++i) {
                auto reply = std::make_shared<Reply>();
                reply->replyInfo = std::make_shared<ReplyInfo>();
                entry->addObject(reply);
            }
            awaitMore([&](auto ok, auto fail) { m_service->getReplyListMoreBycommentID(id, ok, fail); });
        } else {
            const auto entry = cache().postCommentWithReplyArrayForId(id);
            for (int i = 0; i < c.cached; ++i)
                entry->addObject(std::make_shared<CommentWithRecentReply>());
            awaitMore([&](auto ok, auto fail) { m_service->getCommentListMoreByPostID(id, ok, fail); });
        }
        EXPECT_EQ(count(kForum + c.path.arg(id)), 1);
    }
}

TEST_F(PostCommentsTest, CommentPagesReportMoreForAFullPageAndKeepAnEntryPerPost)
{
    addFloors(kQuietPost, 9);
    EXPECT_EQ(awaitMore([&](auto ok, auto fail) { m_service->getCommentListByPostID(kQuietPost, ok, fail); }), false)
        << "9 comments";
    addFloors(kQuietPost, 1);
    EXPECT_EQ(awaitMore([&](auto ok, auto fail) { m_service->getCommentListByPostID(kQuietPost, ok, fail); }), true)
        << "10 comments";
    const auto quiet = cache().postCommentWithReplyArrayForId(kQuietPost);
    EXPECT_EQ(quiet->count(), 10);

    // Another post starts an entry of its own at once; the first one's rows stay.
    bool done = false;
    m_service->getCommentListByPostID(kFloorPost, [&](bool) { done = true; }, [&](const QString&) { done = true; });
    EXPECT_EQ(m_service->currentCommentPostID, kFloorPost);
    EXPECT_EQ(cache().postCommentWithReplyArray()->count(), 0) << "empty before the answer";
    ASSERT_TRUE(testsupport::waitUntil([&] { return done; }, testsupport::kBackendPatience));
    const auto floors = cache().postCommentWithReplyArrayForId(kFloorPost);
    EXPECT_NE(floors, quiet);
    EXPECT_EQ(quiet->count(), 10);
    EXPECT_EQ(floors->count(), 10);

    // The floors carry their reply counts and newest replies.
    const auto five = floorWithReplies(floors, 5);
    ASSERT_TRUE(five);
    EXPECT_EQ(five->replies.size(), 2);
    EXPECT_EQ(five->replies.first()->commentId, five->commentInfo->commentId);

    EXPECT_EQ(awaitMore([&](auto ok, auto fail) { m_service->getCommentListMoreByPostID(kFloorPost, ok, fail); }), false);
    EXPECT_EQ(floors->count(), 12);
    EXPECT_EQ(count(kForum + u"posts_list/region_type/128/region_id/10063/post_type/7/replys/2/page/2/size/10"_s), 1);
}

TEST_F(PostCommentsTest, AReplyPageAskedAgainMergesItsRepliesOnce)
{
    const auto floor = floorWithReplies(loadComments(kFloorPost), 0);
    ASSERT_TRUE(floor);
    const quint64 floorId = floor->commentInfo->commentId;
    addReplies(floorId, 25);
    EXPECT_EQ(awaitMore([&](auto ok, auto fail) { m_service->getReplyListBycommentID(floorId, ok, fail); }), true);
    const auto replies = cache().postReplyArrayForId(floorId);
    EXPECT_EQ(replies->count(), 20);
    EXPECT_EQ(m_service->currentReplyCommentID, floorId);

    // The server pages replies oldest first: a newer one comes on the last page, after those held.
    addReplies(floorId, 1);
    EXPECT_EQ(awaitMore([&](auto ok, auto fail) { m_service->getReplyListMoreBycommentID(floorId, ok, fail); }), false);
    EXPECT_EQ(replies->count(), 26);
    // With 26 held the next page is page 2 again: it repeats only replies already held.
    EXPECT_EQ(awaitMore([&](auto ok, auto fail) { m_service->getReplyListMoreBycommentID(floorId, ok, fail); }), false);
    const QList<quint64> ids = replyIdsOf(replies->getAllObjects());
    EXPECT_EQ(ids.size(), 26);
    EXPECT_EQ(QSet<quint64>(ids.cbegin(), ids.cend()).size(), 26) << "each reply once";
}

TEST_F(PostCommentsTest, ANextCommentPageAfterTheUsersOwnCommentAddsEachCommentOnce)
{
    addFloors(kQuietPost, 12);
    const auto floors = loadComments(kQuietPost);
    ASSERT_EQ(floors->count(), 10);
    EXPECT_FALSE(await([&](auto ok, auto fail) {
        m_service->commentCreateWithPostID(kQuietPost, true, u"我的楼"_s, {}, {}, ok, fail);
    }));
    ASSERT_EQ(floors->count(), 11);

    // 13 on the server now: page 2 holds a comment the list shows already.
    EXPECT_EQ(awaitMore([&](auto ok, auto fail) { m_service->getCommentListMoreByPostID(kQuietPost, ok, fail); }), false);
    QList<quint64> ids;
    for (const auto& floor : floors->getAllObjects())
        ids << floor->commentInfo->commentId;
    EXPECT_EQ(ids.size(), 13);
    EXPECT_EQ(QSet<quint64>(ids.cbegin(), ids.cend()).size(), 13) << "each comment once";
}

TEST_F(PostCommentsTest, EmptyFirstPagesKeepTheReplyAndPraiseEntries)
{
    const auto floors = loadComments(kFloorPost);
    const auto floor = floorWithReplies(floors, 5);
    ASSERT_TRUE(floor);
    const quint64 floorId = floor->commentInfo->commentId;
    EXPECT_EQ(awaitMore([&](auto ok, auto fail) { m_service->getReplyListBycommentID(floorId, ok, fail); }), false);
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getPraiseListByPostID(kFloorPost, ok, fail); }));
    const auto replies = cache().postReplyArrayForId(floorId);
    const auto praises = cache().postPraiseArrayForId(kFloorPost);
    ASSERT_EQ(replies->count(), 5);
    ASSERT_EQ(praises->count(), 10);
    const quint64 oldest = m_service->postPraise_min_active;
    EXPECT_EQ(oldest, praises->lastObject()->time) << "milliseconds, as the forum gives them";

    const QJsonObject emptyData{{u"total"_s, 0}, {u"count"_s, 0}, {u"max_ts"_s, 0}, {u"min_ts"_s, 0}, {u"data"_s, QJsonArray{}}};
    const QJsonObject emptyUsers{{u"total"_s, 0}, {u"count"_s, 0}, {u"max_ts"_s, 0}, {u"min_ts"_s, 0}, {u"users"_s, QJsonArray{}}};
    script(kForum + u"posts_list/region_type/256/region_id/%1/post_type/8/page/1/size/20"_s.arg(floorId), 200, emptyData);
    script(kForum + u"praise_api_list/post_type/2/post_id/10063/size/10"_s, 200, emptyUsers);
    EXPECT_EQ(awaitMore([&](auto ok, auto fail) { m_service->getReplyListBycommentID(floorId, ok, fail); }), false);
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getPraiseListByPostID(kFloorPost, ok, fail); }));
    EXPECT_EQ(replies->count(), 5);
    EXPECT_EQ(praises->count(), 10);

    // Praise pages go on from the oldest praise held: 25 in all.
    m_service->postPraise_min_active = oldest;
    EXPECT_EQ(awaitMore([&](auto ok, auto fail) { m_service->getPraiseListMoreByPostID(kFloorPost, ok, fail); }), true);
    EXPECT_EQ(awaitMore([&](auto ok, auto fail) { m_service->getPraiseListMoreByPostID(kFloorPost, ok, fail); }), false);
    EXPECT_EQ(praises->count(), 25);

    // An empty first page of comments empties the post's comments (they were all deleted).
    script(kForum + u"posts_list/region_type/128/region_id/10063/post_type/7/replys/2/page/1/size/10"_s, 200, emptyData);
    EXPECT_EQ(awaitMore([&](auto ok, auto fail) { m_service->getCommentListByPostID(kFloorPost, ok, fail); }), false);
    EXPECT_EQ(floors->count(), 0);
}

TEST_F(PostCommentsTest, PraiseSyncMovesEachRecordOnceAndNoCountBelowZero)
{
    struct Case {
        const char* what;
        bool praised;
        quint64 count;
        bool newState;
        bool expectPraised;
        quint64 expectCount;
    } const cases[] = {
        {"praised", false, 25, true, true, 26},
        {"withdrawn", true, 26, false, false, 25},
        {"0 withdrawn stays 0", true, 0, false, false, 0},
        {"already praised", true, 7, true, true, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cache().clearAllObjects();
        // One record in the subscribed and the team list, a hot copy of its own, a community hot
        // copy that praise leaves alone.
        const auto shared = listedPost(kFloorPost, c.count, 12, c.praised);
        cache().subScribePostArray()->addObject(shared);
        const auto team = cache().teamPostArrayForId(1);
        team->addObject(shared);
        const auto hot = hotPost(kFloorPost, c.count, 12, c.praised);
        cache().hotPostArray()->addObject(hot);
        const auto communityHot = cache().hotCommunityPostArrayForId(101);
        communityHot->addObject(hotPost(kFloorPost, 5, 12, false));
        m_reloaded.clear();

        PostService::synPraiseDataSource(kFloorPost, c.newState, false);
        EXPECT_EQ(shared->postInfo->isPraised, c.expectPraised);
        EXPECT_EQ(shared->postInfo->praiseNum, c.expectCount) << "one record in two lists moves once";
        EXPECT_EQ(hot->post->isPraised, c.expectPraised);
        EXPECT_EQ(hot->post->praiseNum, c.expectCount);
        EXPECT_EQ(communityHot->objectAtIndex(0)->post->praiseNum, 5u);
        EXPECT_EQ(m_reloaded, QList<quint64>{kFloorPost});
    }
}

TEST_F(PostCommentsTest, APraiseInFlightIsAskedOnItsOwnServiceOnly)
{
    // The user's seeded praise of the post is its oldest: not on the first page.
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getPraiseListByPostID(kFloorPost, ok, fail); }));
    const auto praises = cache().postPraiseArrayForId(kFloorPost);
    ASSERT_EQ(praises->count(), 10);
    ASSERT_NE(praises->objectAtIndex(0)->user->uid, teacher());
    PostService::synPraiseDataSource(kFloorPost, false, true);
    EXPECT_EQ(praises->count(), 10) << "no praise of the user to take out";
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->postPraiseCancelByID(kFloorPost, true, ok, fail); }));

    PostService::synPraiseDataSource(kFloorPost, true, true);
    ASSERT_EQ(praises->count(), 11);
    EXPECT_EQ(praises->objectAtIndex(0)->user->uid, teacher()) << "the user's praise shows first at once";
    bool done = false;
    std::optional<QString> failure;
    m_service->postPraiseCommitByID(kFloorPost, true, [&] { done = true; }, [&](const QString& text) {
        failure = text;
        done = true;
    });
    EXPECT_TRUE(m_service->isPostPariseOperationExecuting(kFloorPost));
    EXPECT_FALSE(m_service->isPostPariseOperationExecuting(kQuietPost));
    const auto other = ZqBaseService::create<PostService>();
    EXPECT_FALSE(other->isPostPariseOperationExecuting(kFloorPost)) << "in flight on the first service only";
    ASSERT_TRUE(testsupport::waitUntil([&] { return done; }, testsupport::kBackendPatience));
    EXPECT_FALSE(failure);
    EXPECT_FALSE(m_service->isPostPariseOperationExecuting(kFloorPost));

    // The forum holds the praise anew: the newest one is the user's.
    EXPECT_FALSE(await([&](auto ok, auto fail) { other->getPraiseListByPostID(kFloorPost, ok, fail); }));
    EXPECT_EQ(praises->count(), 10);
    EXPECT_EQ(praises->objectAtIndex(0)->user->uid, teacher());
    EXPECT_GT(praises->objectAtIndex(0)->time, 0u);
}

TEST_F(PostCommentsTest, AFailedPraiseOrWithdrawalIsUndone)
{
    struct Case {
        const char* what;
        bool praise; // the new state sent
        QString path;
    } const cases[] = {
        {"praise", true, u"uia_api_posts"_s},
        {"withdrawal", false, u"uia_api_posts_del/atype/p/post_type/2/post_id/10063"_s},
    };
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getPraiseListByPostID(kFloorPost, ok, fail); }));
    const auto praises = cache().postPraiseArrayForId(kFloorPost);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool before = !c.praise;
        const auto shared = listedPost(kFloorPost, 25, 12, before);
        cache().subScribePostArray()->renewAllObjectsWithArray({shared});
        cache().myPostArray()->renewAllObjectsWithArray({shared});
        const auto hot = hotPost(kFloorPost, 25, 12, before);
        cache().hotPostArray()->renewAllObjectsWithArray({hot});
        if (before)
            PostService::synPraiseDataSource(kFloorPost, true, true);
        const qsizetype praiseRows = praises->count();

        script(kForum + c.path, 500, QJsonObject{{u"msg"_s, u"down"_s}});
        PostService::synPraiseDataSource(kFloorPost, c.praise, true);
        EXPECT_EQ(shared->postInfo->praiseNum, c.praise ? 26u : 24u);
        std::optional<QString> failure;
        const auto start = c.praise ? &PostService::postPraiseCommitByID : &PostService::postPraiseCancelByID;
        ((*m_service).*start)(kFloorPost, true, [] { ADD_FAILURE() << "refused by the backend"; },
                              [&](const QString& text) { failure = text; });
        ASSERT_TRUE(testsupport::waitUntil([&] { return failure.has_value(); }, testsupport::kBackendPatience));
        EXPECT_FALSE(failure->isEmpty());
        EXPECT_FALSE(m_service->isPostPariseOperationExecuting(kFloorPost));
        EXPECT_EQ(shared->postInfo->isPraised, before);
        EXPECT_EQ(shared->postInfo->praiseNum, 25u);
        EXPECT_EQ(hot->post->isPraised, before);
        EXPECT_EQ(hot->post->praiseNum, 25u);
        EXPECT_EQ(praises->count(), praiseRows);
        EXPECT_EQ(praises->objectAtIndex(0)->user->uid == teacher(), before);
    }
}

TEST_F(PostCommentsTest, ACommentReachesEachCachedCopyOnceAndItsDeletionTakesItBack)
{
    const auto floors = loadComments(kFloorPost);
    ASSERT_EQ(floors->count(), 10);
    const auto shared = listedPost(kFloorPost, 25, 12);
    cache().subScribePostArray()->addObject(shared);
    const auto team = cache().teamPostArrayForId(1);
    team->addObject(shared);
    cache().myPostArray()->addObject(shared);
    const auto hot = hotPost(kFloorPost, 25, 12);
    cache().hotPostArray()->addObject(hot);
    const auto communityHotList = cache().hotCommunityPostArrayForId(101);
    const auto communityHot = hotPost(kFloorPost, 25, 12);
    communityHotList->addObject(communityHot);

    EXPECT_FALSE(await([&](auto ok, auto fail) {
        m_service->commentCreateWithPostID(kFloorPost, true, u"第13楼 <M 12>@甲</M>"_s, {}, {12, 34}, ok, fail);
    }));
    ASSERT_EQ(floors->count(), 11);
    const std::shared_ptr<CommentInfo> created = floors->lastObject()->commentInfo;
    EXPECT_EQ(created->content, u"第13楼 <M 12>@甲</M>"_s);
    EXPECT_EQ(created->atUsers, u"12,34"_s);
    EXPECT_EQ(created->user->uid, teacher());
    EXPECT_EQ(floors->lastObject()->replyTotal, 0u);
    EXPECT_EQ(shared->postInfo->commentNum, 13u) << "one record in three lists counts once";
    ASSERT_EQ(shared->comments.size(), 3);
    EXPECT_EQ(shared->comments.first(), created);
    EXPECT_EQ(hot->post->commentNum, 13u);
    EXPECT_EQ(hot->comments.first(), created);
    EXPECT_EQ(communityHot->post->commentNum, 13u);
    EXPECT_EQ(m_reloaded, QList<quint64>{kFloorPost});
    EXPECT_EQ(count(kForum + u"posts_post"_s), 1);

    m_reloaded.clear();
    EXPECT_FALSE(await([&](auto ok, auto fail) {
        m_service->commentDeleteByPostID(kFloorPost, created->commentId, ok, fail);
    }));
    EXPECT_EQ(floors->count(), 10);
    EXPECT_EQ(shared->postInfo->commentNum, 12u);
    EXPECT_EQ(shared->comments.size(), 2);
    EXPECT_FALSE(shared->comments.contains(created));
    EXPECT_EQ(hot->post->commentNum, 12u);
    EXPECT_FALSE(hot->comments.contains(created)) << "a deleted comment leaves the hot card too";
    EXPECT_EQ(communityHot->post->commentNum, 12u);
    EXPECT_EQ(m_reloaded, QList<quint64>{kFloorPost});

    // Somebody else's comment is not the user's to delete: nothing changes.
    const auto foreign = floors->objectAtIndex(0)->commentInfo;
    ASSERT_NE(foreign->user->uid, teacher());
    const auto refused = await([&](auto ok, auto fail) {
        m_service->commentDeleteByPostID(kFloorPost, foreign->commentId, ok, fail);
    });
    EXPECT_TRUE(refused);
    EXPECT_EQ(floors->count(), 10);
    EXPECT_EQ(shared->postInfo->commentNum, 12u);
}

TEST_F(PostCommentsTest, CommentPicturesAreSentOnlyWithAnIdForEach)
{
    const auto floors = loadComments(kQuietPost);
    const QList<UIImage> two{picture(Qt::red), picture(Qt::blue)};
    const platform::Error unconfirmed = ZqHTTPErrorManager::httpResponseDataPraseError();
    const platform::Error unreachable = platform::Error::make(u"NSURLErrorDomain"_s, -1004, u"连不上"_s);
    struct Case {
        const char* what;
        PostService::PictureUploader uploader; // none: the image service
        std::optional<QString> failure;
    } const cases[] = {
        {"two pictures", {}, std::nullopt},
        {"an upload refused",
         [unreachable](const QList<UIImage>&, ServiceSendImageManager::ErrorSlot error) -> std::optional<QStringList> {
             *error = unreachable;
             return std::nullopt;
         },
         ZqHTTPErrorManager::parseHttpError(unreachable)},
        {"one id short",
         [](const QList<UIImage>&, ServiceSendImageManager::ErrorSlot) -> std::optional<QStringList> {
             return QStringList{u"10001"_s};
         },
         ZqHTTPErrorManager::parseHttpError(unconfirmed)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto service = ZqBaseService::create<PostService>();
        if (c.uploader)
            service->setPictureUploader(c.uploader);
        const int sent = count(kForum + u"posts_post"_s);
        const qsizetype rows = floors->count();
        const auto failure = await([&](auto ok, auto fail) {
            service->commentCreateWithPostID(kQuietPost, true, u"看图"_s, two, {}, ok, fail);
        });
        EXPECT_EQ(failure, c.failure);
        if (c.failure) {
            EXPECT_EQ(count(kForum + u"posts_post"_s), sent) << "nothing published";
            EXPECT_EQ(floors->count(), rows);
        } else {
            ASSERT_EQ(floors->count(), rows + 1);
            const auto images = floors->lastObject()->commentInfo->imageURLs;
            ASSERT_TRUE(images);
            EXPECT_EQ(images->size(), 2);
        }
    }
    EXPECT_EQ(ZqHTTPErrorManager::parseHttpError(unconfirmed), u"数据解析异常"_s);
}

TEST_F(PostCommentsTest, RepliesCountOnTheirCommentAndTheirPost)
{
    const auto floors = loadComments(kFloorPost);
    const auto shared = listedPost(kFloorPost, 25, 12);
    cache().subScribePostArray()->addObject(shared);
    const auto communityHot = hotPost(kFloorPost, 25, 12);
    const auto communityHotList = cache().hotCommunityPostArrayForId(101);
    communityHotList->addObject(communityHot);

    const auto floor = floorWithReplies(floors, 5);
    ASSERT_TRUE(floor);
    const quint64 floorId = floor->commentInfo->commentId;
    EXPECT_EQ(awaitMore([&](auto ok, auto fail) { m_service->getReplyListBycommentID(floorId, ok, fail); }), false);
    const auto replies = cache().postReplyArrayForId(floorId);
    ASSERT_EQ(replies->count(), 5);

    // All replies loaded: the comment-replies screen's list takes the new one at its end.
    EXPECT_FALSE(await([&](auto ok, auto fail) {
        m_service->replyCreateWithCommentID(floorId, false, u"同意"_s, {12}, ok, fail);
    }));
    ASSERT_EQ(replies->count(), 6);
    const std::shared_ptr<ReplyInfo> made = replies->lastObject()->replyInfo;
    EXPECT_EQ(made->content, u"同意"_s);
    EXPECT_EQ(made->user->uid, teacher());
    EXPECT_EQ(floor->replies.first(), made);
    EXPECT_EQ(floor->replyTotal, 6u);
    EXPECT_EQ(shared->postInfo->commentNum, 13u);
    EXPECT_EQ(communityHot->post->commentNum, 13u);
    EXPECT_EQ(m_reloaded, QList<quint64>{kFloorPost});

    // From the detail screen the replies list is not the one shown: it is left alone.
    EXPECT_FALSE(await([&](auto ok, auto fail) {
        m_service->replyCreateWithCommentID(floorId, true, u"再同意"_s, {}, ok, fail);
    }));
    EXPECT_EQ(replies->count(), 6);
    EXPECT_EQ(floor->replyTotal, 7u);
    EXPECT_EQ(shared->postInfo->commentNum, 14u);
    const quint64 second = floor->replies.first()->replyId;

    // Deleting takes the counts back, the post's too.
    m_reloaded.clear();
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->replyDeleteByID(made->replyId, floorId, ok, fail); }));
    EXPECT_EQ(replies->count(), 5);
    EXPECT_FALSE(floor->replies.contains(made));
    EXPECT_EQ(floor->replyTotal, 6u);
    EXPECT_EQ(shared->postInfo->commentNum, 13u);
    EXPECT_EQ(communityHot->post->commentNum, 13u);
    EXPECT_EQ(m_reloaded, (QList<quint64>{floorId, kFloorPost})) << "the comment's rows, then the post's";
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->replyDeleteByID(second, floorId, ok, fail); }));
    EXPECT_EQ(floor->replyTotal, 5u);
    EXPECT_EQ(shared->postInfo->commentNum, 12u);

    // A reply that is not among the newest still lowers the total, never below 0.
    PostService::removeReplyCacheWithReplyID(999999, floorId);
    EXPECT_EQ(floor->replyTotal, 4u);
    floor->replyTotal = 0;
    PostService::removeReplyCacheWithReplyID(999999, floorId);
    EXPECT_EQ(floor->replyTotal, 0u);
}

// A card of a post list shows its post's newest comments; a reply to one of them, sent while no
// screen holds the post's comments, raises the card's count and reloads its row.
TEST_F(PostCommentsTest, AReplyFromAListCardRaisesThatCardsCount)
{
    const QList<quint64> floors = backendAct(kOtherUser, u"floor"_s, {{u"post_id"_s, qint64(kQuietPost)}, {u"article"_s, u"楼"_s}});
    ASSERT_EQ(floors.size(), 1);
    const auto card = listedPost(kQuietPost, 0, 1);
    card->comments = {commentRecord(floors.first())};
    cache().teamPostArrayForId(1)->addObject(card);
    const auto hot = hotPost(kQuietPost, 0, 1);
    hot->comments = {commentRecord(floors.first())};
    cache().hotPostArray()->addObject(hot);
    const auto elsewhere = listedPost(kFloorPost, 25, 12);
    cache().subScribePostArray()->addObject(elsewhere);
    ASSERT_FALSE(cache().postCommentWithReplyArrayIfAnyForId(kQuietPost));

    EXPECT_FALSE(await([&](auto ok, auto fail) {
        m_service->replyCreateWithCommentID(floors.first(), false, u"同意"_s, {}, ok, fail);
    }));
    EXPECT_EQ(card->postInfo->commentNum, 2u);
    EXPECT_EQ(hot->post->commentNum, 2u);
    EXPECT_EQ(elsewhere->postInfo->commentNum, 12u);
    EXPECT_EQ(m_reloaded, QList<quint64>{kQuietPost});

    // A reply to a comment no card shows changes no count.
    m_reloaded.clear();
    card->comments.clear();
    hot->comments.clear();
    EXPECT_FALSE(await([&](auto ok, auto fail) {
        m_service->replyCreateWithCommentID(floors.first(), false, u"再同意"_s, {}, ok, fail);
    }));
    EXPECT_EQ(card->postInfo->commentNum, 2u);
    EXPECT_TRUE(m_reloaded.isEmpty());
}

TEST_F(PostCommentsTest, AReplyJoinsAPartlyLoadedListWithItsPages)
{
    const auto floor = floorWithReplies(loadComments(kFloorPost), 0);
    ASSERT_TRUE(floor);
    const quint64 floorId = floor->commentInfo->commentId;
    addReplies(floorId, 25);
    const auto floors = loadComments(kFloorPost);
    const auto reloaded = floorWithReplies(floors, 25);
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(awaitMore([&](auto ok, auto fail) { m_service->getReplyListBycommentID(floorId, ok, fail); }), true);
    const auto replies = cache().postReplyArrayForId(floorId);
    ASSERT_EQ(replies->count(), 20);

    EXPECT_FALSE(await([&](auto ok, auto fail) {
        m_service->replyCreateWithCommentID(floorId, false, u"晚到"_s, {}, ok, fail);
    }));
    EXPECT_EQ(replies->count(), 20) << "5 older ones are not loaded yet";
    EXPECT_EQ(reloaded->replyTotal, 26u);
}

TEST_F(PostCommentsTest, AWriteOutlivesItsServiceAndAPageReadDoesNot)
{
    const auto floors = loadComments(kFloorPost);
    const auto shared = listedPost(kFloorPost, 25, 12);
    cache().subScribePostArray()->addObject(shared);

    bool called = false;
    auto writer = ZqBaseService::create<PostService>();
    writer->commentCreateWithPostID(kFloorPost, true, u"走了也要发"_s, {}, {}, [&] { called = true; },
                                    [&](const QString&) { called = true; });
    writer.reset();
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_reloaded.contains(kFloorPost); }, testsupport::kBackendPatience));
    EXPECT_EQ(floors->count(), 11);
    EXPECT_EQ(shared->postInfo->commentNum, 13u);
    EXPECT_FALSE(called) << "a released service's blocks are skipped";

    // A page read of a released service calls nothing. The same read on a live service rides
    // on the running request, whose answer reaches its callers in the order they came.
    const QString page = kForum + u"posts_list/region_type/128/region_id/10031/post_type/7/replys/2/page/1/size/10"_s;
    auto reader = ZqBaseService::create<PostService>();
    reader->getCommentListByPostID(kQuietPost, [&](bool) { called = true; }, [&](const QString&) { called = true; });
    reader.reset();
    EXPECT_TRUE(awaitMore([&](auto ok, auto fail) { m_service->getCommentListByPostID(kQuietPost, ok, fail); }));
    EXPECT_EQ(count(page), 1) << "one request answered both";
    EXPECT_FALSE(called);
}

} // namespace
