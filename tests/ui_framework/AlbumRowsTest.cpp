// The album list's rows and the page for a refused library: the stacked cards of an album's
// newest photos, the row's name and count, and the access-error texts naming the application.
#include "PhotoPickerFixture.h"

#include "ui_framework/photo_picker/ZqImageAccessErrorView.h"
#include "ui_framework/photo_picker/ZqImagePickerGroupCell.h"
#include "ui_framework/photo_picker/ZqImagePickerThumbnailView.h"

#include "uikit/UILabel.h"

#include <gtest/gtest.h>

using namespace uiframeworktest;

namespace {

class AlbumRowsTest : public PhotoPickerTest {
protected:
    static bool isWhite(const QColor& colour) { return uikittest::sameColor(colour, Qt::white, 6); }
};

TEST_F(AlbumRowsTest, CardsStackTheNewestPhotosNewestInFront)
{
    const QStringList fixtures{QStringLiteral("photo_640x640.jpg"), QStringLiteral("photo_960x640.jpg"),
                               QStringLiteral("photo_640x960.jpg"), QStringLiteral("photo_1000x200.jpg")};
    struct Row {
        int photos;
        qsizetype cards;
    };
    for (const Row& row : {Row{1, 1}, Row{2, 2}, Row{500, 3}}) {
        SCOPED_TRACE(row.photos);
        const QString name = QStringLiteral("Album%1").arg(row.photos);
        const QList<ZqAsset> assets = photos(row.photos, name, fixtures);
        auto* view = new ZqImagePickerThumbnailView(QRectF(8, 100, 70, 74));
        window->addSubview(view);
        view->setAssetsGroup(album(name));
        ASSERT_EQ(view->thumbnailImages().size(), row.cards);
        for (qsizetype card = 0; card < row.cards; ++card)
            EXPECT_EQ(view->thumbnailImages()[card].image(), assets[assets.size() - 1 - card].adaptiveThumbNail().image())
                << "card " << card;

        // A card shows above the front card only where there is one behind it.
        const QImage screen = uikittest::grabScreen();
        const QPointF origin = view->frame().topLeft();
        EXPECT_FALSE(isWhite(uikittest::pixelAt(screen, origin + QPointF(35, 40)))) << "the front card";
        EXPECT_EQ(isWhite(uikittest::pixelAt(screen, origin + QPointF(35, 3))), row.cards < 2) << "the middle card's top";
        EXPECT_EQ(isWhite(uikittest::pixelAt(screen, origin + QPointF(35, 1))), row.cards < 3) << "the back card's top";
        EXPECT_TRUE(isWhite(uikittest::pixelAt(screen, origin + QPointF(1, 1)))) << "no card there";
        delete view;
    }
    ZqImagePickerThumbnailView single;
    EXPECT_EQ(single.sizeThatFits(QSizeF()), QSizeF(70, 74));
}

TEST_F(AlbumRowsTest, RowShowsTheAlbumsNameAndCount)
{
    photos(3, QStringLiteral("Trip"));
    ZqImagePickerGroupCell cell(UITableViewCellStyle::Value1, ZqImagePickerGroupCell::kReuseIdentifier);
    cell.setAssetsGroup(album(QStringLiteral("Trip")));
    EXPECT_EQ(cell.nameLabel()->text(), QStringLiteral("Trip"));
    EXPECT_EQ(cell.countLabel()->text(), QStringLiteral("3"));
    EXPECT_EQ(cell.thumbnailView()->frame(), QRectF(8, 4, 70, 74));
    EXPECT_EQ(cell.nameLabel()->frame(), QRectF(96, 22, 180, 21));
    EXPECT_EQ(cell.countLabel()->frame(), QRectF(96, 46, 180, 15));
    EXPECT_EQ(cell.accessoryType(), UITableViewCellAccessoryType::DisclosureIndicator);
    EXPECT_EQ(cell.thumbnailView()->thumbnailImages().size(), 3);
}

TEST_F(AlbumRowsTest, AccessErrorNamesTheApplicationAndWrapsInNarrowViews)
{
    EXPECT_EQ(applicationDisplayName(), QStringLiteral("Tovane"));
    for (const qreal width : {320.0, 200.0}) {
        SCOPED_TRACE(width);
        auto* page = new ZqImageAccessErrorView(QRectF(0, 0, width, 568));
        window->addSubview(page);
        page->layoutIfNeeded();
        UILabel* title = page->accessDeniedTitleLabel();
        UILabel* detail = page->accessDeniedDetailLabel();
        EXPECT_TRUE(title->text().contains(QStringLiteral("Tovane")));
        EXPECT_TRUE(detail->text().contains(QStringLiteral("Tovane")));
        EXPECT_EQ(title->frame().topLeft(), QPointF(64, 96));
        EXPECT_LE(title->frame().width(), width - 128);
        EXPECT_EQ(detail->frame().topLeft(), QPointF(64, title->frame().bottom() + 10));
        EXPECT_LE(detail->frame().width(), width - 128);
        if (width == 320)
            uikittest::saveGalleryImage(QStringLiteral("ui_framework_photo_picker_access_denied.png"));
        else
            EXPECT_GT(detail->frame().height(), 2 * detail->font().pointSizeF()) << "the explanation wraps";
        delete page;
    }
}

} // namespace
