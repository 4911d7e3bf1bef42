// Image helpers: bundle loading, sizes and crops, scene compression, tints and corners.
#include "ui_framework/detail/ImageCompressRule.h"
#include "foundation_sdk/ui/ImageDrawing.h"
#include "ui_framework/image/UIImage_Compress.h"
#include "ui_framework/image/UIImage_ImageToSize.h"
#include "ui_framework/image/UIImage_MethodExt.h"
#include "ui_framework/image/UIImage_Resize.h"
#include "ui_framework/image/UIImage_RoundCorner.h"
#include "ui_framework/image/UIImage_Tint.h"

#include "platform/Bundle.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>

namespace {

// A photo-like picture of w x h pixels at scale 1, with detail JPEG has to work on.
UIImage photo(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, w, h);
    gradient.setColorAt(0, QColor(30, 120, 200));
    gradient.setColorAt(1, QColor(240, 180, 40));
    painter.fillRect(image.rect(), gradient);
    for (int i = 0; i < 40; ++i)
        painter.fillRect(QRect((i * 37) % std::max(1, w), (i * 53) % std::max(1, h), 9, 9), QColor::fromHsv(i * 9, 200, 200));
    painter.end();
    return UIImage(image, 1);
}

class BundleFolder : public ::testing::Test {
protected:
    void SetUp() override { platform::Bundle::setMainResourcePath(dir.path()); }
    void TearDown() override { platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_SOURCE_DIR "/resources")); }
    void writePng(const QString& name, QSize pixels)
    {
        QImage image(pixels, QImage::Format_ARGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(QDir(dir.path()).filePath(name)));
    }
    testsupport::TempDir dir;
};

} // namespace

TEST_F(BundleFolder, ImageFileNamedPrefersTheRetinaFileAtScaleTwo)
{
    writePng(QStringLiteral("both.png"), QSize(10, 10));
    writePng(QStringLiteral("both@2x.png"), QSize(20, 20));
    writePng(QStringLiteral("retina@2x.png"), QSize(30, 16));
    writePng(QStringLiteral("plain.png"), QSize(12, 8));

    struct Case {
        QString name;
        QSizeF points;
        qreal scale;
    };
    const Case cases[] = {
        {QStringLiteral("both.png"), {10, 10}, 2},
        {QStringLiteral("retina.png"), {15, 8}, 2},
        {QStringLiteral("plain.png"), {12, 8}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const UIImage image = imageFileNamed(c.name);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), c.points);
        EXPECT_EQ(image.scale(), c.scale);
    }
    EXPECT_TRUE(imageFileNamed(QStringLiteral("missing.png")).isNull());
}

