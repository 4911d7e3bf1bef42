#include "ScrollingTestSupport.h"

#include "uikit/UICollectionView.h"

#include <gtest/gtest.h>

#include <set>

using namespace uikittest;

namespace {

struct TagCell : UICollectionViewCell {
    int item = -1;
};

struct TitleHeader : UICollectionReusableView {
    int section = -1;
    int reuses = 0;
    void prepareForReuse() override { ++reuses; }
};

struct ItemsSource : UICollectionViewDataSource, UICollectionViewDelegateFlowLayout {
    QList<int> counts{30};
    // Sections whose header the delegate sizes to nothing.
    std::set<int> noHeader;
    QList<std::pair<QString, NSIndexPath>> headersAsked;
    std::set<NSIndexPath> asked;
    std::set<int> refuseSelect;
    std::set<int> refuseDeselect;
    QStringList events;

    int numberOfSectionsInCollectionView(UICollectionView*) override { return int(counts.size()); }
    int numberOfItemsInSection(UICollectionView*, int section) override { return counts[section]; }
    UICollectionViewCell* cellForItemAtIndexPath(UICollectionView* view, const NSIndexPath& path) override
    {
        asked.insert(path);
        auto* cell = static_cast<TagCell*>(view->dequeueReusableCellWithReuseIdentifier(QStringLiteral("tag"), path));
        cell->item = path.item();
        return cell;
    }
    UICollectionReusableView* viewForSupplementaryElementOfKind(UICollectionView* view, const QString& kind,
                                                                const NSIndexPath& path) override
    {
        headersAsked << std::pair(kind, path);
        auto* header = static_cast<TitleHeader*>(view->dequeueReusableSupplementaryViewOfKind(kind, QStringLiteral("title"), path));
        header->section = path.section();
        return header;
    }
    QSizeF referenceSizeForHeaderInSection(UICollectionView* view, UICollectionViewFlowLayout* layout, int section) override
    {
        return noHeader.count(section) ? QSizeF() : UICollectionViewDelegateFlowLayout::referenceSizeForHeaderInSection(view, layout, section);
    }
    bool shouldSelectItemAtIndexPath(UICollectionView*, const NSIndexPath& path) override
    {
        return !refuseSelect.count(path.item());
    }
    void didSelectItemAtIndexPath(UICollectionView*, const NSIndexPath& path) override
    {
        events << QStringLiteral("select %1").arg(path.item());
    }
    bool shouldDeselectItemAtIndexPath(UICollectionView*, const NSIndexPath& path) override
    {
        return !refuseDeselect.count(path.item());
    }
    void didDeselectItemAtIndexPath(UICollectionView*, const NSIndexPath& path) override
    {
        events << QStringLiteral("deselect %1").arg(path.item());
    }
};

class CollectionViewTest : public ScrollingTest {
protected:
    UICollectionView* makeCollection(UICollectionViewScrollDirection direction = UICollectionViewScrollDirection::Vertical,
                                     QSizeF headerSize = QSizeF())
    {
        auto layout = std::make_unique<UICollectionViewFlowLayout>();
        layout->setItemSize(QSizeF(90, 90));
        layout->setMinimumInteritemSpacing(10);
        layout->setMinimumLineSpacing(10);
        layout->setSectionInset({10, 10, 10, 10});
        layout->setScrollDirection(direction);
        layout->setHeaderReferenceSize(headerSize);
        collection = new UICollectionView(QRectF(0, 0, 320, 400), std::move(layout));
        collection->registerClass(QStringLiteral("tag"), [] { return new TagCell; });
        collection->registerClassForSupplementaryViewOfKind(UICollectionElementKindSectionHeader, QStringLiteral("title"),
                                                            [] { return new TitleHeader; });
        collection->setDataSource(&source);
        collection->setDelegate(&source);
        window->addSubview(collection);
        collection->layoutIfNeeded();
        return collection;
    }
    void TearDown() override
    {
        if (collection) {
            collection->setDataSource(nullptr);
            collection->setDelegate(nullptr);
        }
        ScrollingTest::TearDown();
    }
    void tapItem(int item)
    {
        const QRectF frame = collection->frameForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0));
        tap(collection->convertPointToView(frame.center(), nullptr));
    }
    QList<int> selectedItems() const
    {
        QList<int> items;
        for (const NSIndexPath& path : collection->indexPathsForSelectedItems())
            items << path.item();
        return items;
    }

    ItemsSource source;
    UICollectionView* collection = nullptr;
};

