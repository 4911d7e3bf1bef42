// The older photo picker: the album newest first behind the camera cell, numbered choices under
// a maximum, the album list, the camera (refused, missing, a shot), confirming and refused
// access.
#include "FakeCameraService.h"
#include "PhotoFixtures.h"
#include "UiFrameworkTest.h"

#include "ui_framework/picker/CircleButton.h"
#include "ui_framework/picker/ImagePickerCameraCell.h"
#include "ui_framework/picker/ImagePickerCell.h"
#include "ui_framework/picker/ImagePickerController.h"
#include "ui_framework/view/ZqPopOverNavigationHeader.h"

#include "foundation/ProgressHUDExt.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace uiframeworktest;
using namespace std::chrono_literals;

namespace {

// Keeps the texts of the toasts asked for.
class ToastRecorder : public ProgressHUDExt {
public:
    QStringList texts;

protected:
    void presentTextToast(bool, const QString& text) override { texts << text; }
};

class RecordingPickerHost : public ImagePickerControllerDelegate {
public:
    void didSelectAssets(ImagePickerController*, const QList<ZqAsset>& assets) override { confirmed << assets; }
    void failedSelectAssetWithError(ImagePickerController*, const platform::Error&) override { ++failures; }
    void imagePickerControllerDidCancelPick(ImagePickerController*) override { ++cancels; }
    void didFinishTakingPhoto(ImagePickerController*, const UIImage& image) override { photos << image; }

    QList<QList<ZqAsset>> confirmed;
    QList<UIImage> photos;
    int failures = 0;
    int cancels = 0;
};

class ImagePickerControllerTest : public UiFrameworkTest {
protected:
    static constexpr int kRollSize = 12;

    void SetUp() override
    {
        UiFrameworkTest::SetUp();
        ProgressHUDExt::registerInstance(toasts);
        ZqAssetsLibrary::setLibraryFolder(library.path());
        ZqAssetsLibrary::setAccessDenied(false);
        // Camera Roll: twelve photos, "shot00.jpg" the oldest; the sideways shot is the newest.
        for (int i = 0; i < kRollSize - 1; ++i)
            addPhoto(QStringLiteral("Camera Roll"), QStringLiteral("shot%1.jpg").arg(i, 2, 10, QLatin1Char('0')), 1000 - i);
        addFixture(QStringLiteral("Camera Roll"), QStringLiteral("sideways.jpg"), QStringLiteral("photo_exif_right.jpg"), 1);
        // A user's album holding two camera-roll shots (links) and one photo of its own.
        linkPhoto(QStringLiteral("Holidays"), QStringLiteral("shot03.jpg"));
        linkPhoto(QStringLiteral("Holidays"), QStringLiteral("shot05.jpg"));
        addPhoto(QStringLiteral("Holidays"), QStringLiteral("beach.jpg"), 500);

        navigation = showNavigation(&root);
    }
    void TearDown() override
    {
        window->setRootViewController(nullptr);
        CameraService::install(nullptr);
        ProgressHUDExt::registerInstance(nullptr);
        UiFrameworkTest::TearDown();
    }

    QString albumPath(const QString& album, const QString& name = {})
    {
        QDir().mkpath(library.path() + QLatin1Char('/') + album);
        return library.path() + QLatin1Char('/') + album + (name.isEmpty() ? QString() : QLatin1Char('/') + name);
    }
    static void setAge(const QString& path, qint64 ageSeconds)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
    }
    void addPhoto(const QString& album, const QString& name, qint64 ageSeconds)
    {
        const QString path = albumPath(album, name);
        ASSERT_TRUE(plainImage(120, 90, QColor::fromHsv(int(qHash(name) % 360), 150, 210)).image().save(path, "JPEG"));
        setAge(path, ageSeconds);
    }
    void addFixture(const QString& album, const QString& name, const QString& fixture, qint64 ageSeconds)
    {
        const QString path = albumPath(album, name);
        ASSERT_TRUE(QFile::copy(fixturePath(fixture), path));
        setAge(path, ageSeconds);
    }
    void linkPhoto(const QString& album, const QString& rollName)
    {
        ASSERT_TRUE(QFile::link(albumPath(QStringLiteral("Camera Roll"), rollName), albumPath(album, rollName)));
    }

    ImagePickerController* open(quint64 maximum = ImagePickerController::kUnlimitedSelection, QList<ZqAsset> passedIn = {})
    {
        auto* picker = new ImagePickerController(&host);
        picker->setMaximumSelection(maximum);
        picker->setSelectedAssets(passedIn);
        navigation->pushViewController(picker, false);
        EXPECT_TRUE(testsupport::waitUntil([&] {
            advance(20ms);
            return picker->collectionView()->numberOfItemsInSection(0) > 1;
        }));
        advance(50ms);
        return picker;
    }

