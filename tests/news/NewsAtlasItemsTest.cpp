// The photo items of picture sets and school albums: captions, source lines and dates, the
// album reply read by position with its kinds checked, and the album picture address.
#include "news/controller/NewsAtlasItems.h"

#include "photowall/core/YbQXAblumPicSingle.h"

#include "user/core/CurUserInfo.h"

#include <QDateTime>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

std::shared_ptr<NewsImageInfo> newsPicture(const QString& url, const QString& desc, const QString& source)
{
    auto picture = std::make_shared<NewsImageInfo>();
    picture->imageUrl = url;
    picture->descinfo = desc;
    picture->source = source;
    picture->timestamp = quint64(QDateTime(QDate(2015, 3, 7), QTime(9, 30)).toMSecsSinceEpoch());
    return picture;
}

QVariantMap albumEntry(int n, const QVariant& createTime = u"20150307093000"_s)
{
    return {{u"pic_id"_s, 8000 + n},
            {u"file_url"_s, u"https://album.example/picture/%1.jpg"_s.arg(n)},
            {u"pic_desc"_s, u"第%1张"_s.arg(n + 1)},
            {u"user_name"_s, u"摄影社"_s},
            {u"create_time"_s, createTime}};
}

QVariantMap albumData(int entries)
{
    QVariantMap data;
    for (int i = 0; i < entries; ++i)
        data.insert(QString::number(i), albumEntry(i));
    return data;
}

} // namespace

TEST(NewsAtlasItemsTest, NewsPicturesGetTheirCaptionAfterTwoBlanksAndTheDateWithTheSource)
{
    const QList<news_atlas::PhotoItem> items = news_atlas::newsPhotoItems({
        newsPicture(u"https://files.example/1"_s, u"草坪"_s, u"摄影社"_s),
        newsPicture(QString(), u"没有文件"_s, u"摄影社"_s),
        newsPicture(u"https://files.example/3"_s, QString(), QString()),
    });
    ASSERT_EQ(items.size(), 2) << "a picture without an address is left out";
    EXPECT_EQ(items[0].url, u"https://files.example/1"_s);
    EXPECT_EQ(items[0].caption, u"  草坪"_s);
    EXPECT_EQ(items[0].source, u"2015.3.7  来自：摄影社"_s);
    EXPECT_EQ(items[1].caption, QString());
    EXPECT_EQ(items[1].source, u"2015.3.7"_s) << "the date alone without a source";
}

