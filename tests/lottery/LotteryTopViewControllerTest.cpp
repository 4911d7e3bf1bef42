// The winners marquee against a recording TLS server that plays the lottery host's marquee log:
// the one-line form cycling its entries through recycled cells, the two-line form moving them
// in pairs of equal width, one winner running as one line below the status bar, no winners, a
// failed load, the departments from the directory, the scroll timer (only while shown, gone with
// closeView), the taps by form and type, and the lottery interface's factory of the one-line form.
#include "LotteryHostsConfig.h"

#include "lottery/LotteryInterface.h"
#include "lottery/controller/LotteryAllPrizeMaker.h"
#include "lottery/controller/LotteryTopViewController.h"
#include "lottery/net/LotteryCache.h"

#include "UIKitTestSupport.h"

#include "foundation/network/TrustedCertificates.h"
#include "loopback_http/LoopbackHttpServer.h"
#include "loopback_http/TestCertificateAuthority.h"
#include "org/core/OrgInterface.h"
#include "shell/core/InterfaceFactory.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "user/core/CurUserInfo.h"

#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

#include <vector>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

// The directory: a department for the winner 1 only.
class MarqueeDirectory final : public OrgInterface {
public:
    QString getDeptNameByUid(quint64 uid) const override { return uid == 1 ? u"数学系"_s : QString(); }
};

// The draw screen as the marquee's host: counts its tapLotteryListResult calls.
class MarqueeHost : public UIViewController, public LotteryTopViewControllerDelegate {
public:
    void tapLotteryListResult() override { ++listResults; }
    int listResults = 0;
};

