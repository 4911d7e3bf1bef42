// The prize view over a draw screen: the grade, name and type taken from a win, the get button
// by type (the earn-points screen, or an alert and then the claim at a recording TLS server
// that plays the office platform's main host), a failed claim shown and tried again, a win of
// an unknown type closed, the hand-over to the market, and the fireworks (four bursts, one per quadrant, 0.2 s apart, each
// gone 1.27 s after it started).
#include "LotteryHostsConfig.h"

#include "lottery/LotteryRandom.h"
#include "lottery/net/LotteryCache.h"
#include "lottery/view/LotteryPrizeView.h"

#include "UIKitTestSupport.h"

#include "experience/core/ExperienceInterfaceInstance.h"
#include "secondary/controller/DealEditViewController.h"
#include "secondary/controller/MarketViewController.h"
#include "secondary/view/PersonalDealView.h"
#include "secondary/view/SecondaryListView.h"
#include "foundation/network/TrustedCertificates.h"
#include "loopback_http/LoopbackHttpServer.h"
#include "loopback_http/TestCertificateAuthority.h"
#include "shell/core/InterfaceFactory.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"
#include "testsupport/Wait.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "user/core/CurUserInfo.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include "platform/Bundle.h"

#include <QJsonObject>
#include <QPointer>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

// The points face, answering a plain screen for each earn-points screen asked for.
class PrizeViewPoints : public ExperienceInterfaceInstance {
public:
    int scoreScreensAsked = 0;
    UIViewController* getScoreViewController() override
    {
        ++scoreScreensAsked;
        return new UIViewController;
    }
};

Winning prizeWin(std::uint64_t rank, std::uint64_t flag)
{
    Winning win;
    win.prize_id = 42;
    win.rank = rank;
    win.prize_name = u"保温杯"_s;
    win.flag = flag;
    return win;
}

class LotteryPrizeViewTest : public uikittest::UIKitTest {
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
        answerClaims(HttpResponse::json(QJsonObject{{u"code"_s, 0}}));
        const QString host = u"127.0.0.1:%1"_s.arg(recorder->port());
        ASSERT_TRUE(useOfficePlatformHosts(configDir.path(), {{u"point"_s, host}}, {{u"point"_s, host}, {u"main"_s, host}}));
        CurUserInfo::instance().setStrSid(u"sid-prize"_s);
        LotteryCache::shareInstance().createNetRequestmanager();
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kExperienceInterface, [this] { return points; });

        navigation = new UINavigationController(new UIViewController);
        window->setRootViewController(navigation);
        drawScreen = new UIViewController;
        navigation->pushViewController(drawScreen, false);
        lottery::seedRandom(7);
    }
    void TearDown() override
    {
        delete prizeView.data();
        LotteryCache::shareInstance().deleteNetRequestmanager();
        CurUserInfo::instance().setStrSid(QString());
        UIKitTest::TearDown();
        platform::Bundle::setMainResourcePath({});
    }

    // The view as the draw screen shows it: its whole view as frame, filled, on top.
    LotteryPrizeView* showPrize(const Winning& win)
    {
        auto* view = new LotteryPrizeView(drawScreen->view()->bounds());
        view->setTag(LotteryPrizeView::kViewTag);
        view->setViewController(drawScreen);
        view->setLotteryInfo(win);
        drawScreen->view()->addSubview(view);
        prizeView = view;
        return view;
    }
    void answerClaims(HttpResponse response)
    {
        recorder->route("POST", u"/lottery/verify"_s, [response](const HttpRequest&) { return response; });
    }
    QList<HttpRequest> claims() const
    {
        QList<HttpRequest> found;
        for (const HttpRequest& request : recorder->requests())
            if (request.path() == u"/lottery/verify"_s)
                found << request;
        return found;
    }
    // Presses the get button, then the confirm button of the alert it shows; the alert's text.
    QString takeThroughAlert()
    {
        uikittest::tapView(prizeView->getButton());
        advance(400ms); // the alert's entrance
        const QList<UIAlertView*> alerts = uikittest::shownAlerts();
        if (alerts.size() != 1)
            return u"<%1 alerts>"_s.arg(alerts.size());
        const QString message = alerts.first()->message();
        uikittest::pressAlertButton(alerts.first(), u"确定"_s);
        advance(400ms); // the alert's exit
        return message;
    }
    QList<UIImageView*> bursts() const
    {
        QList<UIImageView*> found;
        for (UIView* child : prizeView->subviews())
            if (auto* image = dynamic_cast<UIImageView*>(child); image && !image->animationImages().isEmpty())
                found << image;
        return found;
    }

    const loopback_http::TestCertificateAuthority authority = loopback_http::TestCertificateAuthority::create();
    testsupport::TempSandbox sandbox;
    testsupport::TempDir configDir;
    std::unique_ptr<loopback_http::LoopbackHttpServer> recorder;
    std::shared_ptr<PrizeViewPoints> points = std::make_shared<PrizeViewPoints>();
    UINavigationController* navigation = nullptr; // owned by the window
    UIViewController* drawScreen = nullptr;       // owned by the navigation controller
    QPointer<LotteryPrizeView> prizeView;
};

} // namespace

