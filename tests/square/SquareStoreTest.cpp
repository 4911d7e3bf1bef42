// The square's two tables on the current user's social database, set up from the template.
#include "SquareStoreEnvironment.h"

#include "square/db/SquareDao.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

std::shared_ptr<SquareInfo> homeRecord(const QString& communityName, const QList<qint64>& bannerKinds = {})
{
    auto record = std::make_shared<SquareInfo>();
    auto community = std::make_shared<CommunityInfo>();
    community->communityId = 102;
    community->name = communityName;
    record->communities << community;
    for (qint64 kind : bannerKinds) {
        auto banner = std::make_shared<BannerInfo>();
        banner->scopeType = kind;
        banner->scopeId = quint64(kind) * 10;
        banner->avatar = u"b"_s + QString::number(kind);
        record->banners << banner;
    }
    return record;
}

std::shared_ptr<PostWithComment> storedPost(quint64 id, quint64 active, const QString& article)
{
    auto item = std::make_shared<PostWithComment>();
    item->active = active;
    item->postInfo = std::make_shared<PostInfo>();
    item->postInfo->postId = id;
    item->postInfo->article = article;
    item->postInfo->praiseNum = 2;
    item->postInfo->isPraised = true;
    item->postInfo->imageURLs = {u"https://img/"_s + QString::number(id)};
    item->postInfo->user = std::make_shared<SquareUserInfo>();
    item->postInfo->user->nickname = u"张磊"_s;
    item->postInfo->scope = std::make_shared<ScopeInfo>();
    item->postInfo->scope->scopeId = 44;
    item->postInfo->scope->type = ScopeInfo::TypeTeam;
    auto comment = std::make_shared<CommentInfo>();
    comment->commentId = id * 100;
    comment->content = u"好"_s;
    comment->user = std::make_shared<ReplyUserInfo>();
    comment->user->username = u"王刚"_s;
    item->comments << comment;
    return item;
}

class SquareStoreTest : public SquareStoreEnvironment {
protected:
    void SetUp() override
    {
        SquareStoreEnvironment::SetUp();
        ASSERT_TRUE(setUpDatabases());
    }
};

} // namespace

TEST_F(SquareStoreTest, TheStoredHomeRecordIsTheLastSavedOneInOneRow)
{
    EXPECT_FALSE(SquareDao::getSquareInfo()) << "nothing stored yet";
    EXPECT_FALSE(SquareDao::saveSquareInfo(nullptr));
    ASSERT_TRUE(SquareDao::saveSquareInfo(homeRecord(u"first"_s)));
    ASSERT_TRUE(SquareDao::saveSquareInfo(homeRecord(u"second"_s, {1, 2, 3, 4})));
    EXPECT_EQ(column(u"select count(*) from square"_s), QStringList{u"1"_s});
    const auto read = SquareDao::getSquareInfo();
    ASSERT_TRUE(read);
    ASSERT_EQ(read->communities.size(), 1);
    EXPECT_EQ(read->communities[0]->name, u"second"_s);
    // The data-bundle banner (4) is not stored: read back it would be kind 0 and open nothing.
    // The welcome banner keeps its kind.
    ASSERT_EQ(read->banners.size(), 3);
    EXPECT_EQ(read->banners[0]->scopeType, 1);
    EXPECT_EQ(read->banners[1]->scopeType, 2);
    EXPECT_EQ(read->banners[1]->scopeId, 20u);
    EXPECT_EQ(read->banners[2]->scopeType, BannerInfo::ScopeTypeWelcome);
    EXPECT_EQ(read->banners[2]->avatar, u"b3"_s);
}

TEST_F(SquareStoreTest, AStoredTextThatDoesNotParseReadsAsNoCopy)
{
    execute(u"insert into square(content) values(?)"_s, {u"{not json"_s});
    EXPECT_FALSE(SquareDao::getSquareInfo());
}

TEST_F(SquareStoreTest, PostsAreKeyedByIdAndReadNewestFirst)
{
    const auto empty = SquareDao::getMyRSSPostList();
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->posts.isEmpty());
    EXPECT_EQ(empty->count, 0u);
    EXPECT_EQ(empty->minActive, 0u);
    EXPECT_EQ(empty->maxActive, 0u);

    ASSERT_TRUE(SquareDao::batchSaveRSSPost({storedPost(1, 10, u"one"_s), storedPost(2, 30, u"two"_s)}));
    ASSERT_TRUE(SquareDao::saveRSSPost(storedPost(1, 20, u"one again"_s)));
    const auto list = SquareDao::getMyRSSPostList();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count, 2u);
    EXPECT_EQ(list->minActive, 20u);
    EXPECT_EQ(list->maxActive, 30u);
    EXPECT_EQ(list->posts[0]->postInfo->postId, 2u);
    const auto& replaced = list->posts[1];
    EXPECT_EQ(replaced->active, 20u);
    EXPECT_EQ(replaced->postInfo->article, u"one again"_s);
    EXPECT_TRUE(replaced->postInfo->isPraised);
    EXPECT_FALSE(replaced->postInfo->isMoreArticle);
    EXPECT_EQ(replaced->postInfo->praiseNum, 2u);
    EXPECT_EQ(replaced->postInfo->imageURLs, QStringList{u"https://img/1"_s});
    ASSERT_TRUE(replaced->postInfo->user && replaced->postInfo->scope);
    EXPECT_EQ(replaced->postInfo->user->nickname, u"张磊"_s);
    EXPECT_EQ(replaced->postInfo->scope->type, ScopeInfo::TypeTeam);
    ASSERT_EQ(replaced->comments.size(), 1);
    EXPECT_EQ(replaced->comments[0]->commentId, 100u);
    EXPECT_EQ(replaced->comments[0]->user->username, u"王刚"_s);

    ASSERT_TRUE(SquareDao::batchDeleteRSSPostByIds({2, 99}));
    EXPECT_EQ(column(u"select id from post"_s), QStringList{u"1"_s});
    ASSERT_TRUE(SquareDao::deleteAllRSSPost());
    EXPECT_EQ(column(u"select count(*) from post"_s), QStringList{u"0"_s});
    EXPECT_TRUE(SquareDao::batchSaveRSSPost({})) << "an empty batch succeeds";
}

TEST_F(SquareStoreTest, ABatchFailingAtItsThirdStatementLeavesTheTableAsItWas)
{
    ASSERT_TRUE(SquareDao::saveRSSPost(storedPost(1, 10, u"kept"_s)));
    // The third post of the batch is refused by the database.
    execute(u"CREATE TRIGGER refuse_third BEFORE INSERT ON post WHEN NEW.id = 3 "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    EXPECT_FALSE(SquareDao::batchSaveRSSPost({storedPost(1, 11, u"changed"_s), storedPost(2, 20, u"two"_s),
                                              storedPost(3, 30, u"three"_s), storedPost(4, 40, u"four"_s)}));
    EXPECT_EQ(column(u"select id || ':' || article || ':' || active from post"_s), QStringList{u"1:kept:10"_s});

    execute(u"CREATE TRIGGER refuse_delete BEFORE DELETE ON post WHEN OLD.id = 5 "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    ASSERT_TRUE(SquareDao::saveRSSPost(storedPost(5, 50, u"five"_s)));
    EXPECT_FALSE(SquareDao::batchDeleteRSSPostByIds({1, 5}));
    EXPECT_EQ(column(u"select id from post order by id"_s), (QStringList{u"1"_s, u"5"_s}));
}
