// The multiple-photo picker against a folder photo library: the guide's one-photo pick, the
// Done item's rules, the quick-select strip's camera and newest photos, the camera (missing,
// opened at once, a shot saved and handed over), a refused library, and a fresh selection for
// each picker.
#include "FakeCameraService.h"
#include "PhotoPickerFixture.h"

#include "ui_framework/photo_picker/ZqAssetsCollectionViewCell.h"
#include "ui_framework/photo_picker/ZqImageAccessErrorView.h"
#include "ui_framework/photo_picker/ZqImagePickerController.h"

#include "uikit/UIBarButtonItem.h"
#include "uikit/UINavigationItem.h"

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

using namespace uiframeworktest;

namespace {

struct PickerListener : ZqImagePickerControllerDelegate {
    QList<QStringList> picks;
    QList<platform::Error> errors;
    int cancels = 0;

    void didSelectAssets(ZqImagePickerController*, const QList<ZqAsset>& assets) override
    {
        QStringList names;
        for (const ZqAsset& asset : assets)
            names << asset.url.fileName();
        picks << names;
    }
    void failedSelectAssetWithError(ZqImagePickerController*, const platform::Error& error) override { errors << error; }
    void zqImagePickerControllerDidCancel(ZqImagePickerController*) override { ++cancels; }
};

class MultiplePhotoPickerTest : public PhotoPickerTest {
protected:
    void TearDown() override
    {
        if (picker)
            picker->setDelegate(nullptr);
        CameraService::install(nullptr);
        PhotoPickerTest::TearDown();
    }

    ZqImagePickerController* makePicker()
    {
        picker = new ZqImagePickerController;
        picker->setDelegate(&listener);
        return picker;
    }
    // Shows the picker over a root screen whose navigation bar is hidden, as the application
    // presents it, and waits for the albums.
    void show()
    {
        if (!navigation)
            navigation = showNavigation(&root);
        navigation->pushViewController(picker, false);
        ASSERT_TRUE(waitAdvancing([this] { return picker->title() != QStringLiteral("照片"); }));
    }
    ZqAssetsCollectionViewController* openAlbum(int row)
    {
        uikittest::tapView(picker->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
        advance(std::chrono::milliseconds(600));
        return dynamic_cast<ZqAssetsCollectionViewController*>(navigation->topViewController());
    }
    static ZqAssetsCollectionViewCell* gridCell(ZqAssetsCollectionViewController* grid, int item)
    {
        return static_cast<ZqAssetsCollectionViewCell*>(
            grid->collectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0)));
    }
    bool doneEnabled() const { return picker->navigationItem()->rightBarButtonItem()->isEnabled(); }
    // Pops back to the root screen one screen at a time, as the user leaves, and waits until
    // the popped picker is gone.
    void closePicker()
    {
        QPointer<ZqImagePickerController> gone(picker);
        picker->setDelegate(nullptr);
        while (navigation->topViewController() != root) {
            navigation->popViewControllerAnimated(false);
            advance(std::chrono::milliseconds(100));
        }
        picker = nullptr;
        ASSERT_TRUE(testsupport::waitUntil([&gone] { return gone.isNull(); }));
    }

    UIViewController* root = nullptr;
    UINavigationController* navigation = nullptr;
    ZqImagePickerController* picker = nullptr; // owned by the navigation controller
    PickerListener listener;
};

TEST_F(MultiplePhotoPickerTest, OnePhotoWithoutMultipleSelectionIsHandedOverAtOnce)
{
    photos(5, ZqAssetsLibrary::kCameraRollName);
    photos(2, QStringLiteral("Trip"));
    makePicker()->setMaximumNumberOfSelection(1);
    show();
    EXPECT_TRUE(navigation->isNavigationBarHidden() == false);
    EXPECT_EQ(picker->title(), QStringLiteral("相册"));
    EXPECT_EQ(picker->tableView()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(picker->navigationItem()->rightBarButtonItem(), nullptr);
    uikittest::saveGalleryImage(QStringLiteral("ui_framework_photo_picker_albums.png"));

    ZqAssetsCollectionViewController* grid = openAlbum(0);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->title(), QStringLiteral("相机胶卷"));
    uikittest::tapView(gridCell(grid, 3));
    ASSERT_EQ(listener.picks.size(), 1);
    EXPECT_EQ(listener.picks.first(), QStringList{QStringLiteral("03.jpg")});
    EXPECT_TRUE(picker->selectedAssets().isEmpty());

    // Leaving gives the bar back its hidden state.
    closePicker();
    EXPECT_TRUE(navigation->isNavigationBarHidden());
}

