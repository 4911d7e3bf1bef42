// The all-prizes screen against the stand-in backend on the virtual clock, signed in as 张磊:
// the seeded grades, then scripted lists (groups in the order the reply writes them) for the
// row heights, counts, icons, the try rows, the winner views of 1, 2 and 5 winners, the crawl
// and its first wrap at 214, "更多" with its grade, the draw actions for param 0 and 1, the
// failed and empty replies, and the marquee's maker.
#include "LotteryScreenTest.h"

#include "lottery/LotteryScreensInstall.h"
#include "lottery/LotteryViewController.h"
#include "lottery/controller/LotteryAllPrizeMaker.h"
#include "lottery/controller/LotteryAllPrizeViewController.h"
#include "lottery/controller/LotterySinglePrizeMaker.h"
#include "lottery/net/LotteryCache.h"
#include "lottery/view/LOTTSpeechPopupView.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "org/core/OrgInterface.h"
#include "org/store/Dept.h"
#include "shell/core/InterfaceFactory.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UIWindow.h"
#include "user/core/CurUserInfo.h"

#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/FakeServices.h"
#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include "platform/VirtualClock.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

using Screen = LotteryAllPrizeViewController;

QJsonObject prize(int id, const QString& name, int rank)
{
    return {{u"prize_id"_s, id}, {u"prize_name"_s, name}, {u"short_name"_s, name}, {u"type"_s, 1},
            {u"rank"_s, rank}, {u"cate_id"_s, 7}, {u"cate_name"_s, u"实物"_s}, {u"flag"_s, 1},
            {u"category"_s, 7}, {u"status"_s, 1}};
}

