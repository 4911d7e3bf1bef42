// The application records: the package string's pieces, visibility, the three kinds of
// application, and the list reply's mapping with its "cfg" JSON text.
#include "app_center/model/AppInfo.h"
#include "app_center/model/AppTypeInfo.h"
#include "app_center/model/CurModuleAppConfig.h"

#include "foundation_sdk/model/ZEBJSONAdapter.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(AppInfoTest, PackageStringPieces)
{
    struct Case {
        const char* packageString;
        const char* packageName;
        const char* functionName;
    };
    const Case cases[] = {
        {"pkg=self&func=photoknows", "self", "photoknows"},
        {"func=photoknows&pkg=self", "self", "photoknows"},
        {"pkg=first&pkg=second", "second", ""},          // a later piece overrides
        {"pkg=self&broken&func=late", "self", ""},        // a piece without "=" ends the scan
        {"broken&pkg=self", "", ""},
        {"pkg=self&func=a=b&pkg=late", "self", ""},       // two "=" end it too
        {"pkg=", "", ""},
        {"PKG=self&Func=x", "", ""},                      // names are matched with their case
        {"", "", ""},
    };
    for (const Case& c : cases) {
        AppInfo app;
        app.packetName = QString::fromUtf8(c.packageString);
        EXPECT_EQ(app.getPackageName(), QString::fromUtf8(c.packageName)) << c.packageString;
        EXPECT_EQ(app.getFunctionName(), QString::fromUtf8(c.functionName)) << c.packageString;
    }
    EXPECT_EQ(AppInfo().getPackageName(), u""_s) << "an absent package string";
}

TEST(AppInfoTest, VisibilityAndKind)
{
    struct Case {
        qint64 display;
        const char* url;
        const char* packetName;
        bool visible;
        qint32 type;
    };
    const Case cases[] = {
        {0, "http://a.example/x", "", true, AppInfo::TypeWebPage},
        {0, "https://a.example/x", "", true, AppInfo::TypeWebPage},
        {-1, "https://a.example/x", "", false, AppInfo::TypeWebPage},
        {0, "", "", false, AppInfo::TypeModule},
        {0, "HTTP://a.example/x", "pkg=other", true, AppInfo::TypeSeparate}, // an upper-case scheme is no web address
        {0, "HTTP://a.example/x", "", true, AppInfo::TypeModule},
        {0, "http://a.example/x", "pkg=other", true, AppInfo::TypeWebPage},  // the web test comes first
        {5, "", "pkg=other&func=f", true, AppInfo::TypeSeparate},
        {0, "", "pkg=self&func=builtin", true, AppInfo::TypeModule},        // registered below
    };
    CurModuleAppConfig::instance().setDicConfig({{u"pkg=self&func=builtin"_s, [] { return nullptr; }}});
    for (const Case& c : cases) {
        AppInfo app;
        app.display = c.display;
        app.url = QString::fromUtf8(c.url);
        app.packetName = QString::fromUtf8(c.packetName);
        EXPECT_EQ(app.isAppVisable(), c.visible) << c.url << ' ' << c.packetName;
        EXPECT_EQ(app.type(), c.type) << c.url << ' ' << c.packetName;
    }
}

QVariant parsed(const char* json)
{
    return QJsonDocument::fromJson(json).toVariant();
}