    // The roll's photos newest first, as the grid shows them from item 1 on.
    QList<ZqAsset> rollNewestFirst()
    {
        ZqAssetsGroup roll{QStringLiteral("Camera Roll"), albumPath(QStringLiteral("Camera Roll")), ZqAssetsGroup::kSavedPhotos, 1};
        QList<ZqAsset> assets = roll.assets();
        std::reverse(assets.begin(), assets.end());
        return assets;
    }

    ImagePickerCell* cellAt(ImagePickerController* picker, int item)
    {
        return dynamic_cast<ImagePickerCell*>(picker->collectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0)));
    }
    void tapItem(ImagePickerController* picker, int item)
    {
        UICollectionViewCell* cell = picker->collectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0));
        ASSERT_NE(cell, nullptr) << "item " << item << " not on screen";
        uikittest::tapView(cell);
        advance(20ms);
    }
    // The numbers the visible photo cells show, by item; 0 for a cell not chosen.
    QMap<int, quint64> shownNumbers(ImagePickerController* picker)
    {
        QMap<int, quint64> numbers;
        for (int item = 1; item < picker->collectionView()->numberOfItemsInSection(0); ++item)
            if (ImagePickerCell* cell = cellAt(picker, item))
                numbers[item] = cell->choosed() && !cell->circleButton()->indexLabel()->isHidden() ? cell->index() : 0;
        return numbers;
    }
    QStringList waitForToasts(qsizetype count)
    {
        EXPECT_TRUE(testsupport::waitUntil([&] { return toasts->texts.size() >= count; }));
        return toasts->texts;
    }
    void selectAlbum(ImagePickerController* picker, const QString& name)
    {
        uikittest::tapView(picker->navigationHeader()->popOverButton());
        advance(50ms);
        ASSERT_NE(picker->dropDownList(), nullptr);
        const qsizetype row = picker->dropDownList()->arrTitle().indexOf(name);
        ASSERT_GE(row, 0);
        picker->dropDownList()->layoutIfNeeded();
        picker->dropDownList()->tableView()->layoutIfNeeded();
        UITableViewCell* cell = picker->dropDownList()->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(int(row), 0));
        ASSERT_NE(cell, nullptr);
        uikittest::tapView(cell);
        advance(400ms);
    }

    testsupport::TempDir library;
    std::shared_ptr<ToastRecorder> toasts = std::make_shared<ToastRecorder>();
    RecordingPickerHost host;
    UIViewController* root = nullptr;             // owned by the navigation
    UINavigationController* navigation = nullptr; // owned by the window
};

TEST_F(ImagePickerControllerTest, ShowsTheFirstAlbumNewestFirstBehindTheCameraCell)
{
    ImagePickerController* picker = open();
    EXPECT_EQ(picker->navigationHeader()->centerTitleLabel()->text().trimmed(), QStringLiteral("相机胶卷"));
    ASSERT_EQ(picker->assets(), rollNewestFirst());
    EXPECT_EQ(picker->collectionView()->numberOfItemsInSection(0), kRollSize + 1);
    EXPECT_NE(dynamic_cast<ImagePickerCameraCell*>(
                  picker->collectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(0, 0))),
              nullptr);
    // Three square items a row, 10 points apart.
    const QRectF first = picker->collectionView()->frameForItemAtIndexPath(NSIndexPath::indexPathForItem(0, 0));
    const QRectF second = picker->collectionView()->frameForItemAtIndexPath(NSIndexPath::indexPathForItem(1, 0));
    EXPECT_DOUBLE_EQ(first.width(), (320.0 - 20) / 3);
    EXPECT_DOUBLE_EQ(second.x() - first.right(), 10);

    // The sideways shot is the newest; its thumbnail shows it upright and undistorted: the
    // middle square of the upright photo.
    ImagePickerCell* newest = cellAt(picker, 1);
    ASSERT_NE(newest, nullptr);
    EXPECT_TRUE(newest->asset()->url.path().endsWith(QLatin1String("sideways.jpg")));
    const QImage thumbnail = newest->imageView()->image().image();
    ASSERT_EQ(thumbnail.size(), QSize(ZqAsset::kThumbnailPixels, ZqAsset::kThumbnailPixels));
    const QImage upright = fixtureImage(QStringLiteral("photo_exif_right.jpg")).image();
    const QImage expected = upright.copy(0, (upright.height() - upright.width()) / 2, upright.width(), upright.width())
                                .scaled(thumbnail.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (const QPoint at : {QPoint(75, 5), QPoint(75, 145), QPoint(5, 75), QPoint(145, 75), QPoint(75, 75)})
        EXPECT_TRUE(uikittest::sameColor(thumbnail.pixelColor(at), expected.pixelColor(at), 24)) << at.x() << "," << at.y();
}


