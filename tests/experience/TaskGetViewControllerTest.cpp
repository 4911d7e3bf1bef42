// The task reward card with the inputs the task home gives it, on the virtual clock: the card's
// height by the number of rewards, what the level, today's gains and the list show (and the
// one-second texts of failed inputs), where a claimed row sinks, a received row's tap, a claim
// offline, and closing without a claim.
#include "experience/controller/TaskGetViewController.h"
#include "experience/view/TaskExpHeaderView.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/hud/ProgressHUDExtOverlay.h"
#include "ui_framework/view/ZqHorizontalProgressView.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"

#include "testsupport/FakeServices.h"
#include "testsupport/TempSandbox.h"
#include "uikittest/UIKitTestSupport.h"

#include "TaskRewardCardHarness.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace task_test;

namespace {

class TaskGetViewControllerTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        services.reachability->setStatus(platform::NetworkStatus::ReachableViaWiFi);
        (void)ProgressHUDExtOverlay::instance();
        cardHost = std::make_unique<CardHost>(window.get());
    }

    void TearDown() override
    {
        cardHost.reset();
        UIKitTest::TearDown();
    }

    // The message overlay's text while it shows, else none.
    static std::optional<QString> shownMessage()
    {
        HUDPanelView* hud = ProgressHUDEx::findHud();
        if (!hud || hud->isHidden() || !hud->isShowing())
            return std::nullopt;
        return hud->labelText();
    }

    static CardInputs inputs(const QList<ActionItem>& actions)
    {
        return cardInputs(levelResult(3, 100, 300, 160), listResult(actions));
    }

    testsupport::TempSandbox sandbox;
    testsupport::FakeServices services;
    std::unique_ptr<CardHost> cardHost;
};

} // namespace

TEST_F(TaskGetViewControllerTest, TheCardIs70HighForOneRewardAnd135ForMore)
{
    const struct {
        int actions;
        double table;
    } cases[] = {{0, 70}, {1, 70}, {2, 135}, {5, 135}};
    for (const auto& c : cases) {
        QList<ActionItem> actions;
        for (int i = 0; i < c.actions; ++i)
            actions.append(action(u"WAY%1"_s.arg(i), 10, 0));
        TaskGetViewController* card = cardHost->cover(inputs(actions));
        EXPECT_EQ(card->tableviewHeight(), c.table) << c.actions;
        const QRectF screen = card->view()->bounds();
        const QRectF frame = card->baseView()->frame();
        EXPECT_EQ(frame, QRectF(21, (screen.height() - (c.table + 125)) / 2 - 14, screen.width() - 42, c.table + 125))
            << c.actions;
        EXPECT_EQ(card->taskExpTableview()->frame(), QRectF(0, 125, frame.width(), c.table)) << c.actions;
        EXPECT_EQ(card->clossButton()->center(), QPointF(frame.right(), frame.top() + 23)) << c.actions;
        EXPECT_EQ(card->taskExpTableview()->numberOfRowsInSection(0), c.actions);
        if (c.actions > 2)
            EXPECT_GT(card->taskExpTableview()->contentSize().height(), c.table) << "the rows scroll";
        if (c.actions == 2)
            uikittest::saveGalleryImage(u"task_reward_card.png"_s);
        card->onclickClossButton();
    }
}

