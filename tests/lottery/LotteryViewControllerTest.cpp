// The draw screen against the stand-in backend as a finger uses it, signed in as 张磊 (five
// ordinary tickets), on the virtual clock: the rim filled from the jackpot (and a jackpot without
// categories drawing nothing), the draws left as digit images, the presses that send no draw, a
// draw stopping on the won category, the service's refusals (409, 403) and an unusable result,
// a special-day screen, and the three ways out (back, the marquee, the guide).
#include "LotteryScreenTest.h"

#include "lottery/LotteryViewController.h"
#include "lottery/net/LotteryCache.h"
#include "lottery/view/LotteryCell.h"

#include "backpack/core/BackPackInterface.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "shell/core/InterfaceFactory.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBarController.h"
#include "uikit/UIWindow.h"
#include "user/core/CurUserInfo.h"
#include "weibo/core/WeiboGuide.h"

#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/FakeServices.h"
#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include "platform/NotificationCenter.h"
#include "platform/VirtualClock.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr quint64 kTicketHolder = lottery_test::kZhangLei;

// The microblog's part in the guide, recording that the guide was completed.
class RecordingWeiboGuide final : public BaseInterface, public WeiboGuide {
public:
    void markPersonalInfoInputGuideComplete() override { ++marked; }
    int marked = 0;
};

class LotteryViewControllerTest : public lottery_test::LotteryScreenTest {
protected:
    void SetUp() override
    {
        LotteryScreenTest::SetUp();
        BackPackInterface::registerInterface(InterfaceFactory::factory());
        BackPackInterface::backPackInterface()->handleNotifyDidLogin();
        QCoreApplication::processEvents();
        notices = platform::NotificationCenter::defaultCenter().addObserver({}, [this](const platform::Notification& n) {
            if (n.name.startsWith(u"LotteryViewController_Leave"_s))
                posted.append(n.name + u":"_s
                              + (n.object.has_value() ? QString::number(std::any_cast<std::int64_t>(n.object)) : QString()));
        });
    }
    void TearDown() override
    {
        notices.reset();
        closeWindow();
        BackPackInterface::backPackInterface()->handleNotifyDidLogout();
        LotteryScreenTest::TearDown();
    }
    static QJsonObject jackpotWith(int categories)
    {
        QJsonArray list;
        for (int i = 0; i < categories; ++i)
            list.append(QJsonObject{{u"cate_id"_s, 500 + i}, {u"rank"_s, i}, {u"cate_name"_s, u"奖%1"_s.arg(i)}});
        return {{u"turnid"_s, 9}, {u"total"_s, 30}, {u"section"_s, 1}, {u"categories"_s, list}};
    }

    // The screen pushed on a navigation stack, once its jackpot and count have come.
    LotteryViewController* open(std::int64_t itemType = 10000, bool waitForJackpot = true, int viewType = 0)
    {
        auto* screen = itemType == 10000 ? ZqBaseViewController::create<LotteryViewController>()
                                         : LotteryViewController::initWithItemType(itemType);
        screen->setLotteryViewType(viewType);
        showStack()->pushViewController(screen, false);
        EXPECT_TRUE(waitFor([&] {
            return screen->isGetLotteryCountSuccess() && (!waitForJackpot || screen->btnBegin()->isEnabled());
        }));
        return screen;
    }
    // Presses begin and runs the spin to its end (the prize view, or the spin put out).
    void drawOn(LotteryViewController* screen)
    {
        uikittest::tapView(screen->btnBegin());
        ASSERT_TRUE(waitFor([&] { return !screen->reqOperation(); }));
        for (int i = 0; i < 400 && screen->spin().isPending(); ++i)
            clock->advance(50ms);
        EXPECT_FALSE(screen->spin().isPending());
    }
    static QString shownMessage()
    {
        HUDPanelView* hud = ProgressHUDEx::findHud();
        return hud && hud->isShowing() ? hud->detailsLabelText() : QString();
    }
    static QList<int> litCells(LotteryViewController* screen)
    {
        QList<int> lit;
        for (int i = 0; i < screen->arrPrizeView().size(); ++i) {
            if (screen->arrPrizeView().at(i)->isSeled())
                lit.append(i);
        }
        return lit;
    }
    static bool buttonsTakeTouches(LotteryViewController* screen)
    {
        return screen->btnBegin()->isUserInteractionEnabled() && screen->btnBack()->isEnabled();
    }
    QList<loopback_http::HttpRequest> requestsTo(const QString& path)
    {
        QList<loopback_http::HttpRequest> found;
        for (const auto& request : server().requests()) {
            if (request.path() == path)
                found.append(request);
        }
        return found;
    }

