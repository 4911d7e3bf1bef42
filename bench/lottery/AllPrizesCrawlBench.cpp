// The all-prizes screen's crawl: 20 grades of 5 prizes, each prize with winners, loaded from a
// loopback lottery host, against moving the same number of bare QWidgets (three per prize) by
// one point. Each iteration is one crawl tick while the table scrolls: the table moves one step
// and lays out, and the shared (virtual) clock moves 50 ms, which fires every built grade's crawl
// timer. The aim is well under 1 ms per tick.
#include "lottery/controller/LotteryAllPrizeViewController.h"
#include "lottery/net/LotteryCache.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/TrustedCertificates.h"
#include "loopback_http/LoopbackHttpServer.h"
#include "loopback_http/TestCertificateAuthority.h"
#include "user/core/CurUserInfo.h"

#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"

#include "platform/Clock.h"
#include "platform/PropertyList.h"
#include "platform/VirtualClock.h"

#include "EventLoopWait.h"
#include "WidgetsRatioMain.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kGrades = 20;
constexpr int kPrizesPerGrade = 5;
constexpr int kWinnersPerPrize = 4;
constexpr int kViewsPerPrize = 3;
constexpr qreal kScrollStep = 6;
constexpr auto kTick = std::chrono::milliseconds(LotteryAllPrizeViewController::kTickMilliseconds);

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

int prizeId(int grade, int prize)
{
    return grade * 100 + prize;
}

QJsonObject prizeList()
{
    QJsonObject reply;
    for (int grade = 1; grade <= kGrades; ++grade) {
        QJsonArray prizes;
        for (int prize = 0; prize < kPrizesPerGrade; ++prize)
            prizes.append(QJsonObject{{QStringLiteral("prize_id"), prizeId(grade, prize)},
                                      {QStringLiteral("prize_name"), QStringLiteral("奖品%1").arg(prizeId(grade, prize))},
                                      {QStringLiteral("rank"), grade}});
        reply.insert(QString::number(grade), QJsonObject{{QStringLiteral("total"), kPrizesPerGrade},
                                                         {QStringLiteral("rank"), grade},
                                                         {QStringLiteral("prize"), prizes}});
    }
    return reply;
}

