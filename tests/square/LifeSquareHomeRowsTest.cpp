// The square home's rows: the banner strip (building, paging on the virtual clock, wrap-round,
// dots, drags, the start and stop notifications, taps by kind), the hot post, community and team
// rows, their handlers' sections and taps, and the empty row.
#include "LifeSquareHomeFixtures.h"

#include "square/controller/handler/LifeSquareBannerCellHandler.h"
#include "square/controller/handler/LifeSquareHotCommunityCellHandler.h"
#include "square/controller/handler/LifeSquareHotPostCellHandler.h"
#include "square/controller/handler/LifeSquareHotTeamCellHandler.h"
#include "square/LifeSquareInterface.h"
#include "square/view/LifeSquareBannerCell.h"
#include "square/view/LifeSquareHotPostCell.h"
#include "square/view/LifeSquareHotScopeCell.h"
#include "square/view/LifeSquareTitlebarCell.h"
#include "square/view/SearchEmplyCell.h"
#include "square/view/detail/BannerPageControl.h"

#include "find_friend/WelcomeNewStudentInterface.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "secondary/GetUnicomFlowBagViewController.h"
#include "shell/core/InterfaceFactory.h"

#include "richtext/STDocumentView.h"

#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"
#include "uikit/NSStringDrawing.h"

#include "platform/NotificationCenter.h"

#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

using namespace home_fixtures;

constexpr qreal kHomeWidth = 320;

// Records which screens the square's interface was asked for; answers none.
class RecordingHomeSquare : public LifeSquareInterface {
public:
    UIViewController* CreateTeamSideMenuViewControllerTeamID(quint64 id, const QString& name) override
    {
        return record(u"team %1 %2"_s.arg(id).arg(name));
    }
    UIViewController* createSideViewControllerWithCommunityID(quint64 id, const QString& name) override
    {
        return record(u"member home %1 %2"_s.arg(id).arg(name));
    }
    UIViewController* CreateCommunityHomeViewControllerWithCommunityID(quint64 id, const QString& name, bool invited) override
    {
        return record(u"non-member home %1 %2 %3"_s.arg(id).arg(name).arg(int(invited)));
    }
    UIViewController* CreateJumpToCommunityHomeViewControllerWithCommunityID(quint64 id, const QString& name) override
    {
        return record(u"jump %1 %2"_s.arg(id).arg(name));
    }
    UIViewController* createPostDetailViewControllerWithPostInfo(
        const std::shared_ptr<PostInfo>& post, const QList<std::shared_ptr<CommentWithRecentReply>>& comments,
        bool scroll) override
    {
        return record(u"post %1 %2 %3"_s.arg(post ? post->postId : 0).arg(comments.size()).arg(int(scroll)));
    }
    UIViewController* createHotPostViewController() override { return record(u"hot posts"_s); }
    UIViewController* createHotCommunityViewController() override { return record(u"hot communities"_s); }
    UIViewController* createHotTeamViewController() override { return record(u"hot teams"_s); }

    QStringList calls;

private:
    UIViewController* record(const QString& call)
    {
        calls << call;
        return nullptr;
    }
};

// Answers the welcome screen it was given, later on the main queue, as the module does.
class FakeHomeWelcome : public WelcomeNewStudentInterface {
public:
    void createWelcomeNewJumpViewControllerWithCompleteBlock(CompleteBlock complete) override
    {
        ++asks;
        platform::DispatchQueue::main()->async([complete, screen = screen] { complete(screen); });
    }
    UIViewController* screen = nullptr;
    int asks = 0;
};

class HomeRowsTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kLifeSquareInterface, [square = square] { return square; });
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kWelcomeNewStudentInterface,
                                                    [welcome = welcome] { return welcome; });
        home = new UIViewController();
        navigation = new UINavigationController(home);
        window->setRootViewController(navigation);
        table = new UITableView(QRectF(0, 0, kHomeWidth, 500));
    }
    void TearDown() override
    {
        delete table;
        UIImage::setSearchPaths({});
        UIKitTest::TearDown();
    }

    LifeSquareBannerCell* bannerCell(int count)
    {
        auto* cell = ZqBaseTableViewCell::create<LifeSquareBannerCell>(UITableViewCellStyle::Default,
                                                                       u"LifeSquareBannerCell"_s, qint64(count));
        cell->setLifeSquareBannerInfo(homeBanners(count));
        cell->setFrame(QRectF(0, 0, kHomeWidth, LifeSquareBannerCell::kBannerHeight));
        window->addSubview(cell);
        return cell;
    }

    static QStringList shownNames(LifeSquareBannerCell* cell)
    {
        QStringList names;
        for (UILabel* label : cell->titleArray())
            names << label->text();
        return names;
    }

    // The page the strip shows and the dot lit.
    static std::pair<int, int> pageAndDot(LifeSquareBannerCell* cell)
    {
        return {int(cell->scrollView()->contentOffset().x() / kHomeWidth), cell->specialPageControl()->currentPage()};
    }

    std::shared_ptr<RecordingHomeSquare> square = std::make_shared<RecordingHomeSquare>();
    std::shared_ptr<FakeHomeWelcome> welcome = std::make_shared<FakeHomeWelcome>();
    UIViewController* home = nullptr;           // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the window
    UITableView* table = nullptr;               // owned here
};

} // namespace

TEST_F(HomeRowsTest, TheBannerStripHasAPictureForEachPageAndDotsForEachBanner)
{
    struct Case {
        int banners;
        QStringList names;
        bool strip;
    } const cases[] = {
        {1, {u"b0"_s}, false},
        {3, {u"b0"_s, u"b1"_s, u"b2"_s, u"b0"_s, u"b1"_s}, true},
        {4, {u"b0"_s, u"b1"_s, u"b2"_s, u"b3"_s, u"b0"_s, u"b1"_s}, true},
    };
    for (const Case& c : cases) {
        LifeSquareBannerCell* cell = bannerCell(c.banners);
        EXPECT_EQ(shownNames(cell), c.names) << c.banners;
        EXPECT_EQ(cell->scrollView() != nullptr, c.strip) << c.banners;
        EXPECT_EQ(cell->specialPageControl() != nullptr, c.strip) << c.banners;
        EXPECT_EQ(cell->isTimerRunning(), c.strip) << c.banners;
        for (int index = 0; index < cell->imageArray().size(); ++index) {
            EXPECT_EQ(cell->imageArray().at(index)->frame(), QRectF(index * kHomeWidth, 0, kHomeWidth, 143)) << c.banners;
            EXPECT_EQ(cell->titleArray().at(index)->frame(), QRectF(0, 115, kHomeWidth, 28)) << c.banners;
        }
        if (c.strip) {
            EXPECT_EQ(cell->scrollView()->contentSize(), QSizeF(kHomeWidth * (c.banners + 2), 143));
            EXPECT_EQ(cell->specialPageControl()->numberOfPages(), c.banners);
            // The strip opens on page 1 (banner 1) with the first dot lit.
            EXPECT_EQ(pageAndDot(cell), std::make_pair(1, 0)) << c.banners;
        } else {
            EXPECT_EQ(cell->imageArray().first()->superview(), cell);
        }
        delete cell;
    }
}

TEST_F(HomeRowsTest, TheStripPagesEveryTwoSecondsAndWrapsRoundWithoutAVisibleJump)
{
    LifeSquareBannerCell* cell = bannerCell(3);
    // Pages 2 and 3 light dots 1 and 2; page 4 shows banner 1 again and jumps back to page 1.
    // Checked half a second after each tick, once its animated scroll has settled.
    advance(500ms);
    const std::pair<int, int> expected[] = {{2, 1}, {3, 2}, {1, 0}, {2, 1}};
    for (const auto& step : expected) {
        advance(2000ms);
        EXPECT_EQ(pageAndDot(cell), step);
    }
    // Dragged back to page 0 (banner 0), the strip lands on page 3, which shows banner 0 too.
    cell->scrollView()->setContentOffset(QPointF(0, 0));
    EXPECT_EQ(pageAndDot(cell), std::make_pair(3, 2));
    EXPECT_EQ(cell->titleArray().at(3)->text(), cell->titleArray().at(0)->text());
}