    QStringList posted;
    platform::ObserverToken notices;
};

} // namespace

TEST_F(LotteryViewControllerTest, TheRimRepeatsTheCategoriesInListOrderAndNoCategoriesDrawNothing)
{
    struct Case {
        int categories;
        bool drawable;
    } const cases[] = {{3, true}, {25, true}, {0, false}};
    for (const Case& c : cases) {
        script(u"/api/jackpot/list"_s, jackpotWith(c.categories));
        LotteryViewController* screen = open(10000, c.drawable);
        ASSERT_EQ(screen->arrPrizeView().size(), 20);
        if (!c.drawable) {
            ASSERT_TRUE(waitFor([&] { return !screen->reqOperation(); }));
            EXPECT_FALSE(screen->btnBegin()->isEnabled()) << "no jackpot, no draw";
            EXPECT_TRUE(screen->arrPrize().isEmpty());
            continue;
        }
        EXPECT_EQ(screen->turnID(), 9u);
        ASSERT_EQ(screen->arrPrize().size(), 20) << c.categories;
        for (int i = 0; i < 20; ++i) {
            const int category = i % c.categories;
            EXPECT_EQ(screen->arrPrize().at(i).index, i);
            EXPECT_EQ(screen->arrPrize().at(i).awardObj.cate_id, 500u + category) << c.categories << " " << i;
            EXPECT_EQ(screen->arrPrizeView().at(i)->lblCellDescrip()->text(), u"奖%1"_s.arg(category));
        }
    }
    LotteryViewController* screen = dynamic_cast<LotteryViewController*>(navigation->topViewController());
    ASSERT_TRUE(screen);
    const QRectF corner = screen->arrPrizeView().at(4)->frame();
    EXPECT_EQ(corner.x(), 4 * 64);
    EXPECT_EQ(corner.y(), gStatusBarOffset + 65) << "position 4 is the top right corner";
    EXPECT_EQ(screen->arrPrizeView().at(14)->frame().y(), gStatusBarOffset + 6 * screen->cellHeight() + 65);
}

TEST_F(LotteryViewControllerTest, TheBeginButtonShowsOneImagePerDigitOfTheDrawsLeft)
{
    LotteryViewController* screen = open();
    EXPECT_EQ(screen->lotteryCount(), 5);
    struct Case {
        int count;
        QList<int> tags; // left to right, the suffix last
        QRectF first;
    } const cases[] = {
        {7, {101, 100}, QRectF(22, 48, 29, 31)},
        {12, {102, 101, 100}, QRectF(22, 48, 26, 28)},
        {123, {103, 102, 101, 100}, QRectF(18, 51, 23, 25)},
        {1234, {104, 103, 102, 101, 100}, QRectF(16, 55, 20, 21)},
        {10000, {}, QRectF()},
    };
    for (const Case& c : cases) {
        script(u"/itemc/getitembytype"_s, QJsonObject{{u"item_sum"_s, c.count}});
        screen->requestLotteryCountIsSendMessage();
        ASSERT_TRUE(waitFor([&] { return screen->lotteryCount() == c.count; })) << c.count;
        QList<UIImageView*> shown;
        for (UIView* view : screen->btnBegin()->subviews()) {
            if (view->tag() >= 100 && view->tag() <= 104)
                shown.append(dynamic_cast<UIImageView*>(view));
        }
        ASSERT_EQ(shown.size(), c.tags.size()) << c.count << ": the previous count's images are gone";
        std::sort(shown.begin(), shown.end(), [](UIView* a, UIView* b) { return a->frame().x() < b->frame().x(); });
        const QString digits = QString::number(c.count);
        for (qsizetype i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown.at(i)->tag(), c.tags.at(i)) << c.count;
            const QString image = i + 1 < shown.size() ? u"lottery_%1.png"_s.arg(digits.at(i)) : u"lottery_time.png"_s;
            EXPECT_TRUE(shown.at(i)->image().isSameImage(UIImage::imageNamed(image))) << c.count << " " << i;
        }
        if (!shown.isEmpty())
            EXPECT_EQ(shown.first()->frame(), c.first) << c.count;
    }
}

