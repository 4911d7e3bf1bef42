// The more-points screen against the stand-in backend: the month asked only when today is not
// stored as signed (and an empty month answered stored without marks); the summary its creator
// gives, then the level notices of the current user only, the bar following a wider level; the
// history opened twice on fresh calendars; a failed item list.
#include "PointsScreenTest.h"

#include "experience/ExperienceModuleInterface.h"
#include "experience/HqCalendarLogic.h"
#include "experience/HqCalendarViewController.h"
#include "experience/HqSiginInHistoryCache.h"
#include "experience/controller/HqMoreScoreViewController.h"
#include "experience/view/HqMoreScoreCell.h"

#include "ui_framework/view/ZqMeterView.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "uikittest/UIKitTestSupport.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;
using points_test::kZhangLei;

namespace {

UserLevelInfo levelNotice(quint64 uid, qint16 level, quint64 total, quint64 minimum, quint64 maximum)
{
    UserLevelInfo info;
    info.qwUid = uid;
    info.qwTotalExp = total;
    info.levelInfo = IntegralILevel(level, minimum, maximum);
    return info;
}

class HqMoreScoreViewControllerTest : public points_test::PointsScreenTest {
protected:
    HqMoreScoreViewController* make()
    {
        UIViewController* made = ExperienceModuleInterface().moreScoreViewControllerWithAvatarImage(
            UIImage::imageNamed(u"set_picture.png"_s), u"2"_s, u"195"_s, 0.975);
        auto* screen = dynamic_cast<HqMoreScoreViewController*>(made);
        EXPECT_TRUE(screen);
        return screen;
    }

    static QString thisMonth() { return HqCalendarLogic::dateForToday().toString(u"yyyy-MM"_s); }
};

TEST_F(HqMoreScoreViewControllerTest, TheMonthIsAskedOnlyWhenTodayIsNotStoredAsSigned)
{
    const int today = HqCalendarLogic::dateForToday().day();
    struct Case {
        const char* why;
        bool todayStored;
        int monthRequests;
    };
    const Case cases[] = {{"today stored as signed", true, 0}, {"today not stored", false, 1}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.why);
        QStringList stored = HqCalendarLogic::emptySignInIndex();
        stored[today] = row.todayStored ? u"1"_s : u"0"_s;
        stored[today == 1 ? 2 : 1] = u"1"_s; // another day of the month, signed
        ASSERT_TRUE(HqSiginInHistoryCache(kZhangLei).saveCache(stored, thisMonth()));
        // The month, when asked, has no sign-ins at all.
        control(u"/control/script"_s, {{u"path"_s, u"/ajax/sign/getsignlist"_s}, {u"status"_s, 200},
                                       {u"body"_s, QJsonObject{{u"code"_s, 200}, {u"msg"_s, u""_s}, {u"signdata"_s, QJsonArray()}}},
                                       {u"times"_s, 1}});
        const int before = count(u"/ajax/sign/getsignlist"_s);
        HqMoreScoreViewController* screen = make();
        ASSERT_TRUE(settled());
        EXPECT_EQ(count(u"/ajax/sign/getsignlist"_s) - before, row.monthRequests);
        const QStringList kept = HqSiginInHistoryCache(kZhangLei).getCacheForKey(thisMonth()).value_or(QStringList());
        if (row.monthRequests == 0) {
            EXPECT_EQ(kept, stored);
            EXPECT_EQ(screen->signInIndex(), stored);
        } else {
            EXPECT_EQ(kept, HqCalendarLogic::emptySignInIndex()) << "the empty month replaces the stored one";
            EXPECT_EQ(screen->signInIndex(), HqCalendarLogic::emptySignInIndex());
        }
        delete screen;
        control(u"/control/script"_s, {{u"path"_s, u"/ajax/sign/getsignlist"_s}, {u"times"_s, 0}});
    }
}

