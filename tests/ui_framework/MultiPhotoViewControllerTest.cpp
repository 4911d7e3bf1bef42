// The photo browser: its styles' bars and buttons, paging with at most three decoded photos,
// deleting (synchronous, asynchronous, offline, at the end), failed loads, the title, and the
// thumbnail transition.
#include "PhotoFixtures.h"
#include "UiFrameworkTest.h"

#include "ui_framework/assets/ZqAssetsLibrary.h"
#include "ui_framework/photo/MultiPhotoViewController.h"
#include "ui_framework/photo/PhotoRecord.h"
#include "ui_framework/photo/ZoomView.h"

#include "uikit/UIApplication.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITextView.h"
#include "uikit/UIToolbar.h"

#include "platform/Services.h"
#include "testsupport/FakeReachability.h"
#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace uiframeworktest;
using namespace std::chrono_literals;

namespace {

QList<PhotoRecordPtr> imagePhotos(int count)
{
    QList<PhotoRecordPtr> photos;
    for (int i = 0; i < count; ++i)
        photos << PhotoRecord::photoWithImage(plainImage(640, 960, QColor::fromHsv((i * 37) % 360, 160, 200)));
    return photos;
}

class RecordingHost : public MultiPhotoViewControllerActionDelegate {
public:
    bool answersRemovePhotoAtIndex() const override { return synchronous; }
    void removePhotoAtIndex(qint64 index) override { removed << index; }
    bool answersAsynRemovePhotoAtIndex() const override { return !synchronous; }
    void asynRemovePhotoAtIndex(qint64 index, std::function<void(bool)> complete) override
    {
        removed << index;
        pending = std::move(complete);
    }

    bool synchronous = true;
    QList<qint64> removed;
    std::function<void(bool)> pending;
};

class MultiPhotoViewControllerTest : public UiFrameworkTest {
protected:
    void SetUp() override
    {
        UiFrameworkTest::SetUp();
        platform::Services::setReachability(reachability);
        navigation = showNavigation(&root);
    }
    void TearDown() override
    {
        window->setRootViewController(nullptr);
        platform::Services::setReachability(nullptr);
        UiFrameworkTest::TearDown();
    }

    MultiPhotoViewController* open(const QList<PhotoRecordPtr>& photos, qint64 style, qint64 photoIndex = 0,
                                   const QList<PhotoRecordPtr>& thumbs = {})
    {
        auto* browser = MultiPhotoViewController::initWithImage(photos, thumbs, style, QStringLiteral("相册"));
        browser->setPhotoIndex(photoIndex);
        browser->setActionDelegate(&host);
        navigation->pushViewController(browser, false);
        advance(50ms);
        return browser;
    }

    void swipeTo(MultiPhotoViewController* browser, qint64 index)
    {
        UIScrollView* pager = browser->pagingScrollView();
        pager->setContentOffset(QPointF(pager->bounds().width() * double(index), 0));
        // Tiling after a scroll is queued on the main queue.
        EXPECT_TRUE(testsupport::waitUntil([&] { return pageAt(browser, index) != nullptr; }));
        advance(50ms);
    }

    ZoomView* pageAt(MultiPhotoViewController* browser, qint64 index)
    {
        for (ZoomView* page : browser->visiblePages())
            if (page->index() == index)
                return page;
        return nullptr;
    }

    QString title(MultiPhotoViewController* browser) { return browser->navigationHeader()->centerTitleLabel()->text(); }

