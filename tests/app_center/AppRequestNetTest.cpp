// The application platform's requests against the stand-in backend: the shared manager's base
// and icon addresses, the menu downloads and their failures, one application, unread counts
// through the handed-out template, release information, what failures log, and a server whose
// certificate is not trusted.
#include "app_center/AppRequestNet.h"

#include "testbackend/StandInBackendTest.h"
#include "testsupport/LogRecorder.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "platform/PropertyList.h"
#include "user/core/CurUserInfo.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class AppRequestNetTest : public testsupport::StandInBackendTest {
protected:
    void SetUp() override
    {
        StandInBackendTest::SetUp();
        m_sid = signInTeacher();
        ASSERT_FALSE(m_sid.isEmpty());
    }

    void script(const QString& path, int status, const QJsonValue& body)
    {
        control(u"/control/script"_s, {{u"path"_s, path}, {u"status"_s, status}, {u"body"_s, body}, {u"times"_s, 1}});
    }

    static QString mainHost()
    {
        return zq_fileConfigKivCurrentVersionApiURL(ZqBaseFileConfigManager::shareManager().kivApiAttributes())
            .toMap()
            .value(u"main"_s)
            .toString();
    }

    QString m_sid;
};

TEST_F(AppRequestNetTest, TheSharedManagerAndIconAddresses)
{
    const auto net = AppRequestNet::instance();
    EXPECT_EQ(net, AppRequestNet::instance());
    EXPECT_EQ(net->baseURL(), QUrl(u"https://"_s + mainHost()));
    EXPECT_EQ(AppRequestNet::baseURLFromHost(u"http://plain.example"_s), QUrl(u"http://plain.example"_s));

    struct Case {
        quint32 appId;
        const char* code;
        qint64 size;
        const char* tail;
    };
    for (const Case& c : {Case{0, "", 1, "/app/menuicon?appid=0&size=f64&unit_id=1001"},
                          Case{45, "4514", 1, "/app/menuicon?appid=45&size=f64&code=4514"},
                          Case{21, "2101", 0, "/app/menuicon?appid=21&size=f32&code=2101"}}) {
        EXPECT_EQ(net->getAppIcon(c.appId, QString::fromLatin1(c.code), c.size),
                  u"https://"_s + mainHost() + QString::fromLatin1(c.tail));
    }
    AppInfo app;
    app.dwAppId = 21;
    app.code = u"2101"_s;
    EXPECT_EQ(app.iconUrl(), QUrl(net->getAppIcon(21, u"2101"_s, 1))) << "a record's icon is the 64-pixel one";

    AppRequestNet::destoryNetManager();
    EXPECT_NE(AppRequestNet::instance(), net);
}

TEST_F(AppRequestNetTest, TheMenusDownloadEveryListedApplicationAndType)
{
    inBackground([] {
        std::optional<platform::Error> error;
        const auto apps = AppRequestNet::instance()->getAppInfoArrayWithError(&error);
        ASSERT_TRUE(apps) << error->localizedDescription().toStdString();
        EXPECT_EQ(apps->size(), 14) << "hidden ones included";
        const auto bus = std::find_if(apps->begin(), apps->end(), [](const AppInfoPtr& app) { return app->dwAppId == 34; });
        ASSERT_NE(bus, apps->end());
        EXPECT_EQ((*bus)->getPackageName(), u"tovanebus"_s);
        EXPECT_EQ((*bus)->getFunctionName(), u"card"_s);
        EXPECT_EQ((*bus)->packetName, u"pkg=tovanebus&func=card"_s);
        EXPECT_EQ((*bus)->productCode, u"tovanebus"_s);
        const auto types = AppRequestNet::instance()->getAppTypeInfoArrayWithError(&error);
        ASSERT_TRUE(types);
        ASSERT_EQ(types->size(), 3);
        EXPECT_EQ(types->first()->typeName, u"教学教务"_s);
    });
}