struct FlowCase {
    const char* name;
    UICollectionViewScrollDirection direction;
    int item;
    QRectF frame;
};

class FlowLayoutTest : public CollectionViewTest, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(FlowLayoutTest, PlacesItemsInLines)
{
    const FlowCase& c = GetParam();
    makeCollection(c.direction);
    EXPECT_EQ(collection->frameForItemAtIndexPath(NSIndexPath::indexPathForItem(c.item, 0)), c.frame) << c.name;
}

// Vertical: 300 points across hold three 90-point items, spread to 15-point gaps; 30 items
// make ten lines. Horizontal: 380 points across hold three too, spread to 55-point gaps.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlowLayoutTest,
    ::testing::Values(FlowCase{"first", UICollectionViewScrollDirection::Vertical, 0, QRectF(10, 10, 90, 90)},
                      FlowCase{"spread across", UICollectionViewScrollDirection::Vertical, 2, QRectF(220, 10, 90, 90)},
                      FlowCase{"second line", UICollectionViewScrollDirection::Vertical, 4, QRectF(115, 110, 90, 90)},
                      FlowCase{"horizontal first column", UICollectionViewScrollDirection::Horizontal, 1, QRectF(10, 155, 90, 90)},
                      FlowCase{"horizontal second column", UICollectionViewScrollDirection::Horizontal, 3, QRectF(110, 10, 90, 90)}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(CollectionViewTest, ContentSizeAndVisibleItemsFollowTheLayout)
{
    makeCollection();
    EXPECT_EQ(collection->contentSize(), QSizeF(320, 10 + 10 * 90 + 9 * 10 + 10));
    // Four lines reach into 400 points.
    EXPECT_EQ(collection->visibleCells().size(), 12);
    EXPECT_EQ(source.asked.size(), 12u);
    collection->scrollToItemAtIndexPath(NSIndexPath::indexPathForItem(29, 0), UICollectionViewScrollPositionFlag::Bottom, false);
    EXPECT_EQ(collection->contentOffset().y(), collection->frameForItemAtIndexPath(NSIndexPath::indexPathForItem(29, 0)).bottom() - 400);
    for (UICollectionViewCell* cell : collection->visibleCells()) {
        EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("tag"));
        EXPECT_EQ(static_cast<TagCell*>(cell)->item, collection->indexPathForCell(cell).item());
    }
    EXPECT_LE(subviewsOfType<TagCell>(collection).size(), 15);
}

TEST_F(CollectionViewTest, ItemAtAPointFindsItemsAndNotTheGaps)
{
    makeCollection();
    EXPECT_EQ(collection->indexPathForItemAtPoint({50, 50}), NSIndexPath::indexPathForItem(0, 0));
    EXPECT_EQ(collection->indexPathForItemAtPoint({300, 150}), NSIndexPath::indexPathForItem(5, 0));
    EXPECT_FALSE(collection->indexPathForItemAtPoint({107, 50}).isValid()); // between items
    EXPECT_FALSE(collection->indexPathForItemAtPoint({50, 5}).isValid());   // in the inset
}

struct HeaderCase {
    const char* name;
    UICollectionViewScrollDirection direction;
    std::set<int> noHeader;
    int headerSection; // -1: ask for the item
    NSIndexPath item;
    QRectF frame;
};