    std::shared_ptr<testsupport::FakeReachability> reachability = std::make_shared<testsupport::FakeReachability>();
    RecordingHost host;
    UIViewController* root = nullptr;             // owned by the navigation
    UINavigationController* navigation = nullptr; // owned by the window
};

TEST_F(MultiPhotoViewControllerTest, StylesChooseTheirButtonsAndBars)
{
    struct Case {
        qint64 style;
        bool toolbarShown;
        int buttons;
        bool barsAtStart;
        bool barsAfterWait;
    };
    const Case cases[] = {
        {0, false, 1, false, false}, {1, true, 2, true, false}, {2, false, 0, true, true}, {3, true, 1, true, false},
        {4, true, 1, true, false},   {5, true, 2, true, false}, {6, true, 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style);
        MultiPhotoViewController* browser = open(imagePhotos(5), c.style);
        EXPECT_EQ(browser->bottomToolbar()->superview() == browser->view(), c.toolbarShown);
        EXPECT_EQ(browser->bottomToolbar()->items().size(), c.buttons);
        EXPECT_EQ(browser->toolbarVisible(), c.barsAtStart);
        EXPECT_EQ(browser->capView() != nullptr, c.style == 2);
        EXPECT_EQ(browser->bottomView() != nullptr, c.style == 2);
        advance(1400ms);
        EXPECT_EQ(browser->toolbarVisible(), c.barsAtStart);
        advance(400ms);
        EXPECT_EQ(browser->toolbarVisible(), c.barsAfterWait);
        EXPECT_EQ(browser->navigationHeader()->headerView()->isHidden(), !c.barsAfterWait);
        navigation->popViewControllerAnimated(false);
        advance(50ms);
    }
}

TEST_F(MultiPhotoViewControllerTest, OpensAtTheGivenPhotoWithOnlyItsPage)
{
    MultiPhotoViewController* browser = open(imagePhotos(5), 4, 3);
    EXPECT_EQ(browser->currentIndex(), 3);
    EXPECT_EQ(title(browser), QStringLiteral("4/5"));
    ASSERT_EQ(browser->visiblePages().size(), 1);
    EXPECT_EQ((*browser->visiblePages().begin())->index(), 3);
    // A neighbour comes in as soon as it scrolls into view.
    UIScrollView* pager = browser->pagingScrollView();
    pager->setContentOffset(pager->contentOffset() + QPointF(30, 0));
    EXPECT_TRUE(testsupport::waitUntil([&] { return pageAt(browser, 4) != nullptr; }));
}

TEST_F(MultiPhotoViewControllerTest, OnlyTheViewedPhotoAndItsNeighboursStayDecoded)
{
    FixtureServer fixtures;
    ASSERT_TRUE(fixtures.listen());
    QList<PhotoRecordPtr> photos;
    for (int i = 0; i < 12; ++i)
        photos << PhotoRecord::photoWithURL(fixtures.url(QStringLiteral("photo_640x960.jpg?n=%1").arg(i)));
    MultiPhotoViewController* browser = open(photos, 4);
    for (qint64 index = 1; index <= 8; ++index)
        swipeTo(browser, index);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return !photos[7]->underlyingImage().isNull() && !photos[8]->underlyingImage().isNull()
            && !photos[9]->underlyingImage().isNull();
    }));
    for (qint64 slot = 0; slot < 12; ++slot) {
        const bool kept = slot >= 7 && slot <= 9;
        EXPECT_EQ(browser->visiblePhotos()[slot] != nullptr, kept) << slot;
        EXPECT_EQ(!photos[slot]->underlyingImage().isNull(), kept) << slot;
    }
    EXPECT_LE(browser->visiblePages().size(), 2);
}

TEST_F(MultiPhotoViewControllerTest, DeletingFollowsTheHostAndKeepsTheIndexInRange)
{
    struct Case {
        const char* name;
        int count;
        qint64 at;
        bool synchronous;
        bool online;
        qint64 swipeBeforeAnswer; // -1: none
        int left;
        qint64 viewed;
        QString title;
    };
    const Case cases[] = {
        {"middle, synchronous", 5, 2, true, true, -1, 4, 2, QStringLiteral("3/4")},
        {"synchronous while offline", 5, 2, true, false, -1, 4, 2, QStringLiteral("3/4")},
        {"last of five", 5, 4, true, true, -1, 4, 3, QStringLiteral("4/4")},
        {"asynchronous", 5, 1, false, true, -1, 4, 1, QStringLiteral("2/4")},
        {"asynchronous offline", 5, 1, false, false, -1, 5, 1, QStringLiteral("2/5")},
        {"asynchronous, swiped meanwhile", 5, 1, false, true, 3, 4, 3, QStringLiteral("4/4")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reachability->setStatus(c.online ? platform::NetworkStatus::ReachableViaWiFi : platform::NetworkStatus::NotReachable);
        host = RecordingHost();
        host.synchronous = c.synchronous;
        const QList<PhotoRecordPtr> photos = imagePhotos(c.count);
        MultiPhotoViewController* browser = open(photos, 6, c.at);
        browser->removeImageClick();
        if (c.swipeBeforeAnswer >= 0)
            swipeTo(browser, c.swipeBeforeAnswer);
        if (host.pending)
            host.pending(true);
        advance(50ms);
        const bool asked = c.synchronous || c.online;
        EXPECT_EQ(host.removed, asked ? QList<qint64>{c.at} : QList<qint64>{});
        ASSERT_EQ(browser->photoArray().size(), c.left);
        EXPECT_EQ(browser->photoArray().contains(photos[c.at]), c.left == c.count);
        EXPECT_EQ(browser->currentIndex(), c.viewed);
        EXPECT_EQ(title(browser), c.title);
        // The viewed page shows the photo now at that index.
        ZoomView* page = pageAt(browser, c.viewed);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->photo(), browser->photoArray()[c.viewed]);
        navigation->popViewControllerAnimated(false);
        advance(50ms);
    }
}

