// The background and selected background that table and collection cells share.
#include "uikit/UICollectionViewCell.h"
#include "uikit/UITableViewCell.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <memory>

namespace {

// How a test makes and selects each kind of cell.
template<typename Cell>
struct CellKind;

template<>
struct CellKind<UITableViewCell> {
    static std::unique_ptr<UITableViewCell> make()
    {
        return std::make_unique<UITableViewCell>(UITableViewCellStyle::Default, QStringLiteral("row"));
    }
    static void select(UITableViewCell& cell, bool selected) { cell.setSelected(selected, false); }
};

template<>
struct CellKind<UICollectionViewCell> {
    static std::unique_ptr<UICollectionViewCell> make() { return std::make_unique<UICollectionViewCell>(QRectF(0, 0, 100, 44)); }
    static void select(UICollectionViewCell& cell, bool selected) { cell.setSelected(selected); }
};

template<typename Cell>
class CellBackgroundsTest : public ::testing::Test {};

using CellTypes = ::testing::Types<UITableViewCell, UICollectionViewCell>;
TYPED_TEST_SUITE(CellBackgroundsTest, CellTypes);

TYPED_TEST(CellBackgroundsTest, BackgroundsLieUnderTheContentInOrderAndFillTheCell)
{
    auto cell = CellKind<TypeParam>::make();
    auto* background = new UIView;
    auto* selected = new UIView;
    // The selected background comes first, yet the background still goes beneath it.
    cell->setSelectedBackgroundView(selected);
    cell->setBackgroundView(background);
    const QList<UIView*>& subviews = cell->subviews();
    EXPECT_EQ(subviews.indexOf(background), 0);
    EXPECT_EQ(subviews.indexOf(selected), 1);
    EXPECT_EQ(subviews.indexOf(cell->contentView()), 2);

    cell->setFrame(QRectF(0, 0, 200, 50));
    cell->layoutSubviews();
    EXPECT_EQ(background->frame(), cell->bounds());
    EXPECT_EQ(selected->frame(), cell->bounds());
}

TYPED_TEST(CellBackgroundsTest, ReplacingABackgroundDeletesTheOldOneAndSettingTheSameKeepsIt)
{
    auto cell = CellKind<TypeParam>::make();
    QPointer<UIView> first = new UIView;
    cell->setBackgroundView(first);
    cell->setBackgroundView(first);
    EXPECT_FALSE(first.isNull()) << "setting the view held again keeps it";
    cell->setBackgroundView(new UIView);
    EXPECT_TRUE(first.isNull());

    QPointer<UIView> selected = new UIView;
    cell->setSelectedBackgroundView(selected);
    cell->setSelectedBackgroundView(nullptr);
    EXPECT_TRUE(selected.isNull());
    EXPECT_EQ(cell->selectedBackgroundView(), nullptr);
}

TYPED_TEST(CellBackgroundsTest, TheSelectedBackgroundShowsOnlyWhileSelected)
{
    auto cell = CellKind<TypeParam>::make();
    auto* selected = new UIView;
    cell->setSelectedBackgroundView(selected);
    EXPECT_TRUE(selected->isHidden());
    CellKind<TypeParam>::select(*cell, true);
    EXPECT_FALSE(selected->isHidden());
    CellKind<TypeParam>::select(*cell, false);
    EXPECT_TRUE(selected->isHidden());
}

} // namespace