TEST_F(LotteryPrizeViewTest, AWinShowsItsGradeAndNameAndKeepsTheTypeOnlyForFlagsOneToThree)
{
    struct Case {
        std::uint64_t rank;
        std::uint64_t flag;
        QString grade;
        int type;
    } const cases[] = {
        {0, 1, u"特等奖"_s, 1}, {1, 2, u"一等奖"_s, 2}, {10, 3, u"十等奖"_s, 3},
        {11, 0, u"纪念奖"_s, 0}, {300, 7, u"纪念奖"_s, 0},
    };
    for (const Case& c : cases) {
        LotteryPrizeView* view = showPrize(prizeWin(c.rank, c.flag));
        EXPECT_EQ(view->rank()->text(), c.grade) << c.rank;
        EXPECT_EQ(view->name()->text(), u"保温杯"_s);
        EXPECT_EQ(view->prizeNum(), 42);
        EXPECT_EQ(view->LotteryType(), c.type) << c.flag;
        EXPECT_EQ(view->getButton()->frame(), QRectF(100, 370, 120, 48));
        delete view;
    }
}

TEST_F(LotteryPrizeViewTest, FlagTwoOpensTheEarnPointsScreenAndSendsNoClaim)
{
    showPrize(prizeWin(3, 2));
    uikittest::tapView(prizeView->getButton());
    EXPECT_EQ(points->scoreScreensAsked, 1);
    EXPECT_EQ(navigation->viewControllers().size(), 3);
    EXPECT_TRUE(uikittest::shownAlerts().isEmpty());
    EXPECT_TRUE(testsupport::waitUntil([this] { return prizeView.isNull(); }));
    EXPECT_TRUE(claims().isEmpty());
}

TEST_F(LotteryPrizeViewTest, FlagsOneAndThreeConfirmThenClaimWithThePrizeIdAloneAndCloseOnTheAnswer)
{
    struct Case {
        std::uint64_t flag;
        QString alert;
    } const cases[] = {
        {1, u"奖品将尽快为您寄出，请耐心等待"_s},
        {3, u"获得:保温杯"_s},
    };
    int claimsSent = 0;
    for (const Case& c : cases) {
        showPrize(prizeWin(4, c.flag));
        EXPECT_EQ(takeThroughAlert(), c.alert);
        ASSERT_TRUE(prizeView) << "the view stays until the claim is answered";
        EXPECT_FALSE(prizeView->getButton()->isEnabled());
        ASSERT_TRUE(waitAdvancing([this] { return prizeView.isNull(); })) << c.flag;
        ASSERT_EQ(claims().size(), ++claimsSent);
        EXPECT_EQ(claims().last().jsonBody().object(), QJsonObject({{u"id"_s, u"42"_s}}));
    }
}

TEST_F(LotteryPrizeViewTest, AFailedClaimShowsItsMessageAndTheGetButtonTriesAgain)
{
    answerClaims(HttpResponse::json(QJsonObject{{u"msg"_s, u"奖品已领取"_s}}, 500));
    showPrize(prizeWin(2, 1));
    takeThroughAlert();
    ASSERT_TRUE(testsupport::waitUntil([this] { return prizeView && prizeView->getButton()->isEnabled(); },
                                       testsupport::kBackendPatience));
    HUDPanelView* hud = ProgressHUDEx::findHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->isShowing());
    EXPECT_EQ(hud->detailsLabelText(), u"奖品已领取"_s);
    EXPECT_FALSE(prizeView->verifyOperation());

    answerClaims(HttpResponse::json(QJsonObject{{u"code"_s, 0}}));
    takeThroughAlert();
    ASSERT_TRUE(waitAdvancing([this] { return prizeView.isNull(); }));
    EXPECT_EQ(claims().size(), 2);
}

