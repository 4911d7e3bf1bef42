#include "MarketBackendStage.h"

#include "secondary/controller/MarketViewController.h"
#include "secondary/net/SecondaryCache.h"
#include "secondary/view/DealListTableView.h"
#include "secondary/view/SecondaryListView.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "testbackend/StandInBackend.h"
#include "testsupport/BackendControl.h"
#include "testsupport/Wait.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

devserver::DevServerOptions MarketBackendStage::backendOptions() const
{
    devserver::DevServerOptions options;
    options.keepRequestLog = true;
    return options;
}

void MarketBackendStage::SetUp()
{
    StandInBackendTest::SetUp();
    // The backend's market dates new deals by the shared clock: now, after the seeded ones.
    clock->setWallTime(platform::Clock::shared().now());
    platform::Clock::setShared(clock);
    ASSERT_FALSE(testsupport::signInSeededStudent(server()).isEmpty());
    market.handleNotifyDidLogin();
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
    ProgressHUDExt::registerInstance(toasts);
    window = std::make_unique<UIWindow>();
    window->setBackgroundColor(Qt::white);
    window->makeKeyAndVisible();
    QCoreApplication::processEvents();
}

void MarketBackendStage::TearDown()
{
    if (window)
        window->setRootViewController(nullptr);
    EXPECT_TRUE(eventually([] { return pendingDispatchCount() == 0; }));
    window.reset();
    market.handleNotifyDidLogout();
    ProgressHUDExt::registerInstance(nullptr);
    platform::Clock::setShared(nullptr);
    StandInBackendTest::TearDown();
}

bool MarketBackendStage::eventually(const std::function<bool()>& condition)
{
    return testsupport::waitAdvancing([this](std::chrono::milliseconds step) { clock->advance(step); }, condition,
                                      testsupport::kBackendPatience);
}

void MarketBackendStage::settle()
{
    const std::chrono::milliseconds step(16);
    for (int i = 0; i < 40; ++i)
        clock->advance(step);
    QCoreApplication::processEvents();
}

UINavigationController* MarketBackendStage::showMarket()
{
    auto* screen = ZqBaseViewController::create<MarketViewController>();
    auto* navigation = new UINavigationController(screen);
    window->setRootViewController(navigation);
    EXPECT_TRUE(eventually([screen] {
        return screen->listView() && !screen->listView()->arrSecondaryList().isEmpty()
            && !screen->listView()->dealTableView()->isRefreshing();
    }));
    settle();
    return navigation;
}

QString MarketBackendStage::putUpDeal(const QString& title)
{
    const QJsonObject answer = testsupport::BackendControl(server().controlUrl())
                                   .post(u"/control/market/deal"_s, {{u"uid"_s, qint64(kZhangLei)},
                                                                    {u"title"_s, title},
                                                                    {u"price"_s, u"12.5"_s},
                                                                    {u"description"_s, u"刚买三个月"_s}});
    return answer.value(u"deal_id"_s).toVariant().toString();
}

QJsonObject MarketBackendStage::dealOnServer(const QString& dealId)
{
    QJsonObject deal;
    bool done = false;
    const auto manager = SecondaryCache::shareInstance().netManager();
    manager->getDealDetailWithParam({{u"deal_id"_s, dealId}}, [&](const auto&, const QString&, bool, const QVariant& reply) {
        deal = QJsonObject::fromVariantMap(reply.toMap());
        done = true;
    });
    EXPECT_TRUE(eventually([&] { return done; }));
    return deal;
}

void MarketBackendStage::script(const QString& path, int status, const QJsonObject& body)
{
    control(u"/control/script"_s, {{u"path"_s, path}, {u"status"_s, status}, {u"body"_s, body}, {u"times"_s, 1}});
}
