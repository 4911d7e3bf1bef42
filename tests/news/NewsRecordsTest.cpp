// The news records built from the forum's news models.
#include "news/model/NewsInfo.h"

#include "forum_sdk/model/ForumNewsModels.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

std::shared_ptr<ForumFileInfo> file(quint64 fileId, const QString& desc = {})
{
    auto info = std::make_shared<ForumFileInfo>();
    info->fileId = fileId;
    info->descr = desc;
    info->source = u"摄影社"_s;
    info->createTime = 1700000000000 + fileId;
    info->width = 640;
    info->height = 480;
    return info;
}

ForumNewsInfo forumItem(quint64 newsId, qint64 newsType)
{
    ForumNewsInfo item;
    item.newsId = newsId;
    item.newsType = newsType;
    item.title = u"标题"_s;
    item.summary = u"摘要"_s;
    item.source = u"新闻网"_s;
    item.content = u"<p>正文</p>"_s;
    item.time = 1700000000123;
    return item;
}

std::shared_ptr<ForumNewsTopicInfo> topic(quint64 id)
{
    auto info = std::make_shared<ForumNewsTopicInfo>();
    info->newsId = id;
    return info;
}

} // namespace

TEST(NewsRecordsTest, ForumTypesMapOntoTheModulesOwn)
{
    const struct {
        qint64 forum;
        qint64 own;
    } cases[] = {{2, 0}, {3, 1}, {4, 0}, {5, 3}, {6, 2}, {7, 0}, {0, 0}, {-1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(NewsInfo::parseForumNewsType(c.forum), c.own) << c.forum;
        EXPECT_EQ(NewsInfo::initWithFourmSdkModel(forumItem(1, c.forum))->type, c.own) << c.forum;
    }
}

TEST(NewsRecordsTest, HeatIsCutTowardZero)
{
    const struct {
        double heat;
        qint64 hot;
    } cases[] = {{12.9, 12}, {-0.5, 0}, {-3.7, -3}, {0, 0}, {1e30, std::numeric_limits<qint64>::max()},
                 {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& c : cases) {
        ForumNewsInfo item = forumItem(1, 3);
        item.heat = c.heat;
        EXPECT_EQ(NewsInfo::initWithFourmSdkModel(item)->hot, c.hot) << c.heat;
    }
}

TEST(NewsRecordsTest, AnItemCopiesItsFieldsAndLeavesFilesOfIdZeroOutOfItsPictures)
{
    ForumNewsInfo item = forumItem(std::numeric_limits<quint64>::max(), 3);
    item.relateId = u"tag-5"_s;
    item.praiseNum = 7;
    item.isPraised = true;
    item.replyNum = 23;
    item.isFavorited = true;
    item.fileArr = QList<std::shared_ptr<ForumFileInfo>>{file(11), file(0), file(12)};
    item.coverImg = file(13);
    item.relateTopicArr = QList<std::shared_ptr<ForumNewsTopicInfo>>{topic(901), topic(902)};
    const auto info = NewsInfo::initWithFourmSdkModel(item);
    EXPECT_EQ(info->newsId, u"18446744073709551615"_s);
    EXPECT_EQ(info->title, u"标题"_s);
    EXPECT_EQ(info->summary, u"摘要"_s);
    EXPECT_EQ(info->tag, u"tag-5"_s);
    EXPECT_EQ(info->imageUrlArray, (QStringList{ZqBaseModel::fileId2Url(11), ZqBaseModel::fileId2Url(12)}));
    EXPECT_TRUE(info->imageUrlArray.first().endsWith(u"/show/file/fid/11"_s));
    EXPECT_EQ(info->coverImage, ZqBaseModel::fileId2Url(13));
    EXPECT_EQ(info->topicId, u"901"_s) << "the first related topic";
    EXPECT_EQ(info->praises, 7);
    EXPECT_TRUE(info->isPraises);
    EXPECT_EQ(info->replys, 23);
    EXPECT_TRUE(info->isFavorited);
    EXPECT_FALSE(info->isRead);
    EXPECT_TRUE(info->content.isNull());
}

TEST(NewsRecordsTest, AnItemWithoutFilesCoverOrTopicsHasEmptyPicturesAndNoCoverOrTopic)
{
    ForumNewsInfo item = forumItem(5, 3);
    item.coverImg = file(0);
    const auto info = NewsInfo::initWithFourmSdkModel(item);
    EXPECT_TRUE(info->imageUrlArray.isEmpty());
    EXPECT_TRUE(info->coverImage.isNull());
    EXPECT_TRUE(info->topicId.isNull());
}

TEST(NewsRecordsTest, BodiesKeepEveryFileWithoutAUrlForIdZero)
{
    ForumNewsInfo item = forumItem(7, 6);
    item.praiseNum = 4;
    item.replyNum = 2;
    item.fileArr = QList<std::shared_ptr<ForumFileInfo>>{file(21, u"一"_s), file(0, u"二"_s), file(22, u"三"_s)};
    const auto atlas = NewsAtlasDetail::initWithFourmSdkModel(item);
    EXPECT_EQ(atlas->totalImages, 3);
    EXPECT_EQ(atlas->praiseNum, 4);
    EXPECT_EQ(atlas->replyNum, 2);
    const auto detail = NewsDetailInfo::initWithFourmSdkModel(item);
    EXPECT_EQ(detail->content, u"<p>正文</p>"_s);
    EXPECT_EQ(detail->source, u"新闻网"_s);
    EXPECT_EQ(detail->time, 1700000000123u);
    for (const auto& images : {atlas->imageInfoArray, detail->imageInfoArray}) {
        ASSERT_EQ(images.size(), 3);
        EXPECT_EQ(images[0]->imageUrl, ZqBaseModel::fileId2Url(21));
        EXPECT_TRUE(images[1]->imageUrl.isNull());
        EXPECT_EQ(images[1]->descinfo, u"二"_s);
        EXPECT_EQ(images[2]->timestamp, 1700000000022u);
        EXPECT_EQ(images[2]->width, 640u);
        EXPECT_EQ(images[2]->source, u"摄影社"_s);
    }
}

TEST(NewsRecordsTest, ATopicHeadTakesTheTopicItemsIdAndCover)
{
    ForumNewsInfo item = forumItem(12345678901234567890ull, 5);
    item.coverImg = file(31);
    const auto head = TopicInfo::initWithFourmSdkModel(item);
    EXPECT_EQ(head->topicId, u"12345678901234567890"_s);
    EXPECT_EQ(head->imageUrl, ZqBaseModel::fileId2Url(31));
    EXPECT_EQ(head->title, u"标题"_s);
    EXPECT_TRUE(head->newsId.isNull()) << "left for the caller";
}
