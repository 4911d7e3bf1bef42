// The picker's photo grid: four columns of 77.5 points opening at the newest photos (or at the
// top when reversed), choices by tap and by drag reported to its delegate and shown from the
// shared selection, the maximum refusing a tap, the chosen-photo overlay, the return to the
// album list when the library changes, and the strip of chosen photos under it with its confirm
// button.
#include "PhotoPickerFixture.h"

#include "ui_framework/photo_picker/ZqAssetsCollectionCheckmarkView.h"
#include "ui_framework/photo_picker/ZqAssetsCollectionOverlayView.h"
#include "ui_framework/photo_picker/ZqAssetsCollectionViewCell.h"
#include "ui_framework/photo_picker/ZqAssetsCollectionViewController.h"
#include "ui_framework/photo_picker/ZqPreSelectCollectionViewController.h"
#include "ui_framework/photo_picker/ZqPreSelectViewCell.h"
#include "ui_framework/view/UIPanddingButton.h"

#include "uikit/UIBarButtonItem.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationItem.h"

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

using namespace uiframeworktest;

namespace {

// Stands in for the picker: keeps the grid's choices in the shared selection.
struct PickerStandIn : ZqAssetsCollectionViewControllerDelegate {
    QStringList events;
    int finished = 0;

    void didSelectAsset(ZqAssetsCollectionViewController*, const ZqAsset& asset) override
    {
        events << QStringLiteral("+") + asset.url.fileName();
        ZqSelectedAssetsManager::instance()->addAsset(asset);
    }
    void didDeselectAsset(ZqAssetsCollectionViewController*, const ZqAsset& asset) override
    {
        events << QStringLiteral("-") + asset.url.fileName();
        ZqSelectedAssetsManager::instance()->removeAsset(asset);
    }
    void assetsCollectionViewControllerDidFinishSelection(ZqAssetsCollectionViewController*) override { ++finished; }
};

class AssetsCollectionViewControllerTest : public PhotoPickerTest {
protected:
    void SetUp() override
    {
        PhotoPickerTest::SetUp();
        navigation = showNavigation(&root);
        navigation->setNavigationBarHidden(false, false); // the picker shows its bar with the Done item
        selection = ZqSelectedAssetsManager::instance();
        selection->setAllowsMultipleSelection(true);
        selection->setShowsDoneButton(true);
    }
    void TearDown() override
    {
        if (grid)
            grid->setDelegate(nullptr);
        selection.reset();
        PhotoPickerTest::TearDown();
    }

    ZqAssetsCollectionViewController* open(int photoCount, bool reverse = false)
    {
        photos(photoCount);
        grid = new ZqAssetsCollectionViewController(ZqAssetsCollectionViewLayout::layoutWithAutoSelectRows(true, true, true));
        grid->setDelegate(&picker);
        grid->setLibraryReverse(reverse);
        grid->setAssetsGroup(album(QStringLiteral("Trip")));
        navigation->pushViewController(grid, false);
        advance(std::chrono::milliseconds(100));
        return grid;
    }
    ZqAssetsCollectionViewCell* cell(int item) const
    {
        return static_cast<ZqAssetsCollectionViewCell*>(
            grid->collectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0)));
    }
    QPointF centreOf(int item) const
    {
        UICollectionViewCell* shown = cell(item);
        return shown->convertPointToView(shown->bounds().center(), nullptr);
    }
    QStringList chosen() const
    {
        QStringList names;
        for (const ZqAsset& asset : selection->selectedAssets())
            names << asset.url.fileName();
        return names;
    }
    bool doneEnabled() const { return grid->navigationItem()->rightBarButtonItem()->isEnabled(); }

    UIViewController* root = nullptr;
    UINavigationController* navigation = nullptr;
    ZqAssetsCollectionViewController* grid = nullptr; // owned by the navigation controller
    std::shared_ptr<ZqSelectedAssetsManager> selection;
    PickerStandIn picker;
};

TEST_F(AssetsCollectionViewControllerTest, GridOpensAtItsNewestPhotosInFourColumns)
{
    struct Row {
        const char* name;
        int photos;
        bool reverse;
        bool atEnd; // else at the top
    };
    for (const Row& row : {Row{"nine photos fit: three rows of four, four and one", 9, false, false},
                           Row{"thirty photos open at the last row", 30, false, true},
                           Row{"reversed, thirty photos open at the top", 30, true, false}}) {
        SCOPED_TRACE(row.name);
        open(row.photos, row.reverse);
        UICollectionView* view = grid->collectionView();
        EXPECT_EQ(grid->title(), QStringLiteral("Trip"));
        EXPECT_EQ(grid->assets().size(), row.photos);
        EXPECT_EQ(view->backgroundColor(), QColor(Qt::white));
        const qreal end = view->contentSize().height() - view->bounds().height();
        EXPECT_EQ(view->contentOffset(), QPointF(0, row.atEnd ? end : 0));
        // Columns at 2, 81.5, 161 and 240.5; a row every 79.5 points.
        for (int item : {0, 1, 2, 3, 4, row.photos - 1}) {
            const QRectF frame = view->frameForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0));
            EXPECT_EQ(frame, QRectF(2 + (item % 4) * 79.5, 2 + (item / 4) * 79.5, 77.5, 77.5)) << item;
        }
        EXPECT_TRUE(view->indexPathsForVisibleItems().contains(NSIndexPath::indexPathForItem(row.reverse ? 0 : row.photos - 1, 0)));
        navigation->popViewControllerAnimated(false);
        advance(std::chrono::milliseconds(100));
        grid = nullptr;
        ZqSelectedAssetsManager::destroyInstance();
        selection = ZqSelectedAssetsManager::instance();
        selection->setAllowsMultipleSelection(true);
        QDir(albumFolder(QStringLiteral("Trip"))).removeRecursively();
    }
}

