#include "shell/AppearanceManager.h"
#include "shell/ColorThemeFactory.h"
#include "shell/MyColorThemeFactory.h"
#include "shell/ZqResourceScaleRegister.h"

#include "platform/ApplicationLifecycle.h"
#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

class AppearanceTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR)); }
};

TEST_F(AppearanceTest, ImagesLoadAtTwoPixelsPerPointAndComeFromTheCache)
{
    const UIImage image = AppearanceManager::imageNamed(QStringLiteral("signIn.png"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.scale(), 2.0);
    EXPECT_EQ(image.size(), QSizeF(66, 66));
    EXPECT_TRUE(AppearanceManager::imageNamed(QStringLiteral("signIn.png")).isSameImage(image));
    EXPECT_TRUE(AppearanceManager::imageNamed(QStringLiteral("no_such_image.png")).isNull());
}

TEST_F(AppearanceTest, PicturesAtTheDisplaysDensityKeepTheirSizeWithNoPixelsToSpare)
{
    const QString name = QStringLiteral("signIn.png");
    const UIImage whole = AppearanceManager::imageNamed(name);
    const UIImage kept = AppearanceManager::imageNamedAtDisplayDensity(name);
    ASSERT_FALSE(kept.isNull());
    const qreal density = std::min<qreal>(UIImage::displayDensity(), 2);
    EXPECT_EQ(kept.size(), whole.size());
    EXPECT_EQ(kept.image().size(), (whole.size() * density).toSize());
    EXPECT_EQ(kept.isSameImage(whole), density >= 2) << "a two-times display shares the whole picture";
    EXPECT_TRUE(AppearanceManager::imageNamedAtDisplayDensity(name).isSameImage(kept)) << "decoded once";
    EXPECT_TRUE(AppearanceManager::imageNamedAtDisplayDensity(QStringLiteral("no_such_image.png")).isNull());

    // A registered name is served stretchable here too, by the same caps in points.
    const QString stretched = QStringLiteral("signIn3.png");
    AppearanceManager::registerScaleImage(stretched, {6, 6, 6, 6});
    EXPECT_EQ(AppearanceManager::imageNamedAtDisplayDensity(stretched).capInsets(), (UIEdgeInsets{6, 6, 6, 6}));
    AppearanceManager::unRegisterScaleImage(stretched);
    EXPECT_FALSE(AppearanceManager::imageNamedAtDisplayDensity(stretched).isResizable());

    platform::NotificationCenter::defaultCenter().post(platform::ApplicationLifecycle::kDidReceiveMemoryWarningNotification);
    const UIImage again = AppearanceManager::imageNamedAtDisplayDensity(name);
    EXPECT_FALSE(again.isSameImage(kept)) << "a memory warning lets it go";
    EXPECT_EQ(again.image(), kept.image());
}

TEST_F(AppearanceTest, RegisteredNamesAreServedStretchable)
{
    const QString name = QStringLiteral("signIn1.png");
    EXPECT_FALSE(AppearanceManager::imageNamed(name).isResizable());

    struct Case {
        UIEdgeInsets registered;
        bool changes;
        UIEdgeInsets served; // of a 66 x 66 point image
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, false, {}},
        {{5, 5, 0, 0}, true, {5, 5, 66 - 6, 66 - 6}}, // one point stretches after the caps
        {{10, 10, 20, 30}, true, {10, 10, 20, 30}},
    };
    for (const Case& row : cases) {
        AppearanceManager::registerScaleImage(name, row.registered);
        const UIImage image = AppearanceManager::imageNamed(name);
        EXPECT_EQ(image.isResizable(), row.changes);
        if (row.changes) {
            EXPECT_EQ(image.capInsets(), row.served);
        }
        AppearanceManager::unRegisterScaleImage(name);
    }
    AppearanceManager::registerScaleImage(QString(), {5, 5, 5, 5});
    EXPECT_FALSE(AppearanceManager::scaleImageInsets(QString()));
}

TEST_F(AppearanceTest, TheDefaultStretchableImagesAreRegisteredAtLaunch)
{
    ZqResourceScaleRegister::registerDefaultImageScale();
    const std::pair<const char*, UIEdgeInsets> cases[] = {
        {"searchBarCancel_btn.png", {2, 2, 2, 2}},
        {"topnav_background.png", {15, 15, 0, 0}},
        {"topnav_background_iOS7.png", {50, 10, 0, 0}},
        {"send_flower_thank_bg.png", {10, 10, 20, 30}},
        {"box_bg.png", {36, 200, 0, 0}},
        {"box_background.png", {60, 6, 60, 6}},
    };
    for (const auto& [name, insets] : cases)
        EXPECT_EQ(AppearanceManager::scaleImageInsets(QString::fromLatin1(name)), insets) << name;
    EXPECT_TRUE(AppearanceManager::imageNamed(QStringLiteral("topnav_background_iOS7.png")).isResizable());
}

TEST_F(AppearanceTest, AMemoryWarningEmptiesTheCachesButKeepsTheRegistry)
{
    const QString name = QStringLiteral("signIn2.png");
    AppearanceManager::registerScaleImage(name, {6, 6, 6, 6});
    const UIImage before = AppearanceManager::imageNamed(name);
    platform::NotificationCenter::defaultCenter().post(platform::ApplicationLifecycle::kDidReceiveMemoryWarningNotification);
    const UIImage after = AppearanceManager::imageNamed(name);
    EXPECT_FALSE(after.isSameImage(before)) << "decoded again";
    EXPECT_EQ(after.image(), before.image());
    EXPECT_EQ(after.capInsets(), (UIEdgeInsets{6, 6, 6, 6}));
}