TEST_F(HomeRowsTest, ARebuildForMoreBannersLeavesOneStripOneSetOfDotsAndOneTimer)
{
    LifeSquareBannerCell* cell = bannerCell(3);
    cell->setLifeSquareBannerInfo(homeBanners(4));
    EXPECT_EQ(cell->bannerCount(), 4);
    EXPECT_EQ(shownNames(cell), (QStringList{u"b0"_s, u"b1"_s, u"b2"_s, u"b3"_s, u"b0"_s, u"b1"_s}));
    EXPECT_EQ(uikittest::subviewsOfType<UIScrollView>(cell).size(), 1);
    EXPECT_EQ(uikittest::subviewsOfType<BannerPageControl>(cell).size(), 1);
    EXPECT_EQ(cell->specialPageControl()->numberOfPages(), 4);
    // Two live timers would page twice per interval.
    advance(2500ms);
    EXPECT_EQ(pageAndDot(cell), std::make_pair(2, 1));
    // The same count again keeps the views.
    UIScrollView* strip = cell->scrollView();
    cell->setLifeSquareBannerInfo(homeBanners(4));
    EXPECT_EQ(cell->scrollView(), strip);
}

TEST_F(HomeRowsTest, AFingerDraggingPastTheFirstPageLandsOnItsTwinAndThePagingGoesOn)
{
    LifeSquareBannerCell* cell = bannerCell(5);
    // From page 1 a finger drags right, back to page 0, which shows the same banner as page 5.
    uikittest::touchDown(QPointF(60, 70));
    for (qreal x = 80; x <= 280; x += 20)
        uikittest::touchMove(QPointF(x, 70));
    uikittest::touchUp(QPointF(280, 70));
    advance(1500ms);
    EXPECT_FALSE(cell->scrollView()->isDecelerating());
    EXPECT_EQ(pageAndDot(cell), std::make_pair(5, 4));
    EXPECT_TRUE(cell->isTimerRunning()) << "the paging goes on once the strip has settled";
    advance(2000ms);
    EXPECT_EQ(pageAndDot(cell), std::make_pair(1, 0)) << "the next tick wraps round to page 1";

    // And a drag the other way still moves it.
    uikittest::touchDown(QPointF(260, 70));
    for (qreal x = 240; x >= 40; x -= 20)
        uikittest::touchMove(QPointF(x, 70));
    uikittest::touchUp(QPointF(40, 70));
    advance(1500ms);
    EXPECT_EQ(pageAndDot(cell), std::make_pair(2, 1));
}

TEST_F(HomeRowsTest, DragsAndTheHomePagesNotificationsStopAndStartThePaging)
{
    LifeSquareBannerCell* cell = bannerCell(3);
    auto& center = platform::NotificationCenter::defaultCenter();

    center.post(LifeSquareBannerCell::kBannerStopNotification);
    EXPECT_FALSE(cell->isTimerRunning());
    advance(4000ms);
    EXPECT_EQ(pageAndDot(cell), std::make_pair(1, 0));

    center.post(LifeSquareBannerCell::kBannerStartNotification);
    center.post(LifeSquareBannerCell::kBannerStartNotification); // still one timer
    advance(2500ms);
    EXPECT_EQ(pageAndDot(cell), std::make_pair(2, 1));

    // A finger on the strip stops the timer; once the strip has settled the timer runs again.
    uikittest::touchDown(QPointF(200, 70));
    uikittest::touchMove(QPointF(180, 70));
    uikittest::touchMove(QPointF(160, 70));
    EXPECT_FALSE(cell->isTimerRunning());
    uikittest::touchUp(QPointF(160, 70));
    advance(1500ms);
    EXPECT_FALSE(cell->scrollView()->isDecelerating());
    EXPECT_TRUE(cell->isTimerRunning());

    // A single banner has nothing to page: a start runs a timer whose ticks change nothing.
    LifeSquareBannerCell* single = bannerCell(1);
    EXPECT_FALSE(single->isTimerRunning());
    center.post(LifeSquareBannerCell::kBannerStartNotification);
    EXPECT_TRUE(single->isTimerRunning());
    advance(2500ms);
    EXPECT_EQ(single->imageArray().size(), 1);
}

