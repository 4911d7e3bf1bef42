// The single-prize screen against the stand-in backend as a finger uses it, signed in as 张磊, on
// the virtual clock: the strip's placement for one, two and four prizes, its arrows and swipes,
// the counts after the grouping, the selection and the winner rows, the empty and failed
// replies, and the lottery button for `param` 0 (back to the draw screen) and 1 (a new one).
#include "LotteryScreenTest.h"

#include "lottery/LotteryViewController.h"
#include "lottery/controller/LotterySinglePrizeViewController.h"
#include "lottery/controller/LotterySinglePrizeViewControllerDelegate.h"
#include "lottery/net/LotteryCache.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "user/core/CurUserInfo.h"

#include "uikit/CALayer.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include "testbackend/StandInBackendTest.h"
#include "testsupport/FakeServices.h"
#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include "platform/VirtualClock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The all-prizes screen as the single-prize screen sees it.
class RecordingOpener final : public UIViewController, public LotterySinglePrizeViewControllerDelegate {
public:
    void LotterySinglePrizeViewControllerPopBack() override { ++popBacks; }
    int popBacks = 0;
};

QList<TPrize> prizes(int count)
{
    QList<TPrize> list;
    for (int i = 0; i < count; ++i) {
        TPrize prize;
        prize.prize_id = 301 + i;
        prize.prize_name = u"奖品%1"_s.arg(i + 1);
        prize.short_name = i == 0 ? u"短名"_s : QString();
        prize.rank = 3;
        list << prize;
    }
    return list;
}

QJsonObject winner(int id, qint64 uid, qint64 prizeId, qint64 time)
{
    return {{u"id"_s, id},         {u"uid"_s, uid},  {u"user_name"_s, u"用户%1"_s.arg(uid)}, {u"prize_id"_s, prizeId},
            {u"prize_name"_s, u"奖"_s}, {u"type"_s, 1}, {u"rank"_s, 3},                      {u"create_dt"_s, time},
            {u"category"_s, 4},    {u"flag"_s, 1},   {u"status"_s, 0}};
}

class LotterySinglePrizeViewControllerTest : public lottery_test::LotteryScreenTest {
protected:
    void SetUp() override
    {
        LotteryScreenTest::SetUp();
        showStack();
        QCoreApplication::processEvents();
    }

    void scriptWinners(const QJsonValue& body, int status = 200) { script(u"/api/log/rank"_s, body, status); }
    // The screen of a grade pushed as "更多" pushes it, once its load has ended.
    LotterySinglePrizeViewController* open(const QList<TPrize>& list, std::int64_t param = 0,
                                           LotterySinglePrizeViewControllerDelegate* opener = nullptr)
    {
        LotterySinglePrizeMaker::Grade grade;
        grade.singleTitle = u"三等奖"_s;
        grade.rank = 3;
        grade.param = param;
        grade.prizeArray = list;
        grade.delegate = opener;
        auto* screen = LotterySinglePrizeViewController::initWithGrade(grade);
        navigation->pushViewController(screen, false);
        EXPECT_TRUE(waitFor([&] { return !screen->reqOperation() && screen->loadingView()->isHidden(); }));
        screen->mainTableView()->layoutIfNeeded();
        return screen;
    }
    static QString popupText(LotterySinglePrizeViewController* screen)
    {
        LOTTSpeechPopupView* popup = screen->speechPopupView();
        return popup && popup->superview() ? popup->textLabel()->text() : QString();
    }
    static QList<qreal> xs(const auto& views)
    {
        QList<qreal> found;
        for (const UIView* view : views)
            found << view->frame().x();
        return found;
    }
    static QStringList counts(LotterySinglePrizeViewController* screen)
    {
        QStringList found;
        for (const UILabel* label : screen->labelArray())
            found << (label->isHidden() ? u"-"_s : label->text());
        return found;
    }
    static QList<bool> greenBoxes(LotterySinglePrizeViewController* screen)
    {
        QList<bool> found;
        for (const UIView* box : screen->imageViewArray())
            found << (box->layer()->borderColor() == LotterySinglePrizeViewController::kSelectedBorder);
        return found;
    }
    static QList<qreal> rowHeights(LotterySinglePrizeViewController* screen)
    {
        QList<qreal> heights;
        UITableView* table = screen->mainTableView();
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row)
            heights << screen->heightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(row, 0));
        return heights;
    }
};

} // namespace

