// Drag selection of the photo picker's layout, driven by a finger across a 4-column grid of
// 77.5-point cells: a sweep chooses the cells passed in order, a drag from a chosen cell
// un-chooses, running down the row ends chooses whole rows, the delegate's refusals hold, and a
// layout with its options off never selects.
#include "PhotoPickerFixture.h"

#include "ui_framework/photo_picker/ZqAssetsCollectionViewLayout.h"

#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewCell.h"
#include "uikit/UIWindow.h"

#include <gtest/gtest.h>

#include <set>

using namespace uiframeworktest;

namespace {

constexpr int kColumns = 4;
constexpr qreal kSide = 77.5;
constexpr qreal kSpacing = 2;

// Twelve items in three rows; counts the delegate's events and refuses choices past a maximum.
struct GridSource : UICollectionViewDataSource, UICollectionViewDelegateFlowLayout {
    int maximum = 100;
    QStringList events;

    int numberOfItemsInSection(UICollectionView*, int) override { return 12; }
    UICollectionViewCell* cellForItemAtIndexPath(UICollectionView* view, const NSIndexPath& path) override
    {
        return view->dequeueReusableCellWithReuseIdentifier(QStringLiteral("photo"), path);
    }
    QSizeF sizeForItemAtIndexPath(UICollectionView*, UICollectionViewFlowLayout*, const NSIndexPath&) override
    {
        return QSizeF(kSide, kSide);
    }
    UIEdgeInsets insetForSectionAtIndex(UICollectionView*, UICollectionViewFlowLayout*, int) override
    {
        return UIEdgeInsets{kSpacing, kSpacing, kSpacing, kSpacing};
    }
    bool shouldSelectItemAtIndexPath(UICollectionView* view, const NSIndexPath&) override
    {
        return view->indexPathsForSelectedItems().size() < maximum;
    }
    void didSelectItemAtIndexPath(UICollectionView*, const NSIndexPath& path) override
    {
        events << QStringLiteral("+%1").arg(path.item());
    }
    void didDeselectItemAtIndexPath(UICollectionView*, const NSIndexPath& path) override
    {
        events << QStringLiteral("-%1").arg(path.item());
    }
};

class AssetsCollectionViewLayoutTest : public PhotoPickerTest {
protected:
    void make(std::unique_ptr<ZqAssetsCollectionViewLayout> layout)
    {
        grid = new UICollectionView(QRectF(0, 0, 320, 400), std::move(layout));
        grid->registerClass(QStringLiteral("photo"), [] { return new UICollectionViewCell; });
        grid->setAllowsMultipleSelection(true);
        grid->setDataSource(&source);
        grid->setDelegate(&source);
        window->addSubview(grid);
        grid->layoutIfNeeded();
    }
    void destroy()
    {
        if (!grid)
            return;
        grid->setDelegate(nullptr);
        grid->setDataSource(nullptr);
        delete grid;
        grid = nullptr;
    }
    void TearDown() override
    {
        destroy();
        PhotoPickerTest::TearDown();
    }

    // The centre of an item, in the window.
    QPointF centre(int item) const
    {
        const qreal x = kSpacing + (item % kColumns) * (kSide + kSpacing) + kSide / 2;
        const qreal y = kSpacing + (item / kColumns) * (kSide + kSpacing) + kSide / 2;
        return grid->convertPointToView(QPointF(x, y), nullptr);
    }
    // A finger from the first item's centre through the others'.
    void sweepItems(const QList<int>& items)
    {
        QList<QPointF> points;
        for (int item : items)
            points << centre(item);
        sweep(points);
    }
    std::set<int> selected() const
    {
        std::set<int> items;
        for (const NSIndexPath& path : grid->indexPathsForSelectedItems())
            items.insert(path.item());
        return items;
    }
    void preselect(const std::set<int>& items)
    {
        for (int item : items)
            grid->selectItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0), false, UICollectionViewScrollPositionFlag::None);
    }

    GridSource source;
    UICollectionView* grid = nullptr;
};

TEST_F(AssetsCollectionViewLayoutTest, DragsChooseUnchooseAndFillRowsAsTheFingerGoes)
{
    struct Row {
        const char* name;
        std::set<int> before;
        int maximum;
        QList<int> path; // items whose centres the finger passes, in order
        const char* events;
        std::set<int> after;
    };
    const QList<Row> rows = {
        {"a sweep along a row chooses the cells passed in order", {}, 100, {0, 2}, "+0 +1 +2", {0, 1, 2}},
        {"a mostly vertical drag scrolls and chooses nothing", {}, 100, {1, 9}, "", {}},
        {"a drag from a chosen cell un-chooses; unchosen cells passed stay so", {0, 1, 3}, 100, {0, 3}, "-0 -1 -3", {}},
        {"a row swept and then the right edge followed fills the rows entered", {}, 100, {0, 3, 7, 11},
         "+0 +1 +2 +3 +7 +6 +5 +4 +11 +10 +9 +8", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"the left edge followed after a sweep from the right fills the rows too", {}, 100, {3, 0, 4},
         "+3 +2 +1 +0 +4 +5 +6 +7", {0, 1, 2, 3, 4, 5, 6, 7}},
        {"a finger leaving the row end for the middle of a row ends row filling", {}, 100, {0, 3, 6, 7, 11},
         "+0 +1 +2 +3 +6 +7 +11", {0, 1, 2, 3, 6, 7, 11}},
        {"choices the delegate refuses past its maximum are not made", {}, 2, {0, 3}, "+0 +1", {0, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        make(ZqAssetsCollectionViewLayout::layoutWithAutoSelectRows(true, true, true));
        source.maximum = row.maximum;
        preselect(row.before);
        source.events.clear();
        sweepItems(row.path);
        EXPECT_EQ(source.events.join(QLatin1Char(' ')), QString::fromUtf8(row.events));
        EXPECT_EQ(selected(), row.after);
        destroy();
    }
}

TEST_F(AssetsCollectionViewLayoutTest, UnchoosingByDragWorksAtTheMaximumAndPlainLayoutsNeverSelect)
{
    make(ZqAssetsCollectionViewLayout::layoutWithAutoSelectRows(true, true, true));
    source.maximum = 2;
    preselect({1, 2});
    sweepItems({2, 0});
    EXPECT_EQ(source.events.join(QLatin1Char(' ')), QStringLiteral("-2 -1"));
    EXPECT_TRUE(selected().empty());
    destroy();

    // The strips' layout: spacing 2, and a drag selects nothing.
    auto plain = ZqAssetsCollectionViewLayout::layout();
    EXPECT_EQ(plain->minimumLineSpacing(), 2);
    EXPECT_EQ(plain->minimumInteritemSpacing(), 2);
    EXPECT_EQ(plain->itemSize(), QSizeF(75, 75));
    make(std::move(plain));
    source.events.clear();
    sweepItems({0, 3, 7});
    EXPECT_TRUE(source.events.isEmpty()) << source.events.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(selected().empty());
}

} // namespace