TEST_F(LotteryViewControllerTest, APressWithoutDrawsACountOrTheNetworkSendsNoDraw)
{
    struct Case {
        const char* name;
        std::function<void(LotteryViewController*)> arrange;
        QString message;
    } const cases[] = {
        {"no draws left",
         [this](LotteryViewController* screen) {
             script(u"/itemc/getitembytype"_s, QJsonObject{{u"item_sum"_s, 0}});
             screen->requestLotteryCountIsSendMessage();
             ASSERT_TRUE(waitFor([&] { return screen->lotteryCount() == 0; }));
         },
         u"您的抽奖机会已经用完了"_s},
        {"the count failed",
         [this](LotteryViewController* screen) {
             script(u"/itemc/getitembytype"_s, QJsonObject{{u"msg"_s, u"服务忙"_s}}, 500);
             screen->requestLotteryCountIsSendMessage();
             ASSERT_TRUE(waitFor([&] { return !screen->isGetLotteryCountSuccess(); }));
             EXPECT_TRUE(shownMessage().startsWith(u"获取抽奖次数失败："_s)) << shownMessage().toStdString();
         },
         u"获取抽奖次数失败"_s},
        {"no network",
         [this](LotteryViewController*) { services.reachability->setStatus(platform::NetworkStatus::NotReachable); },
         QString()},
    };
    for (const Case& c : cases) {
        services.reachability->setStatus(platform::NetworkStatus::ReachableViaWiFi);
        LotteryViewController* screen = open();
        c.arrange(screen);
        for (int i = 0; i < 200; ++i) // the arranging overlay hides and fades out first
            clock->advance(16ms);
        QCoreApplication::processEvents();
        uikittest::tapView(screen->btnBegin());
        if (!c.message.isEmpty())
            EXPECT_EQ(shownMessage(), c.message) << c.name;
        EXPECT_TRUE(buttonsTakeTouches(screen)) << c.name;
        EXPECT_FALSE(screen->spin().isPending()) << c.name;
        clock->advance(100ms);
        EXPECT_TRUE(litCells(screen).isEmpty()) << c.name;
    }
    testsupport::spinFor(50ms);
    EXPECT_TRUE(requestsTo(u"/api/lottery"_s).isEmpty());
}

TEST_F(LotteryViewControllerTest, ADrawStopsOnTheWonCategoryShowsThePrizeAndBackPostsTheCount)
{
    LotteryViewController* screen = open();
    EXPECT_FALSE(uikittest::saveGalleryImage(u"lottery_draw_idle.png"_s).isNull());
    control(u"/control/lottery"_s, {{u"next"_s, 2}, {u"latencyMs"_s, 200}});
    uikittest::tapView(screen->btnBegin());
    EXPECT_FALSE(buttonsTakeTouches(screen)) << "no touches while the draw runs";
    clock->advance(300ms);
    EXPECT_EQ(litCells(screen), QList<int>{3}) << "the highlight runs at once";
    EXPECT_FALSE(uikittest::saveGalleryImage(u"lottery_draw_spinning.png"_s).isNull());

    ASSERT_TRUE(waitFor([&] { return !screen->reqOperation(); }));
    const int won = screen->spin().winLotteryIndex();
    ASSERT_GE(won, 0);
    EXPECT_EQ(screen->arrPrize().at(won).awardObj.cate_id, 2u);
    EXPECT_EQ(screen->winPrizeInfo().cate_id, 2u);
    for (int i = 0; i < 400 && screen->spin().isPending(); ++i)
        clock->advance(50ms);
    EXPECT_TRUE(screen->view()->viewWithTag(LotteryViewController::kPrizeViewTag)) << "the prize view shows the win";
    EXPECT_TRUE(litCells(screen).isEmpty());
    EXPECT_EQ(screen->spin().winLotteryIndex(), -1);
    EXPECT_TRUE(buttonsTakeTouches(screen));
    EXPECT_TRUE(screen->doLotteryOver());
    ASSERT_TRUE(waitFor([&] { return screen->lotteryCount() == 4; })) << "counted again: one ticket spent";
    EXPECT_EQ(requestsTo(u"/api/lottery"_s).first().jsonBody().object(),
              (QJsonObject{{u"turnid"_s, 1}, {u"itemtype"_s, 10000}}));

    delete screen->view()->viewWithTag(LotteryViewController::kPrizeViewTag); // taken away by the test
    uikittest::tapView(screen->btnBack());
    EXPECT_EQ(posted, QStringList{u"LotteryViewController_Leave_FlashCount:4"_s});
    ASSERT_TRUE(waitFor([&] { return navigation->viewControllers().size() == 1; }));
}

