// The market's records as the server's dictionaries make them: the deal's photo from its first
// image, numbers sent as text, missing and null keys keeping the defaults, and the lists.
#include "secondary/model/DealItem.h"
#include "secondary/model/SecondaryModel.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QVariantMap json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).toVariant().toMap();
}

} // namespace

TEST(DealItemTest, ThePhotoComesFromTheFirstImage)
{
    struct Case {
        const char* name;
        const char* deal;
        QString imageUrl;
        std::optional<QString> imgid;
    } const cases[] = {
        {"no image", R"({"deal_id": "1"})", u""_s, std::nullopt},
        {"an empty array", R"({"image": []})", u""_s, std::nullopt},
        {"an empty url with an id", R"({"image": [{"url": "", "id": 7}]})", u""_s, u"7"_s},
        {"a url without imgid=", R"({"image": [{"url": "https://h/p.jpg"}]})", u"https://h/p.jpg"_s, std::nullopt},
        {"a url with imgid=", R"({"image": [{"url": "https://h/photo/get/?imgid=42"}]})",
         u"https://h/photo/get/?imgid=42"_s, u"42"_s},
        {"both keys: the id wins", R"({"image": [{"url": "https://h/photo/get/?imgid=42", "id": 43}]})",
         u"https://h/photo/get/?imgid=42"_s, u"43"_s},
        {"only the first image", R"({"image": [{"url": "https://h/a?imgid=1"}, {"url": "https://h/b?imgid=2"}]})",
         u"https://h/a?imgid=1"_s, u"1"_s},
    };
    for (const Case& c : cases) {
        const DealItem deal = DealItem::initFromDictionary(json(c.deal));
        EXPECT_EQ(deal.imageUrl, c.imageUrl) << c.name;
        EXPECT_EQ(deal.imgid, c.imgid) << c.name;
    }
}

TEST(DealItemTest, FieldsReadNumbersSentAsTextAndKeepDefaultsForMissingOrNullKeys)
{
    const DealItem deal = DealItem::initFromDictionary(json(R"({
        "deal_id": "88", "uid": "9007199254740993", "wem_uid": 5, "title": "台灯", "price": "12.5",
        "description": "九成新", "status": 2, "location": {"longitude": 116.3}, "created_at": 1765000000.125})"));
    EXPECT_EQ(deal.dealId, u"88"_s);
    EXPECT_EQ(deal.uid, 9007199254740993ull);
    EXPECT_EQ(deal.wemUid, 5);
    EXPECT_EQ(deal.title, u"台灯"_s);
    EXPECT_FLOAT_EQ(deal.price, 12.5f);
    EXPECT_EQ(deal.descriptionInfo, u"九成新"_s);
    EXPECT_EQ(deal.status, DealItem::kStatusCancel);
    EXPECT_DOUBLE_EQ(deal.locate.longitude, 116.3);
    EXPECT_DOUBLE_EQ(deal.locate.latitude, 0) << "an absent member gives 0";
    EXPECT_DOUBLE_EQ(deal.createTime, 1765000000.125);

    struct Case {
        const char* name;
        const char* deal;
        float price;
    } const prices[] = {
        {"a whole number as text", R"({"price": "42"})", 42},
        {"a number", R"({"price": 30})", 30},
        {"null keeps 0", R"({"price": null, "title": null})", 0},
    };
    for (const Case& c : prices)
        EXPECT_FLOAT_EQ(DealItem::initFromDictionary(json(c.deal)).price, c.price) << c.name;

    const DealItem empty = DealItem::initFromDictionary(json(R"({"title": null, "deal_id": null})"));
    EXPECT_EQ(empty.title, u""_s);
    EXPECT_EQ(empty.dealId, u""_s);
    EXPECT_EQ(empty.status, DealItem::kStatusOnSale);
}

TEST(SecondaryModelTest, ListsKeepTheServersOrderAndAnythingElseGivesNone)
{
    const QVariant data = QJsonDocument::fromJson(R"([{"deal_id": "3"}, {"deal_id": "1"}, {"deal_id": "2"}])").toVariant();
    const QList<DealItem> deals = SecondaryModel::GetDealListFromDict(data);
    ASSERT_EQ(deals.size(), 3);
    EXPECT_EQ(deals.at(0).dealId, u"3"_s);
    EXPECT_EQ(deals.at(2).dealId, u"2"_s);
    EXPECT_TRUE(SecondaryModel::GetDealListFromDict(QVariantMap{{u"deal_id"_s, 1}}).isEmpty());
    EXPECT_TRUE(SecondaryModel::GetDealListFromDict(QVariant()).isEmpty());
}
