// Orientation normalisation, fitting and filling, shadows and masks, painted regions.
#include "ui_framework/image/UIImage_FixOrientation.h"
#include "ui_framework/image/UIImage_Fitting.h"
#include "ui_framework/image/UIImage_Shadow.h"
#include "ui_framework/image/UIImage_Tint.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

// A 4 x 2 pixel picture: red at the top-left pixel, the rest blue.
UIImage marked(qreal scale = 1)
{
    QImage image(4, 2, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    image.setPixelColor(0, 0, Qt::red);
    return UIImage(image, scale);
}

QPoint redPixel(const UIImage& image)
{
    const QImage bitmap = image.image().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            if (bitmap.pixelColor(x, y) == QColor(Qt::red))
                return QPoint(x, y);
    return QPoint(-1, -1);
}

TEST(ImageOperationsTest, OrientationNormalisation)
{
    const struct {
        UIImageOrientation orientation;
        QSize size;
        QPoint red;
    } cases[] = {
        {UIImageOrientation::Down, {4, 2}, {3, 1}},         {UIImageOrientation::Left, {2, 4}, {0, 3}},
        {UIImageOrientation::Right, {2, 4}, {1, 0}},        {UIImageOrientation::UpMirrored, {4, 2}, {3, 0}},
        {UIImageOrientation::DownMirrored, {4, 2}, {0, 1}}, {UIImageOrientation::LeftMirrored, {2, 4}, {0, 0}},
        {UIImageOrientation::RightMirrored, {2, 4}, {1, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.orientation));
        const UIImage upright = fixAsOrientation(marked(2), c.orientation);
        EXPECT_EQ(upright.image().size(), c.size);
        EXPECT_EQ(redPixel(upright), c.red);
        EXPECT_EQ(upright.scale(), 2);
    }
    const UIImage up = marked();
    EXPECT_TRUE(fixAsOrientation(up, UIImageOrientation::Up).isSameImage(up));
}

TEST(ImageOperationsTest, FitAndFill)
{
    QImage source(200, 100, QImage::Format_ARGB32);
    source.fill(Qt::green);
    const UIImage wide(source, 1);

    const UIImage small = imageWithImageScaledToFitToSize(wide, QSizeF(300, 300));
    EXPECT_TRUE(small.isSameImage(wide)) << "already inside: a copy";

    const UIImage fitted = imageWithImageScaledToFitToSize(wide, QSizeF(100, 100));
    EXPECT_EQ(fitted.size(), QSizeF(100, 50));

    const UIImage filled = imageWithImageScaledToFillToSize(wide, QSizeF(100, 100));
    EXPECT_EQ(filled.size(), QSizeF(100, 100));
    EXPECT_EQ(filled.image().pixelColor(0, 0), QColor(Qt::green)) << "the overflowing width is cut on both sides";

    const UIImage placed = imageWithImage(wide, QSizeF(50, 50), QRectF(0, 0, 50, 25));
    EXPECT_EQ(placed.scale(), 2);
    EXPECT_EQ(placed.image().size(), QSize(100, 100));
    EXPECT_EQ(placed.image().pixelColor(10, 10), QColor(Qt::green));
    EXPECT_EQ(placed.image().pixelColor(10, 90).alpha(), 0);
}

TEST(ImageOperationsTest, ShadowGrowsTheCanvas)
{
    QImage source(20, 20, QImage::Format_ARGB32);
    source.fill(Qt::white);
    const UIImage square(source, 1);
    EXPECT_TRUE(imageWithShadow(square, Qt::black, QPointF(), 0).isSameImage(square));

    const UIImage shadowed = imageWithShadow(square, QColor(), QPointF(4, 6), 2);
    EXPECT_EQ(shadowed.image().size(), QSize(24, 26));
    EXPECT_EQ(shadowed.scale(), 1);
    EXPECT_EQ(shadowed.image().pixelColor(2, 2), QColor(Qt::white)) << "drawn at the blur's margin";
    const QColor shade = shadowed.image().pixelColor(23, 25);
    EXPECT_GT(shade.alpha(), 0) << "the black shadow reaches the far corner";
    EXPECT_LT(shade.lightness(), 60);
}

TEST(ImageOperationsTest, MaskFillsTheShapeWithAMargin)
{
    QImage source(20, 20, QImage::Format_ARGB32);
    source.fill(Qt::transparent);
    QPainter(&source).fillRect(QRect(5, 5, 10, 10), Qt::blue);
    const UIImage mask = maskWithColor(UIImage(source, 1), Qt::red);
    EXPECT_EQ(mask.image().size(), QSize(30, 30));
    EXPECT_EQ(mask.image().pixelColor(15, 15), QColor(Qt::red));
    EXPECT_EQ(mask.image().pixelColor(3, 3).alpha(), 0);
}

TEST(ImageOperationsTest, PaintedRegionStaysOnTheInk)
{
    QImage source(10, 10, QImage::Format_ARGB32);
    source.fill(Qt::transparent);
    QPainter(&source).fillRect(QRect(0, 0, 10, 5), Qt::white);
    // The image is 5 points square; the rectangle covers its left half.
    const UIImage painted = imageWithColor(UIImage(source, 2), Qt::red, QRectF(0, 0, 2.5, 5), 1);
    EXPECT_EQ(painted.scale(), 2);
    EXPECT_EQ(painted.image().pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(painted.image().pixelColor(2, 8).alpha(), 0) << "transparent pixels stay transparent";
    EXPECT_EQ(painted.image().pixelColor(8, 2), QColor(Qt::white)) << "outside the rectangle";
}

} // namespace
