#include "BackendTest.h"

#include "shell/CheckUpdate.h"
#include "shell/MyInterfaceFactory.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/foundation_framework/RequestResult.h"


#include "uikit/UIButton.h"

#include "testsupport/FakeServices.h"
#include "testsupport/VirtualClockTest.h"
#include "testsupport/Wait.h"

#include "platform/ApplicationLifecycle.h"
#include "platform/Bundle.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The running version, as the bundle's "0.1.0" gives it.
constexpr std::int64_t kRunningVersion = 1000000;

// Keeps the toasts instead of showing them.
class RecordingHUD final : public ProgressHUDExt {
public:
    QStringList toasts() const
    {
        std::lock_guard lock(m_mutex);
        return m_toasts;
    }

protected:
    void presentTextToast(bool, const QString& text) override
    {
        std::lock_guard lock(m_mutex);
        m_toasts << text;
    }

private:
    mutable std::mutex m_mutex;
    QStringList m_toasts;
};

std::shared_ptr<RequestResult> reply(std::int64_t status, const QVariant& object)
{
    return RequestResult::requestResultWithResponsCode(status, object);
}

QVariant json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object().toVariantMap();
}

TEST(CheckUpdateParsing, OnlyReplies200And404CarryReleaseInformation)
{
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    CheckUpdate& checker = CheckUpdate::instance();
    struct Case {
        const char* why;
        std::int64_t status;
        QVariant object;
        bool parsed;
        std::int64_t version;
        bool force;
    };
    const Case cases[] = {
        {"a release", 200, json(R"({"ver":20101,"vername":"2.1.1","isforce":false,"notes":"n"})"), true, 20101, false},
        {"a forced release, numbers as texts", 200, json(R"({"ver":"2010100","isforce":"1"})"), true, 2010100, true},
        {"404 without a version", 404, json(R"({"msg":"no release"})"), true, 0, false},
        {"nulls count as missing", 200, json(R"({"ver":null,"isforce":null,"notes":null})"), true, 0, false},
        {"a server error with its message", 500, json(R"({"msg":"维护中"})"), false, 0, false},
        {"a server error with a release-like body", 500, json(R"({"ver":20101,"msg":"x"})"), false, 0, false},
        {"a gateway error without a body", 502, QVariant(), false, 0, false},
        {"a reply that is no object", 200, QVariant(QVariantList{1, 2}), false, 0, false},
        {"no response at all", 0, QVariant(), false, 0, false},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(checker.parserAppUpdateInfo(*reply(row.status, row.object)), row.parsed) << row.why;
        if (row.parsed) {
            EXPECT_EQ(checker.iNewVersion(), row.version) << row.why;
            EXPECT_EQ(checker.isForce(), row.force) << row.why;
        }
    }
    ASSERT_TRUE(checker.parserAppUpdateInfo(*reply(200, json(R"({"ver":20101,"notes":""})"))));
    EXPECT_EQ(checker.strReleaseNotes(), platform::localizedString(QStringLiteral("CheckUpdate_alert_Msg_ShouldUpdateNow")));
}

TEST(CheckUpdateParsing, VersionsCompareWidenedByAHundredOnce)
{
    CheckUpdate& checker = CheckUpdate::instance();
    struct Case {
        std::int64_t release;
        std::int64_t running;
        bool newer;
    };
    const Case cases[] = {
        {20100, 2010000, false}, // 2.1.0 against 2.1.0
        {20101, 2010000, true},  // 2.1.1 written short
        {2010100, 2010000, true}, // 2.1.1 written long
        {2010000, 2010000, false},
        {20101, 20100, true},    // both short
        {0, 2010000, false},
        {30000, 2999999, true},
    };
    for (const Case& row : cases) {
        ASSERT_TRUE(checker.parserAppUpdateInfo(*reply(200, QVariantMap{{QStringLiteral("ver"), QVariant::fromValue(row.release)}})));
        EXPECT_EQ(checker.compareWithNewVersion(row.running), row.newer) << row.release << " vs " << row.running;
    }
}

