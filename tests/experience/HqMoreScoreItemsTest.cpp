// The earn-points rows of the sign-in and more-points screens: which items are listed, how a
// row looks by code and status, a reused row left clean, where a tap leads, and the attendance
// texts of the sign-in screen.
#include "experience/controller/HqMoreScoreItems.h"
#include "experience/controller/HqSingnInViewController.h"
#include "experience/controller/VoteWebViewController.h"
#include "experience/core/ExperienceInterfaceInstance.h"
#include "experience/view/HqMoreScoreCell.h"

#include "shell/core/InterfaceFactory.h"

#include "ui_framework/hud/NotifyHUD.h"

#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include "testsupport/TempSandbox.h"

#include "RecordingFaces.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using hq_more_score::Screen;

namespace {

ActionItemExt item(const QString& code, std::int16_t status = 0, std::uint16_t isOpen = 1)
{
    ActionItemExt entry;
    entry.strItemCode = code;
    entry.strItemName = code + u" item"_s;
    entry.swStatus = status;
    entry.swIsOpen = isOpen;
    entry.qwExp = 5;
    entry.strCondition = u"3/5"_s;
    return entry;
}

QStringList codesOf(const QList<ActionItemExt>& items)
{
    QStringList codes;
    for (const ActionItemExt& entry : items)
        codes << entry.strItemCode;
    return codes;
}

bool shows(const UIImageView* view, const QString& name)
{
    return !view->isHidden() && view->image().image() == UIImage::imageNamed(name).image();
}

TEST(HqMoreScoreItems, TheListKeepsOpenItemsNeverAPhotoAndTheSignInOnlyOnTheMorePointsScreen)
{
    const QList<ActionItemExt> reply{item(u"SIGNIN"_s), item(u"PHOTO"_s), item(u"FLOWER"_s, 0, 0),
                                     item(u"VOTE"_s), item(u"FULLSIGN"_s), item(u"SCORE"_s, 0, 2)};
    EXPECT_EQ(codesOf(hq_more_score::filterItems(reply, Screen::SignIn)), (QStringList{u"VOTE"_s, u"FULLSIGN"_s}));
    EXPECT_EQ(codesOf(hq_more_score::filterItems(reply, Screen::MorePoints)),
              (QStringList{u"SIGNIN"_s, u"VOTE"_s, u"FULLSIGN"_s}));
}

class HqMoreScoreCellTest : public uikittest::UIKitTest {
protected:
    HqMoreScoreCell cell;
};

TEST_F(HqMoreScoreCellTest, ARowLooksByItsCodeAndStatus)
{
    struct Case {
        const char* why;
        ActionItemExt entry;
        bool condition;
        const char* mark; // nullptr: no mark
        QString reward;   // empty: no reward text
        bool arrow;
    };
    auto fullSign = [](std::int16_t status, std::int16_t tier) {
        ActionItemExt entry = item(u"FULLSIGN"_s, status);
        entry.swStatusImg = tier;
        return entry;
    };
    ActionItemExt scoreWithoutReward = item(u"SCORE"_s);
    scoreWithoutReward.qwExp = 0;
    const Case cases[] = {
        {"full attendance pending", fullSign(0, 0), true, nullptr, {}, false},
        {"full attendance done", fullSign(1, 0), true, "veryGood.png", {}, false},
        {"large attendance done", fullSign(1, 1), true, "excellent.png", {}, false},
        {"small attendance done", fullSign(1, 2), true, "good.png", {}, false},
        {"unknown tier done", fullSign(1, 7), true, "unfortunately.png", {}, false},
        {"attendance failed", fullSign(2, 0), false, "unfortunately.png", {}, false},
        {"flower open", item(u"FLOWER"_s, 0), true, nullptr, u"5经验"_s, true},
        {"flower failed", item(u"FLOWER"_s, 2), false, "icon_more_points_failed.png", {}, true},
        {"vote done", item(u"VOTE"_s, 1), true, "icon_more_points_finish.png", {}, true},
        {"score without reward", scoreWithoutReward, false, nullptr, {}, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.why);
        cell.prepareForReuse();
        hq_more_score::configureCell(cell, row.entry, 0, 3, Screen::SignIn);
        EXPECT_EQ(cell.mLabTitle()->text(), row.entry.strItemName);
        EXPECT_EQ(!cell.mLabCondition()->isHidden(), row.condition);
        EXPECT_EQ(!cell.mImvLineV1()->isHidden() && !cell.mImvLineV2()->isHidden(), row.condition);
        EXPECT_EQ(cell.mLabTitle()->frame().width(), row.condition ? 110 : 210);
        if (row.condition)
            EXPECT_EQ(cell.mLabCondition()->text(), u"(3/5)"_s);
        if (row.mark)
            EXPECT_TRUE(shows(cell.mImvFinish(), QString::fromLatin1(row.mark)));
        else
            EXPECT_TRUE(cell.mImvFinish()->isHidden());
        EXPECT_EQ(!cell.mLabScore()->isHidden(), !row.reward.isEmpty());
        EXPECT_EQ(cell.mLabScore()->text(), row.reward);
        EXPECT_EQ(!cell.mImvArrow()->isHidden(), row.arrow);
        EXPECT_TRUE(cell.mBtnHistory()->isHidden());
    }
}

TEST_F(HqMoreScoreCellTest, TheBackgroundFollowsTheRowAndAReusedRowKeepsNothing)
{
    hq_more_score::configureCell(cell, item(u"SCORE"_s), 0, 1, Screen::SignIn);
    EXPECT_TRUE(shows(static_cast<UIImageView*>(cell.backgroundView()), u"point_receive_up.png"_s)) << "a single row is a top row";
    EXPECT_EQ(cell.mLabScore()->frame().x(), HqMoreScoreCell::kScoreFrame.x() - 100) << "a score's reward grows left";
    hq_more_score::configureCell(cell, item(u"SCORE"_s), 2, 3, Screen::SignIn);
    EXPECT_TRUE(shows(static_cast<UIImageView*>(cell.backgroundView()), u"point_receive_down.png"_s));

    int historyTaps = 0;
    hq_more_score::configureCell(cell, item(u"SIGNIN"_s, 1), 1, 3, Screen::MorePoints, [&] { ++historyTaps; });
    EXPECT_TRUE(shows(static_cast<UIImageView*>(cell.backgroundView()), u"point_receive_middle.png"_s));
    EXPECT_FALSE(cell.mBtnHistory()->isHidden());
    cell.mBtnHistory()->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    EXPECT_EQ(historyTaps, 1);
    EXPECT_TRUE(shows(cell.mImvFinish(), u"icon_more_points_finish.png"_s));

    cell.prepareForReuse();
    EXPECT_EQ(cell.mLabTitle()->frame(), HqMoreScoreCell::kTitleFrame);
    EXPECT_TRUE(cell.mLabTitle()->text().isEmpty());
    EXPECT_EQ(cell.mLabScore()->frame(), HqMoreScoreCell::kReusedScoreFrame);
    for (UIView* part : std::initializer_list<UIView*>{cell.mLabCondition(), cell.mLabScore(), cell.mBtnHistory(),
                                                      cell.mBtnGetScore(), cell.mImvFinish(), cell.mImvArrow(),
                                                      cell.mImvLineV1(), cell.mImvLineV2()})
        EXPECT_TRUE(part->isHidden());
    EXPECT_TRUE(cell.mImvFinish()->image().isNull());
}

class HqMoreScoreRoutingTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        InterfaceFactory& registry = InterfaceFactory::factory();
        registry.registerCreator(InterfaceFactory::kExperienceInterface, [] { return std::make_shared<points_test::RecordingPoints>(); });
        registry.registerCreator(InterfaceFactory::kBackPackInterface, [] { return std::make_shared<points_test::RecordingBackPack>(); });
        registry.registerCreator(InterfaceFactory::kBirthdayWishesInterface,
                                 [] { return std::make_shared<points_test::RecordingBirthdays>(); });
        root = new UIViewController;
        navigation = new UINavigationController(root);
        window->setRootViewController(navigation);
    }

    testsupport::TempSandbox sandbox;
    UIViewController* root = nullptr;            // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the window
};