TEST_F(MultiPhotoViewControllerTest, DeletingTheOnlyPhotoCloses)
{
    MultiPhotoViewController* browser = open(imagePhotos(1), 3);
    browser->removeImageClick();
    advance(800ms);
    EXPECT_TRUE(browser->photoArray().isEmpty());
    EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(MultiPhotoViewControllerTest, AMissingPhotoIsTriedThreeTimesThenKeepsItsThumbnail)
{
    FixtureServer fixtures;
    ASSERT_TRUE(fixtures.listen());
    const auto photo = PhotoRecord::photoWithURL(fixtures.missing(QStringLiteral("gone.jpg")));
    const auto thumb = PhotoRecord::photoWithImage(plainImage(64, 96, Qt::darkGreen));
    MultiPhotoViewController* browser = open({photo, imagePhotos(1).first()}, 4, 0, {thumb});
    ASSERT_TRUE(testsupport::waitUntil([&] {
        advance(100ms);
        return fixtures.missingAsks >= 3;
    }));
    // No further tries however long the page stays.
    for (int i = 0; i < 30; ++i)
        advance(200ms);
    testsupport::spinFor(200ms);
    EXPECT_EQ(fixtures.missingAsks, 3);
    ZoomView* page = pageAt(browser, 0);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->imageView()->image().isSameImage(thumb->underlyingImage()));
    // Viewed again: one more round.
    swipeTo(browser, 1);
    swipeTo(browser, 0);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        advance(100ms);
        return fixtures.missingAsks >= 4;
    }));
}

TEST_F(MultiPhotoViewControllerTest, EmptyListIsTitledOneOfNothing)
{
    MultiPhotoViewController* browser = open({}, 4);
    EXPECT_EQ(title(browser), QStringLiteral("1/0"));
    EXPECT_EQ(browser->pagingScrollView()->contentSize().width(), 0);
    EXPECT_TRUE(browser->visiblePages().isEmpty());
    browser->saveToAlbumAction(); // nothing to save: reports the failure, acts on nothing
    browser->removeImageClick();
    EXPECT_TRUE(host.removed.isEmpty());
}

TEST_F(MultiPhotoViewControllerTest, SavingWritesThePhotoIntoTheCameraRoll)
{
    testsupport::TempDir library;
    ZqAssetsLibrary::setLibraryFolder(library.path());
    MultiPhotoViewController* browser = open(imagePhotos(2), 4, 1);
    browser->saveToAlbumAction();
    const QDir roll(library.path() + QStringLiteral("/Camera Roll"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return roll.entryList(QDir::Files).size() == 1; }));
    EXPECT_EQ(QImage(roll.filePath(roll.entryList(QDir::Files).first())).size(), QSize(640, 960));
}

TEST_F(MultiPhotoViewControllerTest, SharingWithoutAMicroblogEditorPushesNothing)
{
    MultiPhotoViewController* browser = open(imagePhotos(2), 6);
    browser->shareAction();
    advance(800ms);
    EXPECT_EQ(navigation->topViewController(), browser);
}