TEST_F(LotteryViewControllerTest, RefusedAndUnusableDrawsPutTheSpinOutAndReloadOrRecount)
{
    struct Case {
        const char* name;
        int status;
        QJsonObject reply;
        QString message;
        const char* asked; // asked again after the refusal
    } const cases[] = {
        {"a finished turn", 409, {{u"msg"_s, u"奖池已更新，请刷新"_s}}, u"奖池已更新，请刷新"_s, "/api/jackpot/list"},
        {"no ticket", 403, {{u"msg"_s, u"没有抽奖券了"_s}}, u"没有抽奖券了"_s, "/itemc/getitembytype"},
        {"a category on no cell", 200,
         {{u"id"_s, 77}, {u"prize_id"_s, 5}, {u"cate_id"_s, 99}, {u"rank"_s, 1}, {u"prize_name"_s, u"?"_s}, {u"flag"_s, 1}},
         u"哎呀出现异常了"_s, nullptr},
    };
    for (const Case& c : cases) {
        LotteryViewController* screen = open();
        const int jackpots = int(requestsTo(u"/api/jackpot/list"_s).size());
        const int counts = int(requestsTo(u"/itemc/getitembytype"_s).size());
        script(u"/api/lottery"_s, c.reply, c.status);
        drawOn(screen);
        EXPECT_EQ(shownMessage(), c.message) << c.name;
        EXPECT_TRUE(litCells(screen).isEmpty()) << c.name << ": the highlight went out";
        EXPECT_TRUE(buttonsTakeTouches(screen)) << c.name;
        EXPECT_FALSE(screen->view()->viewWithTag(LotteryViewController::kPrizeViewTag)) << c.name;
        EXPECT_FALSE(screen->doLotteryOver()) << c.name;
        const QString asked = c.asked ? QString::fromLatin1(c.asked) : QString();
        // A request asked again was started with the reply; the backend has it once answered.
        if (!asked.isEmpty())
            EXPECT_TRUE(waitFor([&] { return requestsTo(asked).size() > (asked.contains(u"jackpot"_s) ? jackpots : counts); }))
                << c.name;
        testsupport::spinFor(100ms);
        EXPECT_EQ(requestsTo(u"/api/jackpot/list"_s).size() > jackpots, asked == u"/api/jackpot/list"_s) << c.name;
        EXPECT_EQ(requestsTo(u"/itemc/getitembytype"_s).size() > counts, asked == u"/itemc/getitembytype"_s) << c.name;
    }
}

TEST_F(LotteryViewControllerTest, ASpecialDayScreenShowsItsBannerAndCountsAndSpendsItsOwnTickets)
{
    control(u"/control/items/grant"_s, {{u"uid"_s, qint64(kTicketHolder)}, {u"itemtype"_s, 10001}, {u"amount"_s, 2}});
    LotteryViewController* screen = open(10001);
    ASSERT_TRUE(screen->itemTypeImage());
    EXPECT_TRUE(screen->itemTypeImage()->image().isSameImage(UIImage::imageNamed(u"lottery_newYear.png"_s)));
    const std::int64_t held = screen->lotteryCount();
    EXPECT_GE(held, 2) << "the granted special-day tickets are counted";
    EXPECT_EQ(requestsTo(u"/itemc/getitembytype"_s).last().query().queryItemValue(u"type"_s), u"10001"_s);
    drawOn(screen);
    EXPECT_EQ(requestsTo(u"/api/lottery"_s).last().jsonBody().object().value(u"itemtype"_s).toInt(), 10001);
    EXPECT_TRUE(screen->doLotteryOver());
    ASSERT_TRUE(waitFor([&] { return screen->lotteryCount() == held - 1; })) << "one special-day ticket spent";

    EXPECT_FALSE(open(10000)->itemTypeImage()) << "the ordinary ticket has no banner";
}

