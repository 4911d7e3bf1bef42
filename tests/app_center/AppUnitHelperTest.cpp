// Opening applications without a screen: the session filled into web addresses, the hand-over
// to a separate application, the store and manifest routes of a download against the stand-in
// backend, with a recording URL opener.
#include "app_center/AppUnitHelper.h"

#include "testbackend/StandInBackendTest.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/RecordingUrlOpener.h"
#include "testsupport/Wait.h"

#include "foundation/category/JsonExt.h"
#include "foundation/category/OtherUnit.h"
#include "foundation/common_framework/security/YbBase64.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "platform/Bundle.h"
#include "platform/PropertyList.h"
#include "platform/Services.h"
#include "user/core/CurUserInfo.h"

#include <QJsonObject>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

void becomeUser(const QString& sid, quint64 uid, const QString& account)
{
    CurUserInfo& user = CurUserInfo::instance();
    user.setStrSid(sid);
    user.setQwUid(uid);
    user.setStrAccount(account);
    user.setQwWemUid(9000000001ULL);
    user.setDwUnitId(1001);
}

TEST(AppUnitHelperTest, TheSessionIsFilledIntoAWebAddress)
{
    struct Case {
        const char* sid;
        const char* account;
        const char* url;
        const char* filled;
    };
    const Case cases[] = {
        {"a b", "张三", "https://w.example/p?s={SID}&t={sid}&amp;u={UID}&a=#wem_account#",
         "https://w.example/p?s=a%20b&t=a%20b&u=42&a=%E5%BC%A0%E4%B8%89"},
        {"k=v&x/y", "", "https://w.example/p?s={SID}&a=#wem_account#", "https://w.example/p?s=k=v&x/y&a=#wem_account#"},
        {"", "", "https://w.example/{UID}/{SID}", "https://w.example/42/"},
    };
    for (const Case& c : cases) {
        becomeUser(QString::fromUtf8(c.sid), 42, QString::fromUtf8(c.account));
        EXPECT_EQ(AppUnitHelper::fillWebAppUrl(QString::fromUtf8(c.url)), QString::fromUtf8(c.filled)) << c.url;
    }
}

QVariantMap decodedHandOver(const QUrl& url)
{
    const std::optional<QString> json = decodeBase64(url.query(QUrl::FullyEncoded));
    return json ? JSONValueExt(*json).toMap() : QVariantMap();
}

TEST(AppUnitHelperTest, TheHandOverCarriesTheSessionOrNothing)
{
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    becomeUser(u"s1d"_s, 42, u"T2001@1001"_s);
    const QUrl full = AppUnitHelper::handOverUrl(u"com.tovane.bus"_s, u"card"_s, true);
    ASSERT_TRUE(full.isValid());
    EXPECT_EQ(full.scheme(), u"com.tovane.bus"_s);
    EXPECT_EQ(full.host() + full.path(), AppUnitHelper::kHandOverHostAndPath);
    const QVariantMap handOver = decodedHandOver(full);
    EXPECT_EQ(handOver,
              (QVariantMap{{u"comm_src"_s, OtherUnit::getSelfUrlSchemes()}, {u"funcname"_s, u"card"_s}, {u"sid"_s, u"s1d"_s},
                           {u"username"_s, u"T2001@1001"_s}, {u"uid"_s, u"9000000001"_s}, {u"kiv_unitid"_s, u"1001"_s},
                           {u"kiv_uid"_s, u"42"_s}}));

    const QUrl empty = AppUnitHelper::handOverUrl(u"com.tovane.bus"_s, u"card"_s, false);
    EXPECT_TRUE(decodedHandOver(empty).isEmpty());
    EXPECT_FALSE(decodeBase64(empty.query(QUrl::FullyEncoded)).value_or(QString()).contains(u"s1d"_s));
    EXPECT_FALSE(AppUnitHelper::handOverUrl(u"not a scheme"_s, {}, true).isValid());
    platform::Bundle::setMainResourcePath({});
}

AppInfoPtr bus()
{
    auto app = std::make_shared<AppInfo>();
    app->dwAppId = 34;
    app->code = u"3401"_s;
    app->name = u"校车"_s;
    app->packetName = u"com.tovane.bus"_s;
    app->productCode = u"tovanebus"_s;
    return app;
}