class CheckUpdateTest : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        ProgressHUDExt::registerInstance(m_hud);
        CheckUpdate::setApplicationQuitter([this](int status) { m_quitStatuses << status; });
        MyInterfaceFactory::factory();
        CheckUpdate::instance(); // made (turning the launch check on) before a test sets it
    }
    void TearDown() override
    {
        CheckUpdate::setApplicationQuitter({});
        ProgressHUDExt::registerInstance(nullptr);
    }

    void check(bool explicitly)
    {
        CheckUpdate& checker = CheckUpdate::instance();
        checker.detectNewVersion(explicitly);
        ASSERT_TRUE(checker.isDetecting());
        ASSERT_TRUE(testsupport::waitUntil([&] { return !checker.isDetecting(); }, 20s));
    }

    // Presses the alert's button with the title of the key.
    static void press(UIAlertView* alert, const QString& titleKey)
    {
        ASSERT_TRUE(alert);
        const QString title = platform::localizedString(titleKey);
        // UIKit's classes have no meta-objects of their own: find the buttons by their C++ type.
        for (QWidget* child : alert->findChildren<QWidget*>()) {
            auto* button = dynamic_cast<UIButton*>(child);
            if (button && button->currentTitle() == title) {
                button->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
                return;
            }
        }
        FAIL() << "no button " << titleKey.toStdString();
    }

    static QString text(const char* key) { return platform::localizedString(QString::fromLatin1(key)); }

    // Toasts reach the screen on a later turn of the main queue.
    bool toastShown(const QString& toast) const
    {
        return testsupport::waitUntil([&] { return m_hud->toasts().contains(toast); }, 5s);
    }

    testsupport::FakeServices m_services;
    std::shared_ptr<RecordingHUD> m_hud = std::make_shared<RecordingHUD>();
    QList<int> m_quitStatuses;
};

TEST_F(CheckUpdateTest, AForcedReleaseLeavesOnlyInstallingOrQuitting)
{
    scriptRelease(200, {{QStringLiteral("ver"), 20100}, {QStringLiteral("vername"), QStringLiteral("2.1.0")},
                        {QStringLiteral("isforce"), true}, {QStringLiteral("notes"), QStringLiteral("必须更新")}});
    CheckUpdate::writeLaunchCheck(false);
    check(false); // even a silent check with the launch check off
    UIAlertView* alert = CheckUpdate::instance().shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), text("CheckUpdate_version_new_upgrade"));
    EXPECT_EQ(alert->message(), QStringLiteral("必须更新"));
    EXPECT_EQ(CheckUpdate::readNewVersion(), 20100);
    EXPECT_EQ(CheckUpdate::readCheckForceUpdateTime(), CheckUpdate::currentDateNumber());

    press(alert, QStringLiteral("Common_msg_Cancel"));
    EXPECT_EQ(m_quitStatuses, QList<int>{0}) << "cancel quits with status 0";
    EXPECT_TRUE(m_services.urlOpener->opened.isEmpty());

    check(false);
    press(CheckUpdate::instance().shownAlert(), QStringLiteral("CheckUpdate_alert_Btn_UpdateNow"));
    ASSERT_EQ(m_services.urlOpener->opened.size(), 1);
    const QUrl link = m_services.urlOpener->opened.first();
    EXPECT_EQ(link.scheme(), QStringLiteral("itms-services"));
    const QString manifest = QUrlQuery(link).queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded);
    EXPECT_TRUE(manifest.startsWith(m_server->baseUrl().toString() + QStringLiteral("/api/release?appid="))) << manifest.toStdString();
    EXPECT_TRUE(manifest.endsWith(QStringLiteral("&type=plist"))) << manifest.toStdString();
    EXPECT_EQ(m_quitStatuses, (QList<int>{0, 0})) << "installing a forced release quits too";
}

TEST_F(CheckUpdateTest, ANewerReleaseIsOfferedAfterAnExplicitCheckOnly)
{
    scriptRelease(200, {{QStringLiteral("ver"), 20101}, {QStringLiteral("vername"), QStringLiteral("2.1.1")},
                        {QStringLiteral("isforce"), false}});
    CheckUpdate::writeLaunchCheck(false);
    check(false);
    EXPECT_FALSE(CheckUpdate::instance().shownAlert()) << "silent, launch check off: no alert";
    EXPECT_EQ(CheckUpdate::readNewVersion(), 20101) << "but the version is stored";

    check(true);
    UIAlertView* alert = CheckUpdate::instance().shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), text("CheckUpdate_alert_Title_HasNewVersion").replace(QStringLiteral("%@"), QStringLiteral("2.1.1")));
    EXPECT_EQ(alert->message(), text("CheckUpdate_alert_Msg_ShouldUpdateNow"));
    press(alert, QStringLiteral("CheckUpdate_alert_Btn_UpdateNow"));
    EXPECT_EQ(m_services.urlOpener->opened.size(), 1);
    EXPECT_TRUE(m_quitStatuses.isEmpty()) << "an offered release installs without quitting";
}

