// The loading cover and the wrap-around banner, offscreen on the virtual clock: the sweep a
// point a tick and its restart, taps only after a failure, no timer left behind; banners of
// three pictures (five pages, three dots, wrapping both ways), one and none.
#include "NewsScreenSupport.h"

#include "news/view/NewsLoadingView.h"
#include "news/view/TopNewsBanner.h"

#include "square/view/detail/BannerPageControl.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIViewController.h"

#include "platform/DispatchQueue.h"
#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

struct CountingDelegate : NewsLoadingViewDelegate {
    int taps = 0;
    void refreshButtonClicked() override { ++taps; }
};

class NewsLoadingBannerTest : public ::testing::Test {
protected:
    // A screen holding the view in the window.
    template<typename View>
    View* place(View* view)
    {
        auto* screen = new UIViewController();
        screen->view()->setBackgroundColor(Qt::darkGray);
        screen->view()->addSubview(view);
        stage.show(screen);
        return view;
    }
    // One timer interval on the clock, and the main queue's work it posted done.
    void tick()
    {
        stage.advance(NewsLoadingView::kSweepInterval);
        bool ran = false;
        platform::DispatchQueue::main()->async([&ran] { ran = true; });
        ASSERT_TRUE(testsupport::waitUntil([&] { return ran; }, std::chrono::seconds(10)));
    }
    static UIImage picture(QColor color)
    {
        QImage image(32, 16, QImage::Format_RGB32);
        image.fill(color);
        return UIImage(image);
    }

    NewsScreenStage stage;
};

} // namespace

TEST_F(NewsLoadingBannerTest, TheSweepAdvancesAPointATickAndStartsAgainAfterTheText)
{
    auto* loading = place(new NewsLoadingView(QRectF(0, 100, 320, 200)));
    loading->setTipText(u"正在加载新闻，请稍候"_s);
    loading->setLoadingColor(QColor(0xf0, 0x8a, 0x24));
    const QRectF tip = loading->tipLabel()->frame();
    ASSERT_GT(tip.width(), 10);
    EXPECT_DOUBLE_EQ(tip.center().x(), 160) << "centred";
    EXPECT_DOUBLE_EQ(loading->effectLabel()->frame().left(), tip.left());

    loading->beginLoading();
    EXPECT_TRUE(loading->isSweeping());
    const int width = int(tip.width());
    for (int expected = 1; expected <= width; ++expected) {
        tick();
        ASSERT_DOUBLE_EQ(loading->effectLabel()->frame().width(), expected);
    }
    tick();
    EXPECT_DOUBLE_EQ(loading->effectLabel()->frame().width(), 0) << "past the text: from the left edge again";
    for (int i = 0; i < width / 2; ++i)
        tick();
    uikittest::saveGalleryImage(u"news_loading_sweep.png"_s);

    const struct {
        const char* name;
        std::function<void()> end;
    } endings[] = {{"finished", [&] { loading->finishLoading(); }}, {"failed", [&] { loading->failLoading(); }}};
    for (const auto& ending : endings) {
        loading->beginLoading();
        tick();
        ending.end();
        EXPECT_FALSE(loading->isSweeping()) << ending.name;
        EXPECT_DOUBLE_EQ(loading->effectLabel()->frame().width(), 0) << ending.name;
        tick();
        EXPECT_DOUBLE_EQ(loading->effectLabel()->frame().width(), 0) << ending.name << ": no timer left";
    }
}