QJsonObject winnerLog(int uid, const QString& name, int rank)
{
    return {{u"id"_s, uid}, {u"uid"_s, uid}, {u"user_name"_s, name}, {u"prize_id"_s, 100 + uid},
            {u"prize_name"_s, u"奖品%1"_s.arg(uid)}, {u"rank"_s, rank}, {u"create_dt"_s, 1'700'000'000}};
}

QJsonObject marqueeReply(int winners)
{
    QJsonArray prize;
    for (int uid = 1; uid <= winners; ++uid)
        prize.append(winnerLog(uid, u"用户%1"_s.arg(uid), uid % 12));
    return {{u"total"_s, winners}, {u"prize"_s, prize}};
}

class LotteryTopViewControllerTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        ASSERT_TRUE(authority.isValid());
        TrustedCertificates::addCACertificates({authority.caCertificate()});
        loopback_http::LoopbackHttpServer::Options options;
        options.tls = authority.serverConfiguration();
        recorder = std::make_unique<loopback_http::LoopbackHttpServer>(options);
        ASSERT_TRUE(recorder->listen());
        const QString address = u"127.0.0.1:%1"_s.arg(recorder->port());
        ASSERT_TRUE(useOfficePlatformHosts(configDir.path(), {{u"point"_s, address}},
                                           {{u"point"_s, address}, {u"main"_s, address}}));
        CurUserInfo::instance().setStrSid(u"sid-marquee"_s);
        LotteryCache::shareInstance().createNetRequestmanager();
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kOrgInterface,
                                                    [] { return std::make_shared<MarqueeDirectory>(); });
        navigation = new UINavigationController(new UIViewController);
        window->setRootViewController(navigation);
        host = new MarqueeHost;
        navigation->pushViewController(host, false);
    }
    void TearDown() override
    {
        LotteryAllPrizeMaker::installMaker({});
        LotteryCache::shareInstance().deleteNetRequestmanager();
        CurUserInfo::instance().setStrSid(QString());
        UIKitTest::TearDown();
        platform::Bundle::setMainResourcePath({});
    }

    // A new marquee of the form on the host's screen, its list loaded and shown; false when the
    // load did not finish. The marquee asks for its list as it is made.
    [[nodiscard]] bool show(LotteryTopViewController* (*make)(), const QJsonObject& reply)
    {
        recorder->route("GET", u"/api/log/marquee"_s, [reply](const HttpRequest&) { return HttpResponse::json(reply); });
        marquee = make();
        marquee->setFartherDelegate(host);
        host->addChildViewController(marquee);
        host->view()->addSubview(marquee->view());
        marquee->didMoveToParentViewController(host);
        marquee->beginAppearanceTransition(true, false);
        marquee->endAppearanceTransition();
        return waitAdvancing([this] { return !marquee->netOperation() && recorder->requests().size() >= 1; }) &&
               waitAdvancing([this] { return marquee->hasTimer() || marquee->view()->superview() == nullptr ||
                                             !uikittest::subviewsOfType<UILabel>(marquee->view()).isEmpty(); });
    }
    QList<LotteryTopCellView*> cells() const
    {
        QList<LotteryTopCellView*> found;
        for (UIView* child : marquee->view()->subviews())
            if (auto* cell = dynamic_cast<LotteryTopCellView*>(child))
                found << cell;
        return found;
    }
    // The position in the loaded list of the entry a cell shows.
    int entryShownBy(const LotteryTopCellView* cell) const
    {
        const QList<QVariantMap>& entries = marquee->arrDataSoruce();
        for (int at = 0; at < entries.size(); ++at)
            if (entries.at(at).value(u"name"_s).toString() == cell->name()->text())
                return at;
        return -1;
    }

    // Ticks the marquee and records, in order, the entries given to new and recycled cells, with
    // each placement checked: a new cell right at the rightmost other cell (or `start`), a
    // recycled one `gap` points after it.
    QList<int> tickAndRecord(int ticks, qreal start, qreal gap)
    {
        QList<int> given;
        QMap<int, qreal> lastX; // cell tag -> its x after the previous tick
        for (int tick = 0; tick < ticks; ++tick) {
            marquee->handleTimer();
            const QList<LotteryTopCellView*> now = cells();
            for (LotteryTopCellView* cell : now) {
                const bool recycled = lastX.contains(cell->tag());
                const bool placed = !recycled || cell->frame().x() > lastX.value(cell->tag());
                lastX.insert(cell->tag(), cell->frame().x());
                if (!placed)
                    continue;
                given << entryShownBy(cell);
                qreal right = start;
                for (LotteryTopCellView* other : now)
                    if (other != cell && other->frame().y() == cell->frame().y() &&
                        (other->frame().x() != cell->frame().x()))
                        right = std::max(right, other->frame().x() + other->frame().width());
                if (gap >= 0)
                    EXPECT_DOUBLE_EQ(cell->frame().x(), right + (recycled ? gap : 0)) << "tick " << tick;
            }
        }
        return given;
    }

    const loopback_http::TestCertificateAuthority authority = loopback_http::TestCertificateAuthority::create();
    testsupport::TempSandbox sandbox;
    testsupport::TempDir configDir;
    std::unique_ptr<loopback_http::LoopbackHttpServer> recorder;
    UINavigationController* navigation = nullptr; // owned by the window
    MarqueeHost* host = nullptr;                  // owned by the navigation controller
    LotteryTopViewController* marquee = nullptr;  // owned by the host
};

} // namespace