TEST_F(LotterySinglePrizeViewControllerTest, TheStripPlacesOneTwoAndFourPrizesAndShowsTheArrowsThatLeadSomewhere)
{
    struct Case {
        int prizes;
        QList<qreal> labelXs;
        QList<qreal> boxXs;
        qreal contentWidth;
        bool rightArrow;
    } const cases[] = {
        {1, {84}, {94}, 234, false},
        {2, {32, 143}, {42, 153}, 234, false},
        {4, {6, 84, 162, 240}, {16, 94, 172, 250}, 468, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prizes);
        LotterySinglePrizeViewController* screen = open(prizes(c.prizes));
        ASSERT_TRUE(screen->scroll()) << "the strip is built with the table's header";
        EXPECT_EQ(xs(screen->nameLabelArray()), c.labelXs);
        EXPECT_EQ(xs(screen->labelArray()), c.labelXs);
        EXPECT_EQ(xs(screen->imageViewArray()), c.boxXs);
        EXPECT_EQ(screen->scroll()->contentSize(), QSizeF(c.contentWidth, 120));
        EXPECT_EQ(screen->scroll()->frame(), QRectF(31, 0, 234, 120));
        EXPECT_TRUE(screen->leftButton()->isHidden());
        EXPECT_EQ(!screen->rightButton()->isHidden(), c.rightArrow);
        EXPECT_EQ(screen->nameLabelArray().first()->text(), u"短名"_s) << "the short name when there is one";
        if (c.prizes > 1)
            EXPECT_EQ(screen->nameLabelArray().at(1)->text(), u"奖品2"_s);
        EXPECT_EQ(screen->mainTableView()->tag(), LotterySinglePrizeViewController::kTableTag);
        navigation->popViewControllerAnimated(false);
    }
}

TEST_F(LotterySinglePrizeViewControllerTest, TheArrowsAndAFingersSwipesPageTheStripAndTheArrowsFollowThePage)
{
    LotterySinglePrizeViewController* screen = open(prizes(4));
    UIScrollView* strip = screen->scroll();
    uikittest::tapView(screen->rightButton());
    ASSERT_TRUE(waitFor([&] { return strip->contentOffset().x() == 234; }));
    EXPECT_TRUE(screen->rightButton()->isHidden());
    EXPECT_FALSE(screen->leftButton()->isHidden());
    clock->advance(500ms);
    uikittest::tapView(screen->leftButton());
    ASSERT_TRUE(waitFor([&] { return strip->contentOffset().x() == 0; }));
    EXPECT_TRUE(screen->leftButton()->isHidden());
    EXPECT_FALSE(screen->rightButton()->isHidden());
    clock->advance(500ms);

    // A finger swipes the strip a page on and back (from its first page, where its points are
    // the visible ones).
    const QPointF middle = strip->convertPointToView(QPointF(117, 30), nullptr);
    struct Swipe {
        qreal by;
        qreal toX;
        std::int64_t page;
        bool left, right;
    } const swipes[] = {{-150, 234, 1, true, false}, {150, 0, 0, false, true}};
    for (const Swipe& swipe : swipes) {
        uikittest::drag(middle, middle + QPointF(swipe.by, 0));
        ASSERT_TRUE(waitFor([&] { return !strip->isDecelerating() && strip->contentOffset().x() == swipe.toX; }))
            << strip->contentOffset().x();
        EXPECT_EQ(screen->currentIndex(), swipe.page);
        EXPECT_EQ(!screen->leftButton()->isHidden(), swipe.left) << swipe.page;
        EXPECT_EQ(!screen->rightButton()->isHidden(), swipe.right) << swipe.page;
    }
}

