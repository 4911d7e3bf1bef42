// The inset-content cell and the general row built on it.
#include "UiFrameworkTest.h"

#include "ui_framework/view/CommonCell.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace uikittest;

namespace {

UIImage redSquare(qreal points)
{
    QImage image(int(points * 2), int(points * 2), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    return UIImage(image, 2);
}

class CommonCellTest : public uiframeworktest::UiFrameworkTest {
protected:
    CommonCell* row(qreal height, qint64 icon, qint64 style, qint64 accessory)
    {
        auto* cell = new CommonCell(UITableViewCellStyle::Default, QStringLiteral("Common"));
        cell->setFrame(QRectF(0, 100, 320, height));
        window->addSubview(cell);
        cell->layoutIfNeeded();
        cell->setIconStyle(icon);
        cell->setCellStyle(style);
        cell->setAccessoryStyle(accessory);
        cell->setAccessoryColor(QColor(0, 122, 255));
        return cell;
    }
    static void relayout(CommonCell* cell)
    {
        cell->setNeedsLayout();
        cell->layoutIfNeeded();
    }
};

TEST_F(CommonCellTest, InsetsMoveTheCustomContentOnlyWhenTheyChange)
{
    auto* cell = new RevealCell(UITableViewCellStyle::Default, QStringLiteral("Reveal"));
    cell->setFrame(QRectF(0, 0, 320, 60));
    window->addSubview(cell);
    cell->layoutIfNeeded();
    UIView* custom = cell->customContentView();
    EXPECT_EQ(custom->superview(), cell->contentView());
    EXPECT_TRUE(custom->clipsToBounds());
    EXPECT_EQ(custom->frame(), cell->contentView()->frame());

    cell->setCustomContentViewInsets(UIEdgeInsets{5, 10, 5, 20});
    const QRectF content = cell->contentView()->frame();
    const QRectF inset(content.x() + 10, content.y() + 5, content.width() - 30, content.height() - 10);
    EXPECT_EQ(custom->frame(), inset);

    // The same insets again leave a view moved by hand where it is.
    custom->setFrame(QRectF(1, 2, 3, 4));
    cell->setCustomContentViewInsets(UIEdgeInsets{5, 10, 5, 20});
    EXPECT_EQ(custom->frame(), QRectF(1, 2, 3, 4));

    cell->setCustomContentViewInsets(UIEdgeInsets{});
    EXPECT_EQ(custom->frame(), cell->contentView()->frame());
}

TEST_F(CommonCellTest, TitleAndContentShareTheWidthBeforeTheArrow)
{
    CommonCell* cell = row(44, CommonCell::IconAtPictureSize, CommonCell::TitleAndContent, CommonCell::AccessoryUnfold);
    cell->iconImageView()->setImage(redSquare(24));
    relayout(cell);
    const qreal W = cell->customContentView()->bounds().width();
    const QRectF arrow(W - 16, 14, 16, 16);
    EXPECT_EQ(cell->iconImageView()->frame(), QRectF(0, 10, 24, 24));
    EXPECT_EQ(cell->accessoryImageView()->frame(), arrow);
    const qreal free = arrow.left() - 24 - 12;
    EXPECT_EQ(cell->titleLabel()->frame(), QRectF(30, 0, free / 3, 44));
    EXPECT_DOUBLE_EQ(cell->contentLabel()->frame().right(), arrow.left() - 6);
    EXPECT_EQ(cell->contentImageView()->frame(), QRectF());
    EXPECT_FALSE(cell->accessoryImageView()->image().isNull());
    for (UIView* view : std::initializer_list<UIView*>{cell->titleLabel(), cell->contentLabel(), cell->iconImageView(),
                                                       cell->contentImageView(), cell->accessoryImageView()})
        EXPECT_EQ(view->superview(), cell->customContentView());
}

TEST_F(CommonCellTest, ContentAlignmentFollowsTheHeight)
{
    EXPECT_EQ(row(44, 0, 0, 1)->contentLabel()->textAlignment(), NSTextAlignment::Right);
    CommonCell* tall = row(50, 0, 0, 1);
    relayout(tall);
    EXPECT_EQ(tall->contentLabel()->textAlignment(), NSTextAlignment::Left);
}

TEST_F(CommonCellTest, AnIconWithoutAPictureTakesNoRoom)
{
    CommonCell* cell = row(44, CommonCell::IconAtPictureSize, CommonCell::TitleOnly, CommonCell::AccessoryFold);
    relayout(cell);
    EXPECT_EQ(cell->iconImageView()->frame(), QRectF());
    EXPECT_EQ(cell->titleLabel()->frame().left(), 6);
}

TEST_F(CommonCellTest, ContentPictureSitsSquareBeforeTheArrow)
{
    CommonCell* cell = row(60, CommonCell::IconNone, CommonCell::TitleAndPicture, CommonCell::AccessoryUnfold);
    relayout(cell);
    EXPECT_EQ(cell->contentImageView()->frame(), QRectF()) << "a picture of zero size shows nothing";
    cell->contentImageView()->setImage(redSquare(30));
    relayout(cell);
    const qreal arrowLeft = cell->customContentView()->bounds().width() - 16;
    EXPECT_EQ(cell->contentImageView()->frame(), QRectF(arrowLeft - 6 - 48, 6, 48, 48));
    EXPECT_EQ(cell->titleLabel()->frame(), QRectF(6, 0, 80, 60));
    EXPECT_EQ(cell->contentLabel()->frame(), QRectF());
}

TEST_F(CommonCellTest, RowsWithoutAnArrowUseTheWidthToTheEdge)
{
    CommonCell* cell = row(44, CommonCell::IconNone, CommonCell::TitleOnly, CommonCell::AccessoryUnfold);
    relayout(cell);
    const UIImage arrow = cell->accessoryImageView()->image();
    cell->setAccessoryStyle(CommonCell::AccessoryHidden);
    relayout(cell);
    EXPECT_EQ(cell->accessoryImageView()->frame(), QRectF());
    EXPECT_TRUE(cell->accessoryImageView()->image().isSameImage(arrow)) << "the last arrow picture stays";
    const qreal W = cell->customContentView()->bounds().width();
    EXPECT_EQ(cell->titleLabel()->frame(), QRectF(6, 0, W - 12, 44));
}

TEST_F(CommonCellTest, StyleTwoAndUnknownStylesShowNothing)
{
    for (qint64 style : {qint64(2), qint64(9)}) {
        CommonCell* cell = row(44, 0, style, 1);
        relayout(cell);
        EXPECT_EQ(cell->titleLabel()->frame(), QRectF());
        EXPECT_EQ(cell->contentLabel()->frame(), QRectF());
        EXPECT_EQ(cell->contentImageView()->frame(), QRectF());
    }
}

} // namespace
