// The task home as 张磊 meets it against the stand-in backend: after his login the me tab's task
// row opens it; it lists his tasks with the two waiting rewards (PHOTO 20 and FLOWER 15) in the
// footer, whose tap lays the reward card with both rewards over it. The card claims them at the
// backend and counts his points up; a claim that passes a level turns the star and offers the
// prize draw. The show-off card shares the task home's picture to 王刚's chat, and his headless
// client receives it.
#include "AppLogin.h"
#include "BackendTest.h"
#include "ImClientProcess.h"
#include "UIKitTestSupport.h"

#include "experience/controller/FlauntViewController.h"
#include "experience/controller/TaskGetViewController.h"
#include "experience/controller/TaskViewController.h"
#include "experience/core/ExperienceCache.h"
#include "experience/model/MyRewardInfo.h"
#include "experience/net/TaskNetRequest.h"
#include "experience/view/TaskExpCell.h"
#include "experience/view/TaskExpHeaderView.h"
#include "experience/view/TaskFootView.h"
#include "experience/view/TaskHomeTopView.h"
#include "experience/view/detail/LevelUpBarStep.h"

#include "org/address_book/controller/AddrBookTransmitViewController.h"
#include "personal_home/controller/MineViewController.h"
#include "shell/MainTabViewController.h"

#include "ui_framework/view/ZqHorizontalProgressView.h"

#include "uikit/CALayer.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

#include "testbackend/StandInBackend.h"
#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"

#include <algorithm>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

constexpr auto kTaskHomePatience = 60s;
constexpr qint64 kZhangLei = 100001;
constexpr quint64 kWangGang = 100002;

class TaskHomeEndToEndTest : public BackendTest {
protected:
    void TearDown() override
    {
        if (m_delegate)
            shelltest::shutDown(m_screens, m_delegate, kTaskHomePatience);
        BackendTest::TearDown();
    }

    // 张磊 logged in, the me tab's task row tapped: the task home with its list, or null with
    // the test failed.
    TaskViewController* openTaskHome()
    {
        m_delegate = std::make_unique<ZqVexoUAppDelegate>();
        m_screens = shelltest::launchToLogin(*m_delegate);
        MainTabViewController* tabs = m_screens.login ? shelltest::logIn(m_screens, u"zhanglei1"_s, u"tv100001"_s) : nullptr;
        if (!tabs) {
            ADD_FAILURE() << "张磊 logs in";
            return nullptr;
        }
        tabs->setSelectedIndex(4);
        m_me = dynamic_cast<UINavigationController*>(tabs->selectedViewController());
        auto* mine = m_me ? dynamic_cast<MineViewController*>(m_me->topViewController()) : nullptr;
        if (!mine) {
            ADD_FAILURE() << "the me tab's root";
            return nullptr;
        }
        UITableView* row = nullptr;
        if (!testsupport::waitUntil([&] {
                row = mine->contentTableView();
                return row->numberOfRowsInSection(0) == 1 && uikittest::takesTouches(row);
            }, kTaskHomePatience)) {
            ADD_FAILURE() << "the task row shows";
            return nullptr;
        }
        uikittest::tap(row->convertRectToView(row->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)), nullptr).center());
        TaskViewController* home = nullptr;
        if (!testsupport::waitUntil([&] { return (home = dynamic_cast<TaskViewController*>(m_me->topViewController())) != nullptr; },
                                    kTaskHomePatience)
            || !testsupport::waitUntil([&] { return home->taskArray() && !home->taskArray()->isEmpty(); }, kTaskHomePatience)) {
            ADD_FAILURE() << "the row opens the task home with its list";
            return nullptr;
        }
        return home;
    }

    // The footer tapped as a finger would: the reward card laid over the task home, or null.
    static TaskGetViewController* openRewardCard(TaskViewController* home)
    {
        if (!testsupport::waitUntil([&] { return uikittest::takesTouches(home->footView()->baseViewButton()); },
                                    kTaskHomePatience))
            return nullptr;
        uikittest::tapView(home->footView()->baseViewButton());
        TaskGetViewController* card = nullptr;
        const bool laid = testsupport::waitUntil([&] {
            for (UIViewController* child : home->childViewControllers())
                card = card ? card : dynamic_cast<TaskGetViewController*>(child);
            return card != nullptr;
        }, kTaskHomePatience);
        return laid ? card : nullptr;
    }

    // Taps the claim button of the card's row with this item code; false when there is none.
    static bool tapClaim(TaskGetViewController* card, const QString& code)
    {
        const QList<ActionItem> rows = card->dataArray();
        for (int row = 0; row < rows.size(); ++row) {
            if (rows.at(row).strItemCode != code)
                continue;
            card->taskExpTableview()->layoutIfNeeded();
            auto* cell = dynamic_cast<TaskExpCell*>(card->taskExpTableview()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
            if (!cell || !uikittest::takesTouches(cell->getExpButton()))
                return false;
            uikittest::tapView(cell->getExpButton());
            return true;
        }
        return false;
    }

    static bool claimed(TaskGetViewController* card, const QString& code)
    {
        for (const ActionItem& row : card->dataArray()) {
            if (row.strItemCode == code)
                return row.swStatus == 1;
        }
        return false;
    }

    // The backend's own view of the waiting rewards and of today's gains.
    static QList<ActionItem> backendActions()
    {
        std::shared_ptr<RequestResult> list;
        inBackground([&] { list = ExperienceCache::sharedExperienceCache().manager().getActionList(QVariant()); });
        return list ? list->extendObject().value<QList<ActionItem>>() : QList<ActionItem>();
    }
    static quint64 backendTodaysExperience()
    {
        quint64 experience = 0;
        inBackground([&] {
            TaskNetRequest::getSycMyTodayGetExpWithSuccess(
                [&](const std::shared_ptr<MyRewardInfo>& reward) { experience = reward->experience; },
                [](const platform::Error&) { ADD_FAILURE() << "today's reward"; });
        });
        return experience;
    }

    // 王刚's headless client, online; null with the test failed.
    std::unique_ptr<ImClientProcess> startWangGang()
    {
        const QString sid = testsupport::loginSession(*m_server, u"2021110102@1001"_s, u"tv100002"_s);
        if (sid.isEmpty()) {
            ADD_FAILURE() << "王刚 logs in";
            return nullptr;
        }
        auto client = std::make_unique<ImClientProcess>(ImClientProcess::Options{
            m_wangGangFolder.filePath(u"wanggang"_s), m_server->imPort(), kWangGang, sid, testsupport::kSeedUnitId, {}});
        const auto online = client->command(u"online"_s);
        if (!online || online->isEmpty() || !online->at(0).value(u"online"_s).toBool()) {
            ADD_FAILURE() << "王刚's client comes online: " << client->errors().toStdString();
            return nullptr;
        }
        return client;
    }

    testsupport::TempDir m_wangGangFolder;
    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
    UINavigationController* m_me = nullptr; // the me tab's stack, owned by the tab bar
};

} // namespace

