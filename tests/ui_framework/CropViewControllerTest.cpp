// The square crop screen and its cropper, driven like a finger.
#include "UiFrameworkTest.h"

#include "ui_framework/category/LightStatusBarWhileShown.h"
#include "ui_framework/photo/CropViewController.h"
#include "ui_framework/photo/CropViewLayer.h"
#include "ui_framework/photo/ImageCropperView.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace uikittest;
using namespace std::chrono_literals;

namespace {

// A photo of w x h points at scale 1: a gradient with a grid, so a cut-out shows where it came from.
UIImage cropSource(int w, int h)
{
    QImage bitmap(w, h, QImage::Format_RGB32);
    QPainter painter(&bitmap);
    QLinearGradient gradient(0, 0, w, h);
    gradient.setColorAt(0, QColor(40, 90, 160));
    gradient.setColorAt(1, QColor(240, 200, 80));
    painter.fillRect(bitmap.rect(), gradient);
    painter.setPen(QPen(Qt::white, 4));
    for (int x = 0; x < w; x += 250)
        painter.drawLine(x, 0, x, h);
    for (int y = 0; y < h; y += 250)
        painter.drawLine(0, y, w, y);
    painter.end();
    return UIImage(bitmap, 1);
}

class CropViewControllerTest : public uiframeworktest::UiFrameworkTest {
protected:
    void TearDown() override
    {
        statusBar.screenWillDisappear();
        UiFrameworkTest::TearDown();
    }

    ImageCropperView* showCropper(const UIImage& image, const QRectF& region)
    {
        auto* cropper = new ImageCropperView(QRectF(0, 0, 480, 320));
        window->addSubview(cropper);
        // Its black lies under the status bar here, which draws light over it as over the
        // screens that hold a cropper at their top.
        statusBar.screenWillAppear();
        cropper->setImage(image);
        cropper->setCropRegionRect(region);
        return cropper;
    }
    // A one-finger drag in one step, in the shown photo's coordinates (on the 320-point screen).
    static void dragOnPhoto(ImageCropperView* cropper, const QPointF& from, const QPointF& to)
    {
        const auto onScreen = [cropper](const QPointF& p) { return cropper->imageView()->convertPointToView(p, nullptr); };
        touchDown(onScreen(from));
        touchMove(onScreen(to));
        touchUp(onScreen(to));
    }

