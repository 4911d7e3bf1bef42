// The editor's picture grid (tiles, the add tile, heights, taps opening the photo browser) and
// the home page's grid (display sizes, columns, heights), with a gallery of the editor's grid.
#include "WeiboCardSupport.h"

#include "weibo/core/WeiboImage.h"
#include "weibo/view/PickMultiPicView.h"
#include "weibo/view/QuenHomeMultiPicView.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/photo/MultiPhotoViewController.h"
#include "ui_framework/photo/PhotoRecord.h"

#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"
#include "uikittest/UIKitTestSupport.h"

#include "testsupport/Wait.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

QList<PickAssetPtr> pictures(int count, qint64 first3d = 0)
{
    const QList<QColor> colours{Qt::red, Qt::darkGreen, Qt::blue, Qt::darkYellow, Qt::magenta, Qt::darkCyan};
    QList<PickAssetPtr> list;
    for (int i = 0; i < count; ++i) {
        QImage full(400, 300, QImage::Format_RGB32);
        full.fill(colours.at(i % colours.size()));
        auto picture = std::make_shared<PickAsset>();
        picture->url = PickAsset::kNoAssetURL;
        picture->fullScreenImg = UIImage(full);
        picture->thumbImg = UIImage(full.scaled(160, 120));
        picture->is3dPicture = i == 0 ? first3d : 0;
        list << picture;
    }
    return list;
}

// The editor screen's part the grid needs: its browser's delete removes the picture.
class PickingScreen : public ZqBaseViewController, public MultiPhotoViewControllerActionDelegate {
public:
    bool answersRemovePhotoAtIndex() const override { return true; }
    void removePhotoAtIndex(qint64 index) override { removed << index; }
    QList<qint64> removed;
};

class HalfSizeDelegate : public BaseMultiPicViewDelegate {
public:
    std::optional<QSizeF> filtImageSizeWithWidth(float width, float imageheight) override
    {
        return QSizeF(width / 2, imageheight / 2);
    }
};

class WeiboPicGridsTest : public ::testing::Test {
protected:
    void SetUp() override { stage = std::make_unique<WeiboCardStage>(); }
    void TearDown() override
    {
        grid.reset();
        stage.reset();
    }
    // The editor's grid with its add action, drawn at (20, 100).
    PickMultiPicView* editorGrid(const QList<PickAssetPtr>& list)
    {
        grid.reset(PickMultiPicView::editorGrid());
        grid->setAddPicAction([this] { ++addTaps; });
        grid->drawEditorPictures(list, 20, 100);
        return grid.get();
    }
    bool lastTileIsAddTile() const
    {
        const auto* tile = static_cast<const UIImageView*>(grid->arrPicImage().last());
        return tile->image().isSameImage(UIImage::imageNamed(u"weibo_addPic_normal.png"_s));
    }

    std::unique_ptr<WeiboCardStage> stage;
    std::unique_ptr<PickMultiPicView> grid;
    int addTaps = 0;
};

TEST_F(WeiboPicGridsTest, TheEditorGridAddsItsAddTileAfterOneToEightPictures)
{
    struct Row {
        int pictures;
        qint64 first3d;
        qsizetype tiles;
        bool addTile;
        double height;
    };
    const Row rows[] = {
        {0, 0, 0, false, 0},   {1, 0, 2, true, 83},   {2, 0, 3, true, 83},    {3, 0, 4, true, 166},
        {8, 0, 9, true, 249},  {9, 0, 9, false, 249}, {2, 1, 2, false, 83},   {4, 1, 4, false, 166},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.pictures << " pictures, 3D " << row.first3d);
        PickMultiPicView* shown = editorGrid(pictures(row.pictures, row.first3d));
        EXPECT_EQ(shown->arrPicImage().size(), row.tiles);
        EXPECT_EQ(shown->frame(), QRectF(20, 100, 249, row.height));
        if (row.tiles > 0)
            EXPECT_EQ(lastTileIsAddTile(), row.addTile);
        for (qsizetype i = 0; i < shown->arrPicImage().size(); ++i)
            EXPECT_EQ(shown->arrPicImage().at(i)->frame(), shown->getPicFrameOfIndex(i)) << i;
    }
    // Two pictures: one row with the add tile third; three: the add tile alone in the second.
    editorGrid(pictures(2));
    EXPECT_EQ(grid->arrPicImage().at(2)->frame(), QRectF(166, 0, 80, 80));
    editorGrid(pictures(3));
    EXPECT_EQ(grid->arrPicImage().at(3)->frame(), QRectF(0, 83, 80, 80));
}