TEST_F(TaskGetViewControllerTest, TheInputsFillTheHeaderAndTheRowsAndFailuresShowTheirTextForASecond)
{
    const QList<ActionItem> two{action(u"PHOTO"_s, 20, 0), action(u"FLOWER"_s, 15, 1)};
    auto failed = [](const QString& hint) {
        auto result = RequestResult::requestResultWithResponsCode(500, hint);
        return result;
    };
    auto reward = [](quint64 exp, quint64 money) {
        auto info = std::make_shared<MyRewardInfo>();
        info->experience = exp;
        info->money = money;
        return info;
    };
    const struct {
        const char* name;
        CardInputs given;
        QString star;       // the level on the star
        quint64 progress;   // the bar's value of its maximum
        quint64 maximum;
        QString tip;        // today's line
        QStringList rows;
        std::optional<QString> message; // the text shown for a second
    } cases[] = {
        {"all good", cardInputs(levelResult(3, 100, 300, 160), listResult(two), reward(35, 7)), u"3"_s, 60, 200,
         u"今天已获得35经验"_s, {u"PHOTO"_s, u"FLOWER"_s}, std::nullopt},
        {"money only", cardInputs(levelResult(3, 100, 300, 160), listResult(two), reward(0, 7)), u"3"_s, 60, 200,
         u"今天已获得0经验"_s, {u"PHOTO"_s, u"FLOWER"_s}, std::nullopt},
        {"nothing today", cardInputs(levelResult(3, 100, 300, 160), listResult(two), reward(0, 0)), u"3"_s, 60, 200, u""_s,
         {u"PHOTO"_s, u"FLOWER"_s}, std::nullopt},
        {"a level without span", cardInputs(levelResult(20, 5000, 5000, 6000), listResult(two)), u"20"_s, 0, 0, u""_s,
         {u"PHOTO"_s, u"FLOWER"_s}, std::nullopt},
        {"a total below its level", cardInputs(levelResult(4, 300, 600, 250), listResult(two)), u"4"_s, 0, 300, u""_s,
         {u"PHOTO"_s, u"FLOWER"_s}, std::nullopt},
        {"a total above its level", cardInputs(levelResult(4, 300, 600, 900), listResult(two)), u"4"_s, 300, 300, u""_s,
         {u"PHOTO"_s, u"FLOWER"_s}, std::nullopt},
        {"failed level", cardInputs(failed(u"等级获取失败"_s), listResult(two)), u""_s, 0, 1, u""_s, {u"PHOTO"_s, u"FLOWER"_s},
         u"等级获取失败"_s},
        {"failed level, no text", cardInputs(failed(u""_s), listResult(two)), u""_s, 0, 1, u""_s, {u"PHOTO"_s, u"FLOWER"_s},
         std::nullopt},
        {"failed summary", cardInputs(levelResult(3, 100, 300, 160), listResult(two), reward(35, 7), u"今日奖励获取失败"_s), u"3"_s,
         60, 200, u""_s, {u"PHOTO"_s, u"FLOWER"_s}, u"今日奖励获取失败"_s},
        {"failed list", cardInputs(levelResult(3, 100, 300, 160), failed(u"列表获取失败"_s)), u"3"_s, 60, 200, u""_s, {},
         u"列表获取失败"_s},
    };
    for (const auto& c : cases) {
        advance(2s); // the previous case's text has gone
        TaskGetViewController* card = cardHost->cover(c.given);
        TaskExpHeaderView* header = card->headerView();
        EXPECT_EQ(header->starLabel()->text(), c.star) << c.name;
        EXPECT_EQ(header->progressView()->current(), c.progress) << c.name;
        EXPECT_EQ(header->progressView()->max(), c.maximum) << c.name;
        EXPECT_FALSE(header->progressView()->isCounting()) << c.name << ": the opening bar does not count";
        EXPECT_LE(header->progressView()->meterView()->progress(), 1.0) << c.name;
        EXPECT_EQ(header->tipLabel()->text(), c.tip) << c.name;
        EXPECT_EQ(CardHost::codes(card->dataArray()), c.rows) << c.name;
        EXPECT_EQ(shownMessage(), c.message) << c.name;
        if (c.message) {
            advance(900ms);
            EXPECT_EQ(shownMessage(), c.message) << c.name;
            advance(600ms);
            EXPECT_EQ(shownMessage(), std::nullopt) << c.name << ": gone after a second";
        }
        if (!c.rows.isEmpty()) {
            TaskExpCell* first = CardHost::cellAt(card, 0);
            ASSERT_TRUE(first) << c.name;
            EXPECT_EQ(first->taskNameLable()->text(), u"PHOTO"_s);
            EXPECT_EQ(first->taskExpLabel()->text(), u"+20"_s);
            EXPECT_EQ(first->taskGoalLabel()->text(), u"+4"_s);
            EXPECT_EQ(first->getExpButton()->frame(), QRectF(first->contentView()->bounds().width() - 57, 15, 40, 40));
            EXPECT_FALSE(first->getExpActivityView()->isAnimating());
        }
        card->onclickClossButton();
        EXPECT_EQ(cardHost->delegate.reloads, 0) << c.name << ": closed without a claim";
    }
}

