// The earn-points screen against the stand-in backend, as a finger uses it: 张磊 claims a
// waiting reward (the toast, the row received, the level reloaded and announced, the draw
// offered since the claim raised his level); the rows' look by position and points; a refused
// claim; a claim answered while its row is scrolled away; the list failing at the transport;
// the notice of every disappearance; the top level's empty bar.
#include "PointsScreenTest.h"

#include "experience/ExperienceModuleInterface.h"
#include "experience/controller/HqGetScoreViewController.h"
#include "experience/view/HqLevelHeaderView.h"
#include "experience/view/HqMoreScoreCell.h"

#include "ui_framework/view/ZqMeterView.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "uikittest/UIKitTestSupport.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;
using points_test::kZhangLei;

namespace {

QJsonObject scriptedAction(const QString& code, qint64 exp, int status, int id)
{
    return QJsonObject{{u"exp"_s, QJsonValue(exp)}, {u"money"_s, 0}, {u"actionid"_s, id}, {u"status"_s, status},
                       {u"itemcode"_s, code}, {u"itemname"_s, QString(code + u"奖励"_s)}};
}

bool showsReceivedMark(const UIImageView* view, const QString& picture)
{
    return !view->isHidden() && view->image().isSameImage(UIImage::imageNamed(picture));
}

class HqGetScoreViewControllerTest : public points_test::PointsScreenTest {
protected:
    HqGetScoreViewController* openScreen()
    {
        UIViewController* made = ExperienceModuleInterface().getScoreViewController();
        auto* screen = dynamic_cast<HqGetScoreViewController*>(made);
        EXPECT_TRUE(screen);
        return open(screen);
    }

    void scriptActions(const QJsonArray& actions)
    {
        control(u"/control/script"_s, {{u"path"_s, u"/ajax/score/getactionlist"_s}, {u"status"_s, 200},
                                       {u"body"_s, QJsonObject{{u"code"_s, 200}, {u"msg"_s, u""_s}, {u"action"_s, actions}}},
                                       {u"times"_s, 1}});
    }

    static HqMoreScoreCell* cellAt(HqGetScoreViewController* screen, int row)
    {
        return dynamic_cast<HqMoreScoreCell*>(screen->mTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    }
};

TEST_F(HqGetScoreViewControllerTest, AClaimMarksItsRowReloadsAndAnnouncesTheLevelAndOffersTheDraw)
{
    HqGetScoreViewController* screen = openScreen();
    ASSERT_TRUE(settled());
    EXPECT_EQ(count(u"/ajax/score/getactionlist"_s), 1);
    ASSERT_EQ(postedLevels.size(), 1) << "the opening's level load";
    EXPECT_EQ(screen->mLabGradePoint()->text(), u"2"_s);
    EXPECT_EQ(screen->mLabGrade()->text(), u"195"_s) << "295 in the level of 100 to 300";
    EXPECT_DOUBLE_EQ(screen->mMeterViewGrade()->progress(), 195.0 / 200.0);

    // His waiting rewards: the photo wall's 20 points and the flowers' 15.
    const QList<ActionItem>& actions = screen->actionItemArray();
    ASSERT_EQ(actions.size(), 2);
    int photo = -1;
    for (int row = 0; row < actions.size(); ++row)
        photo = actions.at(row).qwExp == 20 ? row : photo;
    ASSERT_GE(photo, 0);
    HqMoreScoreCell* cell = cellAt(screen, photo);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->mLabTitle()->text(), actions.at(photo).strItemName + u":20经验"_s);
    EXPECT_EQ(cell->mLabTitle()->frame().width(), 210);
    UIButton* claim = cell->mBtnGetScore();
    ASSERT_FALSE(claim->isHidden());
    EXPECT_EQ(claim->tag(), photo + HqGetScoreViewController::kClaimTagBase);

    uikittest::tapView(claim);
    EXPECT_FALSE(claim->isEnabled()) << "off until its answer";
    ASSERT_TRUE(testsupport::waitUntil([&] { return screen->actionItemArray().at(photo).swStatus == 1; },
                                       testsupport::kBackendPatience));
    EXPECT_TRUE(toastShows(u"领取成功，获得 20 经验"_s));
    ASSERT_TRUE(settled());
    cell = cellAt(screen, photo);
    ASSERT_TRUE(cell);
    EXPECT_TRUE(showsReceivedMark(cell->mImvFinish(), u"icon_point_received_blue.png"_s)) << "the row reloaded as received";
    EXPECT_TRUE(cell->mBtnGetScore()->isHidden());
    ASSERT_EQ(postedLevels.size(), 2) << "the level reloaded and announced";
    EXPECT_EQ(postedLevels.last().qwUid, kZhangLei);
    EXPECT_EQ(postedLevels.last().qwTotalExp, 315u);
    EXPECT_EQ(screen->mLabGradePoint()->text(), u"3"_s);
    EXPECT_EQ(screen->mLabGrade()->text(), u"15"_s);