TEST_F(HomeRowsTest, ABannerTapOpensWhatItsKindPointsTo)
{
    auto* welcomeScreen = new UIViewController();
    welcome->screen = welcomeScreen;
    LifeSquareBannerCellHandler handler(home, nullptr);
    auto info = std::make_shared<SquareInfo>();
    info->banners = {homeBanner(BannerInfo::ScopeTypeTeam, 11, u"跑团"_s), homeBanner(BannerInfo::ScopeTypeCommunity, 22, u"书社"_s),
                     homeBanner(BannerInfo::ScopeTypeWelcome, 0, u"迎新"_s), homeBanner(BannerInfo::ScopeTypeDataBundle, 0, u"流量"_s),
                     homeBanner(7, 33, u"其他"_s)};
    std::unique_ptr<UITableViewCell> row(
        handler.cellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0), life_square_home::dataOf(info)));
    auto* cell = dynamic_cast<LifeSquareBannerCell*>(row.get());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->bannerDelegate(), &handler);

    // Picture views 5 and 6 repeat banners 0 and 1: their taps open those.
    struct Case {
        int tag;
        QStringList calls;
    } const cases[] = {
        {0, {u"team 11 跑团"_s}}, {1, {u"jump 22 书社"_s}}, {5, {u"team 11 跑团"_s}}, {6, {u"jump 22 书社"_s}}, {4, {}},
    };
    for (const Case& c : cases) {
        square->calls.clear();
        cell->bannerClickHandle(c.tag);
        EXPECT_EQ(square->calls, c.calls) << c.tag;
    }
    EXPECT_EQ(navigation->viewControllers().size(), 1);

    // The welcome screen is pushed when the module answers, on the main queue.
    cell->bannerClickHandle(2);
    EXPECT_EQ(welcome->asks, 1);
    EXPECT_EQ(navigation->viewControllers().size(), 1); // not before the module answers
    EXPECT_TRUE(testsupport::waitUntil([&] { return navigation->viewControllers().size() == 2; }));
    advance(500ms);
    ASSERT_EQ(navigation->viewControllers().size(), 2);
    EXPECT_EQ(navigation->viewControllers().last(), welcomeScreen);
    navigation->popViewControllerAnimated(false);

    cell->bannerClickHandle(3);
    advance(500ms);
    ASSERT_EQ(navigation->viewControllers().size(), 2);
    EXPECT_NE(dynamic_cast<GetUnicomFlowBagViewController*>(navigation->viewControllers().last()), nullptr);
    EXPECT_TRUE(square->calls.isEmpty());
}

TEST_F(HomeRowsTest, AHotPostRowShowsOneLineTheHeatAndWhoPostedWhere)
{
    auto* cell = ZqBaseTableViewCell::create<LifeSquareHotPostCell>(UITableViewCellStyle::Default, u"LifeSquareHotPostCell"_s);
    std::unique_ptr<UITableViewCell> owner(cell);
    struct Case {
        const char* name;
        QString nickname;
        QString source;
        bool pictures;
        QString article = u"很长的帖子"_s.repeated(20);
    } const cases[] = {
        {"short texts", u"张磊"_s, u"书社"_s, false},
        {"a name wider than 80", u"一个名字非常非常非常长的同学"_s, u"学生会摄影协会"_s, true},
        {"a source past x 251", u"李"_s, u"一个名字非常非常非常非常非常非常长的社团"_s, false},
        {"smileys in the text", u"李"_s, u"书社"_s, false, u"今晚操场有露天电影 [笑脸][萌猫]"_s},
    };
    for (const Case& c : cases) {
        auto post = homeHotPost(c.nickname, c.source);
        if (c.pictures)
            post->post->imageURLs = {u"http://127.0.0.1/a.jpg"_s};
        post->post->article = c.article;
        cell->setLifeSquareInfo(QVariant::fromValue(post));
        EXPECT_EQ(cell->hotLabel()->text(), u"12.3C"_s) << c.name;
        const QRectF name = cell->posterNameLabel()->frame();
        const QRectF word = cell->postLabel()->frame();
        const QRectF source = cell->postSourceLabel()->frame();
        EXPECT_EQ(name.left(), 61) << c.name;
        EXPECT_LE(name.width(), 80) << c.name;
        EXPECT_GT(name.width(), 0) << c.name;
        EXPECT_EQ(word.left(), name.right()) << c.name;
        EXPECT_EQ(word.width(), 38) << c.name;
        EXPECT_EQ(source.left(), word.right()) << c.name;
        EXPECT_LE(source.right(), 251) << c.name;
        EXPECT_EQ(cell->postSourceLabel()->text(), c.source) << c.name;
        EXPECT_EQ(cell->tagView()->image().isNull(), !c.pictures) << c.name;
        // One line of the text, in the 235-point box.
        const STDocumentPtr& document = post->post->document();
        EXPECT_EQ(document->numberOfLines, 1u) << c.name;
        EXPECT_EQ(cell->documentView()->frame(), QRectF(61, 13, 235, document->size().height())) << c.name;
        // A line of plain text is one font high; a smiley's line stands taller, yet above the
        // poster's line.
        if (!c.article.contains(u'['))
            EXPECT_LT(document->size().height(), 2 * 14) << c.name;
        EXPECT_LE(cell->documentView()->frame().bottom(), name.top()) << c.name;
        EXPECT_EQ(cell->uid(), 7u) << c.name;
        EXPECT_EQ(cell->postName(), c.source) << c.name;
    }
    // Another kind of record clears the heat and the tag and keeps the texts.
    cell->setLifeSquareInfo(QVariant::fromValue(homeTeam(1)));
    EXPECT_TRUE(cell->hotLabel()->text().isEmpty());
    EXPECT_TRUE(cell->tagView()->image().isNull());
}

