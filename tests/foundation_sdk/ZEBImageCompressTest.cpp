#include "foundation_sdk/ui/ImageDrawing.h"
#include "foundation_sdk/ui/ZEBImageColor.h"
#include "foundation_sdk/ui/ZEBImageCompress.h"
#include "foundation_sdk/ui/ZEBImageGeometry.h"
#include "foundation_sdk/ui/ZEBImageResources.h"

#include "platform/Bundle.h"
#include "testsupport/TempDir.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A picture of w × h points at scale 1, a gradient so the JPEG has something to encode.
UIImage picture(int w, int h)
{
    QImage bitmap(w, h, QImage::Format_RGB32);
    QPainter painter(&bitmap);
    QLinearGradient gradient(0, 0, w, h);
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(bitmap.rect(), gradient);
    painter.end();
    return UIImage(bitmap, 1);
}

QSize pixels(const UIImage& image)
{
    return image.image().size();
}

} // namespace

TEST(ZEBImageCompressTest, ScenesScaleAndChooseTheirQuality)
{
    struct Case {
        int scene;
        QSize in;
        QSize out;
        float quality;
    };
    const Case cases[] = {
        {ZEBImageCompressTypeAvatarOrigin, {320, 320}, {640, 640}, 0.255F},
        {ZEBImageCompressTypeAvatarThumbnail, {140, 70}, {140, 140}, 0.51F * std::sqrt(0.5F)},
        {ZEBImageCompressTypeWeiboAndIMOrigin, {1000, 5000}, {1000, 5000}, 368640.0F / 5000000},
        {ZEBImageCompressTypeWeiboAndIMOrigin, {800, 4000}, {800, 4000}, 0.1152F},
        {ZEBImageCompressTypeWeiboAndIMOrigin, {100, 500}, {100, 500}, 0.4F},
        {ZEBImageCompressTypeWeiboAndIMOrigin, {2000, 1000}, {960, 480}, 0.51F},
        {ZEBImageCompressTypeWeiboAndIMOrigin, {480, 320}, {480, 320}, 0.255F},
        {ZEBImageCompressTypeWeiboAndIMThumbnail, {300, 1500}, {66, 198}, 0.51F},
        {ZEBImageCompressTypeWeiboAndIMThumbnail, {1500, 300}, {198, 66}, 0.51F},
        {ZEBImageCompressTypeWeiboAndIMThumbnail, {150, 120}, {150, 120}, 0.3825F},
        {ZEBImageCompressTypeWeiboAndIMThumbnail, {400, 300}, {200, 150}, 0.51F},
        {ZEBImageCompressTypePanorama, {4096, 1024}, {2048, 512}, 0.51F},
        {ZEBImageCompressTypePanorama, {1000, 500}, {1000, 500}, 0.51F},
    };
    for (const Case& c : cases) {
        const UIImage in = picture(c.in.width(), c.in.height());
        const auto plan = zeb_scenePlan(in, c.scene);
        ASSERT_TRUE(plan.has_value());
        EXPECT_EQ(pixels(plan->picture), c.out) << c.scene << " " << c.in.width() << "x" << c.in.height();
        EXPECT_NEAR(plan->quality, c.quality, 1e-4) << c.scene << " " << c.in.width() << "x" << c.in.height();

        const UIImage out = zeb_scaleImageForScenes(in, c.scene);
        EXPECT_EQ(pixels(out), c.out);
        const auto data = zeb_dataWithScaledImageForScenes(in, c.scene);
        ASSERT_TRUE(data.has_value());
        EXPECT_EQ(pixels(imagedrawing::decodedImage(*data)), c.out);
    }
}

TEST(ZEBImageCompressTest, CodesOfNoSceneAnswerThePictureAndNoData)
{
    const UIImage in = picture(50, 40);
    for (const int code : {5, -1}) {
        EXPECT_EQ(zeb_scaleImageForScenes(in, code).image().cacheKey(), in.image().cacheKey());
        EXPECT_FALSE(zeb_dataWithScaledImageForScenes(in, code).has_value());
        EXPECT_FALSE(zeb_scenePlan(in, code).has_value());
    }
    EXPECT_EQ(zeb_imageQuality(0.25F), 0.255F);
    EXPECT_EQ(zeb_imageQuality(4), 0.51F);
}

TEST(ZEBImageCompressTest, BlogLongAndPreviewPictures)
{
    struct Case {
        QSize in;
        QSize blog;
    };
    for (const Case& c : {Case{{240, 100}, {240, 100}}, Case{{300, 1200}, {70, 240}}, Case{{600, 300}, {240, 120}},
                          // A wide one fits 70 wide and is lower than the cut.
                          Case{{1200, 300}, {70, 18}}}) {
        const UIImage in = picture(c.in.width(), c.in.height());
        EXPECT_EQ(pixels(zeb_imageScaleForBlog(in)), c.blog) << c.in.width() << "x" << c.in.height();
        EXPECT_EQ(pixels(imagedrawing::decodedImage(dataWithImageScaleForBlog(in))), c.blog);
    }
    const UIImage tall = picture(300, 1500);
    EXPECT_EQ(pixels(zeb_imageCompressForLongImageWithEdge66x198(tall)), QSize(66, 198));
    EXPECT_EQ(pixels(zeb_imageCompressForLongImageWithEdgeSame(tall)), QSize(300, 1500));

    EXPECT_EQ(pixels(zeb_imageMiddlePresent(picture(40, 30), QSizeF(100, 100))), QSize(40, 30));
    EXPECT_EQ(pixels(zeb_imageMiddlePresent(picture(60, 30), QSizeF(100, 100))), QSize(100, 50));
}