QJsonObject winner(int uid, const QString& name, int prizeId, int rank)
{
    return {{u"id"_s, uid * 10 + prizeId}, {u"uid"_s, uid}, {u"user_name"_s, name}, {u"prize_id"_s, prizeId},
            {u"prize_name"_s, u"奖品%1"_s.arg(prizeId)}, {u"type"_s, 1}, {u"rank"_s, rank},
            {u"create_dt"_s, 1'700'000'000}, {u"category"_s, 7}, {u"flag"_s, 1}, {u"status"_s, 0}};
}

QJsonObject group(int rank, const QJsonArray& entries, int allTotal = -1)
{
    return {{u"alltotal"_s, allTotal < 0 ? int(entries.size()) : allTotal}, {u"total"_s, int(entries.size())},
            {u"rank"_s, rank}, {u"prize"_s, entries}};
}

// A grade-list reply: its groups under their keys. The body writes the keys in text order, so
// "10" comes before "9", which a numeric order would turn round.
QJsonObject keyed(const QList<std::pair<QString, QJsonObject>>& members)
{
    QJsonObject reply;
    for (const auto& [key, value] : members)
        reply.insert(key, value);
    return reply;
}

QJsonArray winnersOf(int prizeId, int rank, const QStringList& names, int firstUid = 100002)
{
    QJsonArray list;
    for (int i = 0; i < names.size(); ++i)
        list.append(winner(firstUid + i, names.at(i), prizeId, rank));
    return list;
}

// The directory: a department for the winner 100020 only.
class MathsDepartmentDirectory final : public OrgInterface {
public:
    QList<std::pair<QVariant, std::shared_ptr<Dept>>> getDeptsInfoByUids(const QVariantList& uids) const override
    {
        QList<std::pair<QVariant, std::shared_ptr<Dept>>> found;
        for (const QVariant& uid : uids) {
            if (uid.toLongLong() != 100020)
                continue;
            auto dept = std::make_shared<Dept>();
            dept->strDeptName = u"数学系"_s;
            found.append({uid, dept});
        }
        return found;
    }
};

class LotteryAllPrizeViewControllerTest : public lottery_test::LotteryScreenTest {
protected:
    void SetUp() override
    {
        LotteryScreenTest::SetUp();
        LotterySinglePrizeMaker::installMaker([this](const LotterySinglePrizeMaker::Grade& grade) {
            opened.append(grade);
            return new UIViewController;
        });
    }
    void TearDown() override
    {
        LotterySinglePrizeMaker::installMaker({});
        LotteryAllPrizeMaker::installMaker({});
        LotteryScreenTest::TearDown();
    }

    // The screen pushed over a stand-in of the draw screen that opened it, once it has loaded
    // (the table made, or the loading bar down).
    Screen* open(std::int64_t param = 0)
    {
        opener = new UIViewController;
        showStack(opener);
        auto* screen = ZqBaseViewController::create<Screen>();
        screen->setParam(param);
        navigation->pushViewController(screen, false);
        EXPECT_TRUE(waitFor([screen] { return screen->loadingView() && screen->loadingView()->isHidden(); }));
        // The grades' cells, and their crawls with them, are made when the new table is laid out.
        if (screen->centerTableView())
            screen->centerTableView()->layoutIfNeeded();
        return screen;
    }
    static UITableViewCell* cellAt(Screen* screen, int row)
    {
        UITableView* table = screen->centerTableView();
        const NSIndexPath path = NSIndexPath::indexPathForRow(row, 0);
        table->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Top, false);
        table->layoutIfNeeded();
        return table->cellForRowAtIndexPath(path);
    }
    // A cell's prize blocks, top to bottom.
    static QList<UIView*> blocksOf(UITableViewCell* cell)
    {
        QList<UIView*> blocks;
        for (UIView* view : cell->contentView()->subviews())
            if (view->frame().size() == QSizeF(296, 81))
                blocks << view;
        return blocks;
    }
    // The three winner views of a prize block (in its winners area, the block's last view).
    static QList<UIView*> stripOf(UITableViewCell* cell, int block)
    {
        const QList<UIView*> blocks = blocksOf(cell);
        return block < blocks.size() ? blocks.at(block)->subviews().constLast()->subviews() : QList<UIView*>();
    }
    // The names a winner view shows, upper line first.
    static QStringList namesIn(UIView* view)
    {
        QStringList names;
        for (const int tag : {102, 122}) {
            auto* label = dynamic_cast<UILabel*>(view->viewWithTag(tag));
            if (label && !label->isHidden())
                names << label->text();
        }
        return names;
    }
    static qreal right(const UIView* view) { return view->frame().x() + view->frame().width(); }
    static UIButton* buttonTitled(UIView* root, const QString& title)
    {
        for (UIButton* button : uikittest::subviewsOfType<UIButton>(root))
            if (button->titleForState(UIControlStateFlag::Normal) == title && !button->isHidden())
                return button;
        return nullptr;
    }

    // Grades 1, 2 and 4 with prizes, grade 1 twice among the winners ("10" before "9"), grade 3
    // with none and an empty grade 5 row.
    void scriptGrades()
    {
        script(u"/api/prize/list"_s,
               keyed({{u"2"_s, group(2, {prize(201, u"蓝牙音箱"_s, 2)})},
                        {u"1"_s, group(1, {prize(101, u"平板电脑"_s, 1), prize(102, u"护眼台灯"_s, 1)})},
                        {u"4"_s, group(4, {prize(401, u"笔记本"_s, 4)})}}));
        script(u"/api/log/list"_s,
               keyed({{u"10"_s, group(1, winnersOf(101, 1, {u"王芳"_s}), 5)},
                        {u"9"_s, group(1, winnersOf(101, 1, {u"李娜"_s}, 100010), 7)},
                        {u"2"_s, group(2, winnersOf(209, 2, {u"赵强"_s}), 150)},
                        {u"3"_s, group(3, {}, 0)},
                        {u"4"_s, group(4, winnersOf(401, 4, {u"陈晨"_s}), 1)},
                        {u"5"_s, group(5, {}, 0)}}));
    }
    // One grade whose prizes have 1, 2 and 5 winners.
    void scriptStrips()
    {
        script(u"/api/prize/list"_s,
               keyed({{u"1"_s, group(1, {prize(101, u"平板电脑"_s, 1), prize(102, u"护眼台灯"_s, 1),
                                           prize(103, u"保温杯"_s, 1)})}}));
        QJsonArray winners = winnersOf(101, 1, {u"甲"_s});
        for (const auto& entry : winnersOf(102, 1, {u"乙"_s, u"丙"_s}, 100020))
            winners.append(entry);
        for (const auto& entry : winnersOf(103, 1, {u"一号"_s, u"二号"_s, u"三号"_s, u"四号"_s, u"五号"_s}, 100030))
            winners.append(entry);
        script(u"/api/log/list"_s, keyed({{u"1"_s, group(1, winners)}}));
    }

    UIViewController* opener = nullptr;           // owned by the navigation controller
    QList<LotterySinglePrizeMaker::Grade> opened;
};

} // namespace

