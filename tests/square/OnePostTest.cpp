// One post through the post service at the stand-in backend: its detail, its creation in a team
// or community with pictures and mentions, its deletion, and the lists and notifications that
// follow each.
#include "PostServiceEnvironment.h"

#include "square/service/group/GroupService.h"

#include "foundation/foundation_framework/ZqHTTPErrorManager.h"

#include "platform/NotificationCenter.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

using namespace Qt::StringLiterals;

namespace {

constexpr quint64 kOtherUid = 100001; // 张磊, a user of the seed beside the signed-in teacher

UIImage filledPicture(int width, int height, Qt::GlobalColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return UIImage(image);
}

class OnePostTest : public PostServiceEnvironment {
protected:
    // A notification the service posted, with its id.
    struct Note {
        QString name;
        quint64 id = 0;
        bool operator==(const Note&) const = default;
    };

    void SetUp() override
    {
        PostServiceEnvironment::SetUp();
        auto& center = platform::NotificationCenter::defaultCenter();
        for (const QString& name : {PostService::kReloadPostNotification, PostService::kDeletePostNotification}) {
            m_observers.push_back(center.addObserver(name, [this](const platform::Notification& note) {
                m_notes.push_back({note.name, std::any_cast<quint64>(note.object)});
            }));
        }
    }
    void TearDown() override
    {
        m_observers.clear();
        PostServiceEnvironment::TearDown();
    }

    std::optional<QString> create(qint64 regionType, quint64 scopeId, const QString& text, const QList<UIImage>& images = {},
                                  const QList<quint64>& mentions = {})
    {
        return await([&](auto ok, auto fail) {
            m_service->postCreateByScopeID(scopeId, regionType, text, images, mentions, ok, fail);
        });
    }
    quint64 newestOwnPostId() { return cache().myPostArray()->objectAtIndex(0)->postInfo->postId; }
    static QString dataErrorText() { return ZqHTTPErrorManager::parseHttpError(ZqHTTPErrorManager::httpResponseDataPraseError()); }

    std::vector<Note> m_notes;
    std::vector<platform::ObserverToken> m_observers;
};

TEST_F(OnePostTest, ACreatedPostLeadsItsScopeListAndTheOwnPosts)
{
    // The team's and the community's lists, the community's hot posts and the own posts are loaded.
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getTeamPostListByScopeID(1, ok, fail); }));
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getCommunityPostListByScopeID(101, ok, fail); }));
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getLatestHotPostListWithCommunityID(101, ok, fail); }));
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getMyPostList(ok, fail); }));
    const auto team = cache().teamPostArrayForId(1);
    const auto community = cache().communityPostArrayForId(101);
    const auto communityHot = cache().hotCommunityPostArrayForId(101);

    struct Case {
        const char* name;
        qint64 regionType;
        quint64 scopeId;
        QList<quint64> mentions;
        QString atUids;
    };
    const Case cases[] = {
        {"a team post mentioning nobody", 8, 1, {}, u""_s},
        {"a community post mentioning users 12 and 34", 16, 101, {12, 34}, u"12,34"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_notes.clear();
        const QList<quint64> teamBefore = idsOf(team->getAllObjects());
        const QList<quint64> communityBefore = idsOf(community->getAllObjects());
        const QList<quint64> hotBefore = idsOf(communityHot->getAllObjects());
        const qsizetype ownBefore = cache().myPostArray()->count();

        const QString text = u"<M 12>@同学</M> 周末见 %1"_s.arg(c.scopeId);
        EXPECT_FALSE(create(c.regionType, c.scopeId, text, {}, c.mentions));

        ASSERT_EQ(cache().myPostArray()->count(), ownBefore + 1);
        const quint64 created = newestOwnPostId();
        EXPECT_EQ(m_notes, (std::vector<Note>{{u"ReloadPost"_s, c.scopeId}})) << "the scope id, not the post's";
        const ForumPostInfoPtr sent = forumRecord(created);
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->atUserIds, c.atUids);
        EXPECT_EQ(sent->category, ForumPostCategoryText);
        EXPECT_EQ(sent->article, text);
        ASSERT_TRUE(sent->scope);
        EXPECT_EQ(sent->scope->scopeId, c.scopeId);

        if (c.regionType == ForumRegionTeam) {
            EXPECT_EQ(m_service->currentTeamID, c.scopeId);
            EXPECT_EQ(idsOf(team->getAllObjects()), QList<quint64>{created} + teamBefore);
            EXPECT_EQ(idsOf(community->getAllObjects()), communityBefore) << "the community lists stay";
            EXPECT_EQ(idsOf(communityHot->getAllObjects()), hotBefore);
            EXPECT_NE(team->objectAtIndex(0)->postInfo, cache().myPostArray()->objectAtIndex(0)->postInfo)
                << "each list has a record of its own";
        } else {
            EXPECT_EQ(m_service->currentCommunityID, c.scopeId);
            EXPECT_EQ(idsOf(community->getAllObjects()), QList<quint64>{created} + communityBefore);
            EXPECT_EQ(idsOf(communityHot->getAllObjects()), hotBefore + QList<quint64>{created}) << "last in the hot list";
            EXPECT_EQ(idsOf(team->getAllObjects()).first(), teamBefore.first()) << "the team list stays";
            EXPECT_NE(community->objectAtIndex(0)->postInfo, communityHot->lastObject()->post);
        }
    }
}

