// The sign-in screen against the stand-in backend, as a finger uses it: 张磊's first opening
// signs him in (200) with its coloured text, flowers, the level-up draw offer and the floating
// button's removal; a second opening is told he signed in already (201); offline nothing is
// asked; a failed month list keeps the cached marks; an empty item list leaves a table 0 high;
// coming back reloads only the list.
#include "PointsScreenTest.h"

#include "experience/HqCalendarLogic.h"
#include "experience/HqCalendarViewController.h"
#include "experience/HqSiginInHistoryCache.h"
#include "experience/controller/HqSingnInViewController.h"
#include "experience/core/ExperienceNotifications.h"
#include "experience/core/UserLevelInfo.h"
#include "experience/view/HqMoreScoreCell.h"

#include "backpack/core/BackPackInterface.h"
#include "backpack/core/BackpackCache.h"
#include "personal_home/FloatingButton.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "shell/core/InterfaceFactory.h"
#include "ui_framework/hud/ProgressHUDExtOverlay.h"
#include "ui_framework/hud/HUDPanelView.h"

#include "uikit/NSAttributedString.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScrollView.h"
#include "uikit/UIWindow.h"

#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/FakeServices.h"
#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/Reachability.h"

#include "PointsScreenSession.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr quint64 kSigningUser = points_test::kZhangLei;

class RecordingFloatingButton : public FloatingButton {
public:
    void destroy() override { ++destroyed; }
    int destroyed = 0;
};

class HqSingnInViewControllerTest : public points_test::PointsScreenTest {
protected:
    void SetUp() override
    {
        PointsScreenTest::SetUp();
        FloatingButton::install(button);
        BackPackInterface::registerInterface(InterfaceFactory::factory());
        BackpackCache::instance().setFlowerLeftNum(7);
    }

    void TearDown() override
    {
        PointsScreenTest::TearDown();
        FloatingButton::install(nullptr);
    }

    // Opens the screen above the host; it signs in as it loads.
    HqSingnInViewController* open() { return PointsScreenTest::open(ZqBaseViewController::create<HqSingnInViewController>()); }

    // Waits until the screen's three follow-up answers are in.
    [[nodiscard]] bool settled(HqSingnInViewController* screen, qsizetype rows = -1)
    {
        return testsupport::waitUntil(
            [&] {
                return pendingDispatchCount() == 0 && !screen->maskViewLoad() &&
                       (rows < 0 || screen->actionItemArray().size() == rows);
            },
            testsupport::kBackendPatience);
    }

    static QString countText(int days) { return u"本月已签到%1天"_s.arg(days); }

    std::shared_ptr<RecordingFloatingButton> button = std::make_shared<RecordingFloatingButton>();
};

