// The square tab as 张磊 meets it against the stand-in backend: the home page's banner strip
// shows a picture on every banner and its page dots whole, the page reaches down to the tab
// bar, and a team's dark side menu, opened from the square, turns the status bar light while it
// shows.
#include "SquareAppTest.h"

#include "square/controller/DrawerContainerViewController.h"
#include "square/controller/LifeSquareContainerViewController.h"
#include "square/controller/LifeSquareViewController.h"
#include "square/view/LifeSqureNavgationbarView.h"
#include "square/view/LifeSquareBannerCell.h"
#include "square/view/LifeSquareHotScopeCell.h"
#include "square/view/detail/BannerPageControl.h"

#include "ui_framework/controller/ZqBaseTableViewController.h"
#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/view/CustomSegmentControl.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBar.h"
#include "uikit/UITableView.h"

#include "testsupport/Wait.h"
#include "uikittest/TextContrast.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class SquareTabEndToEndTest : public SquareAppTest {
protected:
    static QRectF onScreen(UIView* view) { return view->convertRectToView(view->bounds(), nullptr); }
};

TEST_F(SquareTabEndToEndTest, EveryBannerShowsItsPictureItsDotsShowWholeAndThePageReachesTheTabBar)
{
    LifeSquareViewController* home = openSquare();
    ASSERT_TRUE(home);
    LifeSquareBannerCell* banners = bannerCell(home);
    ASSERT_GE(banners->bannerCount(), 2) << "the seeded square has several banners";

    // Every banner's picture comes: none stays empty or on the placeholder.
    const UIImage placeholder = UIImage::imageNamed(u"createCommunity_avatar_new.png"_s);
    const auto pictureless = [&] {
        QStringList names;
        for (qsizetype index = 0; index < banners->imageArray().size(); ++index) {
            const UIImage shown = banners->imageArray().at(index)->image();
            if (shown.isNull() || shown.isSameImage(placeholder))
                names << banners->titleArray().at(index)->text();
        }
        return names;
    };
    EXPECT_TRUE(testsupport::waitUntil([&] { return pictureless().isEmpty(); }, kPatience))
        << "banners without their picture: " << pictureless().join(u", "_s).toStdString();

    // The dots fit their control, so none is cut at its edges.
    BannerPageControl* dots = banners->specialPageControl();
    ASSERT_TRUE(dots);
    EXPECT_EQ(dots->numberOfPages(), banners->bannerCount());
    EXPECT_GE(dots->bounds().width(), dots->sizeForNumberOfPages(dots->numberOfPages()).width())
        << dots->numberOfPages() << " dots in a control " << dots->bounds().width() << " wide";
    EXPECT_TRUE(onScreen(banners).contains(onScreen(dots))) << "the dots lie on the banner";

    // The page ends on the tab bar: its last card is not cut above it.
    const QRectF page = onScreen(home->view());
    const QRectF table = onScreen(home->contentTableView());
    const QRectF bar = onScreen(m_tabs->tabBar());
    EXPECT_DOUBLE_EQ(page.bottom(), bar.top()) << "the page ends " << bar.top() - page.bottom() << " points above the tab bar";
    EXPECT_DOUBLE_EQ(table.bottom(), bar.top()) << "the list ends " << bar.top() - table.bottom() << " points above the tab bar";
    ASSERT_TRUE(testsupport::waitUntil([&] { return !uikittest::animatesAnything(m_tabs->view()); }, kPatience));
    uikittest::saveGalleryImage(u"square_app_home.png"_s);

    // So does the subscriptions' page, the title bar's second tab.
    auto* container = static_cast<LifeSquareContainerViewController*>(m_tabs->squareController());
    ASSERT_TRUE(uikittest::tapWhenTouchable(container->titlebarView()->segmentControl()->segmentArray().at(1), kPatience));
    auto* subscriptions = dynamic_cast<ZqBaseTableViewController*>(container->lifeSquareSubscripViewController());
    ASSERT_TRUE(subscriptions);
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(subscriptions->contentTableView()); }, kPatience));
    EXPECT_DOUBLE_EQ(onScreen(subscriptions->contentTableView()).bottom(), bar.top());
}

