#include "FoundationTestEnvironment.h"
#include "TestText.h"

#include "foundation/category/OtherUnit.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "loopback_http/LoopbackHttpServer.h"

#include "platform/Bundle.h"
#include "platform/PropertyList.h"

#include "testsupport/FakeServices.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <future>

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

using OtherUnitTest = FoundationTestEnvironment;

} // namespace

// The texts come from the string tables the application ships, so a missing entry shows here
// as the raw key.
TEST_F(OtherUnitTest, ProfileCodesAndTheirTexts)
{
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_SOURCE_DIR "/resources"));
    const std::pair<std::int64_t, const char*> sexes[] = {{0, "保密"}, {1, "男"}, {2, "女"}, {3, "未知"}, {-1, "未知"}};
    for (const auto& [code, text] : sexes)
        EXPECT_EQ(OtherUnit::sexFromIntToStr(code), utf8(text)) << code;
    const std::pair<const char*, std::int64_t> sexTexts[] = {{"男", 1}, {"女", 2}, {"保密", 0}, {"未知", 0}, {"", 0}};
    for (const auto& [text, code] : sexTexts)
        EXPECT_EQ(OtherUnit::sexFromStrToInt(utf8(text)), code) << text;

    const std::pair<std::int64_t, const char*> bloods[] = {{1, "A"}, {2, "B"}, {3, "AB"}, {4, "O"}, {0, ""}, {5, ""}};
    for (const auto& [code, text] : bloods) {
        EXPECT_EQ(OtherUnit::bloodFromIntToStr(code), utf8(text)) << code;
        if (code >= 1 && code <= 4) {
            EXPECT_EQ(OtherUnit::bloodFromStrToInt(utf8(text)), code) << text;
        }
    }
    EXPECT_EQ(OtherUnit::bloodFromStrToInt(utf8("ab")), 0); // case matters
    EXPECT_EQ(OtherUnit::bloodFromStrToInt(QString()), 0);

    const std::pair<std::int64_t, const char*> roles[] = {{1, "教师"}, {2, "学生"}, {3, "家长"}, {0, "教职工及其他"}, {9, "教职工及其他"}};
    for (const auto& [code, text] : roles)
        EXPECT_EQ(OtherUnit::roleFromIntToStr(code), utf8(text)) << code;
}

TEST_F(OtherUnitTest, SmallTexts)
{
    EXPECT_EQ(OtherUnit::ipFromInt((10u << 24) | (20u << 16) | (30u << 8) | 40u), utf8("10.20.30.40"));
    EXPECT_EQ(OtherUnit::ipFromInt(0xffffffffu), utf8("255.255.255.255"));

    const std::pair<const char*, const char*> birthdays[] = {
        {"1990-5-4", "05-04"}, {"1990-12-25", "12-25"}, {"1990-05", "1990-05"}, {"", ""}, {"x-a-b", "00-00"},
    };
    for (const auto& [date, shown] : birthdays)
        EXPECT_EQ(OtherUnit::modifyBirthdayDisplay(utf8(date)), utf8(shown)) << date;

    const std::pair<const char*, bool> integers[] = {
        {"42", true}, {"-7", true}, {"+7", true}, {" 12\n", true}, {"007", true},
        {"", false}, {"1.5", false}, {"12a", false}, {"- 1", false}, {"1 2", false},
    };
    for (const auto& [text, pure] : integers)
        EXPECT_EQ(OtherUnit::isPureInt(utf8(text)), pure) << text;

    EXPECT_EQ(OtherUnit::getAppIconFileExt(1000132, utf8("tovane")), utf8("png"));
    EXPECT_TRUE(QRegularExpression(utf8("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$"))
                    .match(OtherUnit::createGUIDStr())
                    .hasMatch());
}

TEST_F(OtherUnitTest, TheCurrentTimeInTheDevicesZone)
{
    // Two seconds before the new year in UTC+8 (15:59:58 UTC): the device's zone decides the day.
    clock->setWallTime(QDateTime(QDate(2025, 12, 31), QTime(23, 59, 58), QTimeZone("Asia/Shanghai")));
    EXPECT_EQ(OtherUnit::getCurrentTimeString(), utf8("20251231235958"));
    EXPECT_EQ(OtherUnit::getCurrentDateString(), 20251231);
    clock->advance(std::chrono::seconds(2));
    EXPECT_EQ(OtherUnit::getCurrentTimeString(), utf8("20260101000000"));
    EXPECT_EQ(OtherUnit::getCurrentDateString(), 20260101);
}