TEST(ImageSizeTest, ProportionalFitsCropsAndStretches)
{
    struct Case {
        const char* what;
        UIImage result;
        QSize pixels;
    };
    const UIImage landscape = photo(1200, 900);
    const Case cases[] = {
        {"fit shrinks", imageScaleWithSameProportion(landscape, {960, 960}), {960, 720}},
        {"fit enlarges", imageScaleWithSameProportion(photo(100, 50), {400, 400}), {400, 200}},
        {"fit of the same size", imageScaleWithSameProportion(photo(80, 60), {80, 60}), {80, 60}},
        {"cut top-left", imageScaleCut(photo(100, 500), {100, 300}), {100, 300}},
        {"cut larger than the picture", imageScaleCut(photo(100, 50), {120, 40}), {100, 50}},
        {"stretch at the picture's scale", imageScaleToSize(photo(300, 100), {640, 640}), {640, 640}},
        {"resize insets one point", reSizeImage(photo(10, 10), {20, 20}), {40, 40}},
        {"long edge", resizedImage(landscape, 400), {400, 300}},
        {"short edge", resizedImageByShortEdge(photo(300, 600), 150), {150, 300}},
        {"list thumbnail, ratio 3", imageScaleForBlog(photo(900, 300)), {240, 80}},
        {"list thumbnail, long", imageScaleForBlog(photo(100, 500)), {70, 240}},
        {"list thumbnail, small", imageScaleForBlog(photo(200, 100)), {200, 100}},
        {"middle present, small", imageMiddlePresent(photo(40, 40), {100, 100}), {40, 40}},
        {"middle present, large", imageMiddlePresent(photo(200, 100), {100, 100}), {100, 50}},
        {"quarter turn", rotateImage(photo(40, 20), M_PI / 2), {20, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result.image().size(), c.pixels);
    }
}

TEST(ImageSizeTest, ResizeLeavesATransparentOnePointMargin)
{
    const UIImage framed = reSizeImage(imageWithColor(Qt::blue, {10, 10}), {20, 20});
    EXPECT_EQ(framed.image().pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(framed.image().pixelColor(1, 1).alpha(), 0);
    EXPECT_EQ(framed.image().pixelColor(2, 2), QColor(Qt::blue));
}

TEST(ImageCompressTest, SceneRulesTable)
{
    struct Case {
        qint64 scene;
        QSize input;
        QSize output;
        double quality;
    };
    const Case cases[] = {
        {ImageCompressSceneBlogAndIMOrigin, {3000, 600}, {3000, 600}, 368640.0 / 1800000.0}, // long picture
        {ImageCompressSceneBlogAndIMOrigin, {1200, 900}, {960, 720}, 0.51},
        {ImageCompressSceneBlogAndIMOrigin, {480, 480}, {480, 480}, 0.255},
        {ImageCompressSceneBlogAndIMOrigin, {800, 100}, {800, 100}, 0.4}, // long and small
        {ImageCompressSceneBlogAndIMThumbnail, {100, 500}, {66, 198}, 0.51},
        {ImageCompressSceneBlogAndIMThumbnail, {400, 300}, {200, 150}, 0.51},
        {ImageCompressSceneBlogAndIMThumbnail, {100, 100}, {100, 100}, 0.51 * 0.5},
        {ImageCompressSceneAvatarOrignin, {320, 320}, {640, 640}, 0.51 * 0.5},
        {ImageCompressSceneAvatarThumbnail, {1400, 1400}, {140, 140}, 0.51},
        {ImageCompressScenePanorama, {4096, 1024}, {2048, 512}, 0.51},
        {ImageCompressScenePanorama, {1000, 500}, {1000, 500}, 0.51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene << " " << c.input.width() << "x" << c.input.height());
        const auto rule = uiframework::detail::imageCompressRuleForScene(photo(c.input.width(), c.input.height()), c.scene);
        ASSERT_TRUE(rule);
        EXPECT_EQ(rule->scaled.image().size(), c.output);
        EXPECT_NEAR(rule->quality, c.quality, 1e-4);
        const QByteArray data = dataWithScaledImageForScenes(photo(c.input.width(), c.input.height()), c.scene);
        EXPECT_EQ(imagedrawing::decodedImage(data).image().size(), c.output);
    }
}

TEST(ImageCompressTest, OtherScenesAndImpossibleLimitsLeaveThePicture)
{
    const UIImage picture = photo(64, 48);
    EXPECT_TRUE(scaleImageForScenes(picture, 7).isSameImage(picture));
    EXPECT_TRUE(dataWithScaledImageForScenes(picture, 7).isEmpty());
    EXPECT_FALSE(uiframework::detail::imageCompressRuleForScene(picture, -1));
    EXPECT_TRUE(imageCompress(picture, 10).isSameImage(picture));
    // A generous limit takes the first (best) encoding, decoded.
    const UIImage compressed = imageCompress(picture, 1 << 20);
    EXPECT_FALSE(compressed.isSameImage(picture));
    EXPECT_EQ(compressed.image().size(), picture.image().size());
}

TEST(ImageTintTest, TintsStretchesAndCorners)
{
    const UIImage square = imageWithColor(Qt::white, {30, 30});
    EXPECT_TRUE(imageWithTintColor(square, QColor()).isSameImage(square));
    const UIImage tinted = imageWithTintColor(square, QColor(255, 0, 0));
    EXPECT_EQ(tinted.image().pixelColor(10, 10), QColor(255, 0, 0));

    const UIImage stretchable = stretchableImageWithCapInsets(square, {10, 10, 0, 0});
    EXPECT_EQ(stretchable.capInsets(), (UIEdgeInsets{10, 10, 19, 19}));
    EXPECT_EQ(stretchableImageWithCapInsets(square, {2, 3, 4, 5}).capInsets(), (UIEdgeInsets{2, 3, 4, 5}));

    const UIImage opaque(photo(40, 40).image(), 2);
    EXPECT_FALSE(hasAlpha(opaque));
    EXPECT_TRUE(hasAlpha(imageWithAlpha(opaque)));
    const UIImage rounded = roundedCornerImage(opaque, 6, 1);
    EXPECT_EQ(rounded.scale(), 2);
    EXPECT_EQ(rounded.image().pixelColor(0, 0).alpha(), 0);     // cut corner
    EXPECT_EQ(rounded.image().pixelColor(20, 20).alpha(), 255); // middle
    const UIImage avatar = imageWithRadius(photo(40, 40), 20, 40, 40);
    EXPECT_EQ(avatar.image().pixelColor(1, 1).alpha(), 0);
    EXPECT_EQ(avatar.image().pixelColor(20, 20).alpha(), 255);
}
