#include "WelcomeScreenTest.h"

#include "register/GuideFunctionInterface.h"

#include "im/ChatScreenFactory.h"
#include "im/IMInterface.h"
#include "shell/core/BaseInterface.h"
#include "shell/core/InterfaceFactory.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshControl.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/Clock.h"
#include "platform/Reachability.h"

#include "testbackend/StandInBackendTest.h"
#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include "uikit/UIApplication.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>

namespace {

UIViewController* titled(const QString& title)
{
    auto* screen = new UIViewController;
    screen->setTitle(title);
    return screen;
}

class TitledChats final : public ChatScreenFactory {
public:
    UIViewController* createChatController(std::uint64_t uid, std::uint64_t unit) override
    {
        return titled(QStringLiteral("chat %1 unit %2").arg(uid).arg(unit));
    }
};

// The names the guide's reference data holds for the seed's first codes.
class SeedGuideNames final : public BaseInterface, public GuideFunctionInterface {
public:
    bool databaseUpdate(std::int64_t) override { return true; }
    QString getFullSectionNameWithCode(const QVariant& code) override
    {
        static const QHash<QString, QString> regions{{QStringLiteral("350200"), QStringLiteral("福建 厦门")},
                                                     {QStringLiteral("350100"), QStringLiteral("福建 福州")}};
        return regions.value(code.toString());
    }
    std::optional<QString> getAcademyNameWithCode(const QVariant&) override { return std::nullopt; }
    QString getHighSchoolNameWithCode(const QVariant& code) override
    {
        static const QHash<QString, QString> schools{{QStringLiteral("35020001"), QStringLiteral("厦门第一中学")},
                                                     {QStringLiteral("35020002"), QStringLiteral("厦门双十中学")},
                                                     {QStringLiteral("35010001"), QStringLiteral("福州第一中学")},
                                                     {QStringLiteral("35010002"), QStringLiteral("福州第三中学")}};
        return schools.value(code.toString());
    }
};

} // namespace

void WelcomeScreenTest::SetUp()
{
    WelcomeBackendTest::SetUp();
    openDatabasesOf(kJunior);
    platform::Clock::setShared(clock);
    services.reachability->setStatus(platform::NetworkStatus::ReachableViaWiFi);
    UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
    InterfaceFactory& registry = InterfaceFactory::factory();
    IMInterface::registerInterface(registry);
    registry.registerCreator(InterfaceFactory::kGuideInterface, [] { return std::make_shared<SeedGuideNames>(); });
    ChatScreenFactory::install(std::make_shared<TitledChats>());

    window = std::make_unique<UIWindow>();
    window->makeKeyAndVisible();
    host = new UIViewController;
    navigation = new UINavigationController(host);
    navigation->setNavigationBarHidden(true);
    window->setRootViewController(navigation);
    QCoreApplication::processEvents();
}

void WelcomeScreenTest::TearDown()
{
    window.reset();
    ASSERT_TRUE(countedWorkDone());
    QCoreApplication::processEvents();
    UIImage::setSearchPaths({});
    ChatScreenFactory::install(nullptr);
    platform::Clock::setShared(nullptr);
    WelcomeBackendTest::TearDown();
}

void WelcomeScreenTest::becomeStudent(quint64 uid, const QString& studentNumber)
{
    closeDatabases();
    signIn(uid, studentNumber);
    openDatabasesOf(uid);
}

void WelcomeScreenTest::push(UIViewController* screen)
{
    navigation->pushViewController(screen, false);
    advance(std::chrono::milliseconds(100));
}

UIViewController* WelcomeScreenTest::topScreen() const
{
    return navigation->topViewController();
}

bool WelcomeScreenTest::waitFor(const std::function<bool()>& condition)
{
    return testsupport::waitAdvancing([this](std::chrono::milliseconds step) { advance(step); }, condition,
                                      testsupport::kBackendPatience);
}

void WelcomeScreenTest::advance(std::chrono::milliseconds duration)
{
    const std::chrono::milliseconds frame(16);
    for (std::chrono::milliseconds done(0); done < duration; done += frame)
        clock->advance(std::min(frame, duration - done));
}

UITableViewCell* WelcomeScreenTest::cellAt(UITableView* table, int row)
{
    const NSIndexPath path = NSIndexPath::indexPathForRow(row, 0);
    table->scrollToRowAtIndexPath(path, UITableViewScrollPosition::None, false);
    return table->cellForRowAtIndexPath(path);
}

bool WelcomeScreenTest::isPulling(UITableView* table)
{
    return zq_refreshControl(table)->isRefreshing() || zq_loadMoreControl(table)->isRefreshing();
}

qint64 WelcomeScreenTest::loadMoreFlag(UITableView* table)
{
    auto* footer = dynamic_cast<ZqRefreshLoadMoreContentView*>(zq_loadMoreControl(table)->containView());
    return footer ? footer->loadMoreFlag() : -1;
}

bool WelcomeScreenTest::headerShows(ZqBaseViewController* screen, const QString& title)
{
    const QList<UILabel*> labels = uikittest::subviewsOfType<UILabel>(screen->navigationHeader()->headerView());
    return std::any_of(labels.begin(), labels.end(), [&](UILabel* label) { return label->text() == title; });
}

QString WelcomeScreenTest::shownMessage()
{
    HUDPanelView* hud = ProgressHUDEx::findHud();
    return hud && hud->isShowing() ? hud->detailsLabelText() : QString();
}

QStringList WelcomeScreenTest::shownErrorToasts()
{
    QStringList texts;
    // A toast goes to the window above the key one while an action sheet's window exists.
    for (UIWindow* shown : UIApplication::sharedApplication()->windows())
        for (const NotifyHUD* toast : uikittest::subviewsOfType<NotifyHUD>(shown))
            texts.append(toast->text());
    return texts;
}
