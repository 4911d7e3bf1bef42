#pragma once

#include "WelcomeBackendTest.h"

#include "platform/VirtualClock.h"
#include "testsupport/FakeServices.h"

#include "uikit/NSIndexPath.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class UINavigationController;
class UITableView;
class UITableViewCell;
class UIViewController;
class UIWindow;
class ZqBaseViewController;

// The freshman welcome's screens against the stand-in backend: a signed-in student on their own
// databases, the virtual clock, a reachable network, a window whose navigation stack hosts the
// screen under test, chats titled after their uid, and the guide's names of the seed's region
// and school codes.
class WelcomeScreenTest : public WelcomeBackendTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Signs the student in on their own databases (the junior's are open after SetUp).
    void becomeStudent(quint64 uid, const QString& studentNumber);
    // Pushes the screen above the host and lets it appear.
    void push(UIViewController* screen);
    UIViewController* topScreen() const;
    // Advances the clock with real time until the condition holds, looking before each step.
    [[nodiscard]] bool waitFor(const std::function<bool()>& condition);
    void advance(std::chrono::milliseconds duration);
    static UITableViewCell* cellAt(UITableView* table, int row);
    // Waits until the list screen's pull has ended with so many records.
    template<typename Screen>
    [[nodiscard]] bool settlesWith(Screen* screen, qsizetype rows)
    {
        return waitFor([&] { return screen->records().size() == rows && !isPulling(screen->contentTableView()); });
    }
    // Whether a pull-down refresh or a pull-up load of the table runs.
    static bool isPulling(UITableView* table);
    // The load-more footer's flag (a ZqRefreshLoadMoreContentView::LoadMoreFlag).
    static qint64 loadMoreFlag(UITableView* table);
    // Whether the screen's header shows the title.
    static bool headerShows(ZqBaseViewController* screen, const QString& title);
    // The text of the message overlay while it shows, else "".
    static QString shownMessage();
    // The texts of the toasts on show in any window.
    static QStringList shownErrorToasts();

    testsupport::FakeServices services;
    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    std::unique_ptr<UIWindow> window;
    UIViewController* host = nullptr;             // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the window
};