TEST_F(HqSingnInViewControllerTest, TheFirstOpeningSignsInOffersTheDrawAndTheSecondIsToldItIsDone)
{
    HqSingnInViewController* screen = open();
    ASSERT_TRUE(screen->maskViewLoad()) << "the signing overlay while the sign-in runs";
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ(count(u"/ajax/sign/usersign"_s), 1);

    EXPECT_EQ(screen->mLabSignInSuccess()->text(), u"签到成功，获得10经验，2鲜花"_s);
    // Each number in the colour of the special days, the words around them plain.
    const std::optional<NSAttributedString>& success = screen->mLabSignInSuccess()->attributedText();
    ASSERT_TRUE(success);
    const QColor plain = success->attributesAtIndex(0).foreground().color();
    const qsizetype exp = success->string().indexOf(u"10"_s);
    const qsizetype flowers = success->string().indexOf(u"2鲜花"_s);
    EXPECT_NE(success->attributesAtIndex(exp).foreground().color(), plain);
    EXPECT_EQ(success->attributesAtIndex(exp + 1).foreground().color(), success->attributesAtIndex(flowers).foreground().color());
    EXPECT_NE(success->attributesAtIndex(exp + 2).foreground().color(), success->attributesAtIndex(exp).foreground().color())
        << "the word after the number stays plain";
    EXPECT_EQ(BackpackCache::instance().flowerLeftNum(), 9) << "the sign-in's two flowers are added";
    EXPECT_EQ(button->destroyed, 1) << "the floating button goes";
    const QDate today = HqCalendarLogic::dateForToday();
    const QStringList stored =
        HqSiginInHistoryCache(kSigningUser).getCacheForKey(today.toString(u"yyyy-MM"_s)).value_or(QStringList());
    ASSERT_EQ(stored.size(), HqCalendarLogic::kSignInIndexSize);
    EXPECT_EQ(stored.at(today.day()), u"1"_s) << "today is marked and stored";
    const int signedDays = HqSingnInViewController::signedDaysOfIndex(stored);
    EXPECT_EQ(screen->mLabSignInCount()->text(), countText(signedDays));
    ASSERT_EQ(postedLevels.size(), 1);
    EXPECT_EQ(postedLevels.first().qwUid, kSigningUser);

    // The list: open items but the sign-in and the photo wall, one 44-point row each.
    const QList<ActionItemExt>& rows = screen->actionItemArray();
    ASSERT_FALSE(rows.isEmpty());
    for (const ActionItemExt& row : rows) {
        EXPECT_NE(row.strItemCode, u"SIGNIN"_s);
        EXPECT_NE(row.strItemCode, u"PHOTO"_s);
    }
    EXPECT_EQ(screen->mTableView()->frame().height(), 44.0 * rows.size());
    EXPECT_EQ(screen->contentScrollView()->contentSize().height(), 398 + 44.0 * rows.size() + 5);
    EXPECT_TRUE(screen->mLabContinuous()->text().contains(u"还剩"_s)) << screen->mLabContinuous()->text().toStdString();
    uikittest::saveGalleryImage(u"experience_sign_in_200.png"_s);

    // His first sign-in raises his level: the draw is offered once, "抽奖" asks for the draw.
    acceptDrawOffer();
    EXPECT_TRUE(testsupport::waitUntil([&] { return drawsMade == 1; }));
    EXPECT_TRUE(testsupport::waitUntil([&] { return navigation->topViewController()->title() == u"draw"_s; }));
    EXPECT_TRUE(testsupport::waitUntil([] { return uikittest::shownAlerts().isEmpty(); }));
    navigation->popToRootViewControllerAnimated(false);

    HqSingnInViewController* again = open();
    ASSERT_TRUE(settled(again));
    EXPECT_EQ(again->mLabSignInSuccess()->text(), u"今天已经签过到了，明天再来吧"_s);
    EXPECT_TRUE(uikittest::shownAlerts().isEmpty()) << "no second draw offer";
    EXPECT_EQ(BackpackCache::instance().flowerLeftNum(), 9) << "no flowers the second time";
    EXPECT_EQ(button->destroyed, 2);
    EXPECT_EQ(again->mLabSignInCount()->text(), countText(signedDays));
    uikittest::saveGalleryImage(u"experience_sign_in_201.png"_s);
}

TEST_F(HqSingnInViewControllerTest, OfflineNothingIsAskedAndTheCachedMonthShows)
{
    const QDate today = HqCalendarLogic::dateForToday();
    QStringList cached = HqCalendarLogic::emptySignInIndex();
    cached[1] = u"1"_s;
    cached[0] = u"1"_s; // a filler never counts
    ASSERT_TRUE(HqSiginInHistoryCache(kSigningUser).saveCache(cached, today.toString(u"yyyy-MM"_s)));
    services.reachability->setStatus(platform::NetworkStatus::NotReachable);

    HqSingnInViewController* screen = open();
    testsupport::spinFor(std::chrono::milliseconds(50)); // nothing to wait for: no request may start
    EXPECT_EQ(count(u"/ajax/sign/usersign"_s), 0);
    EXPECT_EQ(pendingDispatchCount(), 0);
    EXPECT_FALSE(screen->maskViewLoad());
    EXPECT_EQ(screen->mLabSignInSuccess()->text(), u"正在签到…"_s);
    EXPECT_EQ(screen->mLabSignInCount()->text(), countText(1));
    EXPECT_TRUE(screen->actionItemArray().isEmpty());
    EXPECT_TRUE(testsupport::waitUntil([] {
        const HUDPanelView* toast = ProgressHUDExtOverlay::instance().shownToast();
        return toast && toast->labelText() == u"网络连接失败，请检查网络设置"_s;
    })) << "the disconnected notice";
}