TEST_F(AppRequestNetTest, AFailedOrUnmappableMenuIsAnError)
{
    struct Case {
        int status;
        QJsonValue body;
        const char* description;
    };
    const Case cases[] = {
        {203, QJsonArray(), "通讯返回状态码异常"},                                      // a success other than 200
        {200, QJsonObject{{u"menus"_s, QJsonArray()}}, "数据解析异常"},                 // an object, not a list
        {200, QJsonArray{QJsonObject{{u"appid"_s, u"x"_s}}}, "数据解析异常"},           // a member of the wrong kind
    };
    for (const Case& c : cases) {
        script(u"/app/unitmenu"_s, c.status, c.body);
        inBackground([&] {
            std::optional<platform::Error> error;
            EXPECT_FALSE(AppRequestNet::instance()->getAppInfoArrayWithError(&error)) << c.description;
            ASSERT_TRUE(error);
            EXPECT_EQ(error->domain, BaseHTTPRequestOperationManager::BaseHTTPRequestOperationManagerErrorDomain);
            EXPECT_EQ(error->code, 2);
            EXPECT_EQ(error->localizedDescription(), QString::fromUtf8(c.description));
        });
    }
    script(u"/app/typemenu"_s, 500, QJsonObject{{u"msg"_s, u"down"_s}});
    inBackground([] {
        std::optional<platform::Error> error;
        EXPECT_FALSE(AppRequestNet::instance()->getAppTypeInfoArrayWithError(&error));
        ASSERT_TRUE(error);
        EXPECT_NE(error->code, 2) << "a failed request hands its own error out";
    });
    script(u"/app/typemenu"_s, 200, QJsonArray());
    inBackground([] {
        std::optional<platform::Error> error;
        const auto types = AppRequestNet::instance()->getAppTypeInfoArrayWithError(&error);
        ASSERT_TRUE(types) << "an empty list is a list";
        EXPECT_TRUE(types->isEmpty());
        EXPECT_FALSE(error);
    });
}

TEST_F(AppRequestNetTest, OneApplicationAndItsFallBacks)
{
    const auto net = AppRequestNet::instance();
    inBackground([net] {
        const auto library = net->getAppInfo(25, u"2501"_s);
        ASSERT_EQ(library->dwRetCode(), 200);
        const auto app = zeb_modelCast<AppInfo>(library->extendObject());
        ASSERT_TRUE(app);
        EXPECT_EQ(app->name, u"图书馆"_s);
        EXPECT_TRUE(app->url.endsWith(u"/webapp/25?sid={SID}"_s)) << "from \"url\" without \"url_3g\"";
        EXPECT_TRUE(app->menuType.isNull());

        const auto unknown = net->getAppInfo(25, u"9999"_s);
        EXPECT_EQ(unknown->dwRetCode(), 200);
        EXPECT_FALSE(unknown->extendObject().isValid()) << "an empty \"menus\"";
    });
    script(u"/app/info"_s, 200,
           QJsonObject{{u"menus"_s, QJsonArray{QJsonObject{{u"appid"_s, 7}, {u"code"_s, u"7"_s}, {u"url_3g"_s, u""_s},
                                                           {u"bussurl"_s, u"https://b.example"_s}}}}});
    inBackground([net] {
        const auto bare = zeb_modelCast<AppInfo>(net->getAppInfo(7, u"7"_s)->extendObject());
        ASSERT_TRUE(bare);
        EXPECT_FALSE(bare->url.isNull());
        EXPECT_EQ(bare->url, u""_s);
        EXPECT_EQ(bare->bussUrl, u"https://b.example"_s);
    });
    script(u"/app/info"_s, 503, QJsonObject{{u"msg"_s, u"维护中"_s}});
    inBackground([net] {
        const auto failed = net->getAppInfo(25, u"2501"_s);
        EXPECT_EQ(failed->dwRetCode(), 503);
        EXPECT_EQ(failed->hintMessage(), u"维护中"_s);
    });
}