TEST_F(LotteryAllPrizeViewControllerTest, TheSeededGradesEachShowTheirPrizes)
{
    Screen* screen = open();
    ASSERT_NE(screen->centerTableView(), nullptr);
    EXPECT_EQ(screen->navigationHeader()->centerTitleLabel()->text(), u"抽奖列表"_s);
    EXPECT_EQ(screen->allPrizeArray().size(), 4);
    for (int row = 0; row < 4; ++row) {
        EXPECT_FALSE(screen->allPrizeArray().at(row).isEmpty()) << row;
        for (const TPrize& prize : screen->allPrizeArray().at(row))
            EXPECT_EQ(prize.rank, row + 1);
    }
    EXPECT_EQ(screen->centerTableView()->frame(), QRectF(12, gNavigationHeaderHeight + 12, 296,
                                                         screen->view()->frame().height() - gNavigationHeaderHeight - 24));
    EXPECT_GT(screen->runningTimerCount(), 0);
}

TEST_F(LotteryAllPrizeViewControllerTest, RowsCountsAndIconsFollowTheGrades)
{
    scriptGrades();
    Screen* screen = open();
    ASSERT_NE(screen->centerTableView(), nullptr);
    ASSERT_EQ(screen->allPrizeArray().size(), 6);
    struct Row {
        int row;
        QList<std::int64_t> prizes;
        qreal height;
        QString count;
        bool icon;
        qreal titleX;
        bool more;
    };
    const Row rows[] = {
        {0, {101, 102}, 216, u"（5人）"_s, true, 37, true}, // the reply's first grade-1 group counts
        {1, {201, 209}, 216, u"（99+人）"_s, true, 37, true},
        {2, {}, 0, u"（0人）"_s, true, 37, false},
        {3, {401}, 130, u"（1人）"_s, false, 12, true},
        {4, {}, 0, u"（0人）"_s, false, 12, false},
        {5, {}, 0, u""_s, false, 12, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        QList<std::int64_t> ids;
        for (const TPrize& prize : screen->allPrizeArray().at(r.row))
            ids << prize.prize_id;
        EXPECT_EQ(ids, r.prizes);
        EXPECT_EQ(screen->heightForRowAtIndexPath(screen->centerTableView(), NSIndexPath::indexPathForRow(r.row, 0)),
                  r.height);
        // A row of no height is not on the screen: ask the table's source for its cell.
        UITableViewCell* cell = r.height > 0 ? cellAt(screen, r.row)
                                             : screen->cellForRowAtIndexPath(screen->centerTableView(),
                                                                             NSIndexPath::indexPathForRow(r.row, 0));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->isHidden(), r.prizes.isEmpty());
        EXPECT_EQ(cell->reuseIdentifier(), u"LOTTALL %1"_s.arg(r.row));
        auto* title = dynamic_cast<UILabel*>(cell->contentView()->viewWithTag(Screen::kTitleTag));
        auto* count = dynamic_cast<UILabel*>(cell->contentView()->viewWithTag(Screen::kCountTag));
        ASSERT_TRUE(title && count);
        EXPECT_EQ(title->text(), Screen::numberChangeWithInt(r.row) + u"等奖"_s);
        EXPECT_EQ(title->frame().x(), r.titleX);
        EXPECT_EQ(count->text(), r.count);
        if (!r.icon)
            EXPECT_EQ(count->frame().x(), 62);
        EXPECT_EQ(!cell->contentView()->viewWithTag(Screen::kIconTag)->isHidden(), r.icon);
        EXPECT_EQ(!cell->contentView()->viewWithTag(Screen::kMoreTag)->isHidden(), r.more);
    }
    // A prize nobody won invites a try; its name is grey.
    UITableViewCell* first = cellAt(screen, 0);
    const QList<UIView*> blocks = blocksOf(first);
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_NE(buttonTitled(blocks.at(1), u"我来试试"_s), nullptr);
    EXPECT_EQ(dynamic_cast<UILabel*>(blocks.at(1)->subviews().at(0))->textColor(), QColor(102, 102, 102));
    EXPECT_EQ(buttonTitled(blocks.at(0), u"我来试试"_s), nullptr);
    // The won but unlisted prize carries its winner's prize name.
    EXPECT_EQ(screen->allPrizeArray().at(1).at(1).prize_name, u"奖品209"_s);
}