TEST_F(HqMoreScoreRoutingTest, ATapOpensTheScreenOfItsCodeOrNothing)
{
    struct Case {
        const char* why;
        ActionItemExt entry;
        QString opened; // the maker (or the page's title) of the screen pushed; empty: nothing opens
        QString hint = {};
    };
    ActionItemExt otherWithoutUrl = item(u"SIGNIN"_s);
    otherWithoutUrl.strUrl.reset();
    ActionItemExt openVote = item(u"VOTE"_s);
    openVote.strUrl = u"https://oa.campus.test/morePoint/vote"_s;
    ActionItemExt otherWithUrl = item(u"CAMPUSWEEK"_s);
    otherWithUrl.strUrl = u"https://oa.campus.test/morePoint/activity"_s;
    ActionItemExt openVoteWithoutUrl = item(u"VOTE"_s);
    openVoteWithoutUrl.strUrl = QString();
    const Case cases[] = {
        {"score", item(u"SCORE"_s), u"earn points"_s},
        {"flower", item(u"FLOWER"_s), u"flower wall"_s},
        {"birthday", item(u"BIRTHBLESS"_s), u"birthday wishes"_s},
        {"open vote", openVote, u"VOTE item"_s},
        {"another code with an address", otherWithUrl, u"CAMPUSWEEK item"_s},
        {"vote done", item(u"VOTE"_s, 1), {}, u"今天已经完成“VOTE item”了"_s},
        {"vote failed", item(u"VOTE"_s, 2), {}, u"很遗憾，“VOTE item”未能完成"_s},
        {"open vote without address", openVoteWithoutUrl, {}},
        {"sign-in without address", otherWithoutUrl, {}},
        {"attendance with an empty address", item(u"FULLSIGN"_s), {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.why);
        hq_more_score::openItem(root, row.entry);
        advance(std::chrono::milliseconds(500));
        UIViewController* top = navigation->topViewController();
        QStringList hints;
        for (UIWindow* shown : UIApplication::sharedApplication()->windows())
            for (const NotifyHUD* toast : uikittest::subviewsOfType<NotifyHUD>(shown))
                hints.append(toast->text());
        if (!row.hint.isEmpty())
            EXPECT_TRUE(hints.contains(row.hint)) << hints.join(u" | "_s).toStdString();
        if (row.opened.isEmpty()) {
            EXPECT_EQ(top, root);
        } else {
            ASSERT_NE(top, root);
            const auto* made = dynamic_cast<points_test::MadeScreen*>(top);
            EXPECT_EQ(made ? made->maker : top->title(), row.opened);
            if (row.entry.strUrl && !row.entry.strUrl->isEmpty()) {
                auto* page = dynamic_cast<VoteWebViewController*>(top);
                ASSERT_TRUE(page) << "the points web page";
                EXPECT_EQ(page->url(), QUrl(*row.entry.strUrl));
            }
            navigation->popToRootViewControllerAnimated(false);
        }
    }
}

TEST(HqSingnInViewController, TheAttendanceTextFollowsTheItemsStatusAndTier)
{
    const QString failed = u"很遗憾，本月满勤签到任务失败了"_s;
    const struct {
        std::int16_t status;
        std::int16_t tier;
        QString text;
    } cases[] = {
        {2, 0, failed},
        {1, 0, u"太厉害了，满勤签到任务成功！"_s},
        {1, 1, u"太厉害了，大勤签到任务成功！"_s},
        {1, 2, u"太厉害了，小勤签到任务成功！"_s},
        {1, 3, failed},
        {0, 0, u"本月出勤率40%，还剩6天，满勤可获得30经验"_s},
        {0, 1, u"本月出勤率40%，还剩6天，大勤可获得30经验"_s},
        {0, 2, u"本月出勤率40%，还剩6天，小勤可获得30经验"_s},
        {0, 4, failed},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text.toStdString());
        ActionItemExt fullSign = item(u"FULLSIGN"_s, row.status);
        fullSign.swStatusImg = row.tier;
        fullSign.qwExp = 30;
        EXPECT_EQ(HqSingnInViewController::attendanceText(fullSign, 40, 6), row.text);
    }
    EXPECT_EQ(HqSingnInViewController::daysLeftInMonth(QDate(2026, 2, 28)), 0) << "the last day";
    EXPECT_EQ(HqSingnInViewController::daysLeftInMonth(QDate(2026, 3, 1)), 30);
}

TEST(HqSingnInViewController, TheMonthAndTheCountComeFromTheSignInRecords)
{
    EXPECT_EQ(HqSingnInViewController::monthOfSignDay(u"2026-03-14"_s), u"2026-03"_s);
    QStringList index(33, u"0"_s);
    index[0] = u"1"_s; // the fillers never count
    index[32] = u"1"_s;
    index[1] = u"1"_s;
    index[31] = u"1"_s;
    EXPECT_EQ(HqSingnInViewController::signedDaysOfIndex(index), 2);
}

} // namespace
