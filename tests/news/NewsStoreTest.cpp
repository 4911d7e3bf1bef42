// The news tables: the stored main list, topic items and heads, and the read marks.
#include "NewsStoreEnvironment.h"

#include "news/db/NewsDao.h"

using namespace Qt::StringLiterals;

namespace {

NewsInfoPtr item(const QString& id, const QString& topicId = {}, const QStringList& images = {})
{
    auto info = std::make_shared<NewsInfo>();
    info->newsId = id;
    info->topicId = topicId;
    info->title = u"标题 "_s + id;
    info->summary = u"摘要"_s;
    info->type = NewsInfo::TypeArticle;
    info->coverImage = images.isEmpty() ? QString() : u"https://img/cover"_s;
    info->imageUrlArray = images;
    info->hot = 12;
    info->tag = u"tag"_s;
    info->isRead = true;
    return info;
}

QStringList ids(const QList<NewsInfoPtr>& items)
{
    QStringList list;
    for (const auto& info : items)
        list << info->newsId;
    return list;
}

class NewsStoreTest : public NewsStoreEnvironment {
protected:
    void SetUp() override
    {
        NewsStoreEnvironment::SetUp();
        ASSERT_TRUE(setUpDatabases());
    }
};

} // namespace

TEST_F(NewsStoreTest, APageReadsBackInItsOrderAndAnItemSavedAgainMovesToItsNewPlace)
{
    ASSERT_TRUE(NewsDao::batchSaveNewsInfos({item(u"3"_s), item(u"1"_s, {}, {u"a"_s, u"b"_s}), item(u"2"_s)}));
    EXPECT_EQ(ids(NewsDao::getAllNewsInfo()), (QStringList{u"3"_s, u"1"_s, u"2"_s}));
    ASSERT_TRUE(NewsDao::batchSaveNewsInfos({item(u"4"_s), item(u"3"_s)}));
    EXPECT_EQ(ids(NewsDao::getAllNewsInfo()), (QStringList{u"1"_s, u"2"_s, u"4"_s, u"3"_s}));

    const auto stored = NewsDao::getAllNewsInfo();
    const NewsInfo& withPictures = *stored[0];
    EXPECT_EQ(withPictures.imageUrlArray, (QStringList{u"a"_s, u"b"_s}));
    EXPECT_EQ(withPictures.coverImage, u"https://img/cover"_s);
    EXPECT_EQ(withPictures.type, NewsInfo::TypeArticle);
    EXPECT_EQ(withPictures.hot, 12);
    EXPECT_EQ(withPictures.tag, u"tag"_s);
    EXPECT_FALSE(withPictures.isRead) << "read marks come from their own table";
    EXPECT_TRUE(stored[1]->imageUrlArray.isEmpty());

    ASSERT_TRUE(NewsDao::replaceNewsInfos({item(u"9"_s)}));
    EXPECT_EQ(ids(NewsDao::getAllNewsInfo()), QStringList{u"9"_s});
    ASSERT_TRUE(NewsDao::clearNewsInfos());
    EXPECT_TRUE(NewsDao::getAllNewsInfo().isEmpty());
}

TEST_F(NewsStoreTest, ATopicsItemsAndHeadAreKeptApartFromOtherTopics)
{
    ASSERT_TRUE(NewsDao::batchSaveNewsInfosOfTopic({item(u"1"_s, u"77"_s), item(u"2"_s, u"88"_s), item(u"3"_s, u"77"_s)}));
    EXPECT_EQ(ids(NewsDao::getAllNewsInfoOfTopicByTopicId(u"77"_s)), (QStringList{u"1"_s, u"3"_s}));
    ASSERT_TRUE(NewsDao::deleteNewsInfosOfTopicByTopicId(u"77"_s));
    EXPECT_TRUE(NewsDao::getAllNewsInfoOfTopicByTopicId(u"77"_s).isEmpty());
    EXPECT_EQ(ids(NewsDao::getAllNewsInfoOfTopicByTopicId(u"88"_s)), QStringList{u"2"_s});

    EXPECT_FALSE(NewsDao::getTopicInfoByTopicId(u"77"_s));
    TopicInfo head;
    head.newsId = u"77"_s;
    head.topicId = u"7700"_s;
    head.title = u"专题"_s;
    head.summary = u"介绍"_s;
    head.imageUrl = u"https://img/77"_s;
    ASSERT_TRUE(NewsDao::saveTopicInfo(head));
    const auto stored = NewsDao::getTopicInfoByTopicId(u"77"_s);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->topicId, u"7700"_s);
    EXPECT_EQ(stored->title, u"专题"_s);
    EXPECT_EQ(stored->summary, u"介绍"_s);
    EXPECT_EQ(stored->imageUrl, u"https://img/77"_s);
    ASSERT_TRUE(NewsDao::deleteTopicInfoByTopicId(u"77"_s));
    EXPECT_FALSE(NewsDao::getTopicInfoByTopicId(u"77"_s));
}

TEST_F(NewsStoreTest, ReadMarksAnswerOneEntryPerIdAndAreKeptOnce)
{
    ASSERT_TRUE(NewsDao::saveAlreadyReadNewsId(u"y"_s));
    ASSERT_TRUE(NewsDao::saveAlreadyReadNewsId(u"y"_s));
    EXPECT_EQ(column(u"select count(*) from newsidreaded"_s), QStringList{u"1"_s});
    EXPECT_EQ(NewsDao::getAlreadyReadNewsId({u"x"_s, u"y"_s, u"z"_s}), (QStringList{QString(), u"y"_s, QString()}));
    ASSERT_TRUE(NewsDao::batchSaveAlreadyReadNewsId({u"x"_s, u"z"_s}));
    EXPECT_EQ(NewsDao::getAlreadyReadNewsId({u"z"_s, u"w"_s, u"x"_s}), (QStringList{u"z"_s, QString(), u"x"_s}));
    EXPECT_TRUE(NewsDao::getAlreadyReadNewsId({}).isEmpty());
}

TEST_F(NewsStoreTest, AFailedStatementRollsTheWholePageBack)
{
    ASSERT_TRUE(NewsDao::batchSaveNewsInfos({item(u"1"_s)}));
    execute(u"CREATE TRIGGER refuse BEFORE INSERT ON newsinfo WHEN NEW.id = 'bad' BEGIN SELECT RAISE(ABORT, 'no'); END"_s);
    EXPECT_FALSE(NewsDao::replaceNewsInfos({item(u"2"_s), item(u"bad"_s)}));
    EXPECT_EQ(ids(NewsDao::getAllNewsInfo()), QStringList{u"1"_s});
}

TEST(NewsStoreWithoutDatabaseTest, EveryOperationFailsQuietly)
{
    EXPECT_FALSE(NewsDao::batchSaveNewsInfos({item(u"1"_s)}));
    EXPECT_TRUE(NewsDao::getAllNewsInfo().isEmpty());
    EXPECT_EQ(NewsDao::getAlreadyReadNewsId({u"1"_s, u"2"_s}), (QStringList{QString(), QString()}));
    EXPECT_FALSE(NewsDao::getTopicInfoByTopicId(u"1"_s));
}