TEST_F(OnePostTest, PicturesAreUploadedInOrderAndSentAsAPhotoPost)
{
    QStringList uploadedIds;
    std::atomic<bool> offTheMainThread = false;
    m_service->setPictureUploader([&](const QList<UIImage>& images, ServiceSendImageManager::ErrorSlot error) {
        offTheMainThread = QThread::currentThread() != QCoreApplication::instance()->thread();
        auto ids = ServiceSendImageManager::getServerUrlSynchronousSendImageDataWithImageArray(images, error);
        if (ids)
            uploadedIds = *ids;
        return ids;
    });
    const QList<UIImage> pictures{filledPicture(40, 30, Qt::red), filledPicture(30, 40, Qt::blue)};
    EXPECT_FALSE(create(ForumRegionCommunity, 101, u"两张照片"_s, pictures));

    EXPECT_TRUE(offTheMainThread);
    EXPECT_EQ(count(u"/files"_s), 2) << "one block each";
    ASSERT_EQ(uploadedIds.size(), 2);
    const ForumPostInfoPtr sent = forumRecord(newestOwnPostId());
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->category, ForumPostCategoryPhoto);
    ASSERT_TRUE(sent->files);
    QStringList sentIds;
    for (const auto& file : *sent->files) {
        EXPECT_EQ(file->type, ForumFileTypeImage);
        sentIds << QString::number(file->fileId);
    }
    EXPECT_EQ(sentIds, uploadedIds) << "in picture order";
    EXPECT_EQ(cache().myPostArray()->objectAtIndex(0)->postInfo->imageURLs.size(), 2);
}