TEST_F(AssetsCollectionViewControllerTest, TapsAndDragsChooseThroughTheDelegateAndTheMaximumRefusesATap)
{
    selection->setMaximumNumberOfSelection(3);
    open(12);
    EXPECT_FALSE(doneEnabled());
    uikittest::tapView(cell(0));
    EXPECT_EQ(chosen(), QStringList{QStringLiteral("00.jpg")});
    EXPECT_TRUE(doneEnabled());
    ASSERT_NE(cell(0)->overlayView(), nullptr);
    EXPECT_FALSE(cell(0)->overlayView()->isHidden());

    // A sweep along the second row chooses until the maximum; the fourth is refused.
    sweep({centreOf(4), centreOf(7)}, [] { uikittest::saveGalleryImage(QStringLiteral("ui_framework_photo_grid_mid_drag.png")); });
    EXPECT_EQ(chosen(), (QStringList{QStringLiteral("00.jpg"), QStringLiteral("04.jpg"), QStringLiteral("05.jpg")}));
    EXPECT_EQ(selection->arrayChange().kind, ZqSelectedAssetsChange::kRefused);
    uikittest::tapView(cell(9));
    EXPECT_EQ(selection->count(), 3);
    EXPECT_FALSE(cell(9)->isSelected());

    // A sweep back from a chosen photo un-chooses what it passes.
    sweep({centreOf(5), centreOf(4)});
    EXPECT_EQ(chosen(), QStringList{QStringLiteral("00.jpg")});
    EXPECT_EQ(picker.events.join(QLatin1Char(' ')), QStringLiteral("+00.jpg +04.jpg +05.jpg -05.jpg -04.jpg"));
    EXPECT_FALSE(cell(4)->isSelected());

    grid->navigationItem()->rightBarButtonItem()->trigger();
    EXPECT_EQ(picker.finished, 1);
}

TEST_F(AssetsCollectionViewControllerTest, SharedSelectionDecidesWhatCellsShow)
{
    open(60);
    const QList<ZqAsset> shown = grid->assets();
    // The newest photos are on screen; the oldest is not, and gets its state when it shows.
    ASSERT_EQ(cell(0), nullptr);
    selection->addAssets({shown[59], shown[0]});
    EXPECT_TRUE(cell(59)->isSelected());
    EXPECT_TRUE(cell(59)->asset()->selected);
    EXPECT_TRUE(grid->assets()[59].selected);
    selection->removeAsset(shown[59]);
    EXPECT_FALSE(cell(59)->isSelected());
    EXPECT_TRUE(cell(59)->overlayView()->isHidden());
    EXPECT_FALSE(grid->assets()[59].selected);
    grid->collectionView()->setContentOffset(QPointF(0, 0));
    grid->collectionView()->layoutIfNeeded();
    ASSERT_NE(cell(0), nullptr);
    EXPECT_TRUE(cell(0)->isSelected());
    EXPECT_TRUE(grid->assets()[0].selected);
    EXPECT_TRUE(picker.events.isEmpty()) << "announcements are not choices";
}

