// One post end to end at the stand-in backend, with two users: the teacher (A, signed in, the
// creator of community 101) posts there with a picture and a mention of the student (B, acting
// through the backend's controls); B comments, replies and praises; A refreshes, opens the
// detail, replies and comments; A deletes the post. What A's screens would draw is read at each
// notification, as they read it when it reaches them.
#include "PostServiceEnvironment.h"

#include "shell/core/InterfaceFactory.h"
#include "user/core/UserInterface.h"

#include "platform/NotificationCenter.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr quint64 kCommunity = 101;
constexpr quint64 kStudent = 100001; // 张磊

UIImage photo()
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return UIImage(image);
}

// The mentions of a document, as "uid|shown text".
QStringList mentionsOf(const STDocumentPtr& document)
{
    QStringList mentions;
    for (const STElementPtr& element : document->childElements()) {
        if (element->kind() == STElement::Kind::AtFriend) {
            const auto mention = std::static_pointer_cast<STAtFriendElement>(element);
            mentions << mention->friendId + u'|' + mention->text();
        }
    }
    return mentions;
}

class PostEndToEndTest : public PostServiceEnvironment {
protected:
    // The watched post's row in one list.
    struct Row {
        quint64 comments = 0;
        quint64 praises = 0;
        QList<quint64> newestComments;
    };
    // One comment of the detail screen.
    struct Floor {
        quint64 id = 0;
        quint64 replyTotal = 0;
        QList<quint64> newestReplies;
        bool operator==(const Floor&) const = default;
    };
    // What A's screens hold when a notification reaches them: the post ids of each list, the
    // watched post's row in each list that has it, and the watched post's comments.
    struct Shown {
        QString note;
        quint64 id = 0;
        QMap<QString, QList<quint64>> lists;
        QMap<QString, Row> rows;
        QList<Floor> floors;
    };

    void SetUp() override
    {
        PostServiceEnvironment::SetUp();
        UserInterface::registerInterface(InterfaceFactory::factory());
        auto& center = platform::NotificationCenter::defaultCenter();
        for (const QString& name : {PostService::kReloadPostNotification, PostService::kDeletePostNotification}) {
            m_observers.push_back(center.addObserver(name, [this](const platform::Notification& note) {
                m_shown.push_back(shown(note.name, std::any_cast<quint64>(note.object)));
            }));
        }
    }
    void TearDown() override
    {
        m_observers.clear();
        m_detail.reset();
        m_floors.reset();
        m_community.reset();
        m_communityHot.reset();
        PostServiceEnvironment::TearDown();
    }

    // A's list screens, each holding the rows it shows: the subscribed and hot posts, the
    // community's home (its posts and hot posts) and A's own posts.
    void openListScreens()
    {
        EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getLatestSubscribePostList(ok, fail); }));
        EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getLatestHotPostList(ok, fail); }));
        refreshCommunityHome();
        EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getMyPostList(ok, fail); }));
        m_community = cache().communityPostArrayForId(kCommunity);
        m_communityHot = cache().hotCommunityPostArrayForId(kCommunity);
    }
    void refreshCommunityHome()
    {
        EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getCommunityPostListByScopeID(kCommunity, ok, fail); }));
        EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getLatestHotPostListWithCommunityID(kCommunity, ok, fail); }));
    }
    // A's detail screen of the post: its own service, the post, its praises and comments.
    std::shared_ptr<PostInfo> openDetail(quint64 postId)
    {
        m_detail = ZqBaseService::create<PostService>();
        std::shared_ptr<PostInfo> record;
        EXPECT_FALSE(await([&](auto ok, auto fail) {
            m_detail->getPostDetailByPostID(
                postId,
                [&, ok](const std::shared_ptr<PostInfo>& post) {
                    record = post;
                    ok();
                },
                fail);
        }));
        EXPECT_FALSE(await([&](auto ok, auto fail) { m_detail->getPraiseListByPostID(postId, ok, fail); }));
        EXPECT_EQ(awaitMore([&](auto ok, auto fail) { m_detail->getCommentListByPostID(postId, ok, fail); }), false);
        m_floors = cache().postCommentWithReplyArrayForId(postId);
        return record;
    }

    Shown shown(const QString& note, quint64 id) const
    {
        Shown now{note, id, {}, {}, {}};
        const auto listed = [&](const QString& name, const auto& list) {
            if (!list)
                return;
            for (const auto& item : list->getAllObjects()) {
                const std::shared_ptr<PostInfo>& post = postOf(*item);
                now.lists[name] << post->postId;
                if (post->postId == m_watched && !now.rows.contains(name)) {
                    Row row{post->commentNum, post->praiseNum, {}};
                    for (const auto& comment : item->comments)
                        row.newestComments << comment->commentId;
                    now.rows.insert(name, row);
                }
            }
        };
        listed(u"subscribed"_s, cache().subScribePostArray());
        listed(u"hot"_s, cache().hotPostArray());
        listed(u"community"_s, m_community);
        listed(u"community hot"_s, m_communityHot);
        listed(u"own"_s, cache().myPostArray());
        if (m_floors) {
            for (const auto& floor : m_floors->getAllObjects()) {
                Floor shownFloor{floor->commentInfo->commentId, floor->replyTotal, {}};
                for (const auto& reply : floor->replies)
                    shownFloor.newestReplies << reply->replyId;
                now.floors << shownFloor;
            }
        }
        return now;
    }
    static const std::shared_ptr<PostInfo>& postOf(const PostWithComment& item) { return item.postInfo; }
    static const std::shared_ptr<PostInfo>& postOf(const HotPostWithComment& item) { return item.post; }

    // Each row of the last note next to the same row of the one before: its comment count moved
    // by `by`.
    void expectCommentCountsMovedBy(qint64 by)
    {
        ASSERT_GE(m_shown.size(), 2u);
        const Shown& before = m_shown[m_shown.size() - 2];
        const Shown& after = m_shown.back();
        EXPECT_EQ(after.rows.keys(), before.rows.keys()) << "the same lists show the post";
        for (const QString& list : after.rows.keys()) {
            SCOPED_TRACE(list.toStdString());
            EXPECT_EQ(qint64(after.rows[list].comments), qint64(before.rows[list].comments) + by);
        }
    }

    std::vector<platform::ObserverToken> m_observers;
    std::vector<Shown> m_shown;
    quint64 m_watched = 0;
    SquareCacheListPtr<PostWithComment> m_community;
    SquareCacheListPtr<HotPostWithComment> m_communityHot;
    std::shared_ptr<PostService> m_detail;
    SquareCacheListPtr<CommentWithRecentReply> m_floors;
};

