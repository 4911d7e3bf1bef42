#include "AppLogin.h"
#include "BackendTest.h"

#include "foundation/dispatch/GlobalSerialQueue.h"
#include "shell/CheckUpdate.h"
#include "shell/MyColorThemeFactory.h"
#include "shell/UncaughtExceptionHandler.h"
#include "shell/ZqVexoUAppDelegate.h"
#include "shell/core/InterfaceFactory.h"

#include "login/LoginKivInterfaceInstance.h"
#include "login/controller/SchoolLoginViewController.h"

#include "ui_framework/view/TableCellSelectColor.h"
#include "ui_framework/view/TovaneNavigationHeader.h"

#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

#include "testsupport/FakeServices.h"
#include "testsupport/Wait.h"

#include "platform/ApplicationLifecycle.h"
#include "platform/Bundle.h"
#include "platform/FirstFrame.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include <stdexcept>
#include <thread>

using namespace std::chrono_literals;

namespace {

class LaunchTest : public BackendTest {
protected:
    testsupport::FakeServices m_services;
};

void previousTerminateHandler()
{
    std::abort();
}

TEST_F(LaunchTest, TheLaunchMakesEveryModuleChecksForAReleaseAndShowsTheFrontScreen)
{
    std::set_terminate(&previousTerminateHandler);
    MyColorThemeFactory::registerTheme();
    {
        ZqVexoUAppDelegate delegate;
        ASSERT_TRUE(delegate.didFinishLaunching());
        EXPECT_TRUE(navigationHeaderFactory()) << "screens get the application's header";
        EXPECT_EQ(tableCellSelectColor(), QColor(248, 178, 44)) << "selected rows in the application's theme";
        EXPECT_NE(std::get_terminate(), &previousTerminateHandler) << "the delegate's handler from launch on";
        EXPECT_EQ(InterfaceFactory::factory().interfaces().size(), 29);
        EXPECT_TRUE(platform::UserDefaults::standardUserDefaults().boolForKey(LoginKivInterfaceInstance::kAppHasBootOneTime));
        ASSERT_TRUE(delegate.getCurrentWindow());
        EXPECT_TRUE(delegate.getCurrentWindow()->isKeyWindow());
        EXPECT_TRUE(testsupport::waitUntil([&] { return requestCount(QStringLiteral("/api/release")) == 1; }, 20s))
            << "the silent check at launch";

        QWidget* screen = UIScreen::mainScreen()->displayWidget();
        screen->show();
        auto* navigation = dynamic_cast<UINavigationController*>(delegate.getCurrentWindow()->rootViewController());
        ASSERT_NE(navigation, nullptr);
        ASSERT_TRUE(shelltest::passWelcomePages(navigation)) << "the first start's welcome pages";
        const QImage front = UIScreen::mainScreen()->snapshot(2);
        ASSERT_EQ(front.size(), QSize(640, 1136));
        EXPECT_TRUE(dynamic_cast<SchoolLoginViewController*>(navigation->topViewController())) << "the login screen in front";
        EXPECT_NE(front.pixelColor(320, 100), front.pixelColor(320, 800)) << "the login screen's picture, not a blank window";
        const QString file = QDir(QStringLiteral(TOVANE_TEST_OUTPUT_DIR)).filePath(QStringLiteral("front-screen.png"));
        ASSERT_TRUE(QDir().mkpath(QStringLiteral(TOVANE_TEST_OUTPUT_DIR)));
        EXPECT_TRUE(front.save(file));

        delegate.applicationWillTerminate();
        EXPECT_EQ(std::get_terminate(), &previousTerminateHandler) << "the handler of before the launch is back";
    }
    EXPECT_EQ(std::get_terminate(), &previousTerminateHandler);
}

// The program holds what its start writes for later starts until its first frame: the boot-once
// flag and the update check's launch flag are neither set nor on disk before it, both after it.
// A suite of its own: a process whose update check has not been made yet.
class LaunchBeforeTheFirstFrameTest : public LaunchTest {};

TEST_F(LaunchBeforeTheFirstFrameTest, TheStartsFlagsAreWrittenOnceTheFirstFrameIsShown)
{
    MyColorThemeFactory::registerTheme();
    platform::holdWorkUntilFirstFrame();
    ZqVexoUAppDelegate delegate;
    ASSERT_TRUE(delegate.didFinishLaunching());
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    const QStringList flags{LoginKivInterfaceInstance::kAppHasBootOneTime, CheckUpdate::kLaunchCheckUpdate};
    const auto storedInFile = [&](const QString& flag) {
        const auto file = platform::PropertyList::readFile(defaults.filePath());
        return file.ok() && file.value().toMap().value(flag).toBool();
    };
    for (const QString& flag : flags) {
        EXPECT_FALSE(defaults.boolForKey(flag)) << flag.toStdString();
        EXPECT_FALSE(storedInFile(flag)) << flag.toStdString();
    }
    platform::firstFrameShown();
    for (const QString& flag : flags) {
        EXPECT_TRUE(defaults.boolForKey(flag)) << flag.toStdString();
        EXPECT_TRUE(storedInFile(flag)) << flag.toStdString() << ": written through to disk";
    }
    delegate.applicationWillTerminate();
}

TEST_F(LaunchTest, TheBackgroundFlagFollowsTheApplicationState)
{
    ZqVexoUAppDelegate delegate;
    EXPECT_FALSE(delegate.isBackground());
    platform::NotificationCenter::defaultCenter().post(platform::ApplicationLifecycle::kDidEnterBackgroundNotification);
    bool seenElsewhere = false;
    global_serial_queue()->sync([&] { seenElsewhere = delegate.isBackground(); });
    EXPECT_TRUE(seenElsewhere) << "read from another queue";
    platform::NotificationCenter::defaultCenter().post(platform::ApplicationLifecycle::kWillEnterForegroundNotification);
    EXPECT_FALSE(delegate.isBackground());
    EXPECT_EQ(m_services.localNotifications->cancellations, 1);
}

TEST_F(LaunchTest, RemoteNotificationsCountOnTheBadgeOnlyWhileNotActive)
{
    ZqVexoUAppDelegate delegate;
    m_services.applicationLifecycle->setApplicationState(platform::ApplicationState::Background);
    for (int i = 0; i < 3; ++i)
        delegate.didReceiveRemoteNotification();
    EXPECT_EQ(m_services.iconBadge->badgeNumber(), 3);
    m_services.applicationLifecycle->setApplicationState(platform::ApplicationState::Active);
    delegate.didReceiveRemoteNotification();
    EXPECT_EQ(m_services.iconBadge->badgeNumber(), 0);
}

// Points the bundle at an information list of its own (with the URL schemes given) for the
// test's life.
class OwnUrlSchemes {
public:
    explicit OwnUrlSchemes(const QStringList& schemes) : m_previous(platform::Bundle::mainBundle().resourcePath())
    {
        QString types;
        for (const QString& scheme : schemes)
            types += QStringLiteral("<dict><key>CFBundleURLSchemes</key><array><string>%1</string></array></dict>").arg(scheme);
        QFile info(m_folder.filePath(QStringLiteral("Info.plist")));
        EXPECT_TRUE(info.open(QIODevice::WriteOnly));
        info.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                                  "<key>CFBundleURLTypes</key><array>%1</array></dict></plist>\n")
                       .arg(types)
                       .toUtf8());
        info.close();
        platform::Bundle::setMainResourcePath(m_folder.path());
    }
    ~OwnUrlSchemes() { platform::Bundle::setMainResourcePath(m_previous); }

