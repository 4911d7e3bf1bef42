// The zoom page on its own, with a recording browser: the zoom limits of tall, page-shaped and
// wide photos, the double tap, the 600-point rule, quarter turns, taps and the progress ring.
#include "PhotoFixtures.h"
#include "UiFrameworkTest.h"

#include "ui_framework/photo/PhotoRecord.h"
#include "ui_framework/photo/ZoomView.h"
#include "ui_framework/view/ZqCircleProgressView.h"

#include "uikit/UIImageView.h"
#include "uikit/UIPinchGestureRecognizer.h"

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace uiframeworktest;
using namespace std::chrono_literals;
using Action = PhotoBrowserPage::DelayedAction;

namespace {

// Records what the page asks; runs delayed actions on the virtual clock like the browser.
class RecordingBrowser : public PhotoBrowserPage {
public:
    UIImage imageForPhoto(const std::shared_ptr<PhotoRecord>& photo) override
    {
        if (!photo)
            return {};
        if (photo->underlyingImage().isNull())
            photo->loadUnderlyingImageAndNotify();
        return photo->underlyingImage();
    }
    bool tapExit() const override { return exitOnTap; }
    bool toolbarVisible() const override { return barsVisible; }
    qint64 style() const override { return browserStyle; }
    UIScrollView* pagingScrollView() const override { return nullptr; }
    void hideToolBar() override
    {
        barsVisible = !barsVisible;
        ++toggles;
    }
    void longPressAction(bool) override { ++saveSheets; }
    void performAfterDelay(Action action, std::chrono::milliseconds delay) override
    {
        timers.push_back(platform::Clock::shared().schedule(platform::DispatchQueue::main(), delay, [this, action] {
            if (action == Action::Close)
                ++closes;
            else
                hideToolBar();
        }));
    }
    void cancelPreviousPerformRequests() override
    {
        for (auto id : timers)
            platform::Clock::shared().cancel(id);
        timers.clear();
    }

    bool exitOnTap = false;
    bool barsVisible = true;
    qint64 browserStyle = 4;
    int toggles = 0;
    int closes = 0;
    int saveSheets = 0;
    std::vector<platform::Clock::TimerId> timers;
};

class ZoomViewTest : public UiFrameworkTest {
protected:
    ZoomView* page(const UIImage& image, QSizeF size = {320, 480})
    {
        auto* zoom = new ZoomView(&browser);
        zoom->setFrame(QRectF(QPointF(0, 0), size));
        window->addSubview(zoom);
        photo = PhotoRecord::photoWithImage(image);
        zoom->setIndex(0);
        zoom->setPhoto(photo);
        zoom->layoutIfNeeded();
        return zoom;
    }