TEST(ZEBImageCompressTest, GeometricOperations)
{
    const UIImage in = picture(30, 40);
    EXPECT_EQ(pixels(zeb_imageScaleCut(in, QSizeF(20, 10))), QSize(20, 10));
    EXPECT_EQ(pixels(zeb_imageScaleCut(in, QSizeF(31, 10))), QSize(30, 40)) << "larger than the picture";
    EXPECT_EQ(pixels(zeb_imageScaleWithSameProportion(in, QSizeF(60, 60))), QSize(45, 60));
    EXPECT_EQ(pixels(zeb_imageScaleWithSameProportion(in, QSizeF(30, 40))), QSize(30, 40));

    // Device-scale drawings: points at two pixels each.
    const UIImage scaled = zeb_scaleImage(in, 0.5F);
    EXPECT_EQ(scaled.size(), QSizeF(15, 20));
    EXPECT_EQ(scaled.scale(), 2);
    const UIImage resized = zeb_reSizeImage(in, QSizeF(10, 10));
    EXPECT_EQ(pixels(resized), QSize(20, 20));
    EXPECT_EQ(resized.image().pixelColor(0, 0).alpha(), 0) << "the transparent border";
    EXPECT_EQ(resized.image().pixelColor(10, 10).alpha(), 255);

    const UIImage turned = zeb_rotateImage(in, M_PI / 2);
    EXPECT_EQ(pixels(turned), QSize(40, 30));

    EXPECT_EQ(zeb_imageCompress(in, 10).image().cacheKey(), in.image().cacheKey()) << "no quality fits 10 bytes";
    const QByteArray best = imagedrawing::jpegData(in, 1.0F);
    EXPECT_EQ(pixels(zeb_imageCompress(in, best.size())), QSize(30, 40));
    EXPECT_LT(imagedrawing::jpegData(in, 0.2F).size(), best.size());
}

TEST(ZEBImageCompressTest, Colouring)
{
    const UIImage in = picture(30, 40);
    const UIImage stretchable = zeb_stretchableImageWithCapInsets(in, UIEdgeInsets{10, 10, 0, 0});
    EXPECT_EQ(stretchable.capInsets(), (UIEdgeInsets{10, 10, 29, 19}));
    EXPECT_EQ(zeb_stretchableImageWithCapInsets(in, UIEdgeInsets{1, 2, 3, 4}).capInsets(), (UIEdgeInsets{1, 2, 3, 4}));

    EXPECT_EQ(zeb_imageWithTintColor(in, QColor(), kZEBBlendModeOverlay).image().cacheKey(), in.image().cacheKey());

    // A shape: opaque left half, transparent right half.
    QImage shape(20, 10, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    QPainter(&shape).fillRect(0, 0, 10, 10, Qt::black);
    const UIImage tinted = zeb_imageWithTintColor(UIImage(shape, 1), QColor(Qt::red));
    EXPECT_EQ(tinted.scale(), 2);
    EXPECT_EQ(tinted.image().pixelColor(4, 4), QColor(Qt::red));
    EXPECT_EQ(tinted.image().pixelColor(36, 4).alpha(), 0);
    EXPECT_EQ(zeb_imageWithGradientTintColor(UIImage(shape, 1), QColor(Qt::red)).image().pixelColor(36, 4).alpha(), 0);

    const UIImage filled = zeb_imageWithColor(QColor(Qt::green), QSizeF(5, 5));
    EXPECT_EQ(pixels(filled), QSize(10, 10));
    EXPECT_EQ(filled.image().pixelColor(9, 9), QColor(Qt::green));

    const UIImage marked = zeb_imageWithColor(UIImage(shape, 1), QColor(Qt::white), QRectF(0, 0, 20, 10), 1.0);
    EXPECT_EQ(marked.image().pixelColor(4, 4), QColor(Qt::white));
    EXPECT_EQ(marked.image().pixelColor(15, 4).alpha(), 0) << "source atop keeps the shape";
    EXPECT_EQ(zeb_compositionMode(99), QPainter::CompositionMode_SourceOver);
}

TEST(ZEBImageCompressTest, ResourcePicturesForTheScreen)
{
    testsupport::TempDir resources;
    platform::Bundle::setMainResourcePath(resources.path());
    const auto save = [&](const char* name, int side) {
        ASSERT_TRUE(picture(side, side).image().save(resources.path() + u'/' + QString::fromLatin1(name)));
    };
    save("only@2x.png", 20);
    save("both.png", 8);
    save("both@2x.png", 16);
    save("plain.png", 6);
    save("bg-568h@2x.png", 12);
    save("bg.png", 4);

    EXPECT_EQ(zeb_imageFileNamed(QStringLiteral("only.png")).size(), QSizeF(10, 10));
    EXPECT_EQ(zeb_imageFileNamed(QStringLiteral("both.png")).size(), QSizeF(8, 8)) << "the retina file, halved";
    EXPECT_EQ(pixels(zeb_imageFileNamed(QStringLiteral("both.png"))), QSize(16, 16));
    EXPECT_EQ(zeb_imageFileNamed(QStringLiteral("plain.png")).size(), QSizeF(6, 6));
    EXPECT_TRUE(zeb_imageFileNamed(QStringLiteral("none.png")).isNull());

    EXPECT_EQ(pixels(zeb_imageWithFile(QStringLiteral("bg.png"))), QSize(12, 12));
    EXPECT_EQ(pixels(zeb_imageWithFile(QStringLiteral("plain.png"))), QSize(6, 6));
    EXPECT_EQ(pixels(zeb_imageWithFile(QStringLiteral("bg-568h@2x.png"))), QSize(12, 12)) << "already suffixed";
    EXPECT_TRUE(zeb_imageWithFile({}).isNull());
    platform::Bundle::setMainResourcePath({});
}