TEST_F(LotteryAllPrizeViewControllerTest, WinnerViewsShowOneOrTwoWinnersAndRotateTheRest)
{
    InterfaceFactory::factory().registerCreator(InterfaceFactory::kOrgInterface,
                                                [] { return std::make_shared<MathsDepartmentDirectory>(); });
    scriptStrips();
    Screen* screen = open();
    UITableViewCell* cell = cellAt(screen, 0);
    ASSERT_NE(cell, nullptr);
    // The department of the one winner the directory knows, before the names' column.
    UIView* pair = stripOf(cell, 1).at(0);
    auto* dept = dynamic_cast<UILabel*>(pair->viewWithTag(101));
    auto* name = dynamic_cast<UILabel*>(pair->viewWithTag(102));
    ASSERT_TRUE(dept && name);
    EXPECT_EQ(dept->text(), u"数学系"_s);
    EXPECT_EQ(dynamic_cast<UILabel*>(pair->viewWithTag(121))->text(), u""_s);
    EXPECT_EQ(name->frame().x(), 31 + dept->frame().width() + 10);
    struct Case {
        int block;
        QList<QStringList> views;
    } const cases[] = {
        {0, {{u"甲"_s}, {u"甲"_s}, {u"甲"_s}}},
        {1, {{u"乙"_s, u"丙"_s}, {u"乙"_s, u"丙"_s}, {u"乙"_s, u"丙"_s}}},
        {2, {{u"一号"_s, u"二号"_s}, {u"三号"_s, u"四号"_s}, {u"五号"_s, u"一号"_s}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        const QList<UIView*> views = stripOf(cell, c.block);
        ASSERT_EQ(views.size(), 3);
        for (int at = 0; at < 3; ++at) {
            EXPECT_EQ(namesIn(views.at(at)), c.views.at(at));
            EXPECT_EQ(views.at(at)->frame().width(), std::ceil(views.at(at)->frame().width()));
            if (at > 0)
                EXPECT_EQ(views.at(at)->frame().x(), right(views.at(at - 1)) + 25);
        }
    }
}

TEST_F(LotteryAllPrizeViewControllerTest, TheCrawlWrapsWhenTheThirdViewComesInWhole)
{
    script(u"/api/prize/list"_s, keyed({{u"1"_s, group(1, {prize(103, u"保温杯"_s, 1)})}}));
    script(u"/api/log/list"_s,
           keyed({{u"1"_s, group(1, winnersOf(103, 1, {u"一号"_s, u"二号"_s, u"三号"_s, u"四号"_s, u"五号"_s}))}}));
    Screen* screen = open();
    const QList<UIView*> views = stripOf(cellAt(screen, 0), 0);
    ASSERT_EQ(views.size(), 3);
    ASSERT_EQ(screen->runningTimerCount(), 1);
    ASSERT_FALSE(screen->firstLoadFlag());
    const qreal firstX = views.at(0)->frame().x();
    const int ticks = int(right(views.at(2)) - Screen::kStripWidth);
    ASSERT_GT(ticks, 1);
    for (int tick = 1; tick < ticks; ++tick)
        clock->advance(50ms);
    EXPECT_EQ(views.at(0)->frame().x(), firstX - (ticks - 1));
    EXPECT_FALSE(screen->firstLoadFlag());
    clock->advance(50ms);
    EXPECT_EQ(right(views.at(2)), 214);
    EXPECT_EQ(views.at(0)->frame().x(), 214 + 25);
    EXPECT_TRUE(screen->firstLoadFlag());
    EXPECT_EQ(namesIn(views.at(0)), (QStringList{u"二号"_s, u"三号"_s}));
    // Then the first view, once in whole, takes the second behind it.
    const int more = int(right(views.at(0)) - Screen::kStripWidth);
    for (int tick = 0; tick < more; ++tick)
        clock->advance(50ms);
    EXPECT_EQ(views.at(1)->frame().x(), 214 + 25);
    EXPECT_EQ(namesIn(views.at(1)), (QStringList{u"四号"_s, u"五号"_s}));
}

TEST_F(LotteryAllPrizeViewControllerTest, MoreOpensItsGradeWithTitleRankAndPrizes)
{
    scriptGrades();
    Screen* screen = open(1);
    UITableViewCell* cell = cellAt(screen, 1);
    uikittest::tapView(cell->contentView()->viewWithTag(Screen::kMoreTag));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0).singleTitle, u"二等奖"_s);
    EXPECT_EQ(opened.at(0).rank, 2);
    EXPECT_EQ(opened.at(0).param, 1);
    ASSERT_EQ(opened.at(0).prizeArray.size(), 2);
    EXPECT_EQ(opened.at(0).prizeArray.at(1).prize_id, 209);
    EXPECT_EQ(opened.at(0).delegate, screen);
    EXPECT_TRUE(waitFor([&] { return navigation->viewControllers().size() == 3; }));
    // The strips keep crawling under the grade's screen until it goes back to the draw.
    EXPECT_GT(screen->runningTimerCount(), 0);
    screen->LotterySinglePrizeViewControllerPopBack();
    EXPECT_EQ(screen->runningTimerCount(), 0);
}