TEST_F(TaskHomeEndToEndTest, TheMeTabsTaskRowOpensTheTaskHomeWhoseFooterOpensTheRewardCard)
{
    TaskViewController* home = openTaskHome();
    ASSERT_TRUE(home);
    EXPECT_FALSE(home->footView()->isHidden());
    EXPECT_EQ(home->footView()->expLabel()->text(), u"+35"_s);
    TaskGetViewController* card = openRewardCard(home);
    ASSERT_TRUE(card) << "the footer lays the reward card over the task home";
    EXPECT_EQ(card->dataArray().size(), 2);
    m_me->popToRootViewControllerAnimated(false);
}

TEST_F(TaskHomeEndToEndTest, TheRewardCardClaimsBothRewardsAndTheClaimPassingALevelOffersTheDraw)
{
    TaskViewController* home = openTaskHome();
    ASSERT_TRUE(home);
    const quint64 gainedBefore = backendTodaysExperience();
    // Halfway through level 2 (100 to 300), so the first claim stays within it.
    control(u"/control/points/set"_s, {{u"uid"_s, kZhangLei}, {u"totalexp"_s, 200}});
    TaskGetViewController* card = openRewardCard(home);
    ASSERT_TRUE(card);
    TaskExpHeaderView* header = card->headerView();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !header->progressView()->isCounting(); }, kTaskHomePatience));
    EXPECT_EQ(header->starLabel()->text(), u"2"_s);
    EXPECT_EQ(header->progressView()->current(), 100u);

    ASSERT_TRUE(tapClaim(card, u"PHOTO"_s));
    ASSERT_TRUE(testsupport::waitUntil([&] { return claimed(card, u"PHOTO"_s); }, kTaskHomePatience));
    EXPECT_TRUE(testsupport::waitUntil([&] { return header->progressView()->isCounting(); }, kTaskHomePatience))
        << "the bar counts the claimed points up";
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return !header->progressView()->isCounting() && header->progressView()->current() == 120u;
    }, kTaskHomePatience));
    EXPECT_EQ(header->tipLabel()->text(), u"今天已获得%1经验"_s.arg(gainedBefore + 20));
    EXPECT_EQ(header->starLabel()->text(), u"2"_s);
    EXPECT_TRUE(uikittest::shownAlerts().isEmpty()) << "no level passed, no draw";

    // Five below level 4 (600): the FLOWER claim passes it.
    control(u"/control/points/set"_s, {{u"uid"_s, kZhangLei}, {u"totalexp"_s, 595}});
    ASSERT_TRUE(tapClaim(card, u"FLOWER"_s));
    ASSERT_TRUE(testsupport::waitUntil([&] { return header->starLabel()->text() == u"4"_s; }, kTaskHomePatience))
        << "the new level once the bar has filled";
    EXPECT_TRUE(header->starImageView()->layer()->animationForKey(QString::fromLatin1(LevelUpBarStep::kRotationAnimationKey)))
        << "the star turns";
    ASSERT_TRUE(testsupport::waitUntil([&] { return !header->progressView()->isCounting(); }, kTaskHomePatience));
    EXPECT_EQ(header->progressView()->current(), 10u);
    EXPECT_EQ(header->progressView()->max(), 400u);
    EXPECT_EQ(header->tipLabel()->text(), u"今天已获得%1经验"_s.arg(gainedBefore + 35));
    QList<UIAlertView*> alerts;
    ASSERT_TRUE(testsupport::waitUntil([&] { return !(alerts = uikittest::shownAlerts()).isEmpty(); }, kTaskHomePatience))
        << "the level-up offers the draw";
    EXPECT_EQ(alerts.first()->title(), u"抽奖"_s);
    uikittest::pressAlertButton(alerts.first(), u"以后再抽"_s);
    ASSERT_TRUE(testsupport::waitUntil([] { return uikittest::shownAlerts().isEmpty(); }));

    const QList<ActionItem> actions = backendActions();
    EXPECT_EQ(actions.size(), 2);
    for (const ActionItem& action : actions)
        EXPECT_EQ(action.swStatus, 1) << "claimed at the backend: " << action.strItemCode.toStdString();
    EXPECT_EQ(backendTodaysExperience(), gainedBefore + 35) << "today's reward rose by both claims";

    // Closing after the claims takes the card away and asks the task home to reload.
    card->onclickClossButton();
    EXPECT_TRUE(home->childViewControllers().isEmpty());
    m_me->popToRootViewControllerAnimated(false);
}