QJsonObject winnerList()
{
    QJsonObject reply;
    for (int grade = 1; grade <= kGrades; ++grade) {
        QJsonArray winners;
        for (int prize = 0; prize < kPrizesPerGrade; ++prize)
            for (int winner = 0; winner < kWinnersPerPrize; ++winner) {
                const int uid = 100000 + prizeId(grade, prize) * 10 + winner;
                winners.append(QJsonObject{{QStringLiteral("id"), uid},
                                           {QStringLiteral("uid"), uid},
                                           {QStringLiteral("user_name"), QStringLiteral("同学%1").arg(winner)},
                                           {QStringLiteral("prize_id"), prizeId(grade, prize)},
                                           {QStringLiteral("rank"), grade},
                                           {QStringLiteral("create_dt"), 1'700'000'000 + uid}});
            }
        reply.insert(QString::number(grade), QJsonObject{{QStringLiteral("alltotal"), winners.size()},
                                                         {QStringLiteral("total"), winners.size()},
                                                         {QStringLiteral("rank"), grade},
                                                         {QStringLiteral("prize"), winners}});
    }
    return reply;
}

// The configuration of the resources with the lottery's hosts on the loopback server.
bool useLoopbackHosts(const QString& folder, const QString& address)
{
    auto root = platform::PropertyList::readFile(QStringLiteral(TOVANE_RESOURCES_DIR) + QStringLiteral("/SysConfig.plist"));
    if (!root)
        return false;
    QVariantMap config = root.value().toMap();
    const QString node = config.value(QStringLiteral("selectNode")).toString();
    QVariantMap nodeConfig = config.value(node).toMap();
    const QVariantMap hosts{{QStringLiteral("point"), address}, {QStringLiteral("main"), address}};
    nodeConfig.insert(QStringLiteral("KIV_API_URL"),
                      QVariantMap{{QStringLiteral("COMPATIBLE_VERSION"), hosts}, {QStringLiteral("VERSION"), hosts}});
    config.insert(node, nodeConfig);
    const QString file = QDir(folder).filePath(ZqBaseFileConfigManager::kFileName);
    if (!platform::PropertyList::writeFile(file, config, platform::PropertyListFormat::Xml))
        return false;
    ZqBaseFileConfigManager::useConfigurationFile(file);
    return true;
}

// The screen loaded from the loopback host in a window, on the virtual clock. One per process:
// the configuration that names the host is read once.
class LoadedScreen {
public:
    LoadedScreen()
    {
        platform::Clock::setShared(m_clock);
        loopback_http::LoopbackHttpServer::Options options;
        options.tls = m_authority.serverConfiguration();
        TrustedCertificates::addCACertificates({m_authority.caCertificate()});
        m_server = std::make_unique<loopback_http::LoopbackHttpServer>(options);
        m_server->route("GET", QStringLiteral("/api/prize/list"), [](const HttpRequest&) { return HttpResponse::json(prizeList()); });
        m_server->route("GET", QStringLiteral("/api/log/list"), [](const HttpRequest&) { return HttpResponse::json(winnerList()); });
        if (!m_server->listen() || !useLoopbackHosts(m_config.path(), QStringLiteral("127.0.0.1:%1").arg(m_server->port())))
            return;
        CurUserInfo::instance().setStrSid(QStringLiteral("sid-bench"));
        LotteryCache::shareInstance().createNetRequestmanager();
        m_window = std::make_unique<UIWindow>();
        m_window->makeKeyAndVisible();
        auto* navigation = new UINavigationController(new UIViewController);
        navigation->setNavigationBarHidden(true);
        m_window->setRootViewController(navigation);
        m_screen = ZqBaseViewController::create<LotteryAllPrizeViewController>();
        navigation->pushViewController(m_screen, false);
        sleepInEventLoopUntil([this] { return m_screen->loadingView() && m_screen->loadingView()->isHidden(); });
        if (!m_screen->centerTableView())
            return;
        // Build every grade's cell (each with its crawl timer) by scrolling the table through once.
        UITableView* table = m_screen->centerTableView();
        table->layoutIfNeeded();
        for (qreal y = 0; y < table->contentSize().height(); y += table->frame().height()) {
            table->setContentOffset(QPointF(0, y));
            table->layoutIfNeeded();
        }
        table->setContentOffset(QPointF(0, 0));
    }
    ~LoadedScreen()
    {
        m_window.reset();
        LotteryCache::shareInstance().deleteNetRequestmanager();
        platform::Clock::setShared(nullptr);
    }

    LotteryAllPrizeViewController* screen() const { return m_screen; }
    platform::VirtualClock& clock() const { return *m_clock; }

private:
    const loopback_http::TestCertificateAuthority m_authority = loopback_http::TestCertificateAuthority::create();
    std::shared_ptr<platform::VirtualClock> m_clock = std::make_shared<platform::VirtualClock>();
    QTemporaryDir m_config;
    std::unique_ptr<loopback_http::LoopbackHttpServer> m_server;
    std::unique_ptr<UIWindow> m_window;
    LotteryAllPrizeViewController* m_screen = nullptr; // owned by the navigation controller
};

std::unique_ptr<LoadedScreen>& loadedScreen()
{
    static std::unique_ptr<LoadedScreen> loaded;
    if (!loaded)
        loaded = std::make_unique<LoadedScreen>();
    return loaded;
}

void BM_AllPrizesCrawlTick(benchmark::State& state)
{
    const LoadedScreen& loaded = *loadedScreen();
    if (!loaded.screen() || !loaded.screen()->centerTableView()) {
        state.SkipWithError("the screen did not load");
        return;
    }
    UITableView* table = loaded.screen()->centerTableView();
    const qreal end = table->contentSize().height() - table->frame().height();
    qreal y = 0;
    for (auto _ : state) {
        y = y + kScrollStep > end ? 0 : y + kScrollStep;
        table->setContentOffset(QPointF(0, y));
        table->layoutIfNeeded();
        loaded.clock().advance(kTick);
    }
    state.counters["crawl_timers"] = loaded.screen()->runningTimerCount();
}
BENCHMARK(BM_AllPrizesCrawlTick)->Unit(benchmark::kMicrosecond);

void BM_BareWidgetsMove(benchmark::State& state)
{
    QWidget root;
    root.resize(320, 568);
    std::vector<QWidget*> widgets;
    for (int at = 0; at < kGrades * kPrizesPerGrade * kViewsPerPrize; ++at) {
        auto* widget = new QWidget(&root);
        widget->setGeometry(50 + (at % kViewsPerPrize) * 120, (at / kViewsPerPrize) * 5, 100, 55);
        widgets.push_back(widget);
    }
    for (auto _ : state) {
        for (QWidget* widget : widgets) {
            const QPoint at = widget->pos();
            widget->move(at.x() < -100 ? 300 : at.x() - 1, at.y());
        }
    }
}
BENCHMARK(BM_BareWidgetsMove)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::runWidgetsWithRatios(
        argc, argv, {{"all-prizes crawl tick vs bare widgets moved", "BM_AllPrizesCrawlTick", "BM_BareWidgetsMove"}},
        [] { loadedScreen().reset(); });
}