TEST_F(HomeRowsTest, AHotPostsHeatStaysWholeInsideTheCardAheadOfItsSource)
{
    auto* cell = ZqBaseTableViewCell::create<LifeSquareHotPostCell>(UITableViewCellStyle::Default, u"LifeSquareHotPostCell"_s);
    std::unique_ptr<UITableViewCell> owner(cell);
    constexpr qreal kCardRight = 12 + 303;
    const struct {
        double heat;
        QString shown;
    } cases[] = {{12.34, u"12.3C"_s}, {100.00, u"100.0C"_s}, {1000.0, u"1000.0C"_s}, {123456.7, u"123456.7C"_s}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        auto post = homeHotPost(u"李"_s, u"一个名字非常非常非常非常非常非常长的社团"_s);
        post->heat = c.heat;
        cell->setLifeSquareInfo(QVariant::fromValue(post));
        UILabel* heat = cell->hotLabel();
        EXPECT_EQ(heat->text(), c.shown);
        EXPECT_LE(std::ceil(NSStringSizeWithFont(c.shown, heat->font()).width()), heat->frame().width()) << "the heat is cut";
        EXPECT_LE(heat->frame().left() + NSStringSizeWithFont(c.shown, heat->font()).width(), kCardRight) << "past the card";
        EXPECT_LE(heat->frame().left(), 265);
        EXPECT_EQ(cell->hotView()->frame().right() + 2, heat->frame().left()) << "the icon keeps to the heat";
        EXPECT_LE(cell->postSourceLabel()->frame().right(), cell->hotView()->frame().left()) << "the source runs under the icon";
        EXPECT_GT(cell->postSourceLabel()->frame().width(), 0);
    }
}