class HeaderLayoutTest : public CollectionViewTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderLayoutTest, PlacesHeadersBeforeTheirSections)
{
    const HeaderCase& c = GetParam();
    source.counts = {4, 3};
    source.noHeader = c.noHeader;
    makeCollection(c.direction, QSizeF(320, 25));
    const QRectF frame = c.headerSection >= 0 ? collection->collectionViewLayout()->frameForHeaderInSection(c.headerSection)
                                              : collection->frameForItemAtIndexPath(c.item);
    EXPECT_EQ(frame, c.frame) << c.name;
}

// Vertical: a 25-point header, then the inset; section 0 has two lines (35 and 135) and ends at
// 235 with its bottom inset, where section 1's header starts. Horizontal: the header's width
// counts along the scroll direction and it spans the view's height.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderLayoutTest,
    ::testing::Values(HeaderCase{"first header", UICollectionViewScrollDirection::Vertical, {}, 0, {}, QRectF(0, 0, 320, 25)},
                      HeaderCase{"item under its header", UICollectionViewScrollDirection::Vertical, {}, -1,
                                 NSIndexPath::indexPathForItem(0, 0), QRectF(10, 35, 90, 90)},
                      HeaderCase{"second header after the first section", UICollectionViewScrollDirection::Vertical, {}, 1, {},
                                 QRectF(0, 235, 320, 25)},
                      HeaderCase{"second section's item", UICollectionViewScrollDirection::Vertical, {}, -1,
                                 NSIndexPath::indexPathForItem(0, 1), QRectF(10, 270, 90, 90)},
                      HeaderCase{"delegate sizes a header to nothing", UICollectionViewScrollDirection::Vertical, {1}, 1, {}, QRectF()},
                      HeaderCase{"section without a header takes no room", UICollectionViewScrollDirection::Vertical, {1}, -1,
                                 NSIndexPath::indexPathForItem(0, 1), QRectF(10, 245, 90, 90)},
                      HeaderCase{"horizontal header", UICollectionViewScrollDirection::Horizontal, {}, 0, {}, QRectF(0, 0, 320, 400)},
                      HeaderCase{"horizontal item after its header", UICollectionViewScrollDirection::Horizontal, {}, -1,
                                 NSIndexPath::indexPathForItem(0, 0), QRectF(330, 10, 90, 90)}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(CollectionViewTest, HeadersShowForVisibleSectionsAndAreReused)
{
    source.counts = {6, 6, 6, 6};
    makeCollection(UICollectionViewScrollDirection::Vertical, QSizeF(320, 25));
    // Each section: 25 + 10 + two lines (190) + 10 = 235 points.
    EXPECT_EQ(collection->contentSize(), QSizeF(320, 4 * 235));
    EXPECT_EQ(source.headersAsked, (QList<std::pair<QString, NSIndexPath>>{
                                       {UICollectionElementKindSectionHeader, NSIndexPath::indexPathForItem(0, 0)},
                                       {UICollectionElementKindSectionHeader, NSIndexPath::indexPathForItem(0, 1)}}));
    auto* first = static_cast<TitleHeader*>(
        collection->supplementaryViewForElementKind(UICollectionElementKindSectionHeader, NSIndexPath::indexPathForItem(0, 0)));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->section, 0);
    EXPECT_EQ(first->frame(), QRectF(0, 0, 320, 25));
    EXPECT_EQ(first->superview(), collection);
    EXPECT_EQ(collection->supplementaryViewForElementKind(UICollectionElementKindSectionHeader, NSIndexPath::indexPathForItem(0, 3)),
              nullptr);
    // A header is no item: a point on it finds none and a tap on it selects nothing.
    EXPECT_FALSE(collection->indexPathForItemAtPoint({160, 240}).isValid());
    tap(collection->convertPointToView(QPointF(160, 245), nullptr));
    EXPECT_TRUE(collection->indexPathsForSelectedItems().isEmpty());

    // Scrolled to the end: the first sections' headers went back to the pool and came out again
    // for the last sections.
    collection->setContentOffset(QPointF(0, 4 * 235 - 400), false);
    collection->layoutIfNeeded();
    const auto* last = static_cast<TitleHeader*>(
        collection->supplementaryViewForElementKind(UICollectionElementKindSectionHeader, NSIndexPath::indexPathForItem(0, 3)));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->section, 3);
    EXPECT_EQ(last->frame(), QRectF(0, 3 * 235, 320, 25));
    EXPECT_GE(last->reuses, 1);
    EXPECT_LE(subviewsOfType<TitleHeader>(collection).size(), 3);

    // A reload asks again; a section sized to nothing is never asked.
    source.headersAsked.clear();
    source.noHeader = {3};
    collection->reloadData();
    collection->layoutIfNeeded();
    for (const auto& [kind, path] : source.headersAsked)
        EXPECT_NE(path.section(), 3);
    EXPECT_EQ(collection->supplementaryViewForElementKind(UICollectionElementKindSectionHeader, NSIndexPath::indexPathForItem(0, 3)),
              nullptr);
}