// The strip turns its pages only while it shows: paged away behind the subscriptions, it rests
// on its page, and it turns again once the square's page is back.
TEST_F(SquareTabEndToEndTest, TheBannerStripRestsWhileTheSubscriptionsShowAndTurnsAgainBack)
{
    LifeSquareViewController* home = openSquare();
    ASSERT_TRUE(home);
    LifeSquareBannerCell* banners = bannerCell(home);
    ASSERT_GE(banners->bannerCount(), 2);
    UIScrollView* strip = banners->scrollView();
    ASSERT_TRUE(strip);
    const auto turnsFrom = [strip](qreal x) {
        return testsupport::waitUntil([strip, x] { return strip->contentOffset().x() != x; }, std::chrono::seconds(10));
    };
    EXPECT_TRUE(turnsFrom(strip->contentOffset().x())) << "the strip turns while it shows";

    auto* container = static_cast<LifeSquareContainerViewController*>(m_tabs->squareController());
    CustomSegmentControl* segments = container->titlebarView()->segmentControl();
    ASSERT_TRUE(uikittest::tapWhenTouchable(segments->segmentArray().at(1), kPatience));
    auto* subscriptions = dynamic_cast<ZqBaseTableViewController*>(container->lifeSquareSubscripViewController());
    ASSERT_TRUE(subscriptions);
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(subscriptions->contentTableView()); }, kPatience));
    testsupport::spinFor(std::chrono::milliseconds(500)); // a slide begun before the switch ends
    const qreal resting = strip->contentOffset().x();
    testsupport::spinFor(2 * LifeSquareBannerCell::kPagingInterval + std::chrono::milliseconds(500));
    EXPECT_EQ(strip->contentOffset().x(), resting) << "the strip turned behind the subscriptions";

    ASSERT_TRUE(uikittest::tapWhenTouchable(segments->segmentArray().at(0), kPatience));
    EXPECT_TRUE(turnsFrom(resting)) << "the strip turns again once the square shows";
}

TEST_F(SquareTabEndToEndTest, ATeamsDarkSideMenuTurnsTheStatusBarLightWhileItShows)
{
    LifeSquareViewController* home = openSquare();
    ASSERT_TRUE(home);
    ASSERT_EQ(UIApplication::sharedApplication()->statusBarStyle(), UIStatusBarStyle::Default);

    // A hot team of the square, at the page's end, opens its home in its drawer.
    UITableView* table = home->contentTableView();
    LifeSquareHotTeamCell* team = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        table->setContentOffset(QPointF(0, std::max(0.0, table->contentSize().height() - table->bounds().height())), false);
        table->layoutIfNeeded();
        const auto rows = uikittest::subviewsOfType<LifeSquareHotTeamCell>(table);
        team = rows.isEmpty() ? nullptr : rows.first();
        return team && !team->nameLabel()->text().isEmpty();
    }, kPatience)) << "the square lists its hot teams";
    uikittest::scrollIntoSight(team);
    ASSERT_TRUE(uikittest::tapWhenTouchable(team, kPatience));
    UINavigationController* navigation = home->navigationController();
    ASSERT_TRUE(navigation);
    DrawerContainerViewController* drawer = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        drawer = dynamic_cast<DrawerContainerViewController*>(navigation->topViewController());
        return drawer && !drawer->isMovingToParentViewController() && uikittest::takesTouches(drawer->view());
    }, kPatience)) << "the team's home in its drawer";

    // Its menu button slides the dark menu in: the status bar turns light over it, and reads.
    auto* center = dynamic_cast<ZqBaseViewController*>(drawer->centerViewController());
    ASSERT_TRUE(center);
    ASSERT_TRUE(uikittest::tapWhenTouchable(center->navigationHeader()->rightButton(), kPatience));
    ASSERT_TRUE(testsupport::waitUntil([&] { return drawer->isOpen() && !uikittest::animatesAnything(drawer->view()); }, kPatience));
    EXPECT_EQ(UIApplication::sharedApplication()->statusBarStyle(), UIStatusBarStyle::LightContent);
    uikittest::expectDrawingsReadable(u"the team's side menu"_s);
    uikittest::saveGalleryImage(u"square_app_team_menu.png"_s);

    // Closed again, the team's light page has the dark status bar back.
    drawer->closeDrawer(true);
    ASSERT_TRUE(testsupport::waitUntil([&] { return drawer->isClosed(); }, kPatience));
    EXPECT_EQ(UIApplication::sharedApplication()->statusBarStyle(), UIStatusBarStyle::Default);
    uikittest::expectDrawingsReadable(u"the team's home"_s);
}

} // namespace