TEST_F(LotteryAllPrizeViewControllerTest, DrawActionsGoBackForParamZeroAndOpenATypeOneDrawForOne)
{
    struct Case {
        std::int64_t param;
        bool tryButton; // else the header's lottery button
    } const cases[] = {{0, true}, {0, false}, {1, true}, {1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param * 10 + int(c.tryButton));
        scriptGrades();
        Screen* screen = open(c.param);
        QPointer<Screen> alive(screen);
        ASSERT_GT(screen->runningTimerCount(), 0);
        if (c.tryButton)
            uikittest::tapView(buttonTitled(cellAt(screen, 0)->contentView(), u"我来试试"_s));
        else
            uikittest::tapView(screen->topRightButton());
        if (c.param == 0) {
            if (c.tryButton)
                EXPECT_EQ(screen->runningTimerCount(), 0);
            EXPECT_TRUE(waitFor([&] { return navigation->topViewController() == opener; }));
            EXPECT_TRUE(waitFor([&] { return !alive || alive->runningTimerCount() == 0; })) << "stopped once gone";
            continue;
        }
        ASSERT_TRUE(waitFor([&] { return navigation->viewControllers().size() == 3; }));
        auto* draw = dynamic_cast<LotteryViewController*>(navigation->topViewController());
        ASSERT_NE(draw, nullptr);
        EXPECT_EQ(draw->lotteryViewType(), 1);
        EXPECT_GT(screen->runningTimerCount(), 0);
    }
}

TEST_F(LotteryAllPrizeViewControllerTest, FailedAndEmptyRepliesShowTheirTextOverAnEmptyScreen)
{
    struct Case {
        const char* name;
        QString path;
        QJsonValue body;
        int status;
        QString shown;
    };
    const Case cases[] = {
        {"a refused prize list", u"/api/prize/list"_s, QJsonObject{{u"msg"_s, u"奖品服务维护中"_s}}, 500, u"奖品服务维护中"_s},
        {"no prizes: the later text stays", u"/api/prize/list"_s, QJsonObject{}, 200, u"暂无奖品信息"_s},
        {"a refused winners list", u"/api/log/list"_s, QJsonObject{{u"msg"_s, u"中奖服务维护中"_s}}, 500, u"中奖服务维护中"_s},
        {"no winners", u"/api/log/list"_s, QJsonObject{}, 200, u"暂无中奖信息"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script(c.path, c.body, c.status);
        Screen* screen = open();
        EXPECT_EQ(screen->centerTableView(), nullptr);
        EXPECT_FALSE(screen->activityView()->isAnimating() && !screen->loadingView()->isHidden());
        ASSERT_NE(screen->speechPopupView(), nullptr);
        EXPECT_EQ(screen->speechPopupView()->superview(), screen->view());
        EXPECT_EQ(screen->speechPopupView()->textLabel()->text(), c.shown);
        EXPECT_EQ(screen->speechPopupView()->frame().y(), 64);
        clock->advance(3100ms);
        EXPECT_EQ(screen->speechPopupView()->superview(), nullptr) << "gone after its fade";
    }
}

TEST_F(LotteryAllPrizeViewControllerTest, GradeNumeralsCarryOnPastTwenty)
{
    const std::pair<int, QString> cases[] = {{0, u"一"_s},     {9, u"十"_s},      {10, u"十一"_s}, {19, u"二十"_s},
                                             {20, u"二十一"_s}, {29, u"三十"_s},   {98, u"九十九"_s}, {-1, u""_s}};
    for (const auto& [index, numeral] : cases)
        EXPECT_EQ(Screen::numberChangeWithInt(index), numeral) << index;
}

TEST_F(LotteryAllPrizeViewControllerTest, TheMarqueesMakerOpensTheScreenWithItsParam)
{
    lottery::installLotteryScreens();
    for (const int param : {0, 1}) {
        std::unique_ptr<UIViewController> made(LotteryAllPrizeMaker::createAllPrizeViewController(param));
        auto* screen = dynamic_cast<Screen*>(made.get());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->param(), param);
    }
}

TEST_F(LotteryAllPrizeViewControllerTest, GalleryShowsCrawlingStripsAndATryRow)
{
    scriptGrades();
    Screen* screen = open();
    ASSERT_NE(cellAt(screen, 0), nullptr);
    screen->centerTableView()->setContentOffset(QPointF(0, 0));
    for (int tick = 0; tick < 80; ++tick) // the strips part-way along
        clock->advance(50ms);
    uikittest::saveGalleryImage(u"lottery_all_prizes.png"_s);
}