    // 315 crossed into level 3: the draw is offered, and "抽奖" asks the lottery's maker.
    acceptDrawOffer();
    EXPECT_TRUE(testsupport::waitUntil([&] { return navigation->topViewController()->title() == u"draw"_s; }));
    EXPECT_EQ(drawsMade, 1);
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(testsupport::waitUntil([] { return uikittest::shownAlerts().isEmpty(); }));
    uikittest::saveGalleryImage(u"experience_earn_points.png"_s);
}

TEST_F(HqGetScoreViewControllerTest, ARowLooksByItsPlaceItsPointsAndItsStatus)
{
    struct Row {
        const char* title;
        const char* background;
        bool claimable;
    };
    // One action alone shows the top picture; a list of three has a middle and a bottom one.
    const struct {
        QJsonArray actions;
        QList<Row> rows;
    } lists[] = {
        {QJsonArray{scriptedAction(u"SCORE"_s, 0, 0, 1)}, {{"SCORE奖励:", "point_receive_up.png", true}}},
        {QJsonArray{scriptedAction(u"PHOTO"_s, 20, 0, 1), scriptedAction(u"FLOWER"_s, 15, 1, 2), scriptedAction(u"VOTE"_s, 10, 2, 3)},
         {{"PHOTO奖励:20经验", "point_receive_up.png", true},
          {"FLOWER奖励:15经验", "point_receive_middle.png", false},
          {"VOTE奖励:10经验", "point_receive_down.png", false}}},
    };
    for (const auto& list : lists) {
        scriptActions(list.actions);
        HqGetScoreViewController* screen = openScreen();
        ASSERT_TRUE(settled());
        ASSERT_EQ(screen->actionItemArray().size(), list.rows.size());
        for (int row = 0; row < list.rows.size(); ++row) {
            const Row& expected = list.rows.at(row);
            SCOPED_TRACE(expected.title);
            HqMoreScoreCell* cell = cellAt(screen, row);
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->mLabTitle()->text(), QString::fromUtf8(expected.title));
            const auto* background = dynamic_cast<UIImageView*>(cell->backgroundView());
            ASSERT_TRUE(background);
            EXPECT_TRUE(background->image().isSameImage(UIImage::imageNamed(QString::fromLatin1(expected.background))));
            EXPECT_EQ(!cell->mBtnGetScore()->isHidden(), expected.claimable);
            EXPECT_EQ(showsReceivedMark(cell->mImvFinish(), u"icon_point_received_blue.png"_s), !expected.claimable)
                << "any status but 0 shows as received";
        }
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(HqGetScoreViewControllerTest, ARefusedClaimGivesTheButtonBackAndLeavesTheRowClaimable)
{
    control(u"/control/script"_s, {{u"path"_s, u"/ajax/score/receivescore"_s}, {u"status"_s, 200},
                                   {u"body"_s, QJsonObject{{u"code"_s, 403}, {u"msg"_s, u"奖励已经领过了"_s}}},
                                   {u"times"_s, 1}});
    HqGetScoreViewController* screen = openScreen();
    ASSERT_TRUE(settled());
    HqMoreScoreCell* cell = cellAt(screen, 0);
    ASSERT_TRUE(cell);
    uikittest::tapView(cell->mBtnGetScore());
    EXPECT_TRUE(toastShows(u"奖励已经领过了"_s));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(cell->mBtnGetScore()->isEnabled());
    EXPECT_FALSE(cell->mBtnGetScore()->isHidden());
    EXPECT_EQ(screen->actionItemArray().at(0).swStatus, 0);
    EXPECT_EQ(postedLevels.size(), 1) << "no second level load";
    EXPECT_TRUE(uikittest::shownAlerts().isEmpty());
}

TEST_F(HqGetScoreViewControllerTest, AClaimAnsweredWhileItsRowIsScrolledAwayStillMarksItsAction)
{
    QJsonArray actions;
    for (int id = 1; id <= 20; ++id)
        actions.append(scriptedAction(u"CODE%1"_s.arg(id), id, 0, id));
    scriptActions(actions);
    control(u"/control/script"_s,
            {{u"path"_s, u"/ajax/score/receivescore"_s}, {u"status"_s, 200},
             {u"body"_s, QJsonObject{{u"code"_s, 200}, {u"msg"_s, u"领取成功"_s}, {u"exp"_s, 1}, {u"levelup"_s, 0}}},
             {u"times"_s, 1}});
    HqGetScoreViewController* screen = openScreen();
    ASSERT_TRUE(settled());
    HqMoreScoreCell* cell = cellAt(screen, 0);
    ASSERT_TRUE(cell);
    uikittest::tapView(cell->mBtnGetScore());
    screen->mTableView()->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(19, 0), UITableViewScrollPosition::Bottom, false);
    screen->mTableView()->layoutIfNeeded();
    ASSERT_FALSE(cellAt(screen, 0)) << "the claimed row is off screen";
    // Drawn again before its answer, the row keeps its button off.
    screen->mTableView()->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0), UITableViewScrollPosition::Top, false);
    screen->mTableView()->layoutIfNeeded();
    ASSERT_TRUE(cellAt(screen, 0));
    EXPECT_FALSE(cellAt(screen, 0)->mBtnGetScore()->isEnabled()) << "no second claim while the first runs";
    EXPECT_TRUE(cellAt(screen, 1)->mBtnGetScore()->isEnabled());
    screen->mTableView()->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(19, 0), UITableViewScrollPosition::Bottom, false);
    screen->mTableView()->layoutIfNeeded();
    ASSERT_FALSE(cellAt(screen, 0));

    ASSERT_TRUE(testsupport::waitUntil([&] { return screen->actionItemArray().at(0).swStatus == 1; },
                                       testsupport::kBackendPatience));
    ASSERT_TRUE(settled());
    screen->mTableView()->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0), UITableViewScrollPosition::Top, false);
    screen->mTableView()->layoutIfNeeded();
    cell = cellAt(screen, 0);
    ASSERT_TRUE(cell);
    EXPECT_TRUE(showsReceivedMark(cell->mImvFinish(), u"icon_point_received_blue.png"_s));
    EXPECT_TRUE(cell->mBtnGetScore()->isHidden());
    EXPECT_EQ(screen->actionItemArray().at(1).swStatus, 0) << "only the claimed action";
}

