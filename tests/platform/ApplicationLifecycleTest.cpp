#include "platform/NotificationCenter.h"
#include "platform/detail/DesktopApplicationLifecycle.h"

#include "testsupport/FakeApplicationLifecycle.h"
#include "testsupport/Wait.h"

#include <QApplication>
#include <QWidget>
#include <QtGui/qevent.h>

#include <gtest/gtest.h>

using platform::ApplicationLifecycle;
using platform::ApplicationState;
using platform::detail::DesktopApplicationLifecycle;

namespace {

// Records the names of the application notifications, in order.
class LifecycleNotes {
public:
    LifecycleNotes()
        : m_token(platform::NotificationCenter::defaultCenter().addObserver(QString(), [this](const platform::Notification& note) {
            if (note.name.startsWith(QLatin1String("UIApplication")))
                names.append(note.name.mid(13).chopped(12)); // "UIApplication...Notification"
        }))
    {
    }

    QStringList names;

private:
    platform::ObserverToken m_token;
};

void sendApplicationState(Qt::ApplicationState state)
{
    QApplicationStateChangeEvent event(state);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
}

} // namespace

TEST(ApplicationLifecycle, EveryMovePostsThePlatformsNotificationsInItsOrder)
{
    struct Row {
        ApplicationState from;
        ApplicationState to;
        QStringList expected;
    };
    const std::vector<Row> rows = {
        {ApplicationState::Active, ApplicationState::Inactive, {QStringLiteral("WillResignActive")}},
        {ApplicationState::Active, ApplicationState::Background, {QStringLiteral("WillResignActive"), QStringLiteral("DidEnterBackground")}},
        {ApplicationState::Inactive, ApplicationState::Active, {QStringLiteral("DidBecomeActive")}},
        {ApplicationState::Inactive, ApplicationState::Background, {QStringLiteral("DidEnterBackground")}},
        {ApplicationState::Background, ApplicationState::Inactive, {QStringLiteral("WillEnterForeground")}},
        {ApplicationState::Background, ApplicationState::Active, {QStringLiteral("WillEnterForeground"), QStringLiteral("DidBecomeActive")}},
        {ApplicationState::Active, ApplicationState::Active, {}},
    };
    for (const Row& row : rows) {
        testsupport::FakeApplicationLifecycle lifecycle(row.from);
        LifecycleNotes notes;
        lifecycle.setApplicationState(row.to);
        EXPECT_EQ(notes.names, row.expected) << int(row.from) << "->" << int(row.to);
        EXPECT_EQ(lifecycle.applicationState(), row.to);
    }
}

TEST(ApplicationLifecycle, StateFollowsShownWindowsAndFocus)
{
    struct Row {
        bool shownYet;
        bool onScreen;
        bool active;
        ApplicationState expected;
    };
    const std::vector<Row> rows = {
        {false, false, false, ApplicationState::Inactive}, // launching
        {false, false, true, ApplicationState::Inactive},
        {true, false, true, ApplicationState::Background}, // hidden or minimised
        {true, false, false, ApplicationState::Background},
        {true, true, true, ApplicationState::Active},
        {true, true, false, ApplicationState::Inactive}, // lost the focus only
    };
    for (const Row& row : rows)
        EXPECT_EQ(DesktopApplicationLifecycle::stateFor(row.shownYet, row.onScreen, row.active), row.expected);
}

TEST(ApplicationLifecycle, DesktopFollowsTheWindowThroughFocusHidingAndMinimising)
{
    DesktopApplicationLifecycle lifecycle;
    LifecycleNotes notes;
    EXPECT_EQ(lifecycle.applicationState(), ApplicationState::Inactive);

    QWidget window;
    window.resize(320, 568);
    window.show();
    sendApplicationState(Qt::ApplicationActive);
    ASSERT_TRUE(testsupport::waitUntil([&] { return lifecycle.isActive(); }));
    EXPECT_EQ(notes.names, QStringList{QStringLiteral("DidBecomeActive")});

    // The window loses the focus but stays on screen: inactive, not background.
    notes.names.clear();
    sendApplicationState(Qt::ApplicationInactive);
    ASSERT_TRUE(testsupport::waitUntil([&] { return lifecycle.applicationState() == ApplicationState::Inactive; }));
    EXPECT_EQ(notes.names, QStringList{QStringLiteral("WillResignActive")});

    notes.names.clear();
    window.hide();
    ASSERT_TRUE(testsupport::waitUntil([&] { return lifecycle.isBackground(); }));
    EXPECT_EQ(notes.names, QStringList{QStringLiteral("DidEnterBackground")});

    notes.names.clear();
    window.show();
    sendApplicationState(Qt::ApplicationActive);
    ASSERT_TRUE(testsupport::waitUntil([&] { return lifecycle.isActive(); }));
    EXPECT_EQ(notes.names, (QStringList{QStringLiteral("WillEnterForeground"), QStringLiteral("DidBecomeActive")}));

    notes.names.clear();
    window.showMinimized();
    ASSERT_TRUE(testsupport::waitUntil([&] { return lifecycle.isBackground(); }));
    EXPECT_EQ(notes.names, (QStringList{QStringLiteral("WillResignActive"), QStringLiteral("DidEnterBackground")}));

    notes.names.clear();
    window.showNormal();
    ASSERT_TRUE(testsupport::waitUntil([&] { return lifecycle.isActive(); }));
    EXPECT_EQ(notes.names, (QStringList{QStringLiteral("WillEnterForeground"), QStringLiteral("DidBecomeActive")}));
}

TEST(ApplicationLifecycle, SwappingWindowsInOneTurnDoesNotPassThroughTheBackground)
{
    DesktopApplicationLifecycle lifecycle;
    QWidget first;
    first.show();
    sendApplicationState(Qt::ApplicationActive);
    ASSERT_TRUE(testsupport::waitUntil([&] { return lifecycle.isActive(); }));
    LifecycleNotes notes;
    QWidget second;
    first.hide();
    second.show();
    testsupport::spinFor(std::chrono::milliseconds(100));
    EXPECT_TRUE(lifecycle.isActive());
    EXPECT_TRUE(notes.names.isEmpty()) << notes.names.join(u',').toStdString();
}

TEST(ApplicationLifecycle, MemoryWarningIsPostedOnDemand)
{
    for (const std::shared_ptr<ApplicationLifecycle>& lifecycle :
         {std::shared_ptr<ApplicationLifecycle>(std::make_shared<DesktopApplicationLifecycle>()),
          std::shared_ptr<ApplicationLifecycle>(std::make_shared<testsupport::FakeApplicationLifecycle>())}) {
        LifecycleNotes notes;
        lifecycle->postMemoryWarning();
        EXPECT_EQ(notes.names, QStringList{QStringLiteral("DidReceiveMemoryWarning")});
    }
    testsupport::FakeApplicationLifecycle fake;
    LifecycleNotes notes;
    fake.terminate();
    EXPECT_EQ(notes.names, QStringList{QStringLiteral("WillTerminate")});
}