TEST_F(WeiboPicGridsTest, RedrawingReplacesTheTilesAndTheLastDeletedLeavesNoHeight)
{
    PickMultiPicView* shown = editorGrid(pictures(3));
    ASSERT_EQ(shown->subviews().size(), 4);
    shown->drawEditorPictures(pictures(1), 20, 100);
    EXPECT_EQ(shown->arrPicImage().size(), 2);
    EXPECT_EQ(shown->subviews().size(), 2);
    shown->drawEditorPictures({}, 20, 100);
    EXPECT_TRUE(shown->arrPicImage().isEmpty());
    EXPECT_DOUBLE_EQ(shown->frame().height(), 0);
}

TEST_F(WeiboPicGridsTest, OnePictureWithoutAnAddActionTakesTheDelegatesSize)
{
    grid.reset(PickMultiPicView::editorGrid());
    grid->drawWeiboTopicImages(pictures(1), 5, 6);
    EXPECT_TRUE(grid->arrPicImage().isEmpty()) << "no delegate, no size: nothing drawn";

    HalfSizeDelegate half;
    grid->setDelegate(&half);
    grid->drawWeiboTopicImages(pictures(1), 5, 6);
    ASSERT_EQ(grid->arrPicImage().size(), 1);
    EXPECT_EQ(grid->arrPicImage().first()->frame(), QRectF(0, 0, 200, 150));
    EXPECT_EQ(grid->frame(), QRectF(5, 6, 200, 150));

    struct Row {
        int pictures;
        double height;
    };
    for (const Row& row : {Row{0, 0}, Row{1, 160}, Row{2, 90}, Row{3, 90}, Row{4, 173}, Row{9, 256}})
        EXPECT_DOUBLE_EQ(grid->calWbTopicImageListHeight(pictures(row.pictures), 10), row.height) << row.pictures;
    grid->setDelegate(nullptr);
}

TEST_F(WeiboPicGridsTest, TappingPicturesAndTheAddTile)
{
    auto* screen = ZqBaseViewController::create<PickingScreen>();
    auto* navigation = new UINavigationController(screen);
    navigation->setNavigationBarHidden(true, false);
    stage->window->setRootViewController(navigation);
    QCoreApplication::processEvents();

    PickMultiPicView* shown = editorGrid(pictures(4));
    shown->setParentVC(screen);
    screen->view()->addSubview(shown);
    QCoreApplication::processEvents();

    uikittest::tapView(shown->arrPicImage().at(4));
    EXPECT_EQ(addTaps, 1);
    EXPECT_EQ(navigation->viewControllers().size(), 1);

    shown->setEnablePreview(false);
    uikittest::tapView(shown->arrPicImage().at(2));
    EXPECT_EQ(navigation->viewControllers().size(), 1) << "preview off";

    shown->setEnablePreview(true);
    uikittest::tapView(shown->arrPicImage().at(2));
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigation->viewControllers().size() == 2; }));
    auto* browser = dynamic_cast<MultiPhotoViewController*>(navigation->viewControllers().last());
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->photoIndex(), 2);
    EXPECT_EQ(browser->style(), 3);
    EXPECT_EQ(browser->numberOfPhotos(), 4);
    EXPECT_TRUE(browser->titleName().isEmpty());
    EXPECT_TRUE(browser->photoAtIndex(2)->underlyingImage().isSameImage(grid->arrSource().at(2)->fullScreenImg));

    screen->view()->removeFromSuperview();
    shown->removeFromSuperview();
    grid.reset();
    stage->window->setRootViewController(nullptr);
}

TEST_F(WeiboPicGridsTest, GalleryOfTheEditorGrid)
{
    UIView sheet(QRectF(0, 0, 320, 568));
    sheet.setBackgroundColor(Qt::white);
    PickMultiPicView* two = editorGrid(pictures(2));
    two->setFrame(QRectF(QPointF(35, 40), two->frame().size()));
    sheet.addSubview(two);
    auto eight = std::unique_ptr<PickMultiPicView>(PickMultiPicView::editorGrid());
    eight->setAddPicAction([] {});
    eight->drawEditorPictures(pictures(8), 35, 150);
    sheet.addSubview(eight.get());
    stage->window->addSubview(&sheet);
    QCoreApplication::processEvents();
    uikittest::saveGalleryImage(u"weibo_editor_picture_grid.png"_s);
    two->removeFromSuperview();
    eight->removeFromSuperview();
    sheet.removeFromSuperview();
}