TEST_F(HomeRowsTest, EachHotSectionFollowsTheNonEmptyListsBeforeIt)
{
    // Every combination of empty and filled lists: each filled list's title row and first item
    // come from its own handler, in the section after the filled lists before it.
    auto chain = std::make_unique<LifeSquareBannerCellHandler>(
        home, std::make_unique<LifeSquareHotPostCellHandler>(
                  home, std::make_unique<LifeSquareHotCommunityCellHandler>(
                            home, std::make_unique<LifeSquareHotTeamCellHandler>(home, nullptr))));
    auto* teamHandler = dynamic_cast<LifeSquareHotTeamCellHandler*>(chain->nextHandler()->nextHandler()->nextHandler());
    for (int mask = 1; mask < 16; ++mask) {
        auto info = std::make_shared<SquareInfo>();
        if (mask & 1)
            info->banners = homeBanners(2);
        if (mask & 2)
            info->posts = {homeHotPost(u"甲"_s, u"书社"_s), homeHotPost(u"乙"_s, u"书社"_s), homeHotPost(u"丙"_s, u"书社"_s)};
        if (mask & 4)
            info->communities = {homeCommunity(1, 0)};
        if (mask & 8)
            info->teams = {homeTeam(1), homeTeam(2)};
        const QVariant data = life_square_home::dataOf(info);
        int section = 0;
        auto cellAt = [&](int row) {
            return std::unique_ptr<UITableViewCell>(
                chain->cellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(row, section), data));
        };
        if (mask & 1) {
            EXPECT_NE(dynamic_cast<LifeSquareBannerCell*>(cellAt(0).get()), nullptr) << mask;
            ++section;
        }
        if (mask & 2) {
            EXPECT_NE(dynamic_cast<LifeSquareHotPostTitlebarCell*>(cellAt(0).get()), nullptr) << mask;
            EXPECT_NE(dynamic_cast<LifeSquareHotPostCell*>(cellAt(2).get()), nullptr) << mask;
            ++section;
        }
        if (mask & 4) {
            EXPECT_NE(dynamic_cast<LifeSquareHotCommTitlebarCell*>(cellAt(0).get()), nullptr) << mask;
            EXPECT_NE(dynamic_cast<LifeSquareHotCommunityCell*>(cellAt(1).get()), nullptr) << mask;
            ++section;
        }
        if (mask & 8) {
            EXPECT_NE(dynamic_cast<LifeSquareHotTeamTitlebarCell*>(cellAt(0).get()), nullptr) << mask;
            EXPECT_NE(dynamic_cast<LifeSquareHotTeamCell*>(cellAt(2).get()), nullptr) << mask;
            EXPECT_EQ(teamHandler->sectionIndex(), section) << mask;
            ++section;
        }
        // Past the last section the chain's tail answers a plain row.
        EXPECT_EQ(dynamic_cast<LifeSquareBaseCell*>(cellAt(1).get()), nullptr) << mask;
    }
}

TEST_F(HomeRowsTest, TapsOnHotRowsOpenTheirScreens)
{
    LifeSquareHotPostCellHandler posts(home, nullptr);
    LifeSquareHotCommunityCellHandler communities(home, nullptr);
    LifeSquareHotTeamCellHandler teams(home, nullptr);
    auto info = std::make_shared<SquareInfo>();
    info->posts = {homeHotPost(u"甲"_s, u"书社"_s)};
    info->communities = {homeCommunity(1, 0), homeCommunity(2, 3)};
    info->teams = {homeTeam(5)};
    const QVariant data = life_square_home::dataOf(info);
    struct Case {
        const char* name;
        ZqBaseCellHandler* handler;
        int section;
        int row;
        QStringList calls;
    } const cases[] = {
        {"a post row", &posts, 0, 1, {u"post 42 0 0"_s}},
        {"the posts' title row", &posts, 0, 0, {}},
        {"a non-member's community", &communities, 1, 1, {u"non-member home 1 团体1 0"_s}},
        {"a member's community", &communities, 1, 2, {u"member home 2 团体2"_s}},
        {"the communities' title row", &communities, 1, 0, {}},
        {"a team", &teams, 2, 1, {u"team 5 小组5"_s}},
        {"a row of another section", &teams, 1, 1, {}},
    };
    for (const Case& c : cases) {
        square->calls.clear();
        c.handler->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(c.row, c.section), data);
        EXPECT_EQ(square->calls, c.calls) << c.name;
    }

    // The more buttons open the browse screens.
    square->calls.clear();
    posts.HotPostMoreButtonClick();
    communities.HotCommunityMoreButtonClick();
    teams.onHotTeamMoreButtonClick();
    EXPECT_EQ(square->calls, (QStringList{u"hot posts"_s, u"hot communities"_s, u"hot teams"_s}));
}

