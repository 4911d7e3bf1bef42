// The photo wall's ranking strip: which slot each entrance id fills (the copies of the first and
// last pages with "&88881"), the fill rule (exactly three lists, a list of other than four ids
// skipped), and the ranking each page's button opens.
#include "photowall/controller/PhotoWallRankingStrip.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using photowall_ranking::PageRanking;
using photowall_ranking::StripPhoto;

namespace {

QVariant parsed(const char* json)
{
    return QJsonDocument::fromJson(json).toVariant();
}

QString face(std::uint64_t uid)
{
    return u"https://face/%1"_s.arg(uid);
}

QList<int> slotsOf(const QList<StripPhoto>& photos)
{
    QList<int> filled;
    for (const StripPhoto& photo : photos)
        filled << photo.slot;
    std::sort(filled.begin(), filled.end());
    return filled;
}

TEST(PhotoWallRankingStripTest, EachIdFillsItsPageAndTheCopiesGetTheMarkedAddress)
{
    const QVariant flowers = parsed(R"({"data":[[11,12,13,14],[21,22,23,24]]})");
    const QVariant secret = parsed(R"({"code":200,"msg":"","data":[31,32,33,34]})");
    const QList<StripPhoto> photos = photowall_ranking::stripPhotos(flowers, secret, face);
    QList<int> all;
    for (int slot = 0; slot < 20; ++slot)
        all << slot;
    EXPECT_EQ(slotsOf(photos), all);
    EXPECT_TRUE(photos.contains(StripPhoto{4, u"https://face/11"_s})) << "the women's first on page 1";
    EXPECT_TRUE(photos.contains(StripPhoto{16, u"https://face/11&88881"_s})) << "and on its copy, page 4";
    EXPECT_TRUE(photos.contains(StripPhoto{11, u"https://face/24"_s})) << "the men's last on page 2";
    EXPECT_TRUE(photos.contains(StripPhoto{12, u"https://face/31"_s})) << "secret love on page 3";
    EXPECT_TRUE(photos.contains(StripPhoto{3, u"https://face/34&88881"_s})) << "and on its copy, page 0";
}

TEST(PhotoWallRankingStripTest, OnlyThreeListsFillAndAListOfOtherThanFourIsSkipped)
{
    struct Case {
        const char* name;
        const char* flowers;
        const char* secret;
        QList<int> filled;
    } const cases[] = {
        {"the men's list of three", R"({"data":[[11,12,13,14],[21,22,23]]})", R"({"data":[31,32,33,34]})",
         {0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15, 16, 17, 18, 19}},
        {"one flower list only", R"({"data":[[11,12,13,14]]})", R"({"data":[31,32,33,34]})", {}},
        {"no secret-love list", R"({"data":[[11,12,13,14],[21,22,23,24]]})", R"({"msg":"x"})",
         {4, 5, 6, 7, 8, 9, 10, 11, 16, 17, 18, 19}},
        {"no flower reply", R"([])", R"({"data":[31,32,33,34]})", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(slotsOf(photowall_ranking::stripPhotos(parsed(c.flowers), parsed(c.secret), face)), c.filled) << c.name;
}

TEST(PhotoWallRankingStripTest, EachPageOpensItsRanking)
{
    const PageRanking women{0, 2}, men{0, 1}, secret{1, 0};
    const PageRanking expected[] = {secret, women, men, secret, women};
    for (int page = 0; page < 5; ++page)
        EXPECT_EQ(photowall_ranking::rankingOfPage(page), expected[page]) << page;
}

} // namespace