TEST(NewsAtlasItemsTest, AlbumDatesComeFromTheFirstEightDigitsOrNotAtAll)
{
    const struct {
        quint64 createTime;
        QString date;
    } cases[] = {
        {20150307093000ull, u"2015.03.07"_s},
        {20150307ull, u"2015.03.07"_s},
        {2015030ull, QString()},
        {0ull, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(news_atlas::albumDateText(c.createTime), c.date) << c.createTime;

    QVariantMap reply{{u"total"_s, 1}, {u"data"_s, QVariantMap{{u"0"_s, albumEntry(0, u"2015030"_s)}}}};
    const news_atlas::AlbumPictures pictures = news_atlas::albumPhotoItems(reply);
    ASSERT_EQ(pictures.items.size(), 1);
    EXPECT_EQ(pictures.items[0].source, u"摄影社"_s) << "no date: the uploader's name alone";
}

TEST(NewsAtlasItemsTest, AlbumRepliesAreReadByPositionUntilTheFirstGapAndOtherKindsAreNoData)
{
    using Outcome = news_atlas::AlbumPictures::Outcome;
    QVariantMap withGap = albumData(5);
    withGap.remove(u"3"_s);
    QVariantMap withList = albumData(3);
    withList.insert(u"1"_s, QVariantList{albumEntry(1)});
    const struct {
        const char* name;
        QVariantMap reply;
        Outcome outcome;
        qsizetype pictures;
    } cases[] = {
        {"total 5, entries 0 to 2", {{u"total"_s, 5}, {u"data"_s, albumData(3)}}, Outcome::Pictures, 3},
        {"total 2 of 3 entries", {{u"total"_s, 2}, {u"data"_s, albumData(3)}}, Outcome::Pictures, 2},
        {"a gap at 3", {{u"total"_s, 5}, {u"data"_s, withGap}}, Outcome::Pictures, 3},
        {"entry 1 not an object", {{u"total"_s, 3}, {u"data"_s, withList}}, Outcome::Pictures, 1},
        {"empty reply (an empty range)", {}, Outcome::NoData, 0},
        {"total 0", {{u"total"_s, 0}, {u"data"_s, albumData(3)}}, Outcome::NoData, 0},
        {"total as text", {{u"total"_s, u"3"_s}, {u"data"_s, albumData(3)}}, Outcome::NoData, 0},
        {"no data", {{u"total"_s, 3}}, Outcome::NoPictureData, 0},
        {"a total past the 64 bits", {{u"total"_s, 1e300}, {u"data"_s, albumData(3)}}, Outcome::Pictures, 3},
        {"a total below them", {{u"total"_s, -1e300}, {u"data"_s, albumData(3)}}, Outcome::NoData, 0},
        {"data a list", {{u"total"_s, 3}, {u"data"_s, QVariantList{albumEntry(0)}}}, Outcome::NoData, 0},
        {"no entry 0", {{u"total"_s, 3}, {u"data"_s, QVariantMap{{u"1"_s, albumEntry(1)}}}}, Outcome::NoData, 0},
    };
    for (const auto& c : cases) {
        const news_atlas::AlbumPictures pictures = news_atlas::albumPhotoItems(c.reply);
        EXPECT_EQ(pictures.outcome, c.outcome) << c.name;
        EXPECT_EQ(pictures.items.size(), c.pictures) << c.name;
    }
    const news_atlas::AlbumPictures three = news_atlas::albumPhotoItems({{u"total"_s, 5}, {u"data"_s, albumData(3)}});
    EXPECT_EQ(three.items[2].caption, u"  第3张"_s);
    EXPECT_EQ(three.items[2].source, u"2015.03.07  来自：摄影社"_s);
}

TEST(NewsAtlasItemsTest, AlbumPictureNumbersPastTheirRangeSaturateAndNegativeOnesReadAsZero)
{
    constexpr quint64 kMax = std::numeric_limits<quint64>::max();
    const auto picture = YbQXAblumPicSingle::instanceFromJsonOfPicSingle(
        {{u"pic_id"_s, 1e300}, {u"create_time"_s, 2.5e19}, {u"nav_cnt"_s, -1e300}});
    EXPECT_EQ(picture->_id, kMax);
    EXPECT_EQ(picture->timestamp, kMax);
    EXPECT_EQ(picture->watchCount, 0);
    EXPECT_EQ(YbQXAblumPicSingle::instanceFromJsonOfPicSingle({{u"pic_id"_s, 8001.9}})->_id, 8001u);
}

TEST(NewsAtlasItemsTest, AlbumPictureAddressesCarryTheEncodedAlbumIdentity)
{
    CurUserInfo& user = CurUserInfo::instance();
    const QString sid = user.strSid();
    const std::uint32_t unit = user.dwUnitId();
    user.setStrSid(u"s 1&x=2"_s);
    user.setDwUnitId(1001);

    const struct {
        QString fileURL;
        QString path;
        QString ownQuery; // the address's own items, kept in front
    } cases[] = {
        {u"https://album.example/picture.jpg"_s, u"/picture.jpg"_s, QString()},
        {u"https://album.example/album/picture?id=8001"_s, u"/album/picture"_s, u"id=8001"_s},
    };
    for (const auto& c : cases) {
        const QUrl url(YbQXAblumPicSingle::fullPictureURL(c.fileURL));
        EXPECT_EQ(url.path(), c.path);
        const QUrlQuery query(url);
        EXPECT_EQ(query.queryItemValue(u"sid"_s, QUrl::FullyDecoded), u"s 1&x=2"_s) << url.toString().toStdString();
        EXPECT_EQ(query.queryItemValue(u"unitid"_s), u"1001"_s);
        EXPECT_EQ(query.queryItemValue(u"apitype"_s), u"u"_s);
        EXPECT_TRUE(query.hasQueryItem(u"app"_s));
        EXPECT_TRUE(query.hasQueryItem(u"appcode"_s));
        EXPECT_FALSE(query.hasQueryItem(u"x"_s)) << "the session's '&' and '=' are encoded";
        if (!c.ownQuery.isEmpty()) {
            EXPECT_TRUE(url.query().startsWith(c.ownQuery + u'&')) << url.toString().toStdString();
        }
    }
    EXPECT_EQ(YbQXAblumPicSingle::fullPictureURL(QString()), QString()) << "no address stays none";

    const auto picture = YbQXAblumPicSingle::instanceFromJsonOfPicSingle(
        {{u"pic_id"_s, u"8003"_s}, {u"create_time"_s, 20150307093000ll}, {u"nav_cnt"_s, u"many"_s}, {u"user_name"_s, 7}});
    EXPECT_EQ(picture->_id, 8003u);
    EXPECT_EQ(picture->timestamp, 20150307093000ull);
    EXPECT_EQ(picture->watchCount, 0) << "text that is no number";
    EXPECT_EQ(picture->source, QString()) << "a name that is no text";

    user.setStrSid(sid);
    user.setDwUnitId(unit);
}
