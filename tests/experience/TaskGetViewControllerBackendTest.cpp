// The task reward card against the stand-in backend, as a finger uses it: 张磊 claims his two
// waiting rewards (the first raises his level: the draw offer, the level notice, the filled bar
// and the turned star; the second, after his points were set just below the next level, raises
// it again), offline nothing is claimed, a refused claim leaves its row waiting, and a claim
// answered after the card closed still posts the fresh level; claims running together each mark
// their own row.
#include "experience/controller/TaskGetViewController.h"
#include "experience/core/ExperienceCache.h"
#include "experience/core/ExperienceNotifications.h"
#include "experience/view/TaskExpHeaderView.h"
#include "experience/view/detail/LevelUpBarStep.h"

#include "lottery/core/LotteryViewControllerMaker.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/hud/ProgressHUDExtOverlay.h"
#include "ui_framework/view/ZqHorizontalProgressView.h"

#include "uikit/CALayer.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"

#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/FakeServices.h"
#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include "platform/NotificationCenter.h"
#include "platform/Reachability.h"

#include "PointsScreenSession.h"
#include "TaskRewardCardHarness.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QPointer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace task_test;

namespace {

constexpr quint64 kClaimingUser = points_test::kZhangLei; // 张磊: 295 points (level 2), PHOTO 20 and FLOWER 15 waiting

class TaskGetViewControllerBackendTest : public testsupport::StandInBackendTest {
protected:
    void SetUp() override
    {
        StandInBackendTest::SetUp();
        services.reachability->setStatus(platform::NetworkStatus::ReachableViaWiFi);
        ASSERT_TRUE(points_test::signInZhangLei(server()));
        (void)ProgressHUDExtOverlay::instance();
        LotteryViewControllerMaker::installMaker([] { return new UIViewController; });
        window = std::make_unique<UIWindow>();
        window->makeKeyAndVisible();
        cardHost = std::make_unique<CardHost>(window.get());
        levelNotices = platform::NotificationCenter::defaultCenter().addObserver(
            NotificationGetMoreScore, [this](const platform::Notification& notice) {
                postedLevels.append(std::any_cast<UserLevelInfo>(notice.object));
            });
    }

    void TearDown() override
    {
        EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, testsupport::kBackendPatience));
        cardHost.reset();
        window.reset();
        QCoreApplication::processEvents();
        LotteryViewControllerMaker::installMaker({});
        StandInBackendTest::TearDown();
    }

    // The card with the level and the action list as the task home loads them.
    TaskGetViewController* openCard()
    {
        CardInputs given;
        inBackground([&] {
            ExperienceRequestOperationManager& manager = ExperienceCache::sharedExperienceCache().manager();
            given.level = manager.getSignInUserInfo(QVariant());
            given.list = manager.getActionList(QVariant());
        });
        return cardHost->cover(given);
    }

    void tapClaim(TaskGetViewController* card, const QString& code)
    {
        const QList<ActionItem> rows = card->dataArray();
        for (int row = 0; row < rows.size(); ++row) {
            if (rows.at(row).strItemCode == code) {
                TaskExpCell* cell = CardHost::cellAt(card, row);
                ASSERT_TRUE(cell);
                uikittest::tapView(cell->getExpButton());
                EXPECT_TRUE(cell->getExpActivityView()->isAnimating()) << "the spinner turns while the claim runs";
                return;
            }
        }
        ADD_FAILURE() << "no row " << code.toStdString();
    }

    static std::int16_t statusOf(TaskGetViewController* card, const QString& code)
    {
        for (const ActionItem& row : card->dataArray()) {
            if (row.strItemCode == code)
                return row.swStatus;
        }
        return -1;
    }

    [[nodiscard]] bool settled() const
    {
        return testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, testsupport::kBackendPatience);
    }

    testsupport::FakeServices services;
    std::unique_ptr<UIWindow> window;
    std::unique_ptr<CardHost> cardHost;
    platform::ObserverToken levelNotices;
    QList<UserLevelInfo> postedLevels;
};

} // namespace