struct SelectionCase {
    const char* name;
    bool multiple;
    QList<int> taps;
    std::set<int> refuseSelect;
    std::set<int> refuseDeselect;
    QList<int> selected;
    QStringList events;
};

class CollectionSelectionTest : public CollectionViewTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(CollectionSelectionTest, FollowsTheSelectionRules)
{
    const SelectionCase& c = GetParam();
    source.refuseSelect = c.refuseSelect;
    source.refuseDeselect = c.refuseDeselect;
    makeCollection();
    collection->setAllowsMultipleSelection(c.multiple);
    for (int item : c.taps)
        tapItem(item);
    EXPECT_EQ(selectedItems(), c.selected) << c.name;
    EXPECT_EQ(source.events, c.events) << c.name;
    for (UICollectionViewCell* cell : collection->visibleCells())
        EXPECT_EQ(cell->isSelected(), c.selected.contains(collection->indexPathForCell(cell).item())) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CollectionSelectionTest,
    ::testing::Values(SelectionCase{"single moves", false, {1, 4}, {}, {}, {4},
                                    {QStringLiteral("select 1"), QStringLiteral("deselect 1"), QStringLiteral("select 4")}},
                      SelectionCase{"single tap again keeps", false, {1, 1}, {}, {}, {1},
                                    {QStringLiteral("select 1"), QStringLiteral("select 1")}},
                      SelectionCase{"multiple adds", true, {1, 4, 7}, {}, {}, {1, 4, 7},
                                    {QStringLiteral("select 1"), QStringLiteral("select 4"), QStringLiteral("select 7")}},
                      SelectionCase{"multiple tap again deselects", true, {1, 4, 1}, {}, {}, {4},
                                    {QStringLiteral("select 1"), QStringLiteral("select 4"), QStringLiteral("deselect 1")}},
                      SelectionCase{"should select refuses", true, {2, 3}, {2}, {}, {3}, {QStringLiteral("select 3")}},
                      SelectionCase{"should deselect refuses", true, {2, 2}, {}, {2}, {2}, {QStringLiteral("select 2")}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(CollectionViewTest, ProgrammaticSelectionTellsNoDelegate)
{
    makeCollection();
    collection->selectItemAtIndexPath(NSIndexPath::indexPathForItem(3, 0), false, UICollectionViewScrollPositionFlag::None);
    collection->selectItemAtIndexPath(NSIndexPath::indexPathForItem(5, 0), false, UICollectionViewScrollPositionFlag::None);
    EXPECT_EQ(selectedItems(), QList<int>{5});
    collection->deselectItemAtIndexPath(NSIndexPath::indexPathForItem(5, 0), false);
    EXPECT_TRUE(selectedItems().isEmpty());
    EXPECT_TRUE(source.events.isEmpty());
}

} // namespace