TEST_F(TaskHomeEndToEndTest, TheShowOffCardSharesTheTaskHomesPictureToWangGangsChat)
{
    const std::unique_ptr<ImClientProcess> wangGang = startWangGang();
    ASSERT_TRUE(wangGang);
    TaskViewController* home = openTaskHome();
    ASSERT_TRUE(home);
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(home->topView()->flauntButton()); }, kTaskHomePatience));
    uikittest::tapView(home->topView()->flauntButton());
    FlauntViewController* card = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        for (UIViewController* child : home->childViewControllers())
            card = card ? card : dynamic_cast<FlauntViewController*>(child);
        return card && uikittest::takesTouches(card->sendToFriendButton());
    }, kTaskHomePatience)) << "the show-off button lays the card over the task home";
    uikittest::tapView(card->sendToFriendButton());

    AddrBookTransmitViewController* picker = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        picker = dynamic_cast<AddrBookTransmitViewController*>(m_me->topViewController());
        return picker && !picker->isMovingToParentViewController();
    }, kTaskHomePatience)) << "the chat button pushes the receiver picker";
    EXPECT_TRUE(home->childViewControllers().isEmpty()) << "the card closed itself";
    // What the friends page reports when 王刚's row is tapped.
    picker->friendListViewControllerDidSelectedRow(kWangGang);
    ASSERT_TRUE(testsupport::waitUntil([] { return uikittest::shownAlerts().size() == 1; }, kTaskHomePatience))
        << "the choice is confirmed";
    UIAlertView* alert = uikittest::shownAlerts().first();
    EXPECT_TRUE(alert->message().contains(u"王刚"_s)) << alert->message().toStdString();
    // Pressed once the alert has come in and takes touches.
    const QList<UIButton*> buttons = uikittest::subviewsOfType<UIButton>(alert);
    const auto send = std::find_if(buttons.begin(), buttons.end(), [](UIButton* button) { return button->currentTitle() == u"发送"_s; });
    ASSERT_NE(send, buttons.end());
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(*send); }, kTaskHomePatience));
    uikittest::pressAlertButton(alert, u"发送"_s);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return m_me->topViewController() != picker && m_me->topViewController() != home
            && !m_me->viewControllers().contains(picker);
    }, kTaskHomePatience)) << "王刚's chat took the picker's place";

    const auto pictureFromZhangLei = [&] {
        for (const QJsonObject& row : wangGang->rows(quint64(kZhangLei))) {
            if (row.value(u"from"_s).toString() == QString::number(kZhangLei) && row.value(u"text"_s).toString().contains(u"&<img>*"_s))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(testsupport::waitUntil(pictureFromZhangLei, kTaskHomePatience)) << "王刚's client received the picture";
    m_me->popToRootViewControllerAnimated(false);
}