TEST_F(PostEndToEndTest, APostLivesFromCreationThroughCommentsToDeletion)
{
    openListScreens();

    // A posts in the community with a picture and a mention of B.
    QStringList uploaded;
    m_service->setPictureUploader([&](const QList<UIImage>& images, ServiceSendImageManager::ErrorSlot error) {
        auto ids = ServiceSendImageManager::getServerUrlSynchronousSendImageDataWithImageArray(images, error);
        uploaded = ids.value_or(QStringList());
        return ids;
    });
    const QString text = u"<M 100001>@张磊</M> 周六下午打球"_s;
    EXPECT_FALSE(await([&](auto ok, auto fail) {
        m_service->postCreateByCommunityID(kCommunity, text, {photo()}, {kStudent}, ok, fail);
    }));
    ASSERT_EQ(m_shown.size(), 1u);
    const Shown created = m_shown.back();
    EXPECT_EQ(created.note, PostService::kReloadPostNotification);
    EXPECT_EQ(created.id, kCommunity);
    ASSERT_FALSE(created.lists[u"own"_s].isEmpty());
    const quint64 postId = created.lists[u"own"_s].first();
    m_watched = postId;
    EXPECT_EQ(created.lists[u"community"_s].value(0), postId) << "first in the community's home";
    EXPECT_EQ(created.lists[u"community hot"_s].value(created.lists[u"community hot"_s].size() - 1), postId)
        << "last among its hot posts";

    ASSERT_EQ(uploaded.size(), 1);
    const ForumPostInfoPtr sent = forumRecord(postId);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->atUserIds, u"100001"_s);
    EXPECT_EQ(sent->category, ForumPostCategoryPhoto);
    ASSERT_TRUE(sent->files);
    ASSERT_EQ(sent->files->size(), 1);
    EXPECT_EQ(QString::number(sent->files->front()->fileId), uploaded.first());
    const auto own = cache().getMyPostbyPostID(postId);
    ASSERT_TRUE(own);
    ASSERT_EQ(own->postInfo->imageURLs.size(), 1);
    EXPECT_TRUE(own->postInfo->imageURLs.first().contains(uploaded.first())) << own->postInfo->imageURLs.first().toStdString();
    EXPECT_EQ(mentionsOf(own->postInfo->document()), QStringList{u"100001|@张磊"_s});

    // B answers: a comment mentioning A, a reply to it, a praise.
    const quint64 floorId =
        backendAct(kStudent, u"floor"_s, {{u"post_id"_s, qint64(postId)}, {u"article"_s, u"<M 200001>@张子涵</M> 几点？"_s}}).value(0);
    const quint64 studentReply =
        backendAct(kStudent, u"comment"_s,
                   {{u"region_type"_s, 256}, {u"region_id"_s, qint64(floorId)}, {u"content"_s, u"我带球"_s}})
            .value(0);
    backendAct(kStudent, u"praise"_s, {{u"post_type"_s, 2}, {u"post_id"_s, qint64(postId)}});

    // The post turns hot; A pulls his lists down, then opens the post.
    control(u"/control/forum/rerank"_s, {{u"heat"_s, QJsonObject{{QString::number(postId), 1000}}}});
    refreshCommunityHome();
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getLatestSubscribePostList(ok, fail); }));
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getLatestHotPostList(ok, fail); }));
    const std::shared_ptr<PostInfo> detail = openDetail(postId);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->commentNum, 2u) << "the floor and its reply, counted as the client counts them";
    EXPECT_EQ(detail->praiseNum, 1u);
    EXPECT_EQ(detail->imageURLs, own->postInfo->imageURLs);
    ASSERT_EQ(m_shown.size(), 2u);
    const Shown opened = m_shown.back();
    EXPECT_EQ(opened.note, PostService::kReloadPostNotification);
    EXPECT_EQ(opened.id, postId);
    for (const QString& list : {u"subscribed"_s, u"hot"_s, u"community"_s, u"community hot"_s}) {
        SCOPED_TRACE(list.toStdString());
        ASSERT_TRUE(opened.rows.contains(list));
        EXPECT_EQ(opened.rows[list].comments, 2u);
        EXPECT_EQ(opened.rows[list].praises, 1u);
        // A community's hot posts come without their comments.
        const bool withComments = list != u"community hot"_s;
        EXPECT_EQ(opened.rows[list].newestComments, withComments ? QList<quint64>{floorId} : QList<quint64>{});
    }
    ASSERT_EQ(m_floors->count(), 1);
    const auto floor = m_floors->objectAtIndex(0);
    EXPECT_EQ(floor->commentInfo->commentId, floorId);
    EXPECT_EQ(floor->commentInfo->user->uid, kStudent);
    EXPECT_EQ(mentionsOf(floor->commentInfo->document()), QStringList{u"200001|@张子涵"_s});
    ASSERT_EQ(floor->replies.size(), 1);
    EXPECT_EQ(floor->replies.first()->replyId, studentReply);
    EXPECT_EQ(mentionsOf(floor->replies.first()->document), QStringList{u"100001|张磊"_s}) << "the reply row names B";
    const auto praises = cache().postPraiseArrayForId(postId);
    ASSERT_EQ(praises->count(), 1);
    EXPECT_EQ(praises->objectAtIndex(0)->user->uid, kStudent);

    // A replies to B on the detail screen: the comment and every row of the post count it.
    EXPECT_FALSE(await([&](auto ok, auto fail) {
        m_detail->replyCreateWithCommentID(floorId, true, u"<M 100001>@张磊</M> 三点"_s, {kStudent}, ok, fail);
    }));
    ASSERT_EQ(m_shown.size(), 3u);
    EXPECT_EQ(m_shown.back().id, postId);
    ASSERT_EQ(m_shown.back().floors.size(), 1);
    const Floor replied = m_shown.back().floors.first();
    EXPECT_EQ(replied.replyTotal, 2u);
    ASSERT_EQ(replied.newestReplies.size(), 2);
    EXPECT_EQ(replied.newestReplies.last(), studentReply);
    expectCommentCountsMovedBy(1);

    // A comments on his post: it joins the detail's comments and leads each row's newest.
    EXPECT_FALSE(await([&](auto ok, auto fail) {
        m_detail->commentCreateWithPostID(postId, true, u"[微笑]不见不散"_s, {}, {}, ok, fail);
    }));
    ASSERT_EQ(m_shown.size(), 4u);
    const Shown commented = m_shown.back();
    EXPECT_EQ(commented.id, postId);
    ASSERT_EQ(commented.floors.size(), 2);
    const quint64 ownComment = commented.floors.last().id;
    EXPECT_NE(ownComment, floorId);
    for (const QString& list : {u"subscribed"_s, u"community"_s, u"own"_s, u"hot"_s}) {
        SCOPED_TRACE(list.toStdString());
        EXPECT_EQ(commented.rows[list].newestComments.value(0), ownComment);
    }
    expectCommentCountsMovedBy(1);

    // The backend agrees with what A's screens showed: the same comments in the same order (oldest
    // first, A's own at the end where the detail put it) with the same replies, and the count.
    EXPECT_EQ(awaitMore([&](auto ok, auto fail) { m_detail->getCommentListByPostID(postId, ok, fail); }), false);
    EXPECT_EQ(shown(u"refreshed"_s, postId).floors, commented.floors);
    const ForumPostInfoPtr counted = forumRecord(postId);
    ASSERT_TRUE(counted);
    EXPECT_EQ(counted->replyNum, 4u) << "two floors and two replies, as the client raised the count";

    // A deletes the post: every list drops it, then the table and the forum.
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_detail->postDeleteByPostID(postId, ok, fail); }));
    ASSERT_EQ(m_shown.size(), 5u);
    const Shown deleted = m_shown.back();
    EXPECT_EQ(deleted.note, PostService::kDeletePostNotification);
    EXPECT_EQ(deleted.id, postId);
    EXPECT_EQ(deleted.lists.keys(), commented.lists.keys());
    for (const QString& list : deleted.lists.keys()) {
        SCOPED_TRACE(list.toStdString());
        EXPECT_TRUE(commented.lists[list].contains(postId)) << "it was shown";
        EXPECT_FALSE(deleted.lists[list].contains(postId));
        EXPECT_EQ(deleted.lists[list].size(), commented.lists[list].size() - 1) << "only that post goes";
    }
    settle();
    EXPECT_FALSE(storedIds().contains(QString::number(postId)));
    EXPECT_FALSE(forumRecord(postId));
}

} // namespace
