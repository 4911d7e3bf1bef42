// The application list's sections: grouping by menu type, and the service against the stand-in
// backend with a user database: the platform's menu stored and grouped, a failed download
// keeping the stored copy, and one count request per application id.
#include "AppStoreEnvironment.h"

#include "app_center/AppRequestNet.h"
#include "app_center/AppUnitHelper.h"
#include "app_center/core/ApplicationCenterService.h"
#include "app_center/db/AppDao.h"
#include "app_center/model/AppSection.h"
#include "app_center/model/AppTypeInfo.h"

#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/BackendControl.h"
#include "testsupport/HostileReplies.h"
#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"

#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

AppInfoPtr sectionApp(quint32 appId, const QString& code, const QString& menuType, qint64 display = 0)
{
    auto app = std::make_shared<AppInfo>();
    app->dwAppId = appId;
    app->code = code;
    app->name = code;
    app->menuType = menuType;
    app->url = u"https://a.example/"_s + code;
    app->display = display;
    return app;
}

AppTypeInfoPtr sectionType(const QString& code, const QString& name)
{
    auto type = std::make_shared<AppTypeInfo>();
    type->typecode = code;
    type->typeName = name;
    return type;
}

// "title: code code ..." per section.
QStringList describe(const ApplicationCenterService::SectionList& sections)
{
    QStringList lines;
    for (const auto& section : sections) {
        QStringList codes;
        for (const auto& app : section->appInfoArray)
            codes.append(app->code);
        lines.append(section->appTypeName + u": "_s + codes.join(u' '));
    }
    return lines;
}