TEST_F(MultiplePhotoPickerTest, DoneFollowsTheMinimumAndMaximum)
{
    struct Row {
        const char* name;
        quint64 minimum;
        quint64 maximum;
        QList<bool> enabledAfter; // after 0, 1, 2, ... taps
    };
    const QList<Row> rows = {
        {"maximum 3", 0, 3, {false, true, true, true, true}},
        {"minimum 2 and no maximum", 2, 0, {false, false, true, true, true}},
    };
    photos(6, QStringLiteral("Trip"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        makePicker();
        picker->setAllowsMultipleSelection(true);
        picker->setShowSelectionsToolbar(true);
        picker->setMinimumNumberOfSelection(row.minimum);
        picker->setMaximumNumberOfSelection(row.maximum);
        show();
        ZqAssetsCollectionViewController* grid = openAlbum(0);
        ASSERT_NE(grid, nullptr);
        for (qsizetype taps = 0; taps < row.enabledAfter.size(); ++taps) {
            if (taps > 0)
                uikittest::tapView(gridCell(grid, int(taps)));
            EXPECT_EQ(doneEnabled(), row.enabledAfter[taps]) << taps << " taps";
        }
        EXPECT_EQ(picker->selectedAssets().size(), row.maximum == 3 ? 3 : 4) << "a fourth tap past 3 is refused";
        grid->navigationItem()->rightBarButtonItem()->trigger();
        ASSERT_FALSE(listener.picks.isEmpty());
        EXPECT_EQ(listener.picks.last().size(), picker->selectedAssets().size());
        EXPECT_EQ(navigation->topViewController(), picker) << "the grid's Done returns to the albums";
        closePicker();
        EXPECT_TRUE(ZqSelectedAssetsManager::instance()->selectedAssets().isEmpty()) << "a released picker's choice goes";
    }
}

TEST_F(MultiplePhotoPickerTest, QuickSelectOffersTheCameraAndTheNewestPhotosOfTheCameraRoll)
{
    struct Row {
        const char* name;
        int rollPhotos;
        int recent;
    };
    for (const Row& row : {Row{"three photos", 3, 3}, Row{"twenty photos", 20, 7}, Row{"no camera roll", 0, 0}}) {
        SCOPED_TRACE(row.name);
        QDir(library.path()).removeRecursively();
        photos(2, QStringLiteral("Trip"));
        const QList<ZqAsset> roll = photos(row.rollPhotos, ZqAssetsLibrary::kCameraRollName);
        makePicker()->setShowQuickSelectHeader(true);
        show();
        const QList<ZqQuickSelectItem>& items = picker->quickSelectCollectionViewController()->recentPhotos();
        ASSERT_EQ(items.size(), 1 + row.recent);
        EXPECT_TRUE(std::holds_alternative<UIImage>(items[0]));
        for (int i = 0; i < row.recent; ++i)
            EXPECT_EQ(std::get<ZqAsset>(items[1 + i]), roll[roll.size() - 1 - i]) << "newest first, at " << i;
        EXPECT_EQ(picker->tableView()->tableHeaderView()->frame().height(), 150);
        closePicker();
    }
}

TEST_F(MultiplePhotoPickerTest, CameraReportsAMissingOneAndAShotIsSavedChosenAndHandedOver)
{
    photos(2, QStringLiteral("Trip"));
    CameraService::install(std::make_shared<FakeCameraService>(false, CameraService::Authorization::Authorized));
    makePicker()->setShowQuickSelectHeader(true);
    show();
    uikittest::tapView(picker->quickSelectCollectionViewController()->collectionView()->cellForItemAtIndexPath(
        NSIndexPath::indexPathForItem(0, 0)));
    ASSERT_EQ(listener.errors.size(), 1);
    EXPECT_EQ(listener.errors.first().domain, ZqImagePickerController::kErrorDomain);
    EXPECT_EQ(listener.errors.first().code, 0);
    closePicker();

    // Opened on the camera: it shows on the first appearance, and a shot comes back chosen.
    CameraService::install(std::make_shared<FakeCameraService>(true, CameraService::Authorization::Authorized));
    makePicker()->setImagePickerType(1);
    picker->setAllowsMultipleSelection(true);
    show();
    advance(std::chrono::milliseconds(600));
    ASSERT_NE(picker->imagePicker(), nullptr);
    EXPECT_EQ(navigation->presentedViewController(), picker->imagePicker());
    uikittest::tapView(picker->imagePicker()->shutterButton());
    ASSERT_TRUE(waitAdvancing([this] { return !listener.picks.isEmpty(); }));
    ASSERT_EQ(listener.picks.first().size(), 1);
    EXPECT_TRUE(QFile::exists(albumFolder(ZqAssetsLibrary::kCameraRollName) + QLatin1Char('/') + listener.picks.first().first()));
    EXPECT_EQ(picker->selectedAssets().size(), 1);
}

TEST_F(MultiplePhotoPickerTest, CancelledCameraCancelsAPickerOpenedOnIt)
{
    CameraService::install(std::make_shared<FakeCameraService>(true, CameraService::Authorization::Authorized));
    makePicker()->setImagePickerType(1);
    show();
    advance(std::chrono::milliseconds(600));
    ASSERT_NE(picker->imagePicker(), nullptr);
    uikittest::tapView(picker->imagePicker()->cancelButton());
    advance(std::chrono::milliseconds(600));
    EXPECT_EQ(listener.cancels, 1);
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
    // It opens on the first appearance only.
    picker->viewDidAppear(false);
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
}

TEST_F(MultiplePhotoPickerTest, RefusedLibraryShowsTheAccessErrorInPlaceOfTheAlbums)
{
    photos(2, QStringLiteral("Trip"));
    ZqAssetsLibrary::setAccessDenied(true);
    makePicker()->setAllowsMultipleSelection(true);
    show();
    ASSERT_NE(picker->errorView(), nullptr);
    EXPECT_FALSE(picker->errorView()->isHidden());
    EXPECT_EQ(picker->errorView()->frame(), picker->view()->bounds());
    EXPECT_EQ(picker->view()->subviews().last(), picker->errorView());
    EXPECT_EQ(picker->navigationItem()->rightBarButtonItem(), nullptr);
    EXPECT_EQ(picker->title(), QStringLiteral("相册"));
    EXPECT_EQ(picker->tableView()->numberOfRowsInSection(0), 0);
    uikittest::saveGalleryImage(QStringLiteral("ui_framework_photo_picker_refused.png"));
}

} // namespace