TEST_F(AppearanceTest, ReleasingUnusedImagesKeepsThoseStillHeld)
{
    const QString held = QStringLiteral("signIn4.png");
    const QString dropped = QStringLiteral("signIn5.png");
    const QString droppedStretchable = QStringLiteral("signIn6.png");
    AppearanceManager::registerScaleImage(droppedStretchable, {6, 6, 6, 6});
    const UIImage shown = AppearanceManager::imageNamed(held);
    const UIImage shownAtDensity = AppearanceManager::imageNamedAtDisplayDensity(held);
    const qint64 droppedKey = AppearanceManager::imageNamed(dropped).image().cacheKey();
    const qint64 droppedStretchableKey = AppearanceManager::imageNamed(droppedStretchable).image().cacheKey();
    const qint64 droppedAtDensityKey = AppearanceManager::imageNamedAtDisplayDensity(dropped).image().cacheKey();

    AppearanceManager::releaseUnusedImages();
    EXPECT_TRUE(AppearanceManager::imageNamed(held).isSameImage(shown));
    EXPECT_TRUE(AppearanceManager::imageNamedAtDisplayDensity(held).isSameImage(shownAtDensity));
    EXPECT_NE(AppearanceManager::imageNamed(dropped).image().cacheKey(), droppedKey) << "decoded again";
    const UIImage again = AppearanceManager::imageNamed(droppedStretchable);
    EXPECT_NE(again.image().cacheKey(), droppedStretchableKey);
    EXPECT_EQ(again.capInsets(), (UIEdgeInsets{6, 6, 6, 6}));
    EXPECT_NE(AppearanceManager::imageNamedAtDisplayDensity(dropped).image().cacheKey(), droppedAtDensityKey);
    AppearanceManager::unRegisterScaleImage(droppedStretchable);
}

TEST_F(AppearanceTest, SystemAvatarsBelowOneAreAvatarOne)
{
    const UIImage first = AppearanceManager::imageForSysAvatar(1);
    ASSERT_FALSE(first.isNull());
    for (qint64 number : {0, -3})
        EXPECT_TRUE(AppearanceManager::imageForSysAvatar(number).isSameImage(first)) << number;
    EXPECT_FALSE(AppearanceManager::imageForSysAvatar(2).isSameImage(first));
    EXPECT_TRUE(AppearanceManager::URLForSysAvatar(-1).toLocalFile().endsWith(QStringLiteral("SystemAvatar/1@2x.png")));
    EXPECT_TRUE(AppearanceManager::URLForSysAvatar(999).isEmpty());
    EXPECT_FALSE(AppearanceManager::imageForAvatarPlaceholder().isNull());
}

TEST(ColorTheme, TheApplicationsThemeOverridesTwoColoursOfTheDefault)
{
    const ColorThemeFactory& standard = ColorThemeFactory::factory();
    EXPECT_EQ(standard.tableCellSelectColor(), QColor(111, 190, 135));
    MyColorThemeFactory::registerTheme();
    const ColorThemeFactory& application = ColorThemeFactory::factory();
    EXPECT_NE(dynamic_cast<const MyColorThemeFactory*>(&application), nullptr);
    EXPECT_EQ(&ColorThemeFactory::factoryWithClass<ColorThemeFactory>(), &application) << "the first theme stays";

    using Colour = QColor (ColorThemeFactory::*)() const;
    struct Case {
        const char* name;
        Colour colour;
        QColor standard;
        QColor application;
    };
    const Case cases[] = {
        {"tableCellSelectColor", &ColorThemeFactory::tableCellSelectColor, QColor(111, 190, 135), QColor(248, 178, 44)},
        {"flowerManagerHypertextColor", &ColorThemeFactory::flowerManagerHypertextColor, QColor(95, 167, 116), QColor(0x02, 0x72, 0xc1)},
        {"tableCellSelectWhiteColor", &ColorThemeFactory::tableCellSelectWhiteColor, QColor(0xb0, 0xd4, 0xbb), QColor(0xb0, 0xd4, 0xbb)},
        {"addrBookSectionColor", &ColorThemeFactory::addrBookSectionColor, QColor(0xf0, 0xf0, 0xf0), QColor(0xf0, 0xf0, 0xf0)},
        {"addrBookNameColor", &ColorThemeFactory::addrBookNameColor, QColor(0x13, 0x13, 0x13), QColor(0x13, 0x13, 0x13)},
        {"weiBoBottomLabelFontColor", &ColorThemeFactory::weiBoBottomLabelFontColor, QColor(233, 238, 244), QColor(233, 238, 244)},
        {"lotteryTopViewNameColor", &ColorThemeFactory::lotteryTopViewNameColor, QColor(Qt::yellow), QColor(Qt::yellow)},
    };
    for (const Case& row : cases) {
        EXPECT_EQ((standard.*row.colour)(), row.standard) << row.name;
        EXPECT_EQ((application.*row.colour)(), row.application) << row.name;
    }
}

} // namespace

// A picture is found at the resources' top before images/: one name drawn in both places shows
// the top's drawing in the application whatever the other screens were drawn against.
TEST(AppearanceResources, NoPictureNameIsDrawnBothAtTheTopAndInImages)
{
    const QDir top(QStringLiteral(TOVANE_SOURCE_DIR "/resources"));
    const QDir images(top.filePath(QStringLiteral("images")));
    ASSERT_TRUE(images.exists());
    QStringList twice;
    for (const QString& name : top.entryList({QStringLiteral("*.png")}, QDir::Files))
        if (images.exists(name))
            twice << name;
    EXPECT_TRUE(twice.isEmpty()) << twice.join(QStringLiteral(", ")).toStdString();
}