TEST_F(NewsLoadingBannerTest, TapsReachTheDelegateOnlyAfterAFailure)
{
    auto* loading = place(new NewsLoadingView(QRectF(0, 100, 320, 200)));
    loading->setTipText(u"加载失败，点击重试"_s);
    CountingDelegate delegate;
    loading->setDelegate(&delegate);

    uikittest::tapView(loading->refreshButton());
    EXPECT_EQ(delegate.taps, 0) << "after creation";
    loading->beginLoading();
    uikittest::tapView(loading->refreshButton());
    EXPECT_EQ(delegate.taps, 0) << "while loading";
    loading->failLoading();
    EXPECT_EQ(loading->refreshButton()->frame(), loading->bounds()) << "the whole view";
    uikittest::tapView(loading->refreshButton());
    EXPECT_EQ(delegate.taps, 1);
    uikittest::saveGalleryImage(u"news_loading_failed.png"_s);
    loading->finishLoading();
    uikittest::tapView(loading->refreshButton());
    EXPECT_EQ(delegate.taps, 2) << "a later finish keeps the button";
    loading->setDelegate(nullptr);
}

TEST_F(NewsLoadingBannerTest, ThreePicturesMakeFivePagesThatWrapBothWays)
{
    auto* banner = place(new TopNewsBanner(QRectF(0, 64, 320, 150)));
    std::vector<int> tapped;
    banner->setClickBlock([&tapped](int page) { tapped.push_back(page); });
    banner->setDataArray({QVariant::fromValue(picture(Qt::red)), QVariant::fromValue(picture(Qt::green)),
                          QVariant::fromValue(picture(Qt::blue))});
    UIScrollView* pager = banner->scrollView();
    ASSERT_EQ(banner->dataArray().size(), 5);
    EXPECT_EQ(banner->imageViews().size(), 5);
    EXPECT_DOUBLE_EQ(pager->contentSize().width(), 5 * 320);
    EXPECT_EQ(banner->pageControl()->numberOfPages(), 3);
    EXPECT_DOUBLE_EQ(pager->contentOffset().x(), 320) << "on the first picture";
    EXPECT_EQ(banner->pageControl()->currentPage(), 0);
    EXPECT_TRUE(banner->imageViews()[0]->image().isSameImage(banner->imageViews()[3]->image())) << "the last in front";
    EXPECT_TRUE(banner->imageViews()[4]->image().isSameImage(banner->imageViews()[1]->image())) << "the first at the end";
    uikittest::saveGalleryImage(u"news_banner.png"_s);

    const struct {
        qreal offset;
        qreal landsAt;
        int page;
    } moves[] = {
        {640, 640, 1},   // the second picture
        {960, 960, 2},   // the last
        {1280, 320, 0},  // past the last: the first
        {0, 960, 2},     // back from the first: the last
    };
    for (const auto& move : moves) {
        pager->setContentOffset(QPointF(move.offset, 0), false);
        EXPECT_DOUBLE_EQ(pager->contentOffset().x(), move.landsAt) << move.offset;
        EXPECT_EQ(banner->pageControl()->currentPage(), move.page) << move.offset;
    }
    banner->handleTap();
    EXPECT_EQ(tapped, std::vector<int>{2});
}

TEST_F(NewsLoadingBannerTest, OneOrNoPictureShowsOnePageWithoutCopies)
{
    auto* banner = place(new TopNewsBanner(QRectF(0, 64, 320, 150)));
    banner->setDataArray({QVariant::fromValue(picture(Qt::red))});
    EXPECT_EQ(banner->dataArray().size(), 1);
    EXPECT_EQ(banner->imageViews().size(), 1);
    EXPECT_EQ(banner->pageControl()->numberOfPages(), 1);
    EXPECT_DOUBLE_EQ(banner->scrollView()->contentOffset().x(), 0);

    banner->setDataArray({});
    EXPECT_TRUE(banner->imageViews().isEmpty()) << "views beyond the pictures go";
    EXPECT_EQ(banner->pageControl()->numberOfPages(), 1);
    EXPECT_DOUBLE_EQ(banner->scrollView()->contentSize().width(), 0);

    banner->setDataArray({QVariant(42)});
    ASSERT_FALSE(uikittest::shownAlerts().isEmpty());
    EXPECT_EQ(uikittest::shownAlerts().first()->title(), u"提示:"_s);
    EXPECT_EQ(uikittest::shownAlerts().first()->message(), u"传入数据格式错误!"_s);
}