TEST_F(HomeRowsTest, APostsSourceOpensTheCommunityByRoleOrTheTeam)
{
    LifeSquareHotPostCellHandler handler(home, nullptr);
    auto info = std::make_shared<SquareInfo>();
    info->posts = {homeHotPost(u"甲"_s, u"书社"_s)};
    std::unique_ptr<UITableViewCell> row(
        handler.cellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(1, 0), life_square_home::dataOf(info)));
    auto* cell = dynamic_cast<LifeSquareHotPostCell*>(row.get());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->postDelegate(), &handler);
    struct Case {
        qint64 type;
        quint64 role;
        quint64 scopeId;
        QStringList calls;
    } const cases[] = {
        {ScopeInfo::TypeCommunity, 0, 9, {u"non-member home 9 书社 0"_s}},
        {ScopeInfo::TypeCommunity, 2, 9, {u"member home 9 书社"_s}},
        {ScopeInfo::TypeTeam, 2, 9, {u"team 9 书社"_s}},
        {ScopeInfo::TypeNone, 1, 9, {u"team 9 书社"_s}},
        {ScopeInfo::TypeCommunity, 1, 0, {}},
    };
    for (const Case& c : cases) {
        square->calls.clear();
        cell->setLifeSquareInfo(QVariant::fromValue(homeHotPost(u"甲"_s, u"书社"_s, c.type, c.role)));
        cell->scopeInfo()->scopeId = c.scopeId;
        cell->postSourceClick();
        EXPECT_EQ(square->calls, c.calls) << c.type << " " << c.role << " " << c.scopeId;
    }
    // The poster's name opens the poster's home (not through the square), never for uid 0.
    square->calls.clear();
    cell->posterNameClick();
    EXPECT_TRUE(square->calls.isEmpty());
}

TEST_F(HomeRowsTest, CommunityAndTeamRowsShowCountsAndTheTeamRowIsMirrored)
{
    auto* communityCell = ZqBaseTableViewCell::create<LifeSquareHotCommunityCell>(UITableViewCellStyle::Default,
                                                                                 u"LifeSquareHotCommunityCell"_s);
    auto* teamCell = ZqBaseTableViewCell::create<LifeSquareHotTeamCell>(UITableViewCellStyle::Default, u"LifeSquareHotTeamCell"_s);
    std::unique_ptr<UITableViewCell> owners[] = {std::unique_ptr<UITableViewCell>(communityCell),
                                                 std::unique_ptr<UITableViewCell>(teamCell)};
    communityCell->setLifeSquareInfo(QVariant::fromValue(homeCommunity(1, 0, 0)));
    EXPECT_EQ(communityCell->numberLabel()->text(), u"0人"_s);
    EXPECT_EQ(communityCell->nameLabel()->text(), u"团体1"_s);
    EXPECT_EQ(communityCell->introductionLabel()->numberOfLines(), 2);
    teamCell->setLifeSquareInfo(QVariant::fromValue(homeTeam(3)));
    EXPECT_EQ(teamCell->numberLabel()->text(), u"12人"_s);

    struct Case {
        LifeSquareHotScopeCell* cell;
        QRectF card, avatar, name, introduction, tag, number;
    } const cases[] = {
        {communityCell, {12, 0, 303, 80}, {22, 13, 27, 27}, {61, 10, 240, 20}, {61, 27, 220, 36}, {250, 60, 12, 12}, {264, 58, 55, 16}},
        {teamCell, {6, 0, 303, 80}, {258, 13, 27, 27}, {22, 13, 240, 20}, {22, 32, 220, 36}, {244, 62, 14, 10}, {260, 58, 55, 16}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.cell->bgView()->frame(), c.card);
        EXPECT_EQ(c.cell->avatarView()->frame(), c.avatar);
        EXPECT_EQ(c.cell->nameLabel()->frame(), c.name);
        EXPECT_EQ(c.cell->introductionLabel()->frame(), c.introduction);
        EXPECT_EQ(c.cell->tagImage()->frame(), c.tag);
        EXPECT_EQ(c.cell->numberLabel()->frame(), c.number);
    }

    // A record of the other kind leaves the row empty; a highlight turns the texts white.
    communityCell->setLifeSquareInfo(QVariant::fromValue(homeTeam(3)));
    EXPECT_TRUE(communityCell->nameLabel()->text().isEmpty());
    EXPECT_TRUE(communityCell->numberLabel()->text().isEmpty());
    teamCell->setHighlighted(true);
    EXPECT_TRUE(teamCell->nameLabel()->isHighlighted());
    EXPECT_TRUE(teamCell->bgView()->isHighlighted());
}