private:
    QTemporaryDir m_folder;
    QString m_previous;
};

TEST_F(LaunchTest, OpenedURLsOfThePaymentServiceReachItsKit)
{
    using Kind = testsupport::RecordingMobilePayment::Kind;
    struct Row {
        const char* url;
        std::optional<Kind> handedAs;
    };
    const Row rows[] = {
        {"tovane://safepay/?ResultStatus=9000", Kind::Payment},
        {"tovane://platformapi/startapp?result=ok", Kind::Authorisation},
        {"TOVANE://SafePay/?ResultStatus=9000", Kind::Payment}, // schemes and hosts know no case
        {"tovane://SAFEPAYX/?ResultStatus=9000", std::nullopt},
        {"tovane://news/42", std::nullopt},
        {"https://127.0.0.1/safepay", std::nullopt}, // the host decides, not the path
        // Only the program's own scheme is taken, whatever the host.
        {"https://safepay/?ResultStatus=9000", std::nullopt},
        {"file://safepay/etc/passwd", std::nullopt},
        {"javascript://platformapi/%0Aalert(1)", std::nullopt},
        {"tovanex://safepay/", std::nullopt},
    };
    const OwnUrlSchemes own({QStringLiteral("tovane")});
    ZqVexoUAppDelegate delegate;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        m_services.mobilePayment->handed.clear();
        const QUrl url(QString::fromLatin1(row.url));
        EXPECT_TRUE(delegate.openURL(url));
        if (!row.handedAs) {
            EXPECT_TRUE(m_services.mobilePayment->handed.isEmpty());
            continue;
        }
        ASSERT_EQ(m_services.mobilePayment->handed.size(), 1);
        EXPECT_EQ(m_services.mobilePayment->handed.first().kind, *row.handedAs);
        EXPECT_EQ(m_services.mobilePayment->handed.first().url, url);
        ASSERT_TRUE(m_services.mobilePayment->handed.first().callback) << "the kit gets a callback for its result";
        m_services.mobilePayment->handed.first().callback({{QStringLiteral("resultStatus"), 9000}});
    }
}

TEST_F(LaunchTest, WithoutAUrlSchemeOfItsOwnTheProgramTakesNoOpenedURL)
{
    const OwnUrlSchemes none({});
    ZqVexoUAppDelegate delegate;
    for (const char* url : {"tovane://safepay/?ResultStatus=9000", "://platformapi/", "safepay", "platformapi://platformapi/"}) {
        SCOPED_TRACE(url);
        EXPECT_TRUE(delegate.openURL(QUrl(QString::fromLatin1(url))));
        EXPECT_TRUE(m_services.mobilePayment->handed.isEmpty());
    }
}

TEST(DeviceToken, TheTextKeepsTheBlanksBetweenGroupsOfEight)
{
    EXPECT_EQ(ZqVexoUAppDelegate::deviceTokenText(QByteArray::fromHex("0123456789abcdef01")), QStringLiteral("01234567 89abcdef 01"));
    EXPECT_EQ(ZqVexoUAppDelegate::deviceTokenText(QByteArray()), QString());
}

TEST(UncaughtExceptionHandlerDeathTest, AnUncaughtExceptionIsLoggedWithItsNameAndReason)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            UncaughtExceptionHandler::install();
            // Escapes a thread's function: the terminate handler takes it.
            std::thread([] { throw std::runtime_error("the reason"); }).join();
        },
        "UncaughtExceptionHandler:.*std::runtime_error.*the reason");
}

TEST(UncaughtExceptionHandler, TheTextHasTheNameReasonAndStack)
{
    EXPECT_EQ(UncaughtExceptionHandler::describe(QStringLiteral("N"), QStringLiteral("R"), QStringLiteral("S")),
              QStringLiteral("\n异常名称：N\n异常原因：R\n异常堆栈信息：\nS"));
}

} // namespace