TEST_F(LotterySinglePrizeViewControllerTest, TheCountsFollowTheGroupingTheFirstPrizeIsSelectedAndATapMovesTheSelection)
{
    const qint64 drawn = 1735700000;
    QJsonArray list{winner(1, 100002, 301, drawn), winner(2, 100003, 301, drawn + 86400), winner(3, 100004, 999, drawn)};
    for (int i = 0; i < 100; ++i)
        list.append(winner(10 + i, 100005 + i % 30, 303, drawn));
    scriptWinners(QJsonObject{{u"total"_s, list.size()}, {u"prize"_s, list}});
    LotterySinglePrizeViewController* screen = open(prizes(4));
    EXPECT_EQ(screen->lotteryDataSource().size(), 103);
    EXPECT_EQ(counts(screen), (QStringList{u"（2人）"_s, u"-"_s, u"（99+人）"_s, u"-"_s}));
    EXPECT_TRUE(screen->isPrizeNumberShow());
    EXPECT_FALSE(screen->lotteryDic().contains(999)) << "a prize outside the strip is not listed";
    EXPECT_EQ(screen->currentPrizeId(), 301);
    EXPECT_EQ(greenBoxes(screen), (QList<bool>{true, false, false, false}));

    EXPECT_EQ(rowHeights(screen), (QList<qreal>{0, 40, 32}));
    struct Row {
        int row;
        QString name, date;
        qreal avatarY, labelY;
    } const rows[] = {
        {1, u"用户100002"_s, QDateTime::fromSecsSinceEpoch(drawn).toString(u"MM-dd"_s), 12, 16},
        {2, u"用户100003"_s, QDateTime::fromSecsSinceEpoch(drawn + 86400).toString(u"MM-dd"_s), 4, 8},
    };
    for (const Row& r : rows) {
        UITableViewCell* cell = screen->mainTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(r.row, 0));
        ASSERT_TRUE(cell) << r.row;
        UIView* content = cell->contentView();
        EXPECT_EQ(dynamic_cast<UILabel*>(content->viewWithTag(LotterySinglePrizeViewController::kNameTag))->text(), r.name);
        EXPECT_EQ(dynamic_cast<UILabel*>(content->viewWithTag(LotterySinglePrizeViewController::kDateTag))->text(), r.date);
        EXPECT_EQ(content->viewWithTag(LotterySinglePrizeViewController::kAvatarTag)->frame(), QRectF(10, r.avatarY, 22, 24));
        for (int tag : {LotterySinglePrizeViewController::kDeptTag, LotterySinglePrizeViewController::kNameTag,
                        LotterySinglePrizeViewController::kDateTag})
            EXPECT_EQ(content->viewWithTag(tag)->frame().y(), r.labelY) << r.row << " " << tag;
    }
    const auto* picture = dynamic_cast<UIImageView*>(screen->imageViewArray().first()->subviews().value(0));
    ASSERT_TRUE(picture);
    EXPECT_TRUE(waitFor([&] { return !picture->image().isNull(); })) << "the prize's picture from the service";
    EXPECT_FALSE(uikittest::saveGalleryImage(u"lottery_single_prize_four.png"_s).isNull());

    uikittest::tapView(screen->imageViewArray().at(1));
    EXPECT_EQ(screen->currentPrizeId(), 302);
    EXPECT_EQ(greenBoxes(screen), (QList<bool>{false, true, false, false}));
    EXPECT_EQ(rowHeights(screen), QList<qreal>{0}) << "a prize nobody won lists nobody";
    uikittest::tapView(screen->imageViewArray().at(1));
    EXPECT_EQ(screen->currentPrizeId(), 302) << "the selected prize stays";
    EXPECT_EQ(counts(screen), (QStringList{u"（2人）"_s, u"-"_s, u"（99+人）"_s, u"-"_s})) << "the strip stays";
}

TEST_F(LotterySinglePrizeViewControllerTest, AnEmptyOrFailedReplyShowsItsTextAndLeavesTheStripWithoutCounts)
{
    struct Case {
        const char* what;
        QJsonValue body;
        int status;
        QStringList texts; // in the order they show; the last stays
    } const cases[] = {
        {"empty", QJsonObject(), 200, {u"没有中奖记录"_s, u"暂无中奖信息"_s}},
        {"failed", QJsonObject{{u"msg"_s, u"服务忙"_s}}, 500, {u"服务忙"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scriptWinners(c.body, c.status);
        LotterySinglePrizeViewController* screen = open(prizes(2));
        EXPECT_EQ(popupText(screen), c.texts.last());
        EXPECT_EQ(counts(screen), (QStringList{u"-"_s, u"-"_s}));
        EXPECT_EQ(screen->currentPrizeId(), 0);
        EXPECT_EQ(rowHeights(screen), QList<qreal>{0});
        clock->advance(3100ms);
        EXPECT_EQ(popupText(screen), QString()) << "the text fades in 3 s";
        navigation->popViewControllerAnimated(false);
    }
}

TEST_F(LotterySinglePrizeViewControllerTest, TheLotteryButtonReturnsToTheDrawScreenForParamZeroAndOpensANewOneForParamOne)
{
    auto* draw = ZqBaseViewController::create<LotteryViewController>();
    navigation->pushViewController(draw, false);
    auto* opener = new RecordingOpener;
    navigation->pushViewController(opener, false);
    LotterySinglePrizeViewController* screen = open(prizes(1), 0, opener);
    ASSERT_TRUE(screen->topRightButton());
    uikittest::tapView(screen->topRightButton());
    EXPECT_EQ(opener->popBacks, 1);
    ASSERT_TRUE(waitFor([&] { return navigation->topViewController() == draw; }));
    EXPECT_EQ(navigation->viewControllers().size(), 2);

    auto* listsOutside = new RecordingOpener;
    navigation->pushViewController(listsOutside, false);
    LotterySinglePrizeViewController* another = open(prizes(1), 1, listsOutside);
    ASSERT_TRUE(waitFor([&] { return uikittest::takesTouches(another->topRightButton()); }));
    uikittest::tapView(another->topRightButton());
    ASSERT_TRUE(waitFor([&] { return navigation->viewControllers().size() == 5; }));
    auto* fresh = dynamic_cast<LotteryViewController*>(navigation->topViewController());
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, draw);
    EXPECT_EQ(fresh->lotteryViewType(), 1);
    EXPECT_EQ(fresh->prizeDelegate(), another);
    EXPECT_EQ(listsOutside->popBacks, 0) << "param 1 tells nobody";
}
