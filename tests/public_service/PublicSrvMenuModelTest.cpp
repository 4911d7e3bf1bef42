// An account menu's entries from the platform's JSON.
#include "public_service/model/PublicSrvMenuModel.h"

#include "foundation/category/JsonExt.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(PublicSrvMenuModelTest, EntriesMapToAnyDepth)
{
    const QVariant json = JSONValueExt(uR"({"type": "click", "name": "服务", "key": "K", "extra": 1,
        "sub_button": [{"type": "view", "name": "地图", "url": "https://m"}, 7,
                       {"name": "更多", "sub_button": [{"type": "click", "name": "留言", "key": "MSG"}]}]})"_s);
    const std::optional<PublicSrvMenuModel> entry = PublicSrvMenuModel::fromJSON(json);
    ASSERT_TRUE(entry);
    const PublicSrvMenuModel expected{
        u"click"_s, u"服务"_s, u"K"_s, {},
        {PublicSrvMenuModel{u"view"_s, u"地图"_s, {}, u"https://m"_s, {}},
         PublicSrvMenuModel{{}, u"更多"_s, {}, {}, {PublicSrvMenuModel{u"click"_s, u"留言"_s, u"MSG"_s, {}, {}}}}}};
    EXPECT_EQ(*entry, expected) << "the element that is no object is left out, unknown keys skipped";
}

TEST(PublicSrvMenuModelTest, OnlyObjectsAreEntries)
{
    for (const QVariant& element : {QVariant(), QVariant(u"click"_s), QVariant(QVariantList{}), QVariant(3)})
        EXPECT_FALSE(PublicSrvMenuModel::fromJSON(element)) << element.typeName();
    EXPECT_TRUE(PublicSrvMenuModel::fromJSON(QVariantMap{}));
}

} // namespace