TEST_F(LotteryTopViewControllerTest, OneLineCyclesThreeWinnersThroughRecycledCells)
{
    int added = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        LotteryTopViewController::kAddNotification, [&added](const platform::Notification&) { ++added; });
    ASSERT_TRUE(show(&LotteryTopViewController::initSingleLottery, marqueeReply(3)));
    EXPECT_EQ(added, 1);
    ASSERT_EQ(marquee->arrDataSoruce().size(), 3);
    EXPECT_TRUE(marquee->isSingleLine());
    for (const QVariantMap& entry : marquee->arrDataSoruce()) {
        const bool first = entry.value(u"uid"_s).toULongLong() == 1;
        EXPECT_EQ(entry.value(u"organization"_s).toString(), first ? u"数学系"_s : u""_s);
        EXPECT_EQ(entry.value(u"Date"_s).toString(),
                  QDateTime::fromSecsSinceEpoch(1'700'000'000).toString(u"MM-dd"_s));
    }
    const QVariantMap& first = *std::find_if(marquee->arrDataSoruce().begin(), marquee->arrDataSoruce().end(),
                                             [](const QVariantMap& e) { return e.value(u"uid"_s).toULongLong() == 1; });
    EXPECT_EQ(first.value(u"level"_s).toString(), u"一等奖：奖品1"_s);
    EXPECT_EQ(first.value(u"name"_s).toString(), u"用户1"_s);

    const QList<int> given = tickAndRecord(600, 0, 10);
    ASSERT_GE(given.size(), 7);
    for (int at = 0; at < given.size(); ++at)
        EXPECT_EQ(given.at(at), at % 3) << "assignment " << at;
    for (LotteryTopCellView* cell : cells())
        EXPECT_EQ(cell->frame().y(), 0);
}

TEST_F(LotteryTopViewControllerTest, TwoLinesMoveFiveWinnersInPairsOfEqualWidth)
{
    ASSERT_TRUE(show(&LotteryTopViewController::initTwoLottery, marqueeReply(5)));
    ASSERT_EQ(marquee->arrDataSoruce().size(), 5);
    EXPECT_FALSE(marquee->isSingleLine());
    const QList<int> given = tickAndRecord(900, 55, -1);
    ASSERT_GE(given.size(), 8);
    const QList<int> expected = {0, 1, 2, 3, 4, 0, 1, 2};
    EXPECT_EQ(given.mid(0, 8), expected);
    for (LotteryTopCellView* upper : cells()) {
        if (upper->frame().y() != gStatusBarOffset)
            continue;
        const QList<LotteryTopCellView*> all = cells();
        const auto lower = std::find_if(all.begin(), all.end(), [upper](LotteryTopCellView* cell) {
            return cell->frame().y() == gStatusBarOffset + 30 && cell->frame().x() == upper->frame().x();
        });
        ASSERT_NE(lower, all.end()) << "each upper cell has its lower partner";
        EXPECT_DOUBLE_EQ((*lower)->frame().width(), upper->frame().width());
    }
}

TEST_F(LotteryTopViewControllerTest, ATwoLineMarqueeWithOneWinnerRunsAsOneLineBelowTheStatusBar)
{
    ASSERT_TRUE(show(&LotteryTopViewController::initTwoLottery, marqueeReply(1)));
    EXPECT_TRUE(marquee->isSingleLine());
    EXPECT_TRUE(marquee->isChangeLine());
    tickAndRecord(200, 0, 10);
    ASSERT_FALSE(cells().isEmpty());
    for (LotteryTopCellView* cell : cells())
        EXPECT_EQ(cell->frame().y(), gStatusBarOffset);
}

TEST_F(LotteryTopViewControllerTest, WithoutWinnersTheOneLineFormLeavesAndTheTwoLineFormSaysSo)
{
    for (const QJsonObject& reply : {QJsonObject{{u"total"_s, 0}}, QJsonObject{{u"total"_s, 5}, {u"prize"_s, QJsonArray()}}}) {
        ASSERT_TRUE(show(&LotteryTopViewController::initSingleLottery, reply));
        EXPECT_EQ(marquee->view()->superview(), nullptr);
        EXPECT_FALSE(marquee->hasTimer());

        ASSERT_TRUE(show(&LotteryTopViewController::initTwoLottery, reply));
        const QList<UILabel*> labels = uikittest::subviewsOfType<UILabel>(marquee->view());
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels.first()->text(), u"暂无中奖记录，祝您好运！"_s);
        EXPECT_EQ(labels.first()->frame(), QRectF(60, gStatusBarOffset, 260, 65));
        EXPECT_FALSE(marquee->hasTimer());
    }
    marquee->view()->setFrame(QRectF(0, 0, 320, gStatusBarOffset + 65));
    uikittest::saveGalleryImage(u"lottery_marquee_empty.png"_s);
}

