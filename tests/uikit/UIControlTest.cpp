#include "UIKitTestSupport.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageCache.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

using namespace uikittest;

namespace {

class ControlTest : public UIKitTest {
protected:
    UIButton* addButton(const QRectF& frame)
    {
        auto* button = new UIButton(UIButtonType::System, frame);
        button->setTitle(QStringLiteral("确定"), UIControlStateFlag::Normal);
        window->addSubview(button);
        for (auto [event, name] : {std::pair{UIControlEvent::TouchDown, "down"}, std::pair{UIControlEvent::TouchUpInside, "upInside"},
                                   std::pair{UIControlEvent::TouchUpOutside, "upOutside"}, std::pair{UIControlEvent::TouchDragExit, "exit"},
                                   std::pair{UIControlEvent::TouchCancel, "cancel"}}) {
            const QString label = QString::fromLatin1(name);
            button->addAction(event, [this, label](UIControl*, UIEvent*) { events << label; });
        }
        return button;
    }
    QStringList events;
};

TEST_F(ControlTest, TapSendsTouchDownThenTouchUpInside)
{
    UIButton* button = addButton(QRectF(100, 100, 80, 40));
    touchDown({120, 120});
    EXPECT_TRUE(button->isHighlighted());
    touchUp({120, 120});
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(events, (QStringList{QStringLiteral("down"), QStringLiteral("upInside")}));
}

TEST_F(ControlTest, DraggingFarOutsideEndsOutsideButNearSlopStillCounts)
{
    UIButton* button = addButton(QRectF(100, 100, 80, 40));
    drag({120, 120}, {200, 160}); // 20 points past the edge: within the slop
    EXPECT_TRUE(events.contains(QStringLiteral("upInside")));
    events.clear();
    drag({120, 120}, {300, 400});
    EXPECT_EQ(events, (QStringList{QStringLiteral("down"), QStringLiteral("exit"), QStringLiteral("upOutside")}));
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(ControlTest, DisabledControlsSendNothingAndDeadTargetsAreSkipped)
{
    UIButton* button = addButton(QRectF(100, 100, 80, 40));
    button->setEnabled(false);
    tap({120, 120});
    EXPECT_TRUE(events.isEmpty());
    button->setEnabled(true);
    int calls = 0;
    auto target = std::make_unique<QObject>();
    button->addTarget(target.get(), UIControlEvent::TouchUpInside, [&](UIControl*, UIEvent*) { ++calls; });
    tap({120, 120});
    EXPECT_EQ(calls, 1);
    target.reset();
    tap({120, 120});
    EXPECT_EQ(calls, 1);
    auto other = std::make_unique<QObject>();
    button->addTarget(other.get(), UIControlEvent::TouchUpInside, [&](UIControl*, UIEvent*) { ++calls; });
    button->removeTarget(other.get(), UIControlEvent::TouchUpInside);
    tap({120, 120});
    EXPECT_EQ(calls, 1);
}

TEST_F(ControlTest, ButtonStatesFallBackToNormal)
{
    UIButton button(UIButtonType::Custom, QRectF(0, 0, 100, 40));
    button.setTitle(QStringLiteral("普通"), UIControlStateFlag::Normal);
    button.setTitle(QStringLiteral("选中"), UIControlStateFlag::Selected);
    button.setTitleColor(Qt::red, UIControlStateFlag::Highlighted);
    struct Case {
        bool selected, highlighted, enabled;
        const char* title;
    } cases[] = {{false, false, true, "普通"}, {true, false, true, "选中"}, {false, true, true, "普通"},
                 {true, true, true, "选中"},   {false, false, false, "普通"}};
    for (const Case& c : cases) {
        button.setSelected(c.selected);
        button.setHighlighted(c.highlighted);
        button.setEnabled(c.enabled);
        EXPECT_EQ(button.currentTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(button.titleLabel()->text(), QString::fromUtf8(c.title));
    }
    button.setSelected(false);
    button.setEnabled(true);
    button.setHighlighted(true);
    EXPECT_EQ(button.currentTitleColor(), QColor(Qt::red));
    // Setting a state again replaces its value; the others keep theirs.
    button.setHighlighted(false);
    button.setTitle(QStringLiteral("再来"), UIControlStateFlag::Normal);
    EXPECT_EQ(button.currentTitle(), QStringLiteral("再来"));
    button.setSelected(true);
    EXPECT_EQ(button.currentTitle(), QStringLiteral("选中"));
}

UIImage solidImage(const QSize& pixels, const QColor& color, qreal scale = 1)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return UIImage(image, scale);
}

TEST_F(ControlTest, ImageSitsLeftOfTitleAndInsetsMoveThem)
{
    auto* button = new UIButton(UIButtonType::Custom, QRectF(0, 0, 200, 44));
    window->addSubview(button);
    button->setImage(solidImage(QSize(40, 40), Qt::red, 2), UIControlStateFlag::Normal);
    button->setTitle(QStringLiteral("标题"), UIControlStateFlag::Normal);
    button->layoutIfNeeded();
    const QRectF image = button->imageView()->frame();
    const QRectF title = button->titleLabel()->frame();
    EXPECT_EQ(image.size(), QSizeF(20, 20));
    EXPECT_EQ(title.left(), image.right());
    // The pair is centred.
    EXPECT_NEAR(image.left() - 0, 200 - title.right(), 1.0);
    button->setImageEdgeInsets({0, -10, 0, 10});
    button->setContentEdgeInsets({0, 0, 0, 40});
    button->layoutIfNeeded();
    EXPECT_NEAR(button->imageView()->frame().left(), image.left() - 10 - 20, 1.0);
}

TEST_F(ControlTest, StretchableBackgroundKeepsItsCaps)
{
    // 12 x 12 at scale 1: a 4-point red frame around a blue middle.
    QImage pixels(12, 12, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::red);
    {
        QPainter p(&pixels);
        p.fillRect(4, 4, 4, 4, Qt::blue);
    }
    const UIImage stretchable = UIImage(pixels).resizableImageWithCapInsets({4, 4, 4, 4}, UIImageResizingMode::Stretch);
    auto* button = new UIButton(UIButtonType::Custom, QRectF(20, 20, 120, 60));
    button->setBackgroundImage(stretchable, UIControlStateFlag::Normal);
    window->addSubview(button);
    const QImage screen = grabScreen();
    EXPECT_TRUE(sameColor(pixelAt(screen, {22, 22}), Qt::red)) << "corner cap";
    EXPECT_TRUE(sameColor(pixelAt(screen, {80, 22}), Qt::red)) << "top edge stays 4 points";
    EXPECT_TRUE(sameColor(pixelAt(screen, {80, 50}), Qt::blue)) << "middle stretches";
    EXPECT_TRUE(sameColor(pixelAt(screen, {137, 77}), Qt::red)) << "far corner";
    // The older form: one stretching point after the left and top caps.
    const UIImage older = UIImage(pixels).stretchableImageWithLeftCapWidth(4, 4);
    EXPECT_EQ(older.capInsets(), (UIEdgeInsets{4, 4, 7, 7}));
}

TEST_F(ControlTest, CapsThatLeaveNoMiddleStretchTheLineWhereTheyMeet)
{
    // 12 x 12 at scale 1: a 4-point red frame around a blue middle, as above.
    QImage pixels(12, 12, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::red);
    {
        QPainter p(&pixels);
        p.fillRect(4, 4, 4, 4, Qt::blue);
    }
    const struct {
        const char* name;
        UIEdgeInsets caps;
    } cases[] = {
        {"top and bottom caps meet", {6, 4, 6, 4}},
        {"left and right caps meet", {4, 6, 4, 6}},
        {"all four caps meet", {6, 6, 6, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* box = new UIImageView(QRectF(20, 20, 120, 60));
        box->setImage(UIImage(pixels).resizableImageWithCapInsets(c.caps, UIImageResizingMode::Stretch));
        window->addSubview(box);
        const QImage screen = grabScreen();
        // The middle, stretched from the blue line where the caps meet, covers the window's white.
        EXPECT_TRUE(sameColor(pixelAt(screen, {80, 50}), Qt::blue));
        EXPECT_TRUE(sameColor(pixelAt(screen, {22, 50}), Qt::red)) << "left edge";
        EXPECT_TRUE(sameColor(pixelAt(screen, {80, 22}), Qt::red)) << "top edge";
        EXPECT_TRUE(sameColor(pixelAt(screen, {137, 77}), Qt::red)) << "far corner";
        delete box;
    }
}

struct ContentModeCase {
    UIViewContentMode mode;
    QRectF expected; // a 40 x 20 image in a 100 x 100 view
};

class ContentModeTest : public UIKitTest, public ::testing::WithParamInterface<ContentModeCase> {};

TEST_P(ContentModeTest, PlacesTheImageAndDrawsItThere)
{
    const ContentModeCase& c = GetParam();
    EXPECT_EQ(UIContentModeRect(c.mode, QSizeF(40, 20), QRectF(0, 0, 100, 100)), c.expected);
    auto* view = new UIImageView(QRectF(100, 100, 100, 100));
    view->setImage(solidImage(QSize(80, 40), Qt::blue, 2));
    view->setContentMode(c.mode);
    view->setClipsToBounds(true);
    window->addSubview(view);
    const QImage screen = grabScreen();
    const QRectF inside = c.expected.intersected(QRectF(0, 0, 100, 100)).translated(100, 100);
    EXPECT_TRUE(sameColor(pixelAt(screen, inside.center()), Qt::blue));
    // A corner of the view not covered by the image stays white.
    for (QPointF corner : {QPointF(101, 101), QPointF(198, 101), QPointF(101, 198), QPointF(198, 198)}) {
        if (!c.expected.translated(100, 100).adjusted(-1, -1, 1, 1).contains(corner)) {
            EXPECT_TRUE(sameColor(pixelAt(screen, corner), Qt::white)) << corner.x() << "," << corner.y();
        }
    }
}

using M = UIViewContentMode;
INSTANTIATE_TEST_SUITE_P(AllThirteen, ContentModeTest,
                         ::testing::Values(ContentModeCase{M::ScaleToFill, QRectF(0, 0, 100, 100)},
                                           ContentModeCase{M::ScaleAspectFit, QRectF(0, 25, 100, 50)},
                                           ContentModeCase{M::ScaleAspectFill, QRectF(-50, 0, 200, 100)},
                                           ContentModeCase{M::Redraw, QRectF(0, 0, 100, 100)},
                                           ContentModeCase{M::Center, QRectF(30, 40, 40, 20)},
                                           ContentModeCase{M::Top, QRectF(30, 0, 40, 20)},
                                           ContentModeCase{M::Bottom, QRectF(30, 80, 40, 20)},
                                           ContentModeCase{M::Left, QRectF(0, 40, 40, 20)},
                                           ContentModeCase{M::Right, QRectF(60, 40, 40, 20)},
                                           ContentModeCase{M::TopLeft, QRectF(0, 0, 40, 20)},
                                           ContentModeCase{M::TopRight, QRectF(60, 0, 40, 20)},
                                           ContentModeCase{M::BottomLeft, QRectF(0, 80, 40, 20)},
                                           ContentModeCase{M::BottomRight, QRectF(60, 80, 40, 20)}));

TEST_F(ControlTest, ImageViewPlaysItsFramesOnTheClock)
{
    auto* view = new UIImageView(QRectF(0, 0, 10, 10));
    window->addSubview(view);
    view->setAnimationImages({solidImage(QSize(2, 2), Qt::red), solidImage(QSize(2, 2), Qt::green), solidImage(QSize(2, 2), Qt::blue)});
    view->setAnimationDuration(0.3);
    view->setAnimationRepeatCount(1);
    view->startAnimating();
    EXPECT_EQ(view->currentAnimationFrame(), 0);
    clock->advance(std::chrono::milliseconds(100));
    EXPECT_EQ(view->currentAnimationFrame(), 1);
    clock->advance(std::chrono::milliseconds(100));
    EXPECT_EQ(view->currentAnimationFrame(), 2);
    clock->advance(std::chrono::milliseconds(100));
    EXPECT_FALSE(view->isAnimating());
}

TEST_F(ControlTest, NamedImagesPreferTwoTimesFilesFromTheSearchPaths)
{
    const QString folder = QString::fromUtf8(TOVANE_TEST_DATA_DIR);
    UIImage::setSearchPaths({QStringLiteral("/nonexistent"), folder});
    const UIImage image = UIImage::imageNamed(QStringLiteral("dot"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.scale(), 2.0);
    EXPECT_EQ(image.size(), QSizeF(8, 8)); // a 16-pixel @2x file
    const UIImage plain = UIImage::imageNamed(QStringLiteral("plain.png"));
    ASSERT_FALSE(plain.isNull());
    EXPECT_EQ(plain.scale(), 1.0);
    EXPECT_TRUE(UIImage::imageNamed(QStringLiteral("missing")).isNull());
}

// The named pictures no view shows any more are let go of; a shown one stays the same pixels,
// and one let go of comes back as the same picture, decoded again.
TEST_F(ControlTest, NamedPicturesNoViewShowsAreLetGoOfAndDecodedAgainWhenAsked)
{
    UIImage::setSearchPaths({QString::fromUtf8(TOVANE_TEST_DATA_DIR)});
    auto* shown = new UIImageView(QRectF(10, 10, 8, 8));
    shown->setImage(UIImage::imageNamed(QStringLiteral("dot")));
    window->addSubview(shown);
    const QImage before = grabScreen();
    UIImage plain = UIImage::imageNamed(QStringLiteral("plain.png"));
    const qint64 plainPixels = plain.image().cacheKey();
    const QImage plainLook = plain.image().copy();
    // On a display of one pixel per point, a copy of its own.
    const bool smallCopy = qGuiApp->devicePixelRatio() < 2;
    UIImage atDensity = UIImage::imageNamedAtDisplayDensity(QStringLiteral("dot"));
    const qint64 atDensityPixels = atDensity.image().cacheKey();

    uikit::releaseUnusedNamedImages();
    EXPECT_TRUE(UIImage::imageNamed(QStringLiteral("dot")).isSameImage(shown->image())) << "a shown picture is kept";
    EXPECT_TRUE(UIImage::imageNamed(QStringLiteral("plain.png")).isSameImage(plain)) << "a picture a caller holds is kept";
    EXPECT_TRUE(UIImage::imageNamedAtDisplayDensity(QStringLiteral("dot")).isSameImage(atDensity));

    plain = UIImage();
    atDensity = UIImage();
    uikit::releaseUnusedNamedImages();
    EXPECT_EQ(grabScreen(), before) << "the shown picture still shows";
    const UIImage plainAgain = UIImage::imageNamed(QStringLiteral("plain.png"));
    EXPECT_NE(plainAgain.image().cacheKey(), plainPixels) << "an unused picture is decoded again";
    EXPECT_EQ(plainAgain.image(), plainLook);
    if (smallCopy)
        EXPECT_NE(UIImage::imageNamedAtDisplayDensity(QStringLiteral("dot")).image().cacheKey(), atDensityPixels);
    UIImage::setSearchPaths({});
}

// A picture with detail down to single pixels: a gradient crossed by one-pixel lines.
QImage detailedPicture(const QSize& pixels)
{
    QImage image(pixels, QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const bool line = x % 7 == 0 || y % 5 == 0;
            image.setPixelColor(x, y, line ? QColor(20, 200, 40) : QColor(x * 255 / pixels.width(), 60, y * 255 / pixels.height()));
        }
    }
    return image;
}

TEST_F(ControlTest, PicturesAtTheDisplaysDensityKeepTheirSizeAndLookButNotTheirExtraPixels)
{
    // A display of two pixels per point or more draws every pixel of a two-times picture.
    const bool keepsEveryPixel = qGuiApp->devicePixelRatio() >= 2;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case {
        const char* name;
        QSize filePixels;
        QSize keptPixels; // on a display of one pixel per point
    } const cases[] = {
        {"even@2x.png", {80, 40}, {40, 20}},
        {"odd@2x.png", {81, 40}, {81, 40}}, // half a pixel cannot be kept: the whole picture
        {"plain.png", {40, 20}, {40, 20}},  // nothing to spare in a one-times file
    };
    for (const Case& c : cases)
        ASSERT_TRUE(detailedPicture(c.filePixels).save(folder.filePath(QString::fromLatin1(c.name))));
    UIImage::setSearchPaths({folder.path()});
    qreal left = 10;
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name).remove(QStringLiteral("@2x"));
        const UIImage whole = UIImage::imageNamed(name);
        const UIImage kept = UIImage::imageNamedAtDisplayDensity(name);
        ASSERT_FALSE(kept.isNull()) << c.name;
        EXPECT_EQ(kept.image().size(), keepsEveryPixel ? c.filePixels : c.keptPixels) << c.name;
        EXPECT_EQ(kept.size(), whole.size()) << c.name;
        EXPECT_TRUE(UIImage::imageNamedAtDisplayDensity(name).isSameImage(kept)) << "decoded once: " << c.name;
        // Drawn side by side, the two look the same.
        auto* wholeView = new UIImageView(QRectF(QPointF(left, 100), whole.size()));
        wholeView->setImage(whole);
        auto* keptView = new UIImageView(QRectF(QPointF(left, 200), kept.size()));
        keptView->setImage(kept);
        window->addSubview(wholeView);
        window->addSubview(keptView);
        const QImage screen = grabScreen();
        for (qreal y = 0.5; y < whole.size().height(); y += 1) {
            for (qreal x = 0.5; x < whole.size().width(); x += 1) {
                ASSERT_TRUE(sameColor(pixelAt(screen, {left + x, 100 + y}), pixelAt(screen, {left + x, 200 + y}), 3))
                    << c.name << " at " << x << "," << y << ": " << pixelAt(screen, {left + x, 100 + y}).name().toStdString() << " vs "
                    << pixelAt(screen, {left + x, 200 + y}).name().toStdString();
            }
        }
        left += whole.size().width() + 10;
    }
    EXPECT_TRUE(UIImage::imageNamedAtDisplayDensity(QStringLiteral("missing")).isNull());
    UIImage::setSearchPaths({});
}

// A tile that places its button only when it is laid out, as the application tiles do.
class LaidOutTile : public UIView {
public:
    explicit LaidOutTile(UIButton* button) : m_button(button) { addSubview(button); }
    void layoutSubviews() override { m_button->setFrame(QRectF(5, 0, bounds().width() - 10, bounds().height() - 20)); }

private:
    UIButton* m_button;
};

TEST_F(ControlTest, TappingAViewWaitingForItsLayoutHitsWhereItWillBeDrawn)
{
    auto* button = new UIButton(UIButtonType::Custom);
    bool tapped = false;
    button->addAction(UIControlEvent::TouchUpInside, [&tapped](UIControl*, UIEvent*) { tapped = true; });
    auto* tile = new LaidOutTile(button);
    tile->setFrame(QRectF(14, 80, 62, 72));
    window->addSubview(tile);
    ASSERT_EQ(button->frame(), QRectF()) << "no layout pass has run yet";
    tapView(button);
    EXPECT_TRUE(tapped);
    EXPECT_EQ(button->frame(), QRectF(5, 0, 52, 52));
}

} // namespace