TEST_F(ImagePickerControllerTest, AnAlbumOrAPhotoAddedWhileItIsOpenShowsWithoutOpeningItAgain)
{
    ImagePickerController* picker = open();
    const auto albumNames = [picker] {
        QStringList names;
        for (const ZqAssetsGroup& album : picker->assetsLibrary()->assetsGroups())
            names << album.name;
        return names;
    };
    ASSERT_EQ(albumNames(), (QStringList{QStringLiteral("相机胶卷"), QStringLiteral("Holidays")}));
    const qsizetype shown = picker->assets().size();

    // A new album joins the list under its folder's name; the album shown stays.
    addPhoto(QStringLiteral("旅行"), QStringLiteral("lake.jpg"), 5);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        advance(20ms);
        return albumNames().size() == 3;
    }));
    EXPECT_EQ(albumNames(), (QStringList{QStringLiteral("相机胶卷"), QStringLiteral("Holidays"), QStringLiteral("旅行")}));
    EXPECT_EQ(picker->currentAlbumIndex(), 0);
    EXPECT_EQ(picker->navigationHeader()->centerTitleLabel()->text().trimmed(), QStringLiteral("相机胶卷"));

    // A photo added to the album shown comes first in the grid.
    addPhoto(QStringLiteral("Camera Roll"), QStringLiteral("fresh.jpg"), 0);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        advance(20ms);
        return picker->assets().size() == shown + 1;
    }));
    EXPECT_TRUE(picker->assets().first().url.path().endsWith(QStringLiteral("/fresh.jpg")));
    EXPECT_EQ(picker->collectionView()->numberOfItemsInSection(0), shown + 2);

    selectAlbum(picker, QStringLiteral("旅行"));
    EXPECT_EQ(picker->currentAlbumIndex(), 2);
    ASSERT_EQ(picker->assets().size(), 1);
}
TEST_F(ImagePickerControllerTest, ChoosingNumbersInOrderUnderTheMaximum)
{
    // Items are grid positions (1 = the newest photo); passed-in photos are roll positions too.
    struct Case {
        const char* name;
        quint64 maximum;
        QList<int> passedIn;
        QList<int> taps;
        QList<int> selection;        // grid items in the order of choosing
        QMap<int, quint64> numbers;  // what the chosen visible cells show
        QStringList toasts;
    };
    const QString full = QStringLiteral("最多只能选定9张喔！");
    const Case cases[] = {
        {"three in order", 9, {}, {4, 2, 7}, {4, 2, 7}, {{4, 1}, {2, 2}, {7, 3}}, {}},
        {"removing the second renumbers the third", 9, {}, {4, 2, 7, 2}, {4, 7}, {{4, 1}, {7, 2}}, {}},
        {"nine passed in: a tenth refused, after a removal a new one is 9", 9, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 3, 11},
         {1, 2, 4, 5, 6, 7, 8, 9, 11}, {{1, 1}, {2, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 6}, {8, 7}, {9, 8}, {11, 9}}, {full}},
        {"more passed in than allowed: new ones refused, chosen ones still removed", 2, {1, 2, 3}, {5, 2, 6}, {1, 3},
         {{1, 1}, {3, 2}}, {QStringLiteral("最多只能选定2张喔！"), QStringLiteral("最多只能选定2张喔！")}},
        {"one photo (an avatar)", 1, {}, {3, 3, 6, 8}, {6}, {{6, 1}}, {QStringLiteral("最多只能选定1张喔！")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toasts->texts.clear();
        const QList<ZqAsset> roll = rollNewestFirst();
        QList<ZqAsset> passedIn;
        for (int item : c.passedIn)
            passedIn << roll[item - 1];
        ImagePickerController* picker = open(c.maximum, passedIn);
        for (int item : c.taps)
            tapItem(picker, item);
        QList<ZqAsset> expected;
        for (int item : c.selection)
            expected << roll[item - 1];
        EXPECT_EQ(picker->selectedAssets(), expected);
        QMap<int, quint64> shown = shownNumbers(picker);
        shown.removeIf([](auto it) { return it.value() == 0; });
        EXPECT_EQ(shown, c.numbers);
        if (!c.toasts.isEmpty()) {
            EXPECT_EQ(waitForToasts(c.toasts.size()), c.toasts);
        }
        advance(100ms);
        EXPECT_EQ(toasts->texts, c.toasts);
        navigation->popViewControllerAnimated(false);
        advance(50ms);
    }
}

TEST_F(ImagePickerControllerTest, AChoiceShowsInEveryAlbumHoldingThePhoto)
{
    ImagePickerController* picker = open();
    const QList<ZqAsset> roll = rollNewestFirst();
    // shot05 then shot03 (both also in Holidays), then a roll-only one.
    const auto itemOf = [&](const QString& name) {
        for (qsizetype i = 0; i < roll.size(); ++i)
            if (roll[i].url.path().endsWith(name))
                return int(i) + 1;
        return -1;
    };
    tapItem(picker, itemOf(QStringLiteral("shot05.jpg")));
    tapItem(picker, itemOf(QStringLiteral("shot00.jpg")));
    tapItem(picker, itemOf(QStringLiteral("shot03.jpg")));

    selectAlbum(picker, QStringLiteral("Holidays"));
    EXPECT_EQ(picker->currentAlbumIndex(), 1);
    EXPECT_EQ(picker->navigationHeader()->centerTitleLabel()->text(), QStringLiteral("Holidays"));
    ASSERT_EQ(picker->assets().size(), 3);
    QMap<QString, quint64> numbers;
    for (int item = 1; item <= 3; ++item) {
        ImagePickerCell* cell = cellAt(picker, item);
        ASSERT_NE(cell, nullptr);
        numbers[cell->asset()->url.fileName()] = cell->choosed() ? cell->index() : 0;
    }
    EXPECT_EQ(numbers, (QMap<QString, quint64>{{QStringLiteral("shot05.jpg"), 1}, {QStringLiteral("shot03.jpg"), 3},
                                               {QStringLiteral("beach.jpg"), 0}}));
    // Removing one here renumbers what follows it; the selection went along unchanged.
    tapItem(picker, 1 + int(picker->assets().indexOf(roll[itemOf(QStringLiteral("shot05.jpg")) - 1])));
    EXPECT_EQ(picker->selectedAssets().size(), 2);
    EXPECT_EQ(cellAt(picker, 1 + int(picker->assets().indexOf(roll[itemOf(QStringLiteral("shot03.jpg")) - 1])))->index(), 2u);

    // The album already shown changes nothing; the arrow turns back when the list closes.
    const QList<ZqAsset> before = picker->assets();
    UIButton* arrow = picker->navigationHeader()->popOverButton();
    const QImage closed = arrow->imageForState(UIControlStateFlag::Normal).image();
    selectAlbum(picker, QStringLiteral("Holidays"));
    EXPECT_EQ(picker->currentAlbumIndex(), 1);
    EXPECT_EQ(picker->assets(), before);
    EXPECT_EQ(picker->navigationHeader()->centerTitleLabel()->text(), QStringLiteral("Holidays"));
    EXPECT_EQ(arrow->imageForState(UIControlStateFlag::Normal).image(), closed);
}

TEST_F(ImagePickerControllerTest, ConfirmingAndCancelling)
{
    ImagePickerController* picker = open();
    picker->rightHeaderButtonClick(nullptr);
    EXPECT_EQ(waitForToasts(1), QStringList{QStringLiteral("还没选定任何图片喔！")});
    EXPECT_TRUE(host.confirmed.isEmpty());

    tapItem(picker, 5);
    tapItem(picker, 2);
    uikittest::tapView(picker->navigationHeader()->rightButton());
    advance(20ms);
    ASSERT_EQ(host.confirmed.size(), 1);
    EXPECT_EQ(host.confirmed[0], (QList<ZqAsset>{rollNewestFirst()[4], rollNewestFirst()[1]}));
    uikittest::tapView(picker->navigationHeader()->leftButton());
    advance(20ms);
    EXPECT_EQ(host.cancels, 1);
    // The picker closes itself only after a camera shot.
    EXPECT_EQ(navigation->topViewController(), picker);
    EXPECT_EQ(host.failures, 0);
}

TEST_F(ImagePickerControllerTest, CameraCell)
{
    using A = CameraService::Authorization;
    struct Case {
        const char* name;
        bool present;
        A status;
        bool opens;
    };
    for (const Case& c : {Case{"denied", true, A::Denied, false}, Case{"restricted", true, A::Restricted, false},
                          Case{"no camera", false, A::Authorized, false}, Case{"authorised", true, A::Authorized, true},
                          Case{"not asked yet", true, A::NotDetermined, true}}) {
        SCOPED_TRACE(c.name);
        const auto camera = std::make_shared<FakeCameraService>(c.present, c.status);
        CameraService::install(camera);
        host.photos.clear();
        ImagePickerController* picker = open();
        tapItem(picker, 3);
        tapItem(picker, 0);
        advance(600ms);
        EXPECT_EQ(picker->selectedAssets().size(), 1);
        if (!c.opens) {
            const QList<UIAlertView*> alerts = uikittest::shownAlerts();
            ASSERT_EQ(alerts.size(), 1);
            EXPECT_EQ(alerts[0]->title(), QStringLiteral("无法使用相机"));
            EXPECT_EQ(picker->presentedViewController(), nullptr);
            uikittest::pressAlertButton(alerts[0], QStringLiteral("确定"));
            advance(500ms);
            EXPECT_TRUE(uikittest::shownAlerts().isEmpty());
            navigation->popViewControllerAnimated(false);
            advance(50ms);
            continue;
        }
        CameraPickerController* cameraScreen = picker->cameraPickerController();
        ASSERT_NE(cameraScreen, nullptr);
        EXPECT_EQ(picker->presentedViewController(), cameraScreen);
        EXPECT_EQ(camera->previews, 1);
        EXPECT_FALSE(cameraScreen->viewfinder()->image().isNull());
        uikittest::tapView(cameraScreen->shutterButton());
        ASSERT_TRUE(testsupport::waitUntil([&] {
            advance(20ms);
            return navigation->topViewController() == root;
        }));
        ASSERT_EQ(host.photos.size(), 1);
        EXPECT_EQ(host.photos[0].size(), QSizeF(640, 960)); // upright
        EXPECT_GE(camera->stops, 1);
    }
}

TEST_F(ImagePickerControllerTest, CancellingTheCameraKeepsThePicker)
{
    CameraService::install(std::make_shared<FakeCameraService>(true, CameraService::Authorization::Authorized));
    ImagePickerController* picker = open();
    picker->openCamera();
    advance(600ms);
    ASSERT_NE(picker->cameraPickerController(), nullptr);
    uikittest::tapView(picker->cameraPickerController()->cancelButton());
    advance(800ms);
    EXPECT_EQ(picker->presentedViewController(), nullptr);
    EXPECT_EQ(navigation->topViewController(), picker);
    EXPECT_TRUE(host.photos.isEmpty());
}

TEST_F(ImagePickerControllerTest, RefusedLibraryShowsTheAlertAndOnlyTheCameraCell)
{
    ZqAssetsLibrary::setAccessDenied(true);
    auto* picker = new ImagePickerController(&host);
    navigation->pushViewController(picker, false);
    advance(300ms);
    const QList<UIAlertView*> alerts = uikittest::shownAlerts();
    ASSERT_EQ(alerts.size(), 1);
    const QString name = platform::Bundle::mainBundle().localizedString(QStringLiteral("CFBundleDisplayName"), {},
                                                                         QStringLiteral("InfoPlist"));
    EXPECT_EQ(alerts[0]->title(), name + QStringLiteral(" 没有权限访问您的照片"));
    EXPECT_EQ(alerts[0]->message(), QStringLiteral("请进入 设置 > 隐私 > 照片 以允许“") + name + QStringLiteral("”访问您的照片"));
    EXPECT_EQ(picker->collectionView()->numberOfItemsInSection(0), 1);
    EXPECT_EQ(ImagePickerController::isAccessible(), false);
    uikittest::pressAlertButton(alerts[0], QStringLiteral("确定"));
    advance(500ms);
    uikittest::tapView(picker->navigationHeader()->popOverButton());
    advance(50ms);
    ASSERT_NE(picker->dropDownList(), nullptr);
    EXPECT_TRUE(picker->dropDownList()->arrTitle().isEmpty());
}

// What a user meets: three numbered photos with the album list open; the camera alert.
TEST_F(ImagePickerControllerTest, GalleryPicker)
{
    ImagePickerController* picker = open(9);
    for (int item : {1, 4, 2})
        tapItem(picker, item);
    uikittest::tapView(picker->navigationHeader()->popOverButton());
    advance(400ms);
    ASSERT_NE(picker->dropDownList(), nullptr);
    uikittest::saveGalleryImage(QStringLiteral("photo_picker_album_list.png"));

    uikittest::tapView(picker->dropDownList()->backTapView());
    advance(400ms);
    CameraService::install(std::make_shared<FakeCameraService>(true, CameraService::Authorization::Denied));
    tapItem(picker, 0);
    advance(600ms);
    ASSERT_EQ(uikittest::shownAlerts().size(), 1);
    uikittest::saveGalleryImage(QStringLiteral("photo_picker_camera_denied.png"));
}

} // namespace
