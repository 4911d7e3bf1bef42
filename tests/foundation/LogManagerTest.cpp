// The on-screen log console: who may open it, and the shake and three-finger swipe that
// toggle it.
#include "foundation/log/LogManager.h"
#include "foundation/log/ShakeKeyChord.h"
#include "foundation/log/detail/LogConsoleView.h"

#include "uikit/UIScreen.h"
#include "uikit/UISwipeGestureRecognizer.h"
#include "uikit/UIWindow.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

#include "testsupport/TempDir.h"
#include "testsupport/VirtualClockTest.h"
#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>

#include <memory>

namespace {

class LogManagerTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        window = std::make_unique<UIWindow>(UIScreen::mainScreen()->bounds());
        window->makeKeyAndVisible();
        platform::Bundle::setMainResourcePath(resources.path());
    }
    void TearDown() override
    {
        window.reset();
        platform::Bundle::setMainResourcePath({});
        VirtualClockTest::TearDown();
    }
    void writeConfig(bool enable, const QVariantList& identities)
    {
        const QVariantMap config{{QStringLiteral("Misc"),
                                  QVariantMap{{QStringLiteral("StatusBarLog"),
                                               QVariantMap{{QStringLiteral("Enable"), enable},
                                                           {QStringLiteral("Identity"), identities}}}}}};
        ASSERT_TRUE(platform::PropertyList::writeFile(QDir(resources.path()).filePath(QStringLiteral("DebugConfig.plist")),
                                                      config, platform::PropertyListFormat::Xml));
    }
    static void shake()
    {
        platform::NotificationCenter::defaultCenter().post(LogManager::kUIWindowMotionEndedNotification);
    }
    static bool consoleShown()
    {
        foundation::detail::LogConsoleView* console = LogManager::shareManager().console();
        return console && !console->isHidden();
    }

    testsupport::TempDir resources;
    std::unique_ptr<UIWindow> window;
};

TEST_F(LogManagerTest, OnlyListedNumbersOfAnEnabledConfigurationMayOpenTheConsole)
{
    writeConfig(true, {QVariant(qulonglong(10001)), QVariant(QStringLiteral("10002"))});
    const LogManager& manager = LogManager::shareManager();
    EXPECT_TRUE(manager.enableWithUid(10001));
    EXPECT_FALSE(manager.enableWithUid(10002)) << "a text never matches";
    EXPECT_FALSE(manager.enableWithUid(10003));
}

TEST_F(LogManagerTest, ADisabledConfigurationEnablesNobody)
{
    writeConfig(false, {QVariant(qulonglong(10001))});
    EXPECT_FALSE(LogManager::shareManager().enableWithUid(10001));
}

TEST_F(LogManagerTest, WithoutAConfigurationAShakeShowsNothing)
{
    LogManager& manager = LogManager::shareManager();
    EXPECT_FALSE(manager.dictionaryConfig());
    manager.registerStatusBarLogWithUid(10001);
    shake();
    testsupport::spinFor(std::chrono::milliseconds(50));
    EXPECT_FALSE(manager.console());
    EXPECT_TRUE(window->gestureRecognizers().isEmpty());
}

TEST_F(LogManagerTest, AShakeTogglesTheConsoleUntilLogout)
{
    writeConfig(true, {QVariant(qulonglong(10001))});
    LogManager& manager = LogManager::shareManager();
    manager.registerStatusBarLogWithUid(10001);
    ASSERT_EQ(window->gestureRecognizers().size(), 1);
    auto* swipe = dynamic_cast<UISwipeGestureRecognizer*>(window->gestureRecognizers().first());
    ASSERT_TRUE(swipe);
    EXPECT_EQ(swipe->numberOfTouchesRequired(), 3);
    EXPECT_EQ(swipe->direction(), UISwipeGestureRecognizerDirectionFlag::Up | UISwipeGestureRecognizerDirectionFlag::Down);

    shake();
    ASSERT_TRUE(testsupport::waitUntil(consoleShown));
    LOG_INFO("console line %d", 1);
    EXPECT_TRUE(testsupport::waitUntil([&] {
        return manager.console()->lines().filter(QStringLiteral("console line 1")).size() == 1;
    }));
    shake();
    EXPECT_TRUE(testsupport::waitUntil([] { return !consoleShown(); }));

    manager.unRegisterStatusBarLog();
    testsupport::spinFor(std::chrono::milliseconds(20));
    shake();
    testsupport::spinFor(std::chrono::milliseconds(50));
    EXPECT_FALSE(consoleShown()) << "after logout a shake does nothing";
}

TEST_F(LogManagerTest, ALoginOnABackgroundQueueRegistersOnTheMainThread)
{
    writeConfig(true, {QVariant(qulonglong(10001))});
    platform::DispatchQueue::global()->async([] { LogManager::shareManager().registerStatusBarLogWithUid(10001); });
    ASSERT_TRUE(testsupport::waitUntil([&] { return window->gestureRecognizers().size() == 1; }));
    EXPECT_EQ(window->gestureRecognizers().first()->thread(), window->thread());
    shake();
    EXPECT_TRUE(testsupport::waitUntil(consoleShown));
}

// The desktop's stand-in for a shake: the key chord pressed anywhere in the window.
TEST_F(LogManagerTest, TheKeyChordInTheWindowShakes)
{
    writeConfig(true, {QVariant(qulonglong(10001))});
    LogManager::shareManager().registerStatusBarLogWithUid(10001);
    installShakeKeyChord(window.get());
    auto* field = new QWidget(window.get());
    UIWindow elsewhere(UIScreen::mainScreen()->bounds());
    const auto press = [](QWidget* receiver, Qt::KeyboardModifiers modifiers, int key = Qt::Key_Z) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(receiver, &event);
    };

    press(field, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_TRUE(testsupport::waitUntil(consoleShown));
    press(&elsewhere, Qt::ControlModifier | Qt::AltModifier);
    press(field, Qt::ControlModifier);
    press(field, Qt::ControlModifier | Qt::AltModifier, Qt::Key_X);
    testsupport::spinFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(consoleShown()) << "another window or another chord does not shake";
    press(window.get(), Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(testsupport::waitUntil([] { return !consoleShown(); }));
}

TEST_F(LogManagerTest, TheShippedConfigurationIsSwitchedOff)
{
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_SOURCE_DIR "/resources"));
    const LogManager& manager = LogManager::shareManager();
    ASSERT_TRUE(manager.dictionaryConfig()) << "DebugConfig.plist ships with the resources";
    EXPECT_FALSE(manager.enableWithUid(10001));
    EXPECT_FALSE(manager.enableWithUid(0));
}

} // namespace