TEST(AppSectionsTest, GroupingFollowsTheMenuTypesThenTheAppsWithoutOne)
{
    const ApplicationCenterService::AppTypeList types{sectionType(u"1"_s, u"教学"_s), sectionType(u"2"_s, u"生活"_s)};
    struct Case {
        const char* name;
        ApplicationCenterService::AppInfoList apps;
        ApplicationCenterService::AppTypeList types;
        QStringList expected;
    };
    const Case cases[] = {
        {"an unknown type is left out, typeless ones come last",
         {sectionApp(1, u"a"_s, u"2"_s), sectionApp(2, u"b"_s, u"9"_s), sectionApp(3, u"c"_s, u"1"_s), sectionApp(4, u"d"_s, QString()),
          sectionApp(5, u"e"_s, u"(null)"_s), sectionApp(6, u"f"_s, u" "_s)},
         types,
         {u"教学: c"_s, u"生活: a"_s, u"其它应用: d e f"_s}},
        {"no typeless application, no last section", {sectionApp(1, u"a"_s, u"1"_s)}, types, {u"教学: a"_s}},
        {"a type without applications gives no section", {sectionApp(1, u"a"_s, u"2"_s)}, types, {u"生活: a"_s}},
        {"two types of one code both get its applications",
         {sectionApp(1, u"a"_s, u"1"_s)},
         {sectionType(u"1"_s, u"甲"_s), sectionType(u"1"_s, u"乙"_s)},
         {u"甲: a"_s, u"乙: a"_s}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(ApplicationCenterService::combineAppInfoArray(c.apps, c.types)), c.expected) << c.name;

}

// The lists the screen gets: the visible platform records, then the program's own (the market
// and the photo wall, typeless), each once however often a list is built.
TEST(AppSectionsTest, EveryListEndsWithTheProgramsOwnApplicationsOnce)
{
    const ApplicationCenterService::AppTypeList types{sectionType(u"1"_s, u"教学"_s)};
    struct Case {
        const char* name;
        ApplicationCenterService::AppInfoList apps;
        QStringList expected;
    };
    const Case cases[] = {
        {"only the hidden one is dropped",
         {sectionApp(1, u"shown"_s, u"1"_s), sectionApp(2, u"hidden"_s, u"1"_s, -1), sectionApp(3, u"plain"_s, u"1"_s)},
         {u"教学: shown plain"_s, u"其它应用: market photoknows"_s}},
        {"an empty menu still lists them", {}, {u"其它应用: market photoknows"_s}},
        {"after the platform's typeless ones", {sectionApp(7, u"d"_s, QString())}, {u"其它应用: d market photoknows"_s}},
        {"a platform copy of one does not show twice",
         {sectionApp(1, u"market"_s, QString()), sectionApp(2, u"photoknows"_s, u"1"_s), sectionApp(2, u"other"_s, u"1"_s)},
         {u"教学: other"_s, u"其它应用: market photoknows"_s}},
    };
    ApplicationCenterService service;
    for (const Case& c : cases) {
        for (int build = 1; build <= 2; ++build) {
            const auto sections = service.makeUpAppSectionListForUIByAppInfoArray(c.apps, types, false);
            EXPECT_EQ(describe(sections), c.expected) << c.name << ", build " << build;
        }
    }
    // The program's record stands for a platform copy: it opens the market, not a web page.
    const auto sections = service.makeUpAppSectionListForUIByAppInfoArray({sectionApp(1, u"market"_s, QString())}, types, false);
    ASSERT_EQ(sections.size(), 1);
    EXPECT_EQ(sections.first()->appInfoArray.first()->type(), AppInfo::TypeModule);
}

class ApplicationCenterServiceTest : public AppStoreEnvironment {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server);
        AppStoreEnvironment::SetUp();
        ASSERT_TRUE(setUpDatabases());
        ASSERT_FALSE(testsupport::signInSeededTeacher(*server).isEmpty());
    }

    void script(const QString& path, int status, const QJsonValue& body)
    {
        testsupport::BackendControl(server->controlUrl())
            .post(u"/control/script"_s, {{u"path"_s, path}, {u"status"_s, status}, {u"body"_s, body}, {u"times"_s, 1}});
    }
    int count(const QString& path) { return testsupport::BackendControl(server->controlUrl()).count(path); }

    // The sections the platform's refresh hands over; nothing when it failed.
    std::optional<QStringList> refreshFromNet()
    {
        std::optional<QStringList> answer;
        bool done = false;
        service->getAppInfoListFromNetWithSuccess(
            [&](const ApplicationCenterService::SectionList& sections) {
                answer = describe(sections);
                done = true;
            },
            [&] { done = true; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return done; }, testsupport::kBackendPatience));
        return answer;
    }

    QStringList storedSections()
    {
        std::optional<QStringList> answer;
        service->getAppInfoListFromDBWithCompleteBlock(
            [&](const ApplicationCenterService::SectionList& sections) { answer = describe(sections); }, false);
        EXPECT_TRUE(testsupport::waitUntil([&] { return answer.has_value(); }));
        return answer.value_or(QStringList());
    }

    testsupport::TempDir configDir;
    std::shared_ptr<devserver::DevServer> server = testsupport::startStandInBackend(configDir);
    std::shared_ptr<ApplicationCenterService> service = std::make_shared<ApplicationCenterService>();
};

TEST_F(ApplicationCenterServiceTest, ThePlatformsMenuIsStoredAndGrouped)
{
    const std::optional<QStringList> sections = refreshFromNet();
    ASSERT_TRUE(sections);
    const QStringList expected{u"教学教务: 2101 2201 2301 2401 2501"_s, u"校园生活: 3101 3201 3301 3401"_s,
                               u"办公服务: 4101 4201 4401"_s, u"其它应用: market photoknows"_s};
    EXPECT_EQ(*sections, expected) << "the hidden 4301 and 5101 of an unlisted type are left out";
    EXPECT_EQ(AppDao::instance().getAllAppInfo().size(), 14) << "the whole menu is stored, the program's own not";
    EXPECT_EQ(storedSections(), expected) << "the stored copy gives the same sections";
    EXPECT_EQ(refreshFromNet(), expected) << "a second refresh keeps the program's own once";
    EXPECT_EQ(AppDao::instance().getAllAppInfo().size(), 14);
}