TEST_F(MultiPhotoViewControllerTest, ClosingWithFewerRectanglesThanPhotosPopsPlainly)
{
    auto* thumbnail = new UIImageView(QRectF(20, 100, 60, 60));
    root->view()->addSubview(thumbnail);
    auto* browser = MultiPhotoViewController::initWithImage(imagePhotos(3), {}, 0, {});
    browser->setPhotoIndex(0);
    browser->addAnimationViewArray({thumbnail});
    EXPECT_EQ(browser->popViewFrameArray().size(), 1);
    navigation->pushViewController(browser, false);
    advance(50ms);
    swipeTo(browser, 2);
    browser->onclose();
    advance(800ms);
    EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(MultiPhotoViewControllerTest, ThumbnailInAScrolledTableIsAimedAtWhereItShows)
{
    auto* table = new UITableView(QRectF(0, 64, 320, 504), UITableViewStyle::Plain);
    table->setContentSize(QSizeF(320, 2000));
    root->view()->addSubview(table);
    auto* thumbnail = new UIImageView(QRectF(10, 400, 60, 60));
    table->addSubview(thumbnail);
    table->setContentOffset(QPointF(0, 300));
    // Where the window shows it: the table's offset taken off.
    const QRectF shown = thumbnail->convertRectToView(thumbnail->bounds(), nullptr);
    EXPECT_EQ(shown.y(), 64 + 400 - 300 + root->view()->frame().y());
    EXPECT_EQ(MultiPhotoViewController::relativeFrameForScreenWithView(thumbnail), shown);
}

TEST_F(MultiPhotoViewControllerTest, TransitionsTakeTheirDuration)
{
    for (double duration : {0.5, 0.0}) {
        SCOPED_TRACE(duration);
        auto* thumbnail = new UIImageView(QRectF(20, 100, 60, 60));
        root->view()->addSubview(thumbnail);
        auto* browser = MultiPhotoViewController::initWithImage(imagePhotos(1), {}, 0, {});
        browser->setPhotoIndex(0);
        browser->addAnimationViewArray({thumbnail});
        browser->setAnimationDuration(duration);
        navigation->pushViewController(browser, false);
        const double expected = duration == 0 ? 0.3 : duration;
        EXPECT_DOUBLE_EQ(browser->animationDuration(), expected);
        ZoomView* page = pageAt(browser, 0);
        ASSERT_NE(page, nullptr);
        // Growing out of the thumbnail (the widget shows the animated frame).
        EXPECT_LT(page->QWidget::geometry().width(), 320);
        advance(std::chrono::milliseconds(int(expected * 1000) - 50));
        EXPECT_LT(page->QWidget::geometry().width(), 320);
        advance(100ms);
        EXPECT_EQ(page->QWidget::geometry().width(), 320);
        // A zoomed page snaps back before it shrinks.
        page->setZoomScale(page->maximumZoomScale());
        browser->onclose();
        EXPECT_DOUBLE_EQ(page->zoomScale(), page->minimumZoomScale());
        advance(std::chrono::milliseconds(int(expected * 1000) - 50));
        EXPECT_EQ(navigation->topViewController(), browser);
        advance(100ms);
        EXPECT_EQ(navigation->topViewController(), root);
        thumbnail->removeFromSuperview();
        delete thumbnail;
    }
}

TEST_F(MultiPhotoViewControllerTest, UnloadedPhotoOpensWithoutAnimation)
{
    FixtureServer fixtures;
    ASSERT_TRUE(fixtures.listen());
    auto* thumbnail = new UIImageView(QRectF(20, 100, 60, 60));
    root->view()->addSubview(thumbnail);
    auto* browser = MultiPhotoViewController::initWithImage(
        {PhotoRecord::photoWithURL(fixtures.url(QStringLiteral("photo_960x640.jpg")))}, {}, 0, {});
    browser->setPhotoIndex(0);
    browser->addAnimationViewArray({thumbnail});
    navigation->pushViewController(browser, false);
    ZoomView* page = pageAt(browser, 0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->QWidget::geometry().width(), 320); // no growing
    EXPECT_FALSE(page->isHidden());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->imageView()->image().isNull(); }));
    EXPECT_EQ(page->imageView()->image().size(), QSizeF(960, 640));
}

// What a user meets: the browser at "4/5" with its bars (style 4); style 2 with a caption.
TEST_F(MultiPhotoViewControllerTest, GalleryBrowserStyles)
{
    QList<PhotoRecordPtr> photos;
    for (const char* name : {"photo_640x960.jpg", "photo_960x640.jpg", "photo_640x640.jpg", "photo_exif_right.jpg",
                             "photo_300x1200.jpg"})
        photos << PhotoRecord::photoWithImage(fixtureImage(QString::fromLatin1(name)));
    MultiPhotoViewController* browser = open(photos, 4, 3);
    EXPECT_EQ(title(browser), QStringLiteral("4/5"));
    uikittest::saveGalleryImage(QStringLiteral("photo_browser_style4.png"));
    navigation->popViewControllerAnimated(false);
    advance(50ms);

    photos[1]->setCaption(QStringLiteral("校园的秋天：图书馆前的银杏大道，落叶铺满了整条路。"));
    photos[1]->setSource(QStringLiteral("来源：校园新闻"));
    browser = open(photos, 2, 1);
    advance(2s);
    EXPECT_TRUE(browser->toolbarVisible());
    EXPECT_EQ(browser->signature()->text(), QStringLiteral("来源：校园新闻"));
    // Lines of 15 points: the large index and the caption's two lines fit the caption area
    // uncut, between its insets.
    UITextView* caption = browser->captionTextView();
    EXPECT_EQ(caption->attributedText().string(), QStringLiteral("2/5") + photos[1]->caption());
    EXPECT_LE(caption->contentHeight(), caption->bounds().height());
    uikittest::saveGalleryImage(QStringLiteral("photo_browser_style2_caption.png"));
}

} // namespace