TEST_F(LotteryPrizeViewTest, AWinOfAnotherTypeClosesOnTheGetButton)
{
    showPrize(prizeWin(5, 7));
    uikittest::tapView(prizeView->getButton());
    EXPECT_TRUE(uikittest::shownAlerts().isEmpty());
    EXPECT_TRUE(testsupport::waitUntil([this] { return prizeView.isNull(); }));
    EXPECT_TRUE(claims().isEmpty());
    EXPECT_EQ(points->scoreScreensAsked, 0);
}

TEST_F(LotteryPrizeViewTest, FourBurstsFallIntoTheFourQuadrantsPointTwoSecondsApartAndGoAfterTheirTime)
{
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        lottery::seedRandom(seed);
        showPrize(prizeWin(1, 1));
        for (int burst = 1; burst <= 4; ++burst) {
            advance(burst == 1 ? 1ms : 200ms);
            const QList<UIImageView*> shown = bursts();
            ASSERT_EQ(shown.size(), burst) << "seed " << seed;
            EXPECT_EQ(shown.last()->frame().size(), QSizeF(100, 100));
            EXPECT_EQ(shown.last()->animationImages().size(), 16);
            EXPECT_DOUBLE_EQ(shown.last()->animationDuration(), 1.25);
        }
        // Left quadrants (1, 3) take x in [50, 160), right ones (2, 4) [160, 270); upper ones
        // y in [50, 240), lower ones [200, 390): each side holds one upper and one lower burst.
        QList<QPointF> left, right;
        for (UIImageView* shown : bursts())
            (shown->frame().center().x() < 160 ? left : right) << shown->frame().center();
        ASSERT_EQ(left.size(), 2) << "seed " << seed;
        ASSERT_EQ(right.size(), 2) << "seed " << seed;
        for (QList<QPointF>* side : {&left, &right}) {
            std::sort(side->begin(), side->end(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
            const qreal sideX = side == &left ? 50 : 160;
            for (const QPointF& centre : *side) {
                EXPECT_GE(centre.x(), sideX);
                EXPECT_LT(centre.x(), sideX + 110);
            }
            EXPECT_GE(side->first().y(), 50);
            EXPECT_LT(side->first().y(), 240);
            EXPECT_GE(side->last().y(), 200);
            EXPECT_LT(side->last().y(), 390);
        }
        advance(660ms); // 1.26 s after the first burst
        EXPECT_EQ(bursts().size(), 4);
        advance(20ms);
        EXPECT_EQ(bursts().size(), 3) << "the first burst goes 1.27 s after it started";
        advance(600ms);
        EXPECT_TRUE(bursts().isEmpty());
        delete prizeView.data();
    }
}

TEST_F(LotteryPrizeViewTest, GalleryPrizeView)
{
    showPrize(prizeWin(1, 1));
    advance(800ms);
    uikittest::saveGalleryImage(u"lottery_prize_view.png"_s);
    EXPECT_EQ(bursts().size(), 4);
}

TEST_F(LotteryPrizeViewTest, HandingThePrizeToTheMarketOpensTheDealEditorPrefilledAndCloses)
{
    showPrize(prizeWin(2, 1));
    prizeView->doCancel();
    ASSERT_TRUE(prizeView);
    EXPECT_EQ(prizeView->superview(), nullptr);
    ASSERT_TRUE(waitAdvancing([this] { return dynamic_cast<DealEditViewController*>(navigation->topViewController()); }));
    EXPECT_TRUE(dynamic_cast<MarketViewController*>(navigation->viewControllers().at(2)));
    const auto* editor = dynamic_cast<DealEditViewController*>(navigation->topViewController());
    ASSERT_TRUE(editor->dealItem().has_value());
    EXPECT_EQ(editor->dealItem()->title, u"保温杯"_s);
    EXPECT_EQ(editor->dealItem()->imageUrl,
              u"https://127.0.0.1:%1/lottery/img?pid=42&size=280"_s.arg(recorder->port()));
}