TEST_F(HqMoreScoreViewControllerTest, TheSummaryFollowsTheCurrentUsersLevelNotices)
{
    HqMoreScoreViewController* screen = open(make());
    ASSERT_TRUE(settled());
    EXPECT_EQ(screen->mLabGradePoint()->text(), u"2"_s) << "the creator's summary";
    EXPECT_EQ(screen->mLabGrade()->text(), u"195"_s);
    EXPECT_DOUBLE_EQ(screen->mMeterViewGrade()->progress(), 0.975);
    EXPECT_EQ(screen->mMeterViewGrade()->frame().left(), screen->mLabGradePoint()->frame().right() + 10);
    const qreal narrowMeter = screen->mMeterViewGrade()->frame().left();

    platform::NotificationCenter& centre = platform::NotificationCenter::defaultCenter();
    centre.post(ChangeSignInUserInfoByGetScore, levelNotice(kZhangLei + 1, 7, 2500, 2100, 2800));
    EXPECT_EQ(screen->mLabGradePoint()->text(), u"2"_s) << "another user's notice changes nothing";

    struct Case {
        const char* why;
        UserLevelInfo info;
        const char* level;
        const char* grade;
        double progress;
    };
    const Case cases[] = {
        {"a wider level", levelNotice(kZhangLei, 100, 495100, 495000, 505000), "100", "100", 0.01},
        {"the level's minimum", levelNotice(kZhangLei, 3, 300, 300, 600), "3", "0", 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.why);
        centre.post(ChangeSignInUserInfoByGetScore, row.info);
        EXPECT_EQ(screen->mLabGradePoint()->text(), QString::fromLatin1(row.level));
        EXPECT_EQ(screen->mStrGrade(), QString::fromLatin1(row.grade));
        EXPECT_EQ(screen->mLabGrade()->text(), QString::fromLatin1(row.grade));
        EXPECT_DOUBLE_EQ(screen->mProgress(), row.progress);
        EXPECT_DOUBLE_EQ(screen->mMeterViewGrade()->progress(), row.progress);
        const qreal meterX = screen->mLabGradePoint()->frame().right() + 10;
        EXPECT_EQ(screen->mMeterViewGrade()->frame().left(), meterX) << "the bar follows the level's width";
        EXPECT_EQ(screen->mLabGrade()->frame().left(), meterX + 5);
    }
    centre.post(ChangeSignInUserInfoByGetScore, levelNotice(kZhangLei, 100, 495100, 495000, 505000));
    EXPECT_GT(screen->mMeterViewGrade()->frame().left(), narrowMeter) << "three digits push the bar right";
}

TEST_F(HqMoreScoreViewControllerTest, EachOpeningOfTheHistoryShowsANewCalendarOnThePanel)
{
    HqMoreScoreViewController* screen = open(make());
    ASSERT_TRUE(settled());
    ASSERT_FALSE(screen->actionItemArray().isEmpty());
    ASSERT_EQ(screen->actionItemArray().first().strItemCode, u"SIGNIN"_s) << "the sign-in row is listed here";
    auto* signInRow =
        dynamic_cast<HqMoreScoreCell*>(screen->mTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(signInRow);
    UIButton* history = signInRow->mBtnHistory();
    ASSERT_FALSE(history->isHidden());
    EXPECT_TRUE(screen->historyView()->isHidden());

    uikittest::tapView(history);
    EXPECT_FALSE(screen->historyView()->isHidden());
    QPointer<HqCalendarViewController> first = screen->calendarVC();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->view()->superview(), screen->historyView());
    EXPECT_EQ(first->view()->frame(), screen->historyView()->bounds());
    EXPECT_EQ(first->calendarLogic()->referenceDate().month(), HqCalendarLogic::dateForToday().month());
    uikittest::saveGalleryImage(u"experience_more_points_history.png"_s);

    screen->historyView()->setHidden(true); // as a tap on the panel hides it
    uikittest::tapView(history);
    EXPECT_FALSE(screen->historyView()->isHidden());
    ASSERT_TRUE(screen->calendarVC());
    EXPECT_NE(screen->calendarVC(), first.data()) << "a fresh calendar";
    ASSERT_TRUE(first) << "the earlier one stays below it";
    const QList<UIView*> panel = screen->historyView()->subviews();
    ASSERT_EQ(panel.size(), 2);
    EXPECT_EQ(panel.last(), screen->calendarVC()->view());
}

TEST_F(HqMoreScoreViewControllerTest, AFailedItemListShowsItsHintAndTheNextAppearanceAsksAgain)
{
    control(u"/control/script"_s, {{u"path"_s, u"/ajax/score/getitemlist"_s}, {u"status"_s, 200},
                                   {u"body"_s, QJsonObject{{u"code"_s, 500}, {u"msg"_s, u"积分服务繁忙"_s}}},
                                   {u"times"_s, 1}});
    HqMoreScoreViewController* screen = open(make());
    EXPECT_TRUE(toastShows(u"积分服务繁忙"_s));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(screen->actionItemArray().isEmpty());
    navigation->pushViewController(new UIViewController, false);
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->actionItemArray().isEmpty(); }, testsupport::kBackendPatience));
    EXPECT_EQ(count(u"/ajax/score/getitemlist"_s), 2);
    for (const ActionItemExt& item : screen->actionItemArray())
        EXPECT_NE(item.strItemCode, u"PHOTO"_s);
}

} // namespace