TEST_F(ApplicationCenterServiceTest, AFailedTypeDownloadKeepsTheStoredCopy)
{
    ASSERT_TRUE(AppDao::instance().replaceAllAppInfoAndType({sectionApp(1, u"kept"_s, u"1"_s)}, {sectionType(u"1"_s, u"旧"_s)}));
    script(u"/app/typemenu"_s, 500, QJsonObject{{u"msg"_s, u"down"_s}});
    EXPECT_FALSE(refreshFromNet());
    EXPECT_EQ(count(u"/app/unitmenu"_s), 1) << "the menu itself was downloaded";
    EXPECT_EQ(storedSections(), (QStringList{u"旧: kept"_s, u"其它应用: market photoknows"_s}));
}

TEST_F(ApplicationCenterServiceTest, AReplyThatIsNoListKeepsTheStoredCopy)
{
    ASSERT_TRUE(AppDao::instance().replaceAllAppInfoAndType({sectionApp(1, u"kept"_s, u"1"_s)}, {sectionType(u"1"_s, u"旧"_s)}));
    const QStringList stored{u"旧: kept"_s, u"其它应用: market photoknows"_s};
    for (const QString& path : {u"/app/unitmenu"_s, u"/app/typemenu"_s}) {
        for (const testsupport::HostileReply& reply : testsupport::hostileListReplies(testsupport::bareList())) {
            SCOPED_TRACE(QString(path + u": "_s + reply.name).toStdString());
            testsupport::scriptHostileReply(server->controlUrl(), path, reply);
            EXPECT_FALSE(refreshFromNet());
            testsupport::clearScript(server->controlUrl(), path);
            EXPECT_EQ(storedSections(), stored);
        }
    }
}

TEST_F(ApplicationCenterServiceTest, OneCountRequestPerApplicationId)
{
    const QString base = AppRequestNet::instance()->baseURL().toString();
    script(u"/app/msgcounturl"_s, 200, QJsonObject{{u"url"_s, QString(base + u"/counts/45?sid={SID}"_s)}});
    script(u"/counts/45"_s, 200, QJsonObject{{u"4514"_s, 7}});
    const ApplicationCenterService::AppInfoList apps{sectionApp(45, u"4514"_s, u"1"_s), sectionApp(45, u"4513"_s, u"1"_s),
                                                     sectionApp(46, u"4601"_s, u"1"_s, -1)};
    apps.at(1)->unreadCount = 9;
    std::optional<ApplicationCenterService::SectionList> sections;
    testsupport::StandInBackendTest::inBackground([&] {
        sections = service->makeUpAppSectionListForUIByAppInfoArray(apps, {sectionType(u"1"_s, u"教学"_s)}, true);
    });
    ASSERT_TRUE(sections);
    EXPECT_EQ(apps.at(0)->unreadCount, 7u);
    EXPECT_EQ(apps.at(1)->unreadCount, 0u) << "a code missing from the reply counts 0";
    EXPECT_EQ(count(u"/app/msgcounturl"_s), 1) << "both codes in one request; the hidden one never counted";
    EXPECT_EQ(count(u"/counts/45"_s), 1);
}

} // namespace

namespace {

TEST_F(ApplicationCenterServiceTest, ARecordComesFromTheStoreElseFromThePlatformThenStored)
{
    auto stored = sectionApp(21, u"2101"_s, u"1"_s);
    stored->name = u"本地名称"_s;
    ASSERT_TRUE(AppDao::instance().saveAppInfo(*stored));
    testsupport::StandInBackendTest::inBackground([] {
        const AppInfoPtr local = AppUnitHelper::getAppInfoByID(21, u"2101"_s);
        ASSERT_TRUE(local);
        EXPECT_EQ(local->name, u"本地名称"_s);
        const AppInfoPtr fetched = AppUnitHelper::getAppInfoByID(45, u"5061"_s);
        ASSERT_TRUE(fetched);
        EXPECT_EQ(fetched->name, u"团队审核"_s);
        EXPECT_FALSE(AppUnitHelper::getAppInfoByID(45, u"9999"_s)) << "neither has it";
    });
    EXPECT_EQ(count(u"/app/info"_s), 2) << "the stored one asked nothing";
    const AppInfoPtr kept = AppDao::instance().getAppInfoByID(45, u"5061"_s);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->name, u"团队审核"_s);
}

} // namespace