TEST_F(TaskGetViewControllerBackendTest, ClaimsRaisingTheLevelOfferTheDrawSinkTheirRowsAndTurnTheStar)
{
    TaskGetViewController* card = openCard();
    TaskExpHeaderView* header = card->headerView();
    ASSERT_EQ(CardHost::codes(card->dataArray()), (QStringList{u"PHOTO"_s, u"FLOWER"_s}));
    EXPECT_EQ(card->tableviewHeight(), 135);
    EXPECT_EQ(header->starLabel()->text(), u"2"_s);
    EXPECT_EQ(header->progressView()->current(), 195u);
    EXPECT_EQ(header->progressView()->max(), 200u);

    const QString rotation = QString::fromLatin1(LevelUpBarStep::kRotationAnimationKey);
    tapClaim(card, u"PHOTO"_s);
    ASSERT_TRUE(settled());
    EXPECT_TRUE(card->isGetExp());
    EXPECT_EQ(CardHost::codes(card->dataArray()), (QStringList{u"FLOWER"_s, u"PHOTO"_s})) << "the claimed row sinks";
    EXPECT_EQ(statusOf(card, u"PHOTO"_s), 1);
    EXPECT_FALSE(CardHost::cellAt(card, 1)->getExpActivityView()->isAnimating());
    EXPECT_EQ(header->tipLabel()->text(), u"今天已获得20经验"_s);
    ASSERT_EQ(postedLevels.size(), 1);
    EXPECT_EQ(postedLevels.last().levelInfo.swLevel, 3);
    EXPECT_EQ(postedLevels.last().qwTotalExp, 315u);
    const QList<UIAlertView*> alerts = uikittest::shownAlerts();
    ASSERT_EQ(alerts.size(), 1) << "the level-up offers the draw";
    EXPECT_EQ(alerts.first()->title(), u"抽奖"_s);
    EXPECT_EQ(card->curLevel(), 3);
    ASSERT_TRUE(testsupport::waitUntil([&] { return header->starLabel()->text() == u"3"_s; }, testsupport::kBackendPatience))
        << "the new level once the bar has filled";
    EXPECT_TRUE(header->starImageView()->layer()->animationForKey(rotation)) << "the star turns";
    EXPECT_EQ(header->progressView()->max(), 300u);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !header->progressView()->isCounting(); }, testsupport::kBackendPatience));
    EXPECT_EQ(header->progressView()->current(), 15u);
    uikittest::pressAlertButton(alerts.first(), u"以后再抽"_s);
    ASSERT_TRUE(testsupport::waitUntil([] { return uikittest::shownAlerts().isEmpty(); }));

    // Just below level 4, the second claim raises the level again: the star shows its own level.
    control(u"/control/points/set"_s, {{u"uid"_s, qint64(kClaimingUser)}, {u"totalexp"_s, 595}});
    tapClaim(card, u"FLOWER"_s);
    ASSERT_TRUE(settled());
    EXPECT_EQ(CardHost::codes(card->dataArray()), (QStringList{u"FLOWER"_s, u"PHOTO"_s})) << "a last waiting row stays";
    EXPECT_EQ(header->tipLabel()->text(), u"今天已获得35经验"_s);
    ASSERT_EQ(postedLevels.size(), 2);
    EXPECT_EQ(postedLevels.last().levelInfo.swLevel, 4);
    ASSERT_TRUE(testsupport::waitUntil([&] { return header->starLabel()->text() == u"4"_s; }, testsupport::kBackendPatience));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !header->progressView()->isCounting(); }, testsupport::kBackendPatience));
    EXPECT_EQ(header->progressView()->current(), 10u);
    EXPECT_EQ(header->progressView()->max(), 400u);
    const QList<UIAlertView*> second = uikittest::shownAlerts();
    ASSERT_EQ(second.size(), 1) << "each level-up offers the draw";
    uikittest::pressAlertButton(second.first(), u"以后再抽"_s);
    ASSERT_TRUE(testsupport::waitUntil([] { return uikittest::shownAlerts().isEmpty(); }));
    uikittest::saveGalleryImage(u"task_reward_card_claimed.png"_s);

    // "抽奖" pushes the draw over the task home; the card stays below it.
    card->clickedButtonAtIndex(nullptr, 1);
    EXPECT_TRUE(testsupport::waitUntil([&] { return cardHost->navigation->topViewController() != cardHost->host; }));
    EXPECT_EQ(cardHost->host->childViewControllers(), QList<UIViewController*>{card});
    cardHost->navigation->popToRootViewControllerAnimated(false);

    // Both rewards are claimed at the backend; closing asks the task home to reload.
    const auto after = [&] {
        std::shared_ptr<RequestResult> list;
        inBackground([&] { list = ExperienceCache::sharedExperienceCache().manager().getActionList(QVariant()); });
        return list->extendObject().value<QList<ActionItem>>();
    }();
    for (const ActionItem& row : after)
        EXPECT_EQ(row.swStatus, 1) << row.strItemCode.toStdString();
    card->onclickClossButton();
    EXPECT_EQ(cardHost->delegate.reloads, 1);
    EXPECT_TRUE(cardHost->host->childViewControllers().isEmpty());
}