TEST_F(OnePostTest, AFailedUploadSendsNoPostAndSaysWhy)
{
    const QList<UIImage> pictures{filledPicture(40, 30, Qt::red), filledPicture(30, 40, Qt::blue)};
    struct Case {
        const char* name;
        std::function<void()> arrange;
        // Null: the request layer's text for the refusal, which is not the data error's (for an
        // HTTP status the shared error texts have none, and the editor shows its own).
        QString failure;
    };
    const Case cases[] = {
        {"the image service refuses a block",
         [&] {
             m_service->setPictureUploader({});
             script(u"/files"_s, 406, QJsonObject{{u"msg"_s, u"块不对"_s}});
         },
         {}},
        {"the upload ends without error but one id short",
         [&] {
             m_service->setPictureUploader([](const QList<UIImage>&, ServiceSendImageManager::ErrorSlot) {
                 return std::optional<QStringList>(QStringList{u"10001"_s});
             });
         },
         dataErrorText()},
        {"the upload ends with an id that is no number",
         [&] {
             m_service->setPictureUploader([](const QList<UIImage>&, ServiceSendImageManager::ErrorSlot) {
                 return std::optional<QStringList>(QStringList{u"10001"_s, u"x"_s});
             });
         },
         dataErrorText()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_notes.clear();
        c.arrange();
        const std::optional<QString> failure = create(ForumRegionCommunity, 101, u"照片"_s, pictures);
        ASSERT_TRUE(failure);
        if (c.failure.isNull()) {
            EXPECT_NE(*failure, dataErrorText());
        } else {
            EXPECT_EQ(*failure, c.failure);
        }
        EXPECT_EQ(count(kForum + u"posts_post"_s), 0) << "nothing is sent";
        EXPECT_EQ(cache().myPostArray()->count(), 0);
        EXPECT_TRUE(m_notes.empty());
    }
}

TEST_F(OnePostTest, ADeletedPostLeavesEveryListAndTheTable)
{
    // The teacher follows team 1 and posts there; the post is made the hottest.
    auto groups = ZqBaseService::create<GroupService>();
    EXPECT_FALSE(await([&](auto ok, auto fail) { groups->followTeamWithId(1, ok, fail); }));
    const quint64 postId = publish(testsupport::kSeedTeacherUid, ForumRegionTeam, 1, 1).value(0);
    control(u"/control/forum/rerank"_s, {{u"heat"_s, QJsonObject{{QString::number(postId), 1000}}}});

    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getLatestSubscribePostList(ok, fail); }));
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getLatestHotPostList(ok, fail); }));
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getTeamPostListByScopeID(1, ok, fail); }));
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getMyPostList(ok, fail); }));
    settle();
    ASSERT_TRUE(cache().getSubscribePostbyPostID(postId));
    ASSERT_TRUE(cache().getHotPostbyPostID(postId));
    ASSERT_TRUE(cache().getTeamPostbyPostID(postId));
    ASSERT_TRUE(cache().getMyPostbyPostID(postId));
    ASSERT_TRUE(storedIds().contains(QString::number(postId)));
    const qsizetype subscribed = cache().subScribePostArray()->count();

    // Deleted from a detail screen's own service, which never read the table.
    auto detail = ZqBaseService::create<PostService>();
    m_notes.clear();
    EXPECT_FALSE(await([&](auto ok, auto fail) { detail->postDeleteByPostID(postId, ok, fail); }));
    EXPECT_EQ(m_notes, (std::vector<Note>{{u"DeletePost"_s, postId}}));
    EXPECT_FALSE(cache().getSubscribePostbyPostID(postId));
    EXPECT_FALSE(cache().getHotPostbyPostID(postId));
    EXPECT_FALSE(cache().getTeamPostbyPostID(postId));
    EXPECT_FALSE(cache().getMyPostbyPostID(postId)) << "the own posts drop it too";
    EXPECT_EQ(cache().subScribePostArray()->count(), subscribed - 1) << "only that post goes";
    settle();
    EXPECT_FALSE(storedIds().contains(QString::number(postId)));
    EXPECT_FALSE(forumRecord(postId));
}

TEST_F(OnePostTest, AnotherUsersPostCannotBeDeletedWithoutARoleInItsScope)
{
    // 张磊 created community 102, where the teacher holds no role.
    const quint64 postId = publish(kOtherUid, ForumRegionCommunity, 102, 1).value(0);
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getCommunityPostListByScopeID(102, ok, fail); }));
    ASSERT_TRUE(cache().getCommunityPostbyPostID(postId));

    m_notes.clear();
    EXPECT_EQ(await([&](auto ok, auto fail) { m_service->postDeleteByPostID(postId, ok, fail); }), u"没有删除的权限"_s);
    EXPECT_TRUE(cache().getCommunityPostbyPostID(postId)) << "the list keeps it";
    EXPECT_TRUE(m_notes.empty());
    EXPECT_TRUE(forumRecord(postId)) << "the forum keeps it";
}