TEST_F(LotteryTopViewControllerTest, AFailedLoadShowsItsMessageAndLeavesTheStripEmpty)
{
    recorder->route("GET", u"/api/log/marquee"_s,
                    [](const HttpRequest&) { return HttpResponse::json(QJsonObject{{u"msg"_s, u"服务繁忙"_s}}, 500); });
    marquee = LotteryTopViewController::initTwoLottery();
    host->addChildViewController(marquee);
    host->view()->addSubview(marquee->view());
    ASSERT_TRUE(waitAdvancing([this] { return !marquee->netOperation(); }));
    HUDPanelView* hud = ProgressHUDEx::findHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->detailsLabelText(), u"服务繁忙"_s);
    EXPECT_TRUE(marquee->arrDataSoruce().isEmpty());
    EXPECT_FALSE(marquee->hasTimer());
    EXPECT_TRUE(uikittest::subviewsOfType<UILabel>(marquee->view()).isEmpty());
}

TEST_F(LotteryTopViewControllerTest, TheTimerMovesTheStripOnlyWhileShownAndGoesWithCloseView)
{
    ASSERT_TRUE(show(&LotteryTopViewController::initTwoLottery, marqueeReply(4)));
    marquee->view()->setFrame(QRectF(0, 0, 320, gStatusBarOffset + 65));
    advance(1000ms);
    ASSERT_FALSE(cells().isEmpty());
    const qreal before = cells().first()->frame().x();
    advance(500ms);
    EXPECT_DOUBLE_EQ(cells().first()->frame().x(), before - 10) << "2 points every 0.1 s";
    uikittest::saveGalleryImage(u"lottery_marquee_two_lines.png"_s);

    marquee->beginAppearanceTransition(false, false);
    marquee->endAppearanceTransition();
    advance(500ms);
    EXPECT_DOUBLE_EQ(cells().first()->frame().x(), before - 10) << "still while not shown";

    marquee->closeView();
    EXPECT_FALSE(marquee->hasTimer());
    EXPECT_EQ(marquee->fartherDelegate(), nullptr);
}

TEST_F(LotteryTopViewControllerTest, TapsOpenTheAllPrizesScreenOrAskTheHostByFormAndType)
{
    struct Case {
        bool singleLine;
        int type;
        int opensWithParam; // -1: no screen
        int listResults;
    } const cases[] = {
        {true, 0, 1, 0}, {true, 1, -1, 0}, {false, 0, 0, 0}, {false, 1, -1, 1}, {false, 2, -1, 0},
    };
    std::vector<int> asked;
    LotteryAllPrizeMaker::installMaker([&asked](int param) {
        asked.push_back(param);
        return new UIViewController;
    });
    for (const Case& c : cases) {
        asked.clear();
        host->listResults = 0;
        ASSERT_TRUE(show(c.singleLine ? &LotteryTopViewController::initSingleLottery
                                      : &LotteryTopViewController::initTwoLottery,
                         marqueeReply(2)));
        marquee->setLotteryTopType(c.type);
        const qsizetype screens = navigation->viewControllers().size();
        uikittest::tapView(marquee->view());
        EXPECT_EQ(asked, c.opensWithParam < 0 ? std::vector<int>() : std::vector<int>{c.opensWithParam}) << c.singleLine << c.type;
        EXPECT_EQ(navigation->viewControllers().size(), screens + (c.opensWithParam < 0 ? 0 : 1));
        EXPECT_EQ(host->listResults, c.listResults);
        if (navigation->viewControllers().size() > screens) {
            navigation->popViewControllerAnimated(false);
        }
        marquee->closeView();
        uikittest::tapView(marquee->view());
        EXPECT_EQ(asked.size(), c.opensWithParam < 0 ? 0 : 1) << "no host after closeView";
    }
}

TEST_F(LotteryTopViewControllerTest, TheLotteryInterfaceMakesTheOneLineFormForItsHost)
{
    LotteryInterface lottery;
    std::unique_ptr<UIViewController> made(lottery.createSingleViewControllerWithFartherController(host));
    auto* strip = dynamic_cast<LotteryTopViewController*>(made.get());
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->isSingleLine());
    EXPECT_EQ(strip->fartherDelegate(), host);
    EXPECT_EQ(strip->view()->frame(), QRectF(0, 0, 320, 32));
}
