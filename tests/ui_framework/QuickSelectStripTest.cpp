// The quick-select strip over the album list: the camera cell and the newest photos in two rows,
// a camera tap that counts every time, choices refused at the maximum, and the shared
// selection's announcements marking its photos.
#include "PhotoPickerFixture.h"

#include "ui_framework/photo_picker/ZqAssetsCollectionViewCell.h"
#include "ui_framework/photo_picker/ZqImagePickerControllerDefines.h"
#include "ui_framework/photo_picker/ZqQuickSelectCollectionViewController.h"

#include "uikit/UIImageView.h"

#include <gtest/gtest.h>

using namespace uiframeworktest;

namespace {

struct QuickSelectListener : ZqQuickSelectCollectionViewControllerDelegate {
    QStringList events;
    void didClickItemAtIndex(ZqQuickSelectCollectionViewController*, qsizetype index) override
    {
        events << QStringLiteral("click %1").arg(index);
    }
    void didSelectAsset(ZqQuickSelectCollectionViewController*, const ZqAsset& asset) override
    {
        events << QStringLiteral("+") + asset.url.fileName();
    }
    void didDeselectAsset(ZqQuickSelectCollectionViewController*, const ZqAsset& asset) override
    {
        events << QStringLiteral("-") + asset.url.fileName();
    }
};

class QuickSelectStripTest : public PhotoPickerTest {
protected:
    void TearDown() override
    {
        if (strip)
            strip->setDelegate(nullptr);
        PhotoPickerTest::TearDown();
    }

    // The strip with the camera and the newest `count` of the photos, as the picker fills it.
    void open(int photoCount, bool multiple, quint64 maximum = 0)
    {
        const std::shared_ptr<ZqSelectedAssetsManager> selection = ZqSelectedAssetsManager::instance();
        selection->setAllowsMultipleSelection(multiple);
        selection->setMaximumNumberOfSelection(maximum);
        QList<ZqQuickSelectItem> items{ZqImagePickerControllerDefines::shareDefines().imageIconForCamera()};
        QList<ZqAsset> roll = photos(photoCount, ZqAssetsLibrary::kCameraRollName);
        std::reverse(roll.begin(), roll.end());
        for (ZqAsset& asset : roll.mid(0, 7)) {
            asset.adaptiveThumbnail = asset.adaptiveThumbNail();
            recent << asset;
            items << asset;
        }
        UIViewController* root = nullptr;
        UINavigationController* navigation = showNavigation(&root);
        strip = new ZqQuickSelectCollectionViewController(ZqAssetsCollectionViewLayout::layout());
        strip->setDelegate(&listener);
        strip->setRecentPhotos(items);
        navigation->pushViewController(strip, false);
        advance(std::chrono::milliseconds(100));
        strip->collectionView()->layoutIfNeeded();
    }
    ZqAssetsCollectionViewCell* cell(int item) const
    {
        return static_cast<ZqAssetsCollectionViewCell*>(
            strip->collectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0)));
    }

    ZqQuickSelectCollectionViewController* strip = nullptr; // owned by the navigation controller
    QuickSelectListener listener;
    QList<ZqAsset> recent; // newest first
};

TEST_F(QuickSelectStripTest, CameraAndTheNewestPhotosFillTwoRowsOfFour)
{
    struct Row {
        int photos;
        int items;
    };
    for (const Row& row : {Row{12, 8}, Row{3, 4}}) {
        SCOPED_TRACE(row.photos);
        open(row.photos, true);
        UICollectionView* view = strip->collectionView();
        ASSERT_EQ(view->numberOfItemsInSection(0), row.items);
        EXPECT_FALSE(view->isScrollEnabled());
        for (int item = 0; item < row.items; ++item) {
            const QRectF frame = view->frameForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0));
            EXPECT_EQ(frame.size(), QSizeF(77, 72)) << item;
            EXPECT_EQ(frame.y(), item < 4 ? 2 : 76) << item;
        }
        EXPECT_TRUE(cell(0)->image().isSameImage(ZqImagePickerControllerDefines::shareDefines().imageIconForCamera()));
        EXPECT_TRUE(cell(1)->imageView()->image().isSameImage(recent.first().adaptiveThumbnail)) << "the newest first";
        strip->setDelegate(nullptr);
        strip->navigationController()->popViewControllerAnimated(false);
        advance(std::chrono::milliseconds(100));
        strip = nullptr;
        recent.clear();
        QDir(albumFolder(ZqAssetsLibrary::kCameraRollName)).removeRecursively();
    }
}

TEST_F(QuickSelectStripTest, CameraCountsEachTapAndTheMaximumRefusesEveryChoice)
{
    open(5, true, 2);
    uikittest::tapView(cell(0));
    uikittest::tapView(cell(0));
    uikittest::tapView(cell(2));
    EXPECT_EQ(listener.events.join(QLatin1Char(' ')), QStringLiteral("click 0 click 0 +") + recent[1].url.fileName());
    uikittest::tapView(cell(0));
    EXPECT_TRUE(cell(0)->isSelected());
    EXPECT_TRUE(!cell(0)->overlayView() || cell(0)->overlayView()->isHidden()) << "the camera never shows the overlay";
    uikittest::tapView(cell(0));

    // At the maximum neither the camera nor a photo may be chosen, and the refusal is announced.
    const std::shared_ptr<ZqSelectedAssetsManager> selection = ZqSelectedAssetsManager::instance();
    selection->addAssets({recent[1], recent[2]});
    listener.events.clear();
    uikittest::tapView(cell(0));
    uikittest::tapView(cell(4));
    EXPECT_TRUE(listener.events.isEmpty()) << listener.events.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(selection->arrayChange().kind, ZqSelectedAssetsChange::kRefused);
    EXPECT_FALSE(cell(4)->isSelected());
}

TEST_F(QuickSelectStripTest, AnnouncementsMarkAndUnmarkTheRecentPhotos)
{
    open(9, true);
    const std::shared_ptr<ZqSelectedAssetsManager> selection = ZqSelectedAssetsManager::instance();
    ZqAsset fromAnAlbum = recent[3];
    fromAnAlbum.adaptiveThumbnail = UIImage(); // the same photo as another listing hands it out
    selection->addAsset(fromAnAlbum);
    EXPECT_TRUE(cell(4)->isSelected());
    EXPECT_FALSE(cell(4)->overlayView()->isHidden());
    selection->removeAsset(fromAnAlbum);
    EXPECT_FALSE(cell(4)->isSelected());
    EXPECT_TRUE(listener.events.isEmpty()) << "announcements are not taps";
}

} // namespace