TEST_F(HqSingnInViewControllerTest, AFailedMonthKeepsTheCachedMarksAnEmptyListIsZeroHighAndComingBackReloadsTheList)
{
    const QDate today = HqCalendarLogic::dateForToday();
    QStringList cached = HqCalendarLogic::emptySignInIndex();
    cached[2] = u"1"_s;
    const QString month = today.toString(u"yyyy-MM"_s);
    ASSERT_TRUE(HqSiginInHistoryCache(kSigningUser).saveCache(cached, month));
    control(u"/control/script"_s, {{u"path"_s, u"/ajax/sign/getsignlist"_s}, {u"status"_s, 500},
                                   {u"body"_s, QJsonObject{{u"msg"_s, u"down"_s}}}, {u"times"_s, 1}});
    control(u"/control/script"_s, {{u"path"_s, u"/ajax/score/getitemlist"_s}, {u"status"_s, 200},
                                   {u"body"_s, QJsonObject{{u"code"_s, 200}, {u"msg"_s, u""_s}, {u"items"_s, QJsonArray()}}},
                                   {u"times"_s, 1}});

    HqSingnInViewController* screen = open();
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ(screen->mLabSignInCount()->text(), countText(1)) << "the cached month stays";
    EXPECT_EQ(HqSiginInHistoryCache(kSigningUser).getCacheForKey(month), cached);
    EXPECT_TRUE(screen->actionItemArray().isEmpty());
    EXPECT_EQ(screen->mTableView()->frame().height(), 0);
    EXPECT_EQ(screen->contentScrollView()->contentSize().height(), 398 + 5);

    const int signIns = count(u"/ajax/sign/usersign"_s);
    const int lists = count(u"/ajax/score/getitemlist"_s);
    navigation->pushViewController(new UIViewController, false);
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->actionItemArray().isEmpty(); }, testsupport::kBackendPatience));
    EXPECT_EQ(count(u"/ajax/score/getitemlist"_s), lists + 1);
    EXPECT_EQ(count(u"/ajax/sign/usersign"_s), signIns) << "no second sign-in";
}

TEST_F(HqSingnInViewControllerTest, ASignInOfAnotherMonthMovesTheCalendarAndAsksForThatMonth)
{
    const QDate lastMonth = HqCalendarLogic::dateForToday().addMonths(-1);
    const QString signDay = QDate(lastMonth.year(), lastMonth.month(), 15).toString(u"yyyy-MM-dd"_s);
    control(u"/control/script"_s,
            {{u"path"_s, u"/ajax/sign/usersign"_s}, {u"status"_s, 200},
             {u"body"_s, QJsonObject{{u"code"_s, 200}, {u"msg"_s, u""_s}, {u"signday"_s, signDay}, {u"totalexp"_s, 10},
                                     {u"totalflower"_s, 0}, {u"levelup"_s, 0}, {u"fullsignpercent"_s, 0.5},
                                     {u"updatetime"_s, 0}}},
             {u"times"_s, 1}});

    HqSingnInViewController* screen = open();
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ(screen->calendarVC()->calendarLogic()->referenceDate().month(), lastMonth.month());
    EXPECT_EQ(screen->fullSignPercent(), 50u);
    EXPECT_EQ(screen->mLabSignInSuccess()->text(), u"签到成功，获得10经验，0鲜花"_s);
    EXPECT_EQ(BackpackCache::instance().flowerLeftNum(), 7) << "no flowers, no change";
    EXPECT_TRUE(uikittest::shownAlerts().isEmpty()) << "no level-up, no draw offer";
    QStringList months;
    for (const auto& request : server().requests()) {
        if (request.path() == u"/ajax/sign/getsignlist"_s)
            months.append(QString::fromUtf8(request.body()));
    }
    ASSERT_FALSE(months.isEmpty());
    EXPECT_TRUE(months.first().contains(lastMonth.toString(u"yyyy-MM"_s))) << months.first().toStdString();
}

} // namespace