TEST_F(AppRequestNetTest, CountsThroughTheHandedOutTemplate)
{
    const QString base = AppRequestNet::instance()->baseURL().toString();
    struct Case {
        const char* name;
        QJsonValue countUrlReply; // scripted "app/msgcounturl" reply; undefined for the backend's own
        bool answers;
        bool error;
    };
    const Case cases[] = {
        {"both placeholders filled", QJsonValue::Undefined, true, false},
        {"a blank address", QJsonObject{{u"url"_s, u"  "_s}}, false, false},
        {"no address", QJsonObject{{u"url"_s, QJsonValue::Null}}, false, false},
        {"the text (null)", QJsonObject{{u"url"_s, u"(null)"_s}}, false, false},
        {"a list where an object is due", QJsonArray{u"x"_s}, false, true},
    };
    for (const Case& c : cases) {
        if (!c.countUrlReply.isUndefined())
            script(u"/app/msgcounturl"_s, 200, c.countUrlReply);
        inBackground([&] {
            std::optional<platform::Error> error;
            const auto counts = AppRequestNet::instance()->getAppMsgCountByAppId(61, {u"6101"_s}, &error);
            EXPECT_EQ(counts.has_value(), c.answers) << c.name;
            EXPECT_EQ(error.has_value(), c.error) << c.name;
            if (counts) {
                EXPECT_TRUE(counts->contains(u"6101"_s)) << c.name;
            }
            if (error) {
                EXPECT_EQ(error->code, 2) << c.name;
            }
        });
    }
    EXPECT_EQ(count(u"/app/msgcount"_s), 1) << "only the backend's own template was followed";

    // A template without placeholders is requested as it stands.
    script(u"/app/msgcounturl"_s, 200, QJsonObject{{u"url"_s, QString(base + u"/plain/counts"_s)}});
    script(u"/plain/counts"_s, 200, QJsonObject{{u"6101"_s, QJsonValue(3)}});
    inBackground([] {
        std::optional<platform::Error> error;
        const auto counts = AppRequestNet::instance()->getAppMsgCountByAppId(61, {u"6101"_s}, &error);
        ASSERT_TRUE(counts);
        EXPECT_EQ(counts->value(u"6101"_s).toLongLong(), 3);
    });
    EXPECT_EQ(count(u"/plain/counts"_s), 1);
}

TEST_F(AppRequestNetTest, AFailedCountLogsNeitherCookieNorSession)
{
    script(u"/app/msgcount"_s, 500, QJsonObject{{u"msg"_s, u"down"_s}});
    testsupport::LogRecorder log;
    inBackground([] {
        std::optional<platform::Error> error;
        EXPECT_FALSE(AppRequestNet::instance()->getAppMsgCountByAppId(61, {u"6101"_s}, &error));
        EXPECT_TRUE(error);
    });
    EXPECT_TRUE(log.contains(u"/app/msgcount"_s)) << "the failure is logged";
    EXPECT_FALSE(log.contains(m_sid));
}

TEST_F(AppRequestNetTest, ReleaseAndDownloadInformation)
{
    inBackground([] {
        const auto net = AppRequestNet::instance();
        const auto manifest = net->getDownloadUrl(34, u"3401"_s, u"tovanebus"_s);
        EXPECT_EQ(manifest->dwRetCode(), 200);
        EXPECT_FALSE(manifest->extendObject().toMap().value(u"url"_s).toString().isEmpty());
        const auto release = net->getAppUpdateInfo(34, u"tovanebus"_s);
        EXPECT_EQ(release->dwRetCode(), 200);
        EXPECT_TRUE(release->extendObject().toMap().contains(u"url_itunes"_s));
        const auto unknown = net->getDownloadUrl(21, u"2101"_s, u"none"_s);
        EXPECT_EQ(unknown->dwRetCode(), 404);
        EXPECT_FALSE(unknown->hintMessage().isEmpty()) << "the reply's msg";
    });
}

// No CA of the backend: the request fails at the handshake and nothing reaches the server.
class AppRequestNetUntrustedTest : public testsupport::StandInBackendTest {};

TEST_F(AppRequestNetUntrustedTest, AnUntrustedServerIsRefused)
{
    const QString settings = m_configDir.filePath(u"config/Settings.plist"_s);
    auto root = platform::PropertyList::readFile(settings);
    ASSERT_TRUE(root);
    QVariantMap withoutCa = root.value().toMap();
    ASSERT_EQ(withoutCa.remove(ZqBaseFileConfigManager::kExtraCAFileKey), 1);
    ASSERT_TRUE(platform::PropertyList::writeFile(settings, withoutCa, platform::PropertyListFormat::Xml));
    inBackground([] {
        std::optional<platform::Error> error;
        EXPECT_FALSE(AppRequestNet::instance()->getAppTypeInfoArrayWithError(&error));
        ASSERT_TRUE(error);
        EXPECT_NE(error->code, 2) << "the request's own error";
    });
    EXPECT_EQ(count(u"/app/typemenu"_s), 0);
}

} // namespace