TEST_F(HqGetScoreViewControllerTest, AListLostAtTheTransportShowsItsErrorAndTheHeaderStaysAtZero)
{
    control(u"/control/script"_s, {{u"path"_s, u"/ajax/score/"_s}, {u"prefix"_s, true}, {u"fault"_s, u"reset"_s},
                                   {u"body"_s, u""_s}, {u"times"_s, 10}});
    HqGetScoreViewController* screen = openScreen();
    EXPECT_TRUE(testsupport::waitUntil([] { return !shownToasts().isEmpty() && !shownToasts().first().isEmpty(); },
                                       testsupport::kBackendPatience))
        << "the transport's error text";
    ASSERT_TRUE(settled());
    EXPECT_LE(shownToasts().size(), 1) << "the list's error alone: a failed level load shows nothing";
    EXPECT_TRUE(screen->actionItemArray().isEmpty());
    EXPECT_EQ(screen->mTableView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(screen->mLabGradePoint()->text(), u"0"_s);
    EXPECT_EQ(screen->mLabGrade()->text(), u"0"_s);
    EXPECT_TRUE(postedLevels.isEmpty());
}

TEST_F(HqGetScoreViewControllerTest, EveryDisappearancePostsTheExperienceChangeAndComingBackLoadsNothing)
{
    int changes = 0;
    const platform::ObserverToken observer = platform::NotificationCenter::defaultCenter().addObserver(
        Notification_Experience_Changed, [&](const platform::Notification&) { ++changes; });
    openScreen();
    ASSERT_TRUE(settled());
    EXPECT_EQ(changes, 0);
    navigation->pushViewController(new UIViewController, false);
    EXPECT_EQ(changes, 1) << "covered by another screen";
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(settled());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(count(u"/ajax/score/getactionlist"_s), 1) << "shown again, nothing reloads";
    EXPECT_EQ(count(u"/ajax/score/info"_s), 1);
    navigation->popViewControllerAnimated(false);
    EXPECT_EQ(changes, 2) << "closed";
}

TEST_F(HqGetScoreViewControllerTest, TheTopLevelShowsAnEmptyBar)
{
    logIn(u"2021110103@1001"_s, u"tv100003"_s, points_test::kLiXiaotong);
    HqGetScoreViewController* screen = openScreen();
    ASSERT_TRUE(settled());
    ASSERT_EQ(postedLevels.size(), 1);
    EXPECT_EQ(postedLevels.first().levelInfo.qwMaxScore, postedLevels.first().levelInfo.qwMinScore);
    EXPECT_EQ(screen->mLabGradePoint()->text(), u"20"_s);
    EXPECT_EQ(screen->mLabGrade()->text(), u"1000"_s);
    EXPECT_EQ(screen->mMeterViewGrade()->progress(), 0) << "a level without span has no share";
}

} // namespace
