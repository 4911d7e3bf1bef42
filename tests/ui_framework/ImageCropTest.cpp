// The move-and-scale cropper: where the picture starts under the window, which source pixels a
// confirm hands back after zooming, and what the two buttons report.
#include "PhotoFixtures.h"
#include "UiFrameworkTest.h"

#include "ui_framework/image/ImageBlur.h"
#include "ui_framework/photo/YbQXVwImageCropOverlayView.h"
#include "ui_framework/photo/YbQXVwImageCropView.h"
#include "ui_framework/photo/YbQXVwImageCropViewController.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include <gtest/gtest.h>

#include <QImageReader>

#include <algorithm>
#include <cmath>

using namespace uiframeworktest;

namespace {

struct CropResultDelegate : YbQXVwImageCropControllerDelegate {
    void imageCropController(YbQXVwImageCropViewController* controller, const QVariantMap& result) override
    {
        from = controller;
        info = result;
        ++calls;
    }
    YbQXVwImageCropViewController* from = nullptr;
    QVariantMap info;
    int calls = 0;
};

// True when every pixel of `a` and `b` is the same (sizes included).
bool samePixels(const QImage& a, const QImage& b)
{
    return a.size() == b.size()
           && a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

class ImageCropTest : public UiFrameworkTest {
protected:
    // The crop screen over `image`, pushed on a navigation controller in the window.
    YbQXVwImageCropViewController* showCropper(const UIImage& image)
    {
        UIViewController* root = nullptr;
        navigation = showNavigation(&root);
        auto* crop = new YbQXVwImageCropViewController;
        crop->setSourceImage(image);
        crop->setCropSize(QSizeF(320, 320));
        crop->setDelegate(&delegate);
        navigation->pushViewController(crop, false);
        window->layoutIfNeeded();
        crop->view()->layoutIfNeeded();
        crop->imageCropView()->layoutIfNeeded();
        return crop;
    }

    UINavigationController* navigation = nullptr;
    CropResultDelegate delegate;
};

TEST_F(ImageCropTest, ThePictureStartsCentredUnderTheWindowAndConfirmCutsItsPixels)
{
    struct Case {
        const char* fixture;
        qreal zoom;
        QPointF offset; // after zooming; a negative x keeps the starting offset
        QSizeF shown;   // content size at zoom 1
        QPointF startOffset;
        double xOffset;
        QRect pixels;
    };
    const Case cases[] = {
        {"photo_640x960.jpg", 1, {-1, -1}, {320, 480}, {0, 80}, 0, {0, 160, 640, 640}},
        {"photo_960x640.jpg", 1, {-1, -1}, {480, 320}, {80, 0}, -80, {160, 0, 640, 640}},
        {"photo_640x640.jpg", 1, {-1, -1}, {320, 320}, {0, 0}, 0, {0, 0, 640, 640}},
        {"photo_640x640.jpg", 2, {160, 160}, {320, 320}, {0, 0}, 0, {160, 160, 320, 320}},
        {"photo_640x960.jpg", 2, {0, 0}, {320, 480}, {0, 80}, 0, {0, 0, 320, 320}},
        // Dragged to the far end of a tall picture.
        {"photo_640x960.jpg", 1, {0, 160}, {320, 480}, {0, 80}, 0, {0, 320, 640, 640}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 at zoom %2").arg(QLatin1String(c.fixture)).arg(c.zoom).toStdString());
        const UIImage source = fixtureImage(QLatin1String(c.fixture));
        YbQXVwImageCropViewController* crop = showCropper(source);
        YbQXVwImageCropView* view = crop->imageCropView();
        EXPECT_EQ(view->scrollView()->frame(), QRectF(0, (568 - 320) / 2, 320, 320));
        EXPECT_EQ(view->scrollView()->contentSize(), c.shown);
        EXPECT_EQ(view->scrollView()->contentOffset(), c.startOffset);
        EXPECT_EQ(view->xOffset(), c.xOffset);
        EXPECT_EQ(view->cropOverlayView()->windowRect(), view->scrollView()->frame());

        if (c.zoom != 1)
            view->scrollView()->setZoomScale(c.zoom);
        if (c.offset.x() >= 0)
            view->scrollView()->setContentOffset(c.offset);
        uikittest::tapView(crop->confirmButton());

        ASSERT_EQ(delegate.calls, 1);
        EXPECT_EQ(delegate.from, crop);
        const UIImage edited = delegate.info.value(kUIImagePickerControllerEditedImage).value<UIImage>();
        EXPECT_TRUE(samePixels(edited.image(), source.image().copy(c.pixels)));
        EXPECT_EQ(edited.scale(), source.scale());
        EXPECT_TRUE(delegate.info.value(kUIImagePickerControllerOriginalImage).value<UIImage>().isSameImage(source));
        EXPECT_TRUE(delegate.info.value(kSaveOrgImgToAlbum).toBool());
        delegate = CropResultDelegate();
    }
}

TEST_F(ImageCropTest, TheZoomStaysBetweenOneAndTwoAndTheFactorOfASquareIsItsWidthOverTheWindow)
{
    struct Case {
        int side;
        qreal askedZoom;
        qreal zoom;
    };
    for (const Case c : {Case{1280, 3, 2}, Case{480, 0.5, 1}, Case{320, 1.5, 1.5}}) {
        SCOPED_TRACE(c.side);
        YbQXVwImageCropViewController* crop = showCropper(plainImage(c.side, c.side));
        YbQXVwImageCropView* view = crop->imageCropView();
        view->scrollView()->setZoomScale(c.askedZoom);
        EXPECT_DOUBLE_EQ(view->scrollView()->zoomScale(), c.zoom);
        view->scrollView()->setContentOffset(QPointF(0, 0));
        // The whole window in source pixels: 320 shown points at the zoom, times side / 320.
        EXPECT_EQ(view->cropRectInImage(), QRectF(0, 0, c.side / c.zoom, c.side / c.zoom));
    }
}

TEST_F(ImageCropTest, ASidewaysCameraShotComesBackUprightAsTheCropOfItsUprightCopy)
{
    // The loaders decode with the EXIF orientation applied; the cropper then needs no turn.
    QImageReader reader(fixturePath(QStringLiteral("photo_exif_right.jpg")));
    reader.setAutoTransform(true);
    const UIImage upright(reader.read());
    ASSERT_EQ(upright.image().size(), QSize(640, 960));
    YbQXVwImageCropViewController* crop = showCropper(upright);
    uikittest::tapView(crop->confirmButton());
    ASSERT_EQ(delegate.calls, 1);
    const QImage edited = delegate.info.value(kUIImagePickerControllerEditedImage).value<UIImage>().image();
    EXPECT_TRUE(samePixels(edited, upright.image().copy(0, 160, 640, 640)));

    QImageReader raw(fixturePath(QStringLiteral("photo_exif_right.jpg")));
    raw.setAutoTransform(false);
    const QImage stored = raw.read();
    // The stored pixels lie on their side; the cut is not a cut of them.
    EXPECT_EQ(stored.size(), QSize(960, 640));
    EXPECT_FALSE(samePixels(edited, stored.copy(160, 0, 640, 640)));
}

TEST_F(ImageCropTest, ReturnPopsTheScreenAndReportsNothing)
{
    YbQXVwImageCropViewController* crop = showCropper(fixtureImage(QStringLiteral("photo_640x960.jpg")));
    ASSERT_EQ(navigation->viewControllers().size(), 2);
    EXPECT_TRUE(crop->saveImgButton()->isHidden());
    EXPECT_TRUE(crop->btnState());
    uikittest::tapView(crop->returnButton());
    EXPECT_TRUE(waitAdvancing([&] { return navigation->viewControllers().size() == 1; }));
    EXPECT_EQ(delegate.calls, 0);
}

TEST_F(ImageCropTest, TheHiddenSwitchFlipsTheFlagTheResultCarries)
{
    YbQXVwImageCropViewController* crop = showCropper(fixtureImage(QStringLiteral("photo_640x640.jpg")));
    crop->saveImgBtnClick();
    EXPECT_FALSE(crop->btnState());
    crop->_actionUse();
    ASSERT_EQ(delegate.calls, 1);
    EXPECT_FALSE(delegate.info.value(kSaveOrgImgToAlbum).toBool());
}

TEST_F(ImageCropTest, AFingerDragAnywhereMovesThePictureUnderTheWindow)
{
    YbQXVwImageCropViewController* crop = showCropper(fixtureImage(QStringLiteral("photo_640x960.jpg")));
    YbQXVwImageCropView* view = crop->imageCropView();
    // Below the top bar and above the window: the mask's area still drags the picture.
    const QPointF from(160, 110);
    uikittest::touchDown(from);
    for (int i = 1; i <= 10; ++i) {
        uikittest::touchMove(from + QPointF(0, -4.0 * i));
        advance(std::chrono::milliseconds(16));
    }
    advance(std::chrono::milliseconds(200));
    uikittest::touchUp(from + QPointF(0, -40));
    advance(std::chrono::milliseconds(500));
    EXPECT_GT(view->scrollView()->contentOffset().y(), 80);
    EXPECT_LE(view->scrollView()->contentOffset().y(), 160);
}

TEST_F(ImageCropTest, AnImageWithoutPixelsLeavesTheWindowUnlaid)
{
    YbQXVwImageCropViewController* crop = showCropper(UIImage());
    EXPECT_EQ(crop->imageCropView()->cropSize(), QSizeF(320, 320));
    EXPECT_TRUE(crop->imageCropView()->croppedImage().isNull());
    crop->_actionUse();
    ASSERT_EQ(delegate.calls, 1);
    EXPECT_TRUE(delegate.info.value(kUIImagePickerControllerEditedImage).value<UIImage>().isNull());
}

TEST_F(ImageCropTest, GalleryTheCropperOverATallPhoto)
{
    showCropper(fixtureImage(QStringLiteral("photo_640x960.jpg")));
    advance(std::chrono::milliseconds(100));
    const QImage screen = uikittest::saveGalleryImage(QStringLiteral("image_cropper_640x960.png"));
    // Dimmed outside the window, the photo's own colours inside it.
    const QImage photo = fixtureImage(QStringLiteral("photo_640x960.jpg")).image();
    const QColor inside = uikittest::pixelAt(screen, QPointF(160, 284));
    EXPECT_TRUE(uikittest::sameColor(inside, photo.pixelColor(320, 480), 24));
    const QColor outside = uikittest::pixelAt(screen, QPointF(160, 100));
    EXPECT_LT(outside.lightness(), photo.pixelColor(320, 360).lightness());
}

TEST(ImageBlurTest, KeepsTheSizeAndFlatAreasAndSpreadsAnEdgeWithoutDarkeningTheBorder)
{
    struct Case {
        QSize size;
        qreal scale;
    };
    for (const Case c : {Case{{320, 320}, 1}, Case{{64, 48}, 2}, Case{{5, 3}, 1}}) {
        QImage flat(c.size, QImage::Format_RGB32);
        flat.fill(QColor(200, 80, 40));
        const UIImage blurred = blurredAvatarBackground(UIImage(flat, c.scale));
        EXPECT_EQ(blurred.image().size(), c.size);
        EXPECT_EQ(blurred.scale(), c.scale);
        // Clamped edges: the corners keep the colour instead of fading into the outside.
        for (const QPoint at : {QPoint(0, 0), QPoint(c.size.width() - 1, c.size.height() - 1)})
            EXPECT_EQ(blurred.image().pixelColor(at), QColor(200, 80, 40));
    }

    // Black left half, white right half: the step becomes a ramp, symmetric about the middle.
    QImage step(100, 20, QImage::Format_RGB32);
    step.fill(Qt::black);
    for (int y = 0; y < 20; ++y)
        for (int x = 50; x < 100; ++x)
            step.setPixelColor(x, y, Qt::white);
    const QImage ramp = gaussianBlurClamped(step, 8);
    EXPECT_EQ(ramp.pixelColor(0, 10), QColor(Qt::black));
    EXPECT_EQ(ramp.pixelColor(99, 10), QColor(Qt::white));
    EXPECT_NEAR(ramp.pixelColor(49, 10).red() + ramp.pixelColor(50, 10).red(), 255, 2);
    EXPECT_GT(ramp.pixelColor(42, 10).red(), 10);
    EXPECT_LT(ramp.pixelColor(42, 10).red(), ramp.pixelColor(46, 10).red());
    // Rows are alike, so the vertical pass changes nothing, also at the top and bottom.
    EXPECT_EQ(ramp.pixelColor(45, 0), ramp.pixelColor(45, 19));
}

// The separable passes against the Gaussian computed in one piece, on a picture whose rows and
// columns all differ and that is smaller than the kernel, so the clamping shows on every side.
TEST(ImageBlurTest, MatchesATwoDimensionalGaussianWithClampedEdges)
{
    constexpr double sigma = 2;
    constexpr int radius = 6;
    QImage pattern(9, 7, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < pattern.height(); ++y)
        for (int x = 0; x < pattern.width(); ++x)
            pattern.setPixel(x, y, qRgba((x * 53 + y * 31) % 256, (x * y * 17) % 256, (255 - x * 29) % 256, 255));
    const QImage blurred = gaussianBlurClamped(pattern, sigma);

    for (int y = 0; y < pattern.height(); ++y)
        for (int x = 0; x < pattern.width(); ++x) {
            double sum = 0, red = 0, green = 0, blue = 0;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) {
                    const double w = std::exp(-(dx * dx + dy * dy) / (2 * sigma * sigma));
                    const QRgb p = pattern.pixel(std::clamp(x + dx, 0, pattern.width() - 1),
                                                 std::clamp(y + dy, 0, pattern.height() - 1));
                    sum += w;
                    red += w * qRed(p);
                    green += w * qGreen(p);
                    blue += w * qBlue(p);
                }
            const QRgb got = blurred.pixel(x, y);
            SCOPED_TRACE(testing::Message() << "at " << x << "," << y);
            EXPECT_NEAR(qRed(got), red / sum, 1.5);
            EXPECT_NEAR(qGreen(got), green / sum, 1.5);
            EXPECT_NEAR(qBlue(got), blue / sum, 1.5);
            EXPECT_EQ(qAlpha(got), 255);
        }
}

// The processor's own loop against the loop every processor runs, to the bit: widths that leave
// a tail after whole 16-byte blocks and less than one block, translucent pixels, and radii whose
// taps pair up evenly and unevenly.
TEST(ImageBlurTest, TheVectorLoopGivesTheSameBytesAsThePortableOne)
{
    struct Case {
        QSize size;
        double sigma;
    };
    const Case cases[] = {{{37, 23}, 8}, {{3, 40}, 8}, {{64, 9}, 2}, {{17, 17}, 0.3}, {{200, 5}, 1.7}};
    for (const Case& c : cases) {
        QImage picture(c.size, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < c.size.height(); ++y)
            for (int x = 0; x < c.size.width(); ++x) {
                const int alpha = (x * 41 + y * 13) % 256;
                picture.setPixel(x, y, qPremultiply(qRgba((x * 53 + y * 31) % 256, (x * y * 17) % 256,
                                                          (255 - x * 29) % 256, alpha)));
            }
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height() << " sigma " << c.sigma);
        const QImage vector = image_blur_detail::gaussianBlurClamped(picture, c.sigma, true);
        const QImage portable = image_blur_detail::gaussianBlurClamped(picture, c.sigma, false);
        EXPECT_EQ(vector, portable);
        EXPECT_NE(portable, picture);
    }
}

} // namespace