    LightStatusBarWhileShown statusBar; // the style the bare cropper is shown under
};

TEST_F(CropViewControllerTest, APhotoIsFittedAndTheFirstSquareShownScaled)
{
    ImageCropperView* cropper = showCropper(cropSource(3000, 2000), QRectF(50, 50, 400, 400));
    EXPECT_DOUBLE_EQ(cropper->scalingFactor(), 6.25);
    EXPECT_EQ(cropper->imageView()->frame(), QRectF(0, 0, 480, 320));
    EXPECT_EQ(cropper->cropView()->frame(), cropper->imageView()->frame());
    EXPECT_EQ(cropper->translatedCropRect(), QRectF(8, 8, 64, 64));
    EXPECT_EQ(cropper->cropView()->cropRect(), QRectF(8, 8, 64, 64));
    EXPECT_EQ(cropper->movePoint(), ImageCropperView::Nothing);
}

TEST_F(CropViewControllerTest, EachCornerDragKeepsASquareWithTheOppositeCornerFixed)
{
    struct Case {
        const char* corner;
        QPointF grab;
        QPointF to;
        QRectF expected;
    };
    // The frame shows at (96, 96, 192, 192).
    const Case cases[] = {
        {"right-bottom", {288, 288}, {250, 270}, {96, 96, 154, 154}},
        {"left-top", {96, 96}, {120, 110}, {120, 120, 168, 168}},
        {"right-top", {288, 96}, {260, 120}, {96, 124, 164, 164}},
        {"left-bottom", {96, 288}, {110, 250}, {134, 96, 154, 154}},
        {"left-top too small", {96, 96}, {250, 100}, {96, 96, 192, 192}},
    };
    for (const Case& c : cases) {
        ImageCropperView* cropper = showCropper(cropSource(3000, 2000), QRectF(600, 600, 1200, 1200));
        dragOnPhoto(cropper, c.grab, c.to);
        EXPECT_EQ(cropper->translatedCropRect(), c.expected) << c.corner;
        EXPECT_EQ(cropper->cropRect(), QRectF(c.expected.topLeft() * 6.25, c.expected.size() * 6.25)) << c.corner;
        delete cropper;
    }
}

TEST_F(CropViewControllerTest, TheWholeFrameMovesOnlyInsideThePhotoAtAnySize)
{
    ImageCropperView* cropper = showCropper(cropSource(3000, 2000), QRectF(600, 600, 1200, 1200));
    dragOnPhoto(cropper, {192, 192}, {212, 182});
    EXPECT_EQ(cropper->translatedCropRect(), QRectF(116, 86, 192, 192));
    // Its left edge would reach 0: it does not move at all.
    dragOnPhoto(cropper, {200, 200}, {84, 210});
    EXPECT_EQ(cropper->translatedCropRect(), QRectF(116, 86, 192, 192));
    // A touch far from the frame holds nothing.
    dragOnPhoto(cropper, {20, 300}, {40, 280});
    EXPECT_EQ(cropper->movePoint(), ImageCropperView::Nothing);
    EXPECT_EQ(cropper->translatedCropRect(), QRectF(116, 86, 192, 192));

    // Shrunk to 100 pixels of the photo (16 points shown), it can still be taken and moved.
    cropper->setCropRegionRect(QRectF(625, 625, 100, 100));
    dragOnPhoto(cropper, {108, 108}, {128, 118});
    EXPECT_EQ(cropper->movePoint(), ImageCropperView::WholeFrame);
    EXPECT_EQ(cropper->translatedCropRect(), QRectF(120, 110, 16, 16));
    saveGalleryImage(QStringLiteral("ui_framework_cropper_small_square.png"));
}

TEST_F(CropViewControllerTest, TheFirstSquareIsKeptInsideASmallPhoto)
{
    ImageCropperView* cropper = showCropper(cropSource(300, 300), QRectF(50, 50, 400, 400));
    EXPECT_EQ(cropper->cropRect(), QRectF(0, 0, 300, 300));
    cropper->setCropRegionRect(QRectF(250, -20, 100, 100));
    EXPECT_EQ(cropper->cropRect(), QRectF(200, 0, 100, 100));
    EXPECT_EQ(cropper->getCroppedImage().image().size(), QSize(100, 100));
}

struct RecordingCropDelegate : CropViewControllerDelegate {
    void cropViewController(CropViewController*, const UIImage& croppedImage) override { images.push_back(croppedImage); }
    std::vector<UIImage> images;
};

TEST_F(CropViewControllerTest, TheScreenHandsTheCutOutToItsDelegate)
{
    const UIImage source = cropSource(3000, 2000);
    auto* screen = ZqBaseViewController::create<CropViewController>();
    screen->setSourceImage(source);
    const auto delegate = std::make_shared<RecordingCropDelegate>();
    screen->setDelegate(delegate);
    window->setRootViewController(screen);
    advance(100ms);
    ASSERT_NE(screen->imageCropper(), nullptr);
    EXPECT_EQ(screen->imageCropper()->cropRect(), QRectF(50, 50, 400, 400));
    EXPECT_EQ(screen->commitButton()->titleLabel()->text(), u"提交");
    saveGalleryImage(QStringLiteral("ui_framework_crop_screen.png"));

    tapView(screen->commitButton());
    advance(100ms);
    ASSERT_EQ(delegate->images.size(), 1u);
    EXPECT_EQ(screen->imageCropper(), nullptr);
    const UIImage& cut = delegate->images.front();
    EXPECT_EQ(cut.image().size(), QSize(400, 400));
    EXPECT_EQ(cut.image().pixelColor(0, 0), source.image().pixelColor(50, 50));
    EXPECT_TRUE(screen->view()->subviews().isEmpty()) << "the screen is emptied, not closed";
}

} // namespace