TEST(QuenHomeMultiPicViewTest, DisplaySizesColumnsAndHeights)
{
    struct SizeRow {
        QSizeF pixels;
        QSizeF shown;
    };
    for (const SizeRow& row : {SizeRow{{100, 50}, {100, 50}}, SizeRow{{200, 100}, {120, 60}}, SizeRow{{1000, 200}, {120, 35}},
                               SizeRow{{100, 400}, {35, 120}}, SizeRow{{300, 400}, {90, 120}}, SizeRow{{150, 100}, {120, 80}},
                               SizeRow{{240, 240}, {120, 120}}}) {
        EXPECT_EQ(QuenHomeMultiPicView::filtImageSizeWithWidth(float(row.pixels.width()), float(row.pixels.height())), row.shown)
            << row.pixels.width() << " x " << row.pixels.height();
    }

    const auto records = [](int count) {
        QVariantList list;
        for (int i = 0; i < count; ++i) {
            auto image = std::make_shared<YbQXEntpWeiboV2Image>();
            image->image_width = 200;
            image->image_height = 100;
            image->image_small = u"http://127.0.0.1:9/none.jpg"_s;
            list << QVariant::fromValue(ZEBModelPtr(image));
        }
        return list;
    };
    struct GridRow {
        int pictures;
        int columns;
        double height;
    };
    for (const GridRow& row : {GridRow{0, 3, 0}, GridRow{1, 3, 60}, GridRow{4, 2, 123}, GridRow{5, 3, 123}, GridRow{7, 3, 186}}) {
        const QVariantList list = records(row.pictures);
        EXPECT_EQ(QuenHomeMultiPicView::columnNumWithWeiboImages(list), row.columns) << row.pictures;
        EXPECT_DOUBLE_EQ(QuenHomeMultiPicView::calMultiPicViewHeightWithWeiboImages(list), row.height) << row.pictures;
    }

    QuenHomeMultiPicView view;
    view.setImageList(records(5));
    ASSERT_EQ(view.getPicViewArray().size(), 5);
    EXPECT_EQ(view.getPicViewArray().at(4)->frame(), QRectF(63, 63, 60, 60));
    view.setImageList(records(4));
    EXPECT_EQ(view.getPicViewArray().at(3)->frame(), QRectF(63, 63, 60, 60));
    EXPECT_EQ(view.getPicViewArray().at(3)->tag(), 225);
}

TEST(QuenHomeMultiPicViewTest, ARemoteTapReportsItsIndexAndALocalOneNothing)
{
    struct Recorder : QuenHomeMultiPicViewDelegate {
        void quenHomeMultiPicView(QuenHomeMultiPicView*, qsizetype index) override { taps << index; }
        QList<qsizetype> taps;
    } recorder;
    WeiboCardStage stage;
    QuenHomeMultiPicView view(QRectF(0, 0, 200, 200));
    view.setQuenDelegate(&recorder);
    QVariantList remote;
    for (int i = 0; i < 3; ++i) {
        auto image = std::make_shared<YbQXEntpWeiboV2Image>();
        image->image_small = u"http://127.0.0.1:9/none.jpg"_s;
        remote << QVariant::fromValue(ZEBModelPtr(image));
    }
    view.setImageList(remote);
    stage.window->addSubview(&view);
    QCoreApplication::processEvents();
    uikittest::tapView(view.getPicViewArray().at(1));
    EXPECT_EQ(recorder.taps, (QList<qsizetype>{1}));

    QImage picture(100, 100, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    view.setIsLocal(true);
    view.setImageList({QVariant::fromValue(UIImage(picture)), QVariant::fromValue(UIImage(picture))});
    QCoreApplication::processEvents();
    uikittest::tapView(view.getPicViewArray().at(0));
    EXPECT_EQ(recorder.taps, (QList<qsizetype>{1}));
    view.removeFromSuperview();
}

} // namespace