TEST_F(OnePostTest, ADetailMarksTheCachedCopiesAsLongText)
{
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getTeamPostListByScopeID(1, ok, fail); }));
    const auto team = cache().teamPostArrayForId(1);
    std::shared_ptr<PostWithComment> shortCopy;
    for (const auto& item : team->getAllObjects()) {
        if (!item->postInfo->isMoreArticle)
            shortCopy = item;
    }
    ASSERT_TRUE(shortCopy) << "the seed has short posts in team 1";
    const quint64 listed = shortCopy->postInfo->postId;
    quint64 unlisted = 10001;
    while (cache().getTeamPostbyPostID(unlisted))
        ++unlisted;
    const quint64 gone = publish(kOtherUid, ForumRegionCommunity, 101, 1).value(0);
    control(u"/control/forum/delete"_s, {{u"post_type"_s, 2}, {u"post_id"_s, qint64(gone)}});

    struct Case {
        const char* name;
        quint64 postId;
        std::optional<QString> failure;
    };
    const Case cases[] = {
        {"a listed post", listed, std::nullopt},
        {"a post in no list", unlisted, std::nullopt},
        {"a gone post", gone, u"原帖不存在"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_notes.clear();
        std::shared_ptr<PostInfo> record;
        EXPECT_EQ(await([&](auto ok, auto fail) {
                      m_service->getPostDetailByPostID(
                          c.postId,
                          [&, ok](const std::shared_ptr<PostInfo>& post) {
                              record = post;
                              ok();
                          },
                          fail);
                  }),
                  c.failure);
        if (c.failure) {
            EXPECT_FALSE(record);
            EXPECT_TRUE(m_notes.empty());
            continue;
        }
        ASSERT_TRUE(record);
        EXPECT_EQ(record->postId, c.postId);
        EXPECT_EQ(m_notes, (std::vector<Note>{{u"ReloadPost"_s, c.postId}}));
    }
    EXPECT_TRUE(shortCopy->postInfo->isMoreArticle);
    EXPECT_EQ(cache().getTeamPostbyPostID(listed), shortCopy) << "the cached item keeps its record";
}

TEST_F(OnePostTest, WritesOfAReleasedServiceRunToTheirEndWithoutItsBlocks)
{
    bool called = false;
    const auto mark = [&] { called = true; };
    const auto markFailure = [&](const QString&) { called = true; };

    m_service->postCreateByCommunityID(101, u"走了也要发"_s, {filledPicture(20, 20, Qt::green)}, {}, mark, markFailure);
    m_service.reset();
    EXPECT_TRUE(testsupport::waitUntil([&] { return !m_notes.empty(); }, testsupport::kBackendPatience));
    EXPECT_EQ(m_notes, (std::vector<Note>{{u"ReloadPost"_s, 101}}));
    ASSERT_EQ(cache().myPostArray()->count(), 1);
    const quint64 created = newestOwnPostId();

    auto deleting = ZqBaseService::create<PostService>();
    m_notes.clear();
    deleting->postDeleteByPostID(created, mark, markFailure);
    deleting.reset();
    EXPECT_TRUE(testsupport::waitUntil([&] { return !m_notes.empty(); }, testsupport::kBackendPatience));
    EXPECT_EQ(m_notes, (std::vector<Note>{{u"DeletePost"_s, created}}));
    EXPECT_EQ(cache().myPostArray()->count(), 0);
    settle();
    EXPECT_FALSE(called) << "no block of a released service runs";
}

} // namespace