TEST_F(CheckUpdateTest, TheBackendsOwnReleaseIsTheNewestVersion)
{
    check(true); // the backend answers the version it was built as, the client's own
    EXPECT_FALSE(CheckUpdate::instance().shownAlert());
    EXPECT_TRUE(toastShown(text("CheckUpdate_hub_Msg_IsNewestVersion"))) << m_hud->toasts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(CheckUpdate::readNewVersion(), kRunningVersion) << "the backend writes its version long";
    EXPECT_EQ(CheckUpdate::readCheckForceUpdateTime(), CheckUpdate::currentDateNumber());
}

TEST_F(CheckUpdateTest, AServerErrorIsAFailedCheckThatStoresNothing)
{
    scriptRelease(500, {{QStringLiteral("msg"), QStringLiteral("服务维护中")}});
    check(true);
    const QString failure = text("CheckUpdate_hub_Msg_CheckUpdateFailled_hasMsg").replace(QStringLiteral("%@"), QStringLiteral("服务维护中"));
    EXPECT_TRUE(toastShown(failure)) << m_hud->toasts().join(QLatin1Char('|')).toStdString();

    scriptRelease(503, {{QStringLiteral("ver"), 20101}, {QStringLiteral("msg"), QStringLiteral("x")}});
    check(true);
    EXPECT_TRUE(toastShown(text("CheckUpdate_hub_Msg_CheckUpdateFailled_default")));
    EXPECT_FALSE(m_hud->toasts().contains(text("CheckUpdate_hub_Msg_IsNewestVersion"))) << "never the newest version";
    EXPECT_FALSE(CheckUpdate::instance().shownAlert());
    EXPECT_EQ(CheckUpdate::readCheckForceUpdateTime(), 0);
    EXPECT_EQ(CheckUpdate::readNewVersion(), 0);
}

TEST_F(CheckUpdateTest, WithoutNetworkNoRequestIsMade)
{
    m_services.reachability->setStatus(platform::NetworkStatus::NotReachable);
    CheckUpdate::instance().detectNewVersion(true);
    EXPECT_FALSE(CheckUpdate::instance().isDetecting());
    EXPECT_EQ(CheckUpdate::readCheckForceUpdateTime(), 0);
}

TEST(CheckUpdateStart, AFirstStartTurnsTheLaunchCheckOn)
{
    ASSERT_EQ(CheckUpdate::readCheckForceUpdateTime(), 0);
    ASSERT_FALSE(CheckUpdate::readLaunchCheck());
    CheckUpdate::instance();
    EXPECT_TRUE(CheckUpdate::readLaunchCheck());
}

class CheckUpdateForegroundTest : public testsupport::VirtualClockTest {};

TEST_F(CheckUpdateForegroundTest, ReturningOnANewDaySignalsItAndChecksFiveSecondsLater)
{
    testsupport::FakeServices services;
    services.reachability->setStatus(platform::NetworkStatus::NotReachable); // the check stops at the network test
    CheckUpdate& checker = CheckUpdate::instance();
    int crossDay = 0;
    const platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        CheckUpdate::kEnterForegroundAndCrossDay, [&](const platform::Notification&) { ++crossDay; });
    const auto disconnectToasts = std::make_shared<RecordingHUD>();
    ProgressHUDExt::registerInstance(disconnectToasts);

    CheckUpdate::writeCheckForceUpdateTime(CheckUpdate::currentDateNumber());
    platform::NotificationCenter::defaultCenter().post(platform::ApplicationLifecycle::kWillEnterForegroundNotification);
    clock->advance(6s);
    EXPECT_EQ(crossDay, 0) << "the day of the last successful check";

    CheckUpdate::writeCheckForceUpdateTime(CheckUpdate::currentDateNumber() - 1);
    platform::NotificationCenter::defaultCenter().post(platform::ApplicationLifecycle::kWillEnterForegroundNotification);
    EXPECT_EQ(crossDay, 1) << "at once";
    clock->advance(4900ms);
    testsupport::spinFor(50ms);
    EXPECT_TRUE(disconnectToasts->toasts().isEmpty());
    clock->advance(200ms);
    EXPECT_TRUE(testsupport::waitUntil([&] { return !disconnectToasts->toasts().isEmpty(); }, 5s))
        << "the silent check ran (and met the missing network)";
    EXPECT_FALSE(checker.isDetecting());
    ProgressHUDExt::registerInstance(nullptr);
}

} // namespace