class AppDownloadTest : public testsupport::StandInBackendTest {
protected:
    void SetUp() override
    {
        StandInBackendTest::SetUp();
        platform::Services::setUrlOpener(opener);
    }
    void TearDown() override
    {
        platform::Services::setUrlOpener(nullptr);
        StandInBackendTest::TearDown();
    }
    void signIn() { ASSERT_FALSE(signInTeacher().isEmpty()); }
    void scriptRelease(int status, const QJsonValue& body, const QString& fault = {})
    {
        QJsonObject request{{u"path"_s, u"/api/release"_s}, {u"status"_s, status}, {u"body"_s, body}, {u"times"_s, 1}};
        if (!fault.isEmpty())
            request.insert(u"fault"_s, fault);
        control(u"/control/script"_s, request);
    }

    std::shared_ptr<testsupport::RecordingUrlOpener> opener = std::make_shared<testsupport::RecordingUrlOpener>();
};

TEST_F(AppDownloadTest, TheStoreRouteOpensOnlyAWebStorePage)
{
    signIn();
    struct Case {
        const char* name;
        int status;
        QJsonValue body;
        const char* fault;
        bool taken;
        const char* toast; // null when the store page opens
    };
    const Case cases[] = {
        {"an error holding only msg", 500, QJsonObject{{u"msg"_s, u"down"_s}}, "", false, "SeparateApp_hud_Msg_CantGetAppInfo"},
        {"no store address", 200, QJsonObject{{u"url_itunes"_s, u""_s}}, "", true, "SeparateApp_hud_Msg_CantGetTheApp"},
        {"404 takes the store route", 404, QJsonObject{{u"msg"_s, u"none"_s}}, "", true, "SeparateApp_hud_Msg_CantGetTheApp"},
        {"no reply object", 502, QJsonValue(u"bad gateway"_s), "", false, "SeparateApp_hud_Msg_CantGetAppInfo"},
        {"another scheme", 200, QJsonObject{{u"url_itunes"_s, u"ftp://store.example/bus"_s}}, "", true,
         "SeparateApp_hud_Msg_CantGetTheApp"},
        {"an install link where a store page is due", 200,
         QJsonObject{{u"url_itunes"_s, u"itms-services://?action=download-manifest&url=https://x.example/m"_s}}, "", true,
         "SeparateApp_hud_Msg_CantGetTheApp"},
    };
    for (const Case& c : cases) {
        scriptRelease(c.status, c.body, QString::fromLatin1(c.fault));
        testsupport::LogRecorder log;
        bool taken = !c.taken;
        inBackground([&] { taken = AppUnitHelper::downFromAppStore({{u"appinfo"_s, QVariant::fromValue<ZEBModelPtr>(bus())}}); });
        EXPECT_EQ(taken, c.taken) << c.name;
        const QString toast = u"toast: "_s + platform::localizedString(QString::fromLatin1(c.toast));
        EXPECT_TRUE(testsupport::waitUntil([&] { return log.contains(toast); })) << c.name;
    }
    EXPECT_TRUE(opener->opened.isEmpty());
    EXPECT_FALSE(AppUnitHelper::downFromAppStore({})) << "no record";

    // A web store page goes to the opener; the store route calls nothing back.
    scriptRelease(200, QJsonObject{{u"url_itunes"_s, u"https://store.example/app/bus"_s}, {u"msg"_s, u"2.1.0"_s}});
    AppUnitHelper::downloadSeparateApp(bus(), [] { ADD_FAILURE() << "the store route calls nothing back"; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return !opener->opened.isEmpty(); }, testsupport::kBackendPatience));
    EXPECT_EQ(opener->opened, QList<QUrl>{QUrl(u"https://store.example/app/bus"_s)});
}

// The setting chooses the install manifest, which goes to the opener (shown, never run).
class AppManifestDownloadTest : public AppDownloadTest {};

TEST_F(AppManifestDownloadTest, TheManifestRouteHandsTheInstallLinkOver)
{
    const QString settings = m_configDir.filePath(u"config/Settings.plist"_s);
    auto root = platform::PropertyList::readFile(settings);
    ASSERT_TRUE(root);
    QVariantMap withSetting = root.value().toMap();
    withSetting.insert(AppUnitHelper::kJailBreakSetting, true);
    ASSERT_TRUE(platform::PropertyList::writeFile(settings, withSetting, platform::PropertyListFormat::Xml));
    signIn();
    bool begun = false;
    AppUnitHelper::downloadSeparateApp(bus(), [&] { begun = true; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return begun; }, testsupport::kBackendPatience));
    ASSERT_EQ(opener->opened.size(), 1);
    const QUrl link = opener->opened.first();
    EXPECT_TRUE(platform::UrlOpener::isInstallerLink(link));
    EXPECT_TRUE(link.toString().contains(u"product=tovanebus"_s)) << link.toString().toStdString();
    EXPECT_EQ(count(u"/app/ver"_s), 1);
}

} // namespace