TEST_F(TaskGetViewControllerBackendTest, ARefusedClaimShowsItsTextAndLeavesTheRowWaiting)
{
    control(u"/control/script"_s, {{u"path"_s, u"/ajax/score/receivescore"_s}, {u"status"_s, 200},
                                   {u"body"_s, QJsonObject{{u"code"_s, 403}, {u"msg"_s, u"奖励已经领完了"_s}}},
                                   {u"times"_s, 1}});
    TaskGetViewController* card = openCard();
    services.reachability->setStatus(platform::NetworkStatus::NotReachable);
    uikittest::tapView(CardHost::cellAt(card, 0)->getExpButton());
    ASSERT_TRUE(settled());
    EXPECT_EQ(count(u"/ajax/score/receivescore"_s), 0) << "offline nothing is claimed";
    services.reachability->setStatus(platform::NetworkStatus::ReachableViaWiFi);

    tapClaim(card, u"PHOTO"_s);
    ASSERT_TRUE(settled());
    EXPECT_EQ(count(u"/ajax/score/receivescore"_s), 1);
    EXPECT_TRUE(testsupport::waitUntil([] {
        HUDPanelView* hud = ProgressHUDEx::findHud();
        return hud && hud->isShowing() && hud->labelText() == u"奖励已经领完了"_s;
    }));
    EXPECT_EQ(CardHost::codes(card->dataArray()), (QStringList{u"PHOTO"_s, u"FLOWER"_s}));
    EXPECT_EQ(statusOf(card, u"PHOTO"_s), 0);
    EXPECT_FALSE(CardHost::cellAt(card, 0)->getExpActivityView()->isAnimating());
    EXPECT_FALSE(card->isGetExp());
    EXPECT_TRUE(postedLevels.isEmpty());
    EXPECT_EQ(count(u"/ajax/score/info"_s), 1) << "only the opening's level, no reload";
    card->onclickClossButton();
    EXPECT_EQ(cardHost->delegate.reloads, 0);
}

TEST_F(TaskGetViewControllerBackendTest, AClaimAnsweredAfterTheCardClosedStillPostsTheFreshLevel)
{
    TaskGetViewController* card = openCard();
    const QPointer<TaskGetViewController> closed = card;
    tapClaim(card, u"FLOWER"_s);
    card->onclickClossButton(); // before the answer can come back to the main queue
    ASSERT_TRUE(settled());
    QCoreApplication::processEvents();
    EXPECT_FALSE(closed);
    ASSERT_EQ(postedLevels.size(), 1) << "the claim still happened";
    EXPECT_EQ(postedLevels.first().qwTotalExp, 310u);
    EXPECT_EQ(cardHost->delegate.reloads, 0) << "the card had claimed nothing when it closed";
}

TEST_F(TaskGetViewControllerBackendTest, ClaimsRunningTogetherEachMarkTheirOwnRowAndASecondTapSendsNothing)
{
    TaskGetViewController* card = openCard();
    tapClaim(card, u"PHOTO"_s);
    card->getTaskExpWithTaskId(0); // PHOTO again while its claim runs
    tapClaim(card, u"FLOWER"_s);
    ASSERT_TRUE(settled());
    EXPECT_EQ(count(u"/ajax/score/receivescore"_s), 2);
    EXPECT_EQ(statusOf(card, u"PHOTO"_s), 1);
    EXPECT_EQ(statusOf(card, u"FLOWER"_s), 1);
    EXPECT_EQ(card->headerView()->tipLabel()->text(), u"今天已获得35经验"_s);
    for (int row = 0; row < 2; ++row)
        EXPECT_FALSE(CardHost::cellAt(card, row)->getExpActivityView()->isAnimating()) << row;
    ASSERT_EQ(postedLevels.size(), 2);
    EXPECT_EQ(postedLevels.last().qwTotalExp, 330u);
}