TEST(AppInfoTest, TheListReplyMapsEveryKeyAndReadsCfgThroughItsObject40)
{
    const QVariant reply = parsed(R"([{"appid": 4294967295, "code": "4514", "name": "课表", "menutype": "t1",
        "url": "https://a.example/x", "bussurl": "https://a.example/b", "target": "_blank", "display": -2,
        "updatetime": 1700000000, "unknown": 1, "unreadCount": 9,
        "cfg": "{\"40\": {\"packet_name\": \"pkg=campus&func=card\", \"product_code\": \"P-1\"}}"}])");
    platform::Error error;
    const QVariantList apps = ZEBJSONAdapter::modelOfClass(ZEBModelClass::of<AppInfo>(), reply, &error).toList();
    ASSERT_EQ(apps.size(), 1) << error.localizedDescription().toStdString();
    const auto app = zeb_modelCast<AppInfo>(apps.first());
    ASSERT_TRUE(app);
    EXPECT_EQ(app->dwAppId, 4294967295u);
    EXPECT_EQ(app->code, u"4514"_s);
    EXPECT_EQ(app->name, u"课表"_s);
    EXPECT_EQ(app->menuType, u"t1"_s);
    EXPECT_EQ(app->url, u"https://a.example/x"_s);
    EXPECT_EQ(app->bussUrl, u"https://a.example/b"_s);
    EXPECT_EQ(app->packetName, u"pkg=campus&func=card"_s);
    EXPECT_EQ(app->productCode, u"P-1"_s);
    EXPECT_EQ(app->target, u"_blank"_s);
    EXPECT_EQ(app->display, -2);
    EXPECT_EQ(app->updateTime, 1700000000u);
    EXPECT_EQ(app->unreadCount, 0u) << "no reply member fills the count";

    const auto numbered = zeb_modelCast<AppInfo>(
        ZEBJSONAdapter::modelOfClass(ZEBModelClass::of<AppInfo>(), parsed(R"({"target": 0})"), &error));
    ASSERT_TRUE(numbered);
    EXPECT_EQ(numbered->target, u"0"_s) << "a numeric target is kept as its text";
}

TEST(AppInfoTest, AnUnusableCfgLeavesPackageAndProductAbsent)
{
    const char* cfgs[] = {
        R"("cfg": null)",
        R"("cfg": 40)",
        R"("cfg": {"40": {"packet_name": "pkg=x"}})", // an object, not its text
        R"("cfg": "")",
        R"("cfg": "{not json")",
        R"("cfg": "{\"41\": {\"packet_name\": \"pkg=x\"}}")",
        R"("cfg": "{\"40\": {\"other\": 1}}")",
        R"("cfg": "[1, 2]")",
    };
    for (const char* cfg : cfgs) {
        const QByteArray json = QByteArray(R"({"appid": 1, "code": "c", "url": "https://a.example", )") + cfg + '}';
        platform::Error error;
        const auto app = zeb_modelCast<AppInfo>(
            ZEBJSONAdapter::modelOfClass(ZEBModelClass::of<AppInfo>(), parsed(json.constData()), &error));
        ASSERT_TRUE(app) << cfg;
        EXPECT_TRUE(app->packetName.isNull()) << cfg;
        EXPECT_TRUE(app->productCode.isNull()) << cfg;
        EXPECT_TRUE(app->isAppVisable()) << "listed by its address: " << cfg;
    }
}

TEST(AppInfoTest, AMemberOfTheWrongKindFailsTheMapping)
{
    for (const char* json : {R"({"appid": "x"})", R"({"appid": -1})", R"({"appid": 4294967296})", R"({"name": 5})",
                             R"({"target": [1]})"}) {
        platform::Error error;
        EXPECT_FALSE(ZEBJSONAdapter::modelOfClass(ZEBModelClass::of<AppInfo>(), parsed(json), &error).isValid()) << json;
    }
}

TEST(AppInfoTest, MenuTypesMapTheirTwoKeys)
{
    platform::Error error;
    const QVariantList types = ZEBJSONAdapter::modelOfClass(
        ZEBModelClass::of<AppTypeInfo>(), parsed(R"([{"typename": "教学", "typecode": "t1"}, {"typecode": "t2"}])"),
        &error).toList();
    ASSERT_EQ(types.size(), 2);
    EXPECT_EQ(zeb_modelCast<AppTypeInfo>(types.at(0))->typeName, u"教学"_s);
    EXPECT_EQ(zeb_modelCast<AppTypeInfo>(types.at(0))->typecode, u"t1"_s);
    EXPECT_TRUE(zeb_modelCast<AppTypeInfo>(types.at(1))->typeName.isNull());
}

} // namespace