TEST_F(AssetsCollectionViewControllerTest, ChosenPhotoOverlayHasItsCheckmarkInTheCorner)
{
    auto* photoCell = new ZqAssetsCollectionViewCell(QRectF(0, 0, 77.5, 77.5));
    window->addSubview(photoCell);
    photoCell->setAsset(photo(QStringLiteral("a.jpg")));
    EXPECT_FALSE(photoCell->imageView()->image().isNull());
    photoCell->setSelected(true);
    ZqAssetsCollectionOverlayView* overlay = photoCell->overlayView();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->frame(), QRectF(0, 0, 77.5, 77.5));
    EXPECT_EQ(overlay->checkmarkView()->frame(), QRectF(49.5, 49.5, 24, 24));
    EXPECT_EQ(overlay->checkmarkView()->sizeThatFits(QSizeF()), QSizeF(24, 24));
    EXPECT_TRUE(photoCell->asset()->selected);

    // The blue disc with its white rim and tick, drawn over the photo.
    const QImage screen = uikittest::saveGalleryImage(QStringLiteral("ui_framework_photo_cell_chosen.png"));
    const QPointF mark(49.5, 49.5);
    // Antialiased white lines are light, never the disc's blue.
    const auto light = [](const QColor& c) { return c.red() > 180 && c.green() > 180 && c.blue() > 180; };
    EXPECT_TRUE(uikittest::sameColor(uikittest::pixelAt(screen, mark + QPointF(4, 12)), QColor(20, 111, 223)));
    EXPECT_TRUE(light(uikittest::pixelAt(screen, mark + QPointF(10, 16))));
    EXPECT_TRUE(light(uikittest::pixelAt(screen, mark + QPointF(12, 0.3))));

    // A cell that shows no overlay when selected (single selection) keeps its photo bare.
    ZqAssetsCollectionViewCell single(QRectF(0, 0, 77.5, 77.5));
    single.setShowsOverlayViewWhenSelected(false);
    single.setSelected(true);
    EXPECT_EQ(single.overlayView(), nullptr);
}

TEST_F(AssetsCollectionViewControllerTest, LibraryChangeReturnsToTheAlbumList)
{
    ZqAssetsLibrary watchedLibrary(1); // the library posts changes while a wrapper exists
    open(6);
    ASSERT_TRUE(QFile::remove(grid->assets()[2].url.toLocalFile()));
    ASSERT_TRUE(testsupport::waitUntil([this] {
        advance(std::chrono::milliseconds(16));
        return navigation->topViewController() == root;
    }));
    grid = nullptr;
}

TEST_F(AssetsCollectionViewControllerTest, ConfirmTitleCountsAgainstTheMaximum)
{
    struct Row {
        quint64 maximum;
        bool quickSelectHeader;
        int chosen;
        const char* title;
    };
    for (const Row& row : {Row{9, false, 0, "确定\n(0/9)"}, Row{9, false, 3, "确定\n(3/9)"}, Row{0, true, 2, "确定"},
                           Row{0, false, 2, ""}}) {
        SCOPED_TRACE(row.title);
        selection->setSelectedAssets({});
        selection->setMaximumNumberOfSelection(row.maximum);
        selection->setShowQuickSelectHeader(row.quickSelectHeader);
        for (int i = 0; i < row.chosen; ++i)
            selection->addAsset(photo(QStringLiteral("c%1.jpg").arg(i)));
        EXPECT_EQ(preSelectConfirmTitle(), QString::fromUtf8(row.title));
    }
}

TEST_F(AssetsCollectionViewControllerTest, StripOfChosenPhotosFollowsTheChoiceAndItsButtonShakesAtTheMaximum)
{
    selection->setShowSelectionsToolbar(true);
    selection->setMaximumNumberOfSelection(3);
    open(12);
    ZqPreSelectCollectionViewController* strip = grid->preSelectCollectionViewController();
    ASSERT_EQ(strip->parentViewController(), grid);
    const QRectF area = grid->view()->bounds();
    EXPECT_EQ(grid->collectionView()->frame().height(), area.height() - 75);
    EXPECT_EQ(strip->view()->frame(), QRectF(0, area.height() - 75, area.width(), 75));
    UIPanddingButton* button = strip->buttonComfirm();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->frame(), QRectF(area.width() - 65, 5, 65, 65));
    EXPECT_EQ(button->titleLabel()->text(), QStringLiteral("确定\n(0/3)"));
    EXPECT_FALSE(button->isEnabled());

    for (int item : {0, 5, 2})
        uikittest::tapView(cell(item));
    EXPECT_EQ(button->titleLabel()->text(), QStringLiteral("确定\n(3/3)"));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(strip->collectionView()->numberOfItemsInSection(0), 3);
    uikittest::saveGalleryImage(QStringLiteral("ui_framework_photo_grid_chosen_strip.png"));

    // A fourth choice is refused: the button shakes 2 points to and fro, the strip stays.
    uikittest::tapView(cell(7));
    EXPECT_EQ(button->transform(), QTransform::fromTranslate(2, 0));
    EXPECT_EQ(strip->collectionView()->numberOfItemsInSection(0), 3);
    advance(std::chrono::milliseconds(400));
    EXPECT_EQ(button->transform(), QTransform());

    // Tapping a thumbnail un-chooses its photo everywhere.
    auto* first = static_cast<ZqPreSelectViewCell*>(strip->collectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(0, 0)));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->asset()->url.fileName(), QStringLiteral("00.jpg"));
    uikittest::tapView(first);
    EXPECT_EQ(chosen(), (QStringList{QStringLiteral("05.jpg"), QStringLiteral("02.jpg")}));
    EXPECT_FALSE(cell(0)->isSelected());
    EXPECT_EQ(button->titleLabel()->text(), QStringLiteral("确定\n(2/3)"));

    button->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    EXPECT_EQ(picker.finished, 1);
}

} // namespace