TEST_F(OtherUnitTest, OwnUrlSchemeAndInstalledApplications)
{
    EXPECT_EQ(OtherUnit::getSelfUrlSchemes(), utf8("")); // no information list
    writeResource(utf8("Info.plist"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                  "<key>CFBundleURLTypes</key><array>"
                  "<dict><key>CFBundleURLSchemes</key><array><string>tovane</string><string>second</string></array></dict>"
                  "<dict><key>CFBundleURLSchemes</key><array><string>other</string></array></dict>"
                  "</array></dict></plist>\n");
    platform::Bundle::setMainResourcePath(resourcesPath()); // read the new list
    EXPECT_EQ(OtherUnit::getSelfUrlSchemes(), utf8("tovane"));

    testsupport::FakeServices services;
    services.urlOpener->openableSchemes = {utf8("weixin"), utf8("com.example.app")};
    EXPECT_TRUE(OtherUnit::isInstalledApplication(utf8("weixin")));
    EXPECT_TRUE(OtherUnit::isInstalledApplication(utf8("com.example.app")));
    EXPECT_FALSE(OtherUnit::isInstalledApplication(utf8("alipay")));
    EXPECT_FALSE(OtherUnit::isInstalledApplication(utf8("")));
    EXPECT_TRUE(services.urlOpener->opened.isEmpty()); // asking opens nothing
}

namespace {

// A configuration whose App Store id is 1234 and whose settings point the App Store at a
// loopback server.
class AppStoreTest : public FoundationTestEnvironment {
protected:
    void SetUp() override
    {
        FoundationTestEnvironment::SetUp();
        ASSERT_TRUE(store.listen());
        const QString folder = m_temp.filePath(utf8("config"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QVariantMap node{{utf8("PRODUCT_CONFIG"), QVariantMap{{utf8("appstore_id"), utf8("1234")}}}};
        ASSERT_TRUE(platform::PropertyList::writeFile(QDir(folder).filePath(utf8("SysConfig.plist")),
                                                      QVariantMap{{utf8("selectNode"), utf8("OUTER_SERVER")},
                                                                  {utf8("OUTER_SERVER"), node}},
                                                      platform::PropertyListFormat::Xml)
                        .ok());
        ASSERT_TRUE(platform::PropertyList::writeFile(QDir(folder).filePath(utf8("Settings.plist")),
                                                      QVariantMap{{utf8("AppStoreURL"), store.url(utf8("/store/")).toString()}},
                                                      platform::PropertyListFormat::Xml)
                        .ok());
        ZqBaseFileConfigManager::useConfigurationFile(QDir(folder).filePath(utf8("SysConfig.plist")));
    }

    // The store answers the lookup with this reply.
    void answer(HttpResponse reply)
    {
        store.route("GET", utf8("/store/lookup"), [reply](const HttpRequest&) { return reply; });
    }

    // The lookup from a worker thread, as a screen runs it.
    static AppStoreVersion lookUp()
    {
        return std::async(std::launch::async, [] { return OtherUnit::getAppVersionFromAppStore(); }).get();
    }

    static HttpResponse results(const QJsonArray& list)
    {
        return HttpResponse::json(QJsonObject{{utf8("resultCount"), list.size()}, {utf8("results"), list}});
    }

    loopback_http::LoopbackHttpServer store;
};

} // namespace

TEST_F(AppStoreTest, ThePageAndTheLookupUseTheConfiguredStore)
{
    EXPECT_EQ(OtherUnit::getDownloadUrlForSelfNormalDevice(), store.url(utf8("/store/cn/app/id1234?mt=8")).toString());
    answer(results({QJsonObject{{utf8("version"), utf8("2.10.3")}, {utf8("trackId"), 1234}}}));
    const AppStoreVersion found = lookUp();
    EXPECT_EQ(found.number, 21003u);
    EXPECT_EQ(found.version, utf8("2.10.3"));
    ASSERT_TRUE(found.results);
    EXPECT_EQ(found.results->first().toMap().value(utf8("trackId")).toInt(), 1234);
    ASSERT_EQ(store.requests().size(), 1);
    EXPECT_EQ(store.requests().first().target(), QByteArray("/store/lookup?id=1234"));
}

TEST_F(AppStoreTest, AnswersOfTheLookup)
{
    struct Case {
        const char* name;
        HttpResponse reply;
        std::uint64_t number;
        const char* version;
        bool hasResults;
    };
    const Case cases[] = {
        {"letters around the version", results({QJsonObject{{utf8("version"), utf8("v3.0.1beta")}}}), 30001, "v3.0.1beta", true},
        {"two parts", results({QJsonObject{{utf8("version"), utf8("3.1")}}}), 0, "3.1", false},
        {"four parts", results({QJsonObject{{utf8("version"), utf8("3.1.0.2")}}}), 0, "3.1.0.2", false},
        {"unknown to the store", results({}), 10000, "", false},
        {"no results", HttpResponse::json(QJsonObject{{utf8("resultCount"), 0}}), 0, "", false},
        {"not an object", HttpResponse::json(QJsonArray{1, 2}), 0, "", false},
        {"not JSON", HttpResponse::text(utf8("<html>")), 0, "", false},
        {"empty", HttpResponse::text(utf8("")), 0, "", false},
        {"server error", HttpResponse::text(utf8("{\"results\":[]}"), 500), 0, "", false},
    };
    for (const Case& c : cases) {
        answer(c.reply);
        const AppStoreVersion found = lookUp();
        EXPECT_EQ(found.number, c.number) << c.name;
        EXPECT_EQ(found.version, utf8(c.version)) << c.name;
        EXPECT_EQ(found.results.has_value(), c.hasResults) << c.name;
    }
}

TEST_F(AppStoreTest, AStoreThatCannotBeReachedGivesTheStartingAnswer)
{
    store.close();
    const AppStoreVersion found = lookUp();
    EXPECT_EQ(found.number, 0u);
    EXPECT_TRUE(found.version.isEmpty());
    EXPECT_FALSE(found.results);
}