TEST_F(HomeRowsTest, TitleRowsSendTheirMoreButtonToTheirDelegateAndTheTeamStripIsMirrored)
{
    struct Recorder : HotPostMoreButtonClickDelegate, HotCommunityMoreButtonDelegate, HotTeamMoreButtonClickDelegate {
        void HotPostMoreButtonClick() override { calls << u"posts"_s; }
        void HotCommunityMoreButtonClick() override { calls << u"communities"_s; }
        void onHotTeamMoreButtonClick() override { calls << u"teams"_s; }
        QStringList calls;
    } recorder;
    auto* post = ZqBaseTableViewCell::create<LifeSquareHotPostTitlebarCell>(UITableViewCellStyle::Default, u"p"_s);
    auto* comm = ZqBaseTableViewCell::create<LifeSquareHotCommTitlebarCell>(UITableViewCellStyle::Default, u"c"_s);
    auto* teams = ZqBaseTableViewCell::create<LifeSquareHotTeamTitlebarCell>(UITableViewCellStyle::Default, u"t"_s);
    std::unique_ptr<UITableViewCell> owners[] = {std::unique_ptr<UITableViewCell>(post), std::unique_ptr<UITableViewCell>(comm),
                                                 std::unique_ptr<UITableViewCell>(teams)};
    // Without a delegate a tap does nothing.
    post->onMoreBtnClick();
    post->setDelegate(&recorder);
    comm->setDelegate(&recorder);
    teams->setDelegate(&recorder);
    for (LifeSquareTitlebarCell* cell : {static_cast<LifeSquareTitlebarCell*>(post), static_cast<LifeSquareTitlebarCell*>(comm),
                                         static_cast<LifeSquareTitlebarCell*>(teams)}) {
        cell->setFrame(QRectF(0, 0, kHomeWidth, LifeSquareTitlebarCell::kRowHeight));
        window->addSubview(cell);
        uikittest::tapView(cell->moreButton());
        cell->removeFromSuperview();
    }
    EXPECT_EQ(recorder.calls, (QStringList{u"posts"_s, u"communities"_s, u"teams"_s}));
    EXPECT_EQ(post->moreButton()->frame(), QRectF(277, 37, 26, 25));
    EXPECT_EQ(teams->moreButton()->frame(), QRectF(17, 37, 26, 25));
    EXPECT_EQ(post->titleLabel()->frame(), QRectF(54, 35, 54, 25));
    EXPECT_EQ(teams->titleLabel()->frame(), QRectF(225, 36, 54, 25));
}

TEST(SearchEmplyCellTest, TheEmptyRowKeepsItsFramesWhateverTheRowsHeight)
{
    auto* cell = ZqBaseTableViewCell::create<SearchEmplyCell>(UITableViewCellStyle::Default, u"LifeSquareEmptyCell"_s);
    std::unique_ptr<UITableViewCell> owner(cell);
    EXPECT_EQ(cell->tipLabel()->text(), u"对不起，你要搜索的内容去了火星"_s);
    EXPECT_EQ(cell->tipLabel()->numberOfLines(), 2);
    cell->setFrame(QRectF(0, 0, 320, 460));
    cell->tipLabel()->setText(u"对不起，这里的内容去了火星"_s.repeated(4));
    EXPECT_EQ(cell->iconImageView()->frame(), QRectF(0, 140, 320, 220));
    EXPECT_EQ(cell->tipImageView()->frame(), QRectF(80, 50, 160, 80));
    EXPECT_EQ(cell->tipLabel()->frame(), QRectF(90, 70, 140, 40));
}

TEST_F(HomeRowsTest, TheWelcomeModuleWithoutAStoredProfileAnswersNothing)
{
    // The square's welcome row asks the module, which decides from the user's stored profile off
    // the main queue; without one it hands over no screen at all.
    WelcomeNewStudentInterface plain;
    int answers = 0;
    plain.createWelcomeNewJumpViewControllerWithCompleteBlock([&](UIViewController*) { ++answers; });
    EXPECT_EQ(answers, 0); // never before the call returns
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
    EXPECT_EQ(answers, 0);
}