    RecordingBrowser browser;
    std::shared_ptr<PhotoRecord> photo;
};

TEST_F(ZoomViewTest, ZoomLimitsByThePhotosShape)
{
    struct Case {
        QSize image;
        double scaleFactor;
        double minimum;
        double start;
        bool pageScrolls;
    };
    const Case cases[] = {
        {{300, 1200}, 320.0 * 1200 / 300 / 480, 0.4, 0.4, true}, // tall: enlarged, fills the width from the top
        {{160, 240}, 1, 1, 2, false},                             // the page's proportions: fills the page
        {{1000, 750}, 1, 0.32, 0.32, true},
        {{100, 50}, 1, 1, 1, true},                               // small: never shrunk nor enlarged
    };
    for (const Case& c : cases) {
        ZoomView* zoom = page(plainImage(c.image.width(), c.image.height()));
        SCOPED_TRACE(testing::Message() << c.image.width() << "x" << c.image.height());
        EXPECT_NEAR(zoom->ScaleFactor(), c.scaleFactor, 1e-4);
        EXPECT_NEAR(zoom->minimumZoomScale(), c.minimum, 1e-6);
        EXPECT_NEAR(zoom->zoomScale(), c.start, 1e-6);
        EXPECT_DOUBLE_EQ(zoom->maximumZoomScale(), 3);
        EXPECT_EQ(zoom->isScrollEnabled(), c.pageScrolls);
        if (c.scaleFactor != 1) {
            // The whole width, starting at the top, and more below to scroll to.
            EXPECT_NEAR(zoom->imageView()->frame().width(), 320, 0.01);
            EXPECT_DOUBLE_EQ(zoom->imageView()->frame().y(), 0);
            EXPECT_DOUBLE_EQ(zoom->contentOffset().y(), 0);
            EXPECT_GT(zoom->contentSize().height(), 480);
        }
        delete zoom;
    }
}

TEST_F(ZoomViewTest, PhotoSixHundredWideIsShownOnePointNarrower)
{
    auto* zoom = new ZoomView(&browser);
    zoom->setFrame(QRectF(0, 0, 320, 480));
    window->addSubview(zoom);
    // Seen before fitting: with the page as large as the photo the zoom stays 1.
    zoom->setFrame(QRectF(0, 0, 1200, 1200));
    photo = PhotoRecord::photoWithImage(plainImage(600, 400));
    zoom->setPhoto(photo);
    EXPECT_DOUBLE_EQ(zoom->contentSize().width(), 599);
    EXPECT_DOUBLE_EQ(zoom->imageView()->bounds().width(), 599);
}

TEST_F(ZoomViewTest, DoubleTapZoomsInAroundThePointAndBack)
{
    ZoomView* zoom = page(plainImage(1000, 750));
    zoom->handleDoubleTap(QPointF(700, 400));
    advance(600ms);
    EXPECT_NEAR(zoom->zoomScale(), 1.66, 1e-6);
    // The tapped point of the photo is near the middle of the page.
    const QPointF shownAt = QPointF(700, 400) * zoom->zoomScale() - zoom->contentOffset();
    EXPECT_NEAR(shownAt.x(), 160, 1);
    EXPECT_NEAR(shownAt.y(), 240, 1);
    zoom->handleDoubleTap(QPointF(700, 400));
    advance(600ms);
    EXPECT_NEAR(zoom->zoomScale(), 0.32, 1e-6);
}

TEST_F(ZoomViewTest, TwoQuickTapsZoomWithoutClosingOrTogglingTheBars)
{
    for (bool exitOnTap : {true, false}) {
        browser.exitOnTap = exitOnTap;
        browser.closes = browser.toggles = 0;
        ZoomView* zoom = page(plainImage(1000, 750));
        uikittest::tap({160, 240});
        advance(100ms);
        uikittest::tap({160, 240});
        advance(1s);
        EXPECT_NEAR(zoom->zoomScale(), 1.66, 1e-6) << exitOnTap;
        EXPECT_EQ(browser.closes, 0);
        EXPECT_EQ(browser.toggles, 0);
        // One tap alone does its job 0.2 s later.
        zoom->setZoomScale(zoom->minimumZoomScale());
        uikittest::tap({160, 240});
        advance(150ms);
        EXPECT_EQ(browser.closes + browser.toggles, 0);
        advance(100ms);
        EXPECT_EQ(browser.closes, exitOnTap ? 1 : 0);
        EXPECT_EQ(browser.toggles, exitOnTap ? 0 : 1);
        delete zoom;
        advance(1s);
    }
}

TEST_F(ZoomViewTest, RotationSnapsToQuarterTurns)
{
    ZoomView* zoom = page(plainImage(960, 640));
    const QPointF c(160, 240);
    const auto at = [&](double degrees, double radius) {
        const double a = degrees * std::numbers::pi / 180;
        return c + QPointF(std::cos(a) * radius, std::sin(a) * radius);
    };
    // Two fingers turning 100 degrees, then lifted: a quarter turn.
    uikittest::twoFingers(at(180, 90), at(0, 90), at(280, 90), at(100, 90), 20);
    advance(100ms);
    EXPECT_NEAR(std::abs(zoom->rotateAngle()), std::numbers::pi / 2, 1e-9);
    EXPECT_EQ(zoom->imageView()->image().size(), QSizeF(640, 960));
    EXPECT_TRUE(zoom->transform().isIdentity());
    // Back by 80 degrees: upright again.
    uikittest::twoFingers(at(180, 90), at(0, 90), at(100, 90), at(-80, 90), 20);
    advance(100ms);
    EXPECT_NEAR(zoom->rotateAngle(), 0, 1e-9);
    EXPECT_EQ(zoom->imageView()->image().size(), QSizeF(960, 640));
}

TEST_F(ZoomViewTest, TallPhotoCannotBeTurned)
{
    ZoomView* zoom = page(plainImage(300, 1200));
    const QPointF c(160, 240);
    uikittest::twoFingers(c - QPointF(90, 0), c + QPointF(90, 0), c - QPointF(0, 90), c + QPointF(0, 90), 20);
    advance(100ms);
    EXPECT_EQ(zoom->imageView()->image().size(), QSizeF(300, 1200));
    EXPECT_DOUBLE_EQ(zoom->rotateAngle(), 0);
}

TEST_F(ZoomViewTest, ProgressRingUntilThePhotoShowsOverItsThumbnail)
{
    FixtureServer fixtures;
    ASSERT_TRUE(fixtures.listen());
    auto* zoom = new ZoomView(&browser);
    zoom->setFrame(QRectF(0, 0, 320, 480));
    window->addSubview(zoom);
    photo = PhotoRecord::photoWithURL(fixtures.url(QStringLiteral("photo_640x960.jpg")));
    const auto thumb = PhotoRecord::photoWithImage(plainImage(64, 96, Qt::darkGreen));
    zoom->setIndex(0);
    zoom->setPhoto(photo);
    zoom->setThumbPhoto(thumb);
    EXPECT_TRUE(zoom->imageView()->image().isSameImage(thumb->underlyingImage()));

    QList<double> fractions;
    QObject::connect(photo.get(), &PhotoRecord::progressDidChange, zoom, [&](PhotoRecord*, double f) {
        fractions << f;
        EXPECT_FALSE(zoom->hud()->isHidden());
        EXPECT_FALSE(zoom->pinchGestureRecognizer()->isEnabled());
    });
    bool ended = false;
    QObject::connect(photo.get(), &PhotoRecord::loadingDidEnd, zoom, [&] {
        ended = true;
        zoom->displayImage();
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return ended; }));
    ASSERT_FALSE(fractions.isEmpty());
    EXPECT_DOUBLE_EQ(fractions.last(), 1.0);
    EXPECT_DOUBLE_EQ(zoom->prog(), 1.0);
    EXPECT_TRUE(zoom->hud()->isHidden());
    EXPECT_TRUE(zoom->pinchGestureRecognizer()->isEnabled());
    EXPECT_EQ(zoom->imageView()->image().size(), QSizeF(640, 960));

    zoom->prepareForReuse();
    EXPECT_EQ(zoom->index(), -1);
    EXPECT_TRUE(zoom->imageView()->image().isNull());
    EXPECT_EQ(zoom->photo(), nullptr);
}

// A zoomed page as a user meets it: the upright EXIF photo enlarged by a double tap.
TEST_F(ZoomViewTest, GalleryZoomedPage)
{
    ZoomView* zoom = page(fixtureImage(QStringLiteral("photo_exif_right.jpg")), {320, 568});
    EXPECT_EQ(zoom->imageView()->image().size(), QSizeF(640, 960)); // upright
    zoom->handleDoubleTap(QPointF(320, 120));
    advance(600ms);
    EXPECT_GT(zoom->zoomScale(), zoom->minimumZoomScale());
    uikittest::saveGalleryImage(QStringLiteral("photo_zoomed_page.png"));
}

} // namespace