TEST_F(TaskGetViewControllerTest, AClaimedRowSinksBelowTheRewardsStillWaiting)
{
    // The claimed row is marked received before it moves.
    const struct {
        QList<std::int16_t> statuses;
        int claimed;
        QStringList order;
    } cases[] = {
        {{1, 0, 0}, 0, {u"B"_s, u"C"_s, u"A"_s}},
        {{1, 0, 1}, 0, {u"B"_s, u"A"_s, u"C"_s}},
        {{1, 1, 0}, 0, {u"A"_s, u"B"_s, u"C"_s}},
        {{0, 1, 0, 0, 1}, 1, {u"A"_s, u"C"_s, u"D"_s, u"B"_s, u"E"_s}},
        {{0, 0, 1}, 2, {u"A"_s, u"B"_s, u"C"_s}},
        {{1}, 0, {u"A"_s}},
    };
    for (const auto& c : cases) {
        QList<ActionItem> actions;
        for (qsizetype i = 0; i < c.statuses.size(); ++i)
            actions.append(action(QString(QChar(char16_t(u'A' + i))), 10, c.statuses.at(i)));
        TaskGetViewController* card = cardHost->cover(inputs(actions));
        card->reRageDataArray(c.claimed);
        EXPECT_EQ(CardHost::codes(card->dataArray()), c.order) << "claimed row " << c.claimed;
        TaskExpCell* first = CardHost::cellAt(card, 0);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->item().strItemCode, c.order.first()) << "the table shows the new order";
        card->onclickClossButton();
    }
}

TEST_F(TaskGetViewControllerTest, AReceivedRowsButtonOnlySaysSoAndOfflineAClaimStopsItsSpinner)
{
    TaskGetViewController* card = cardHost->cover(inputs({action(u"PHOTO"_s, 20, 0), action(u"FLOWER"_s, 15, 1)}));
    TaskExpCell* received = CardHost::cellAt(card, 1);
    ASSERT_TRUE(received);
    EXPECT_FALSE(received->getExpButton()->backgroundImageForState(UIControlStateFlag::Highlighted).isNull())
        << "a received reward looks pressed";
    uikittest::tapView(received->getExpButton());
    advance(50ms);
    EXPECT_EQ(shownMessage(), TaskExpCell::kAlreadyReceivedText);
    EXPECT_EQ(pendingDispatchCount(), 0) << "nothing is claimed";
    advance(1500ms);

    services.reachability->setStatus(platform::NetworkStatus::NotReachable);
    TaskExpCell* waiting = CardHost::cellAt(card, 0);
    ASSERT_TRUE(waiting);
    uikittest::tapView(waiting->getExpButton());
    EXPECT_FALSE(waiting->getExpActivityView()->isAnimating());
    EXPECT_TRUE(waitAdvancing([] {
        const HUDPanelView* toast = ProgressHUDExtOverlay::instance().shownToast();
        return toast && toast->labelText() == u"网络连接失败，请检查网络设置"_s;
    })) << "the disconnected notice";
    EXPECT_TRUE(waitAdvancing([] { return pendingDispatchCount() == 0; }));
    EXPECT_EQ(CardHost::codes(card->dataArray()), (QStringList{u"PHOTO"_s, u"FLOWER"_s}));
    EXPECT_EQ(card->dataArray().first().swStatus, 0);
    EXPECT_FALSE(card->isGetExp());

    const QPointer<TaskGetViewController> closing = card;
    const QPointer<UIView> cardView = card->view();
    uikittest::tapView(card->clossButton());
    advance(50ms);
    EXPECT_EQ(cardHost->delegate.reloads, 0) << "nothing was claimed";
    EXPECT_TRUE(cardHost->host->childViewControllers().isEmpty());
    EXPECT_TRUE(!cardView || !cardView->superview()) << "the card's view leaves the host";
    QCoreApplication::processEvents();
    EXPECT_FALSE(closing) << "the card is released";
}