TEST_F(LotteryViewControllerTest, LeavingByTheMarqueePostsNoCountAndTheGuideClosesUpToTheTabBar)
{
    LotteryViewController* screen = open(10000, true, 1); // opened from a prize list
    ASSERT_TRUE(screen->topViewController());
    EXPECT_EQ(screen->topViewController()->lotteryTopType(), 1);
    drawOn(screen);
    ASSERT_TRUE(screen->doLotteryOver());
    delete screen->view()->viewWithTag(LotteryViewController::kPrizeViewTag); // taken away by the test
    uikittest::tap(QPointF(200, gStatusBarOffset + 30));
    EXPECT_TRUE(posted.isEmpty()) << "the marquee's way out posts no count";
    ASSERT_TRUE(waitFor([&] { return navigation->viewControllers().size() == 1; }));

    auto weibo = std::make_shared<RecordingWeiboGuide>();
    InterfaceFactory::factory().registerCreator(InterfaceFactory::kWeiboInterface, [weibo] { return weibo; });
    auto* tabs = new UITabBarController;
    tabs->setViewControllers({new UIViewController});
    window->setRootViewController(tabs);
    auto* guideStep = new UINavigationController(new UIViewController);
    tabs->presentViewController(guideStep, false);
    auto* guided = ZqBaseViewController::create<LotteryViewController>();
    guided->setFirstGuideLottery(true);
    guideStep->topViewController()->presentViewController(new UINavigationController(guided), false);
    ASSERT_TRUE(waitFor([&] { return guided->isGetLotteryCountSuccess(); }));

    guided->doBack();
    EXPECT_EQ(posted, QStringList{u"LotteryViewController_Leave_ShowCover:"_s});
    EXPECT_EQ(weibo->marked, 1);
    EXPECT_FALSE(tabs->presentedViewController()) << "every guide screen is gone, the tab bar stays";
    EXPECT_EQ(window->rootViewController(), tabs);
}

TEST_F(LotteryViewControllerTest, AFailedJackpotShowsItsErrorAndTheRegainedNetworkLoadsItAndTheCountAgain)
{
    script(u"/api/jackpot/list"_s, QJsonObject{{u"msg"_s, u"奖池维护中"_s}}, 503);
    LotteryViewController* screen = open(10000, false);
    ASSERT_TRUE(waitFor([&] { return shownMessage() == u"奖池维护中"_s; }));
    EXPECT_FALSE(screen->reqOperation());
    EXPECT_FALSE(screen->btnBegin()->isEnabled());
    script(u"/itemc/getitembytype"_s, QJsonObject{{u"msg"_s, u"服务忙"_s}}, 500);
    screen->requestLotteryCountIsSendMessage();
    ASSERT_TRUE(waitFor([&] { return !screen->isGetLotteryCountSuccess(); }));

    services.reachability->setStatus(platform::NetworkStatus::NotReachable);
    services.reachability->setStatus(platform::NetworkStatus::ReachableViaWiFi);
    ASSERT_TRUE(waitFor([&] { return screen->btnBegin()->isEnabled() && screen->isGetLotteryCountSuccess(); }));
    EXPECT_EQ(screen->arrPrize().size(), 20);
    EXPECT_EQ(screen->lotteryCount(), 5);
}

TEST_F(LotteryViewControllerTest, LeavingDuringASpinStopsItWithoutAResultOrACount)
{
    LotteryViewController* screen = open();
    control(u"/control/lottery"_s, {{u"latencyMs"_s, 1000}});
    uikittest::tapView(screen->btnBegin());
    clock->advance(500ms);
    ASSERT_TRUE(screen->spin().isPending());
    const QList<int> stoppedAt = litCells(screen);
    screen->leftHeaderButtonClick(nullptr);
    EXPECT_FALSE(screen->spin().isPending()) << "every pending step is dropped";
    clock->advance(100ms);
    EXPECT_EQ(litCells(screen), stoppedAt) << "the spin stops where it is";
    EXPECT_FALSE(screen->view()->viewWithTag(LotteryViewController::kPrizeViewTag));
    EXPECT_TRUE(posted.isEmpty()) << "no draw of this visit succeeded";
    ASSERT_TRUE(waitFor([&] { return navigation->viewControllers().size() == 1; }));
}
