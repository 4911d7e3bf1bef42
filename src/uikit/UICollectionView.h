#pragma once

#include "uikit/NSIndexPath.h"
#include "uikit/UICollectionViewCell.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIScrollView.h"
#include "uikit/detail/ReusePool.h"

#include <QFlags>

#include <functional>
#include <map>
#include <memory>
#include <set>

class UICollectionView;

// The kind of a section's header view, the only supplementary view a flow layout places.
inline const QString UICollectionElementKindSectionHeader = QStringLiteral("UICollectionElementKindSectionHeader");

enum class UICollectionViewScrollPositionFlag : unsigned {
    None = 0,
    Top = 1u << 0,
    CenteredVertically = 1u << 1,
    Bottom = 1u << 2,
    Left = 1u << 3,
    CenteredHorizontally = 1u << 4,
    Right = 1u << 5,
};
Q_DECLARE_FLAGS(UICollectionViewScrollPosition, UICollectionViewScrollPositionFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(UICollectionViewScrollPosition)

class UICollectionViewDataSource {
public:
    virtual ~UICollectionViewDataSource() = default;
    virtual int numberOfSectionsInCollectionView(UICollectionView*) { return 1; }
    virtual int numberOfItemsInSection(UICollectionView*, int section) = 0;
    // A cell dequeued from the collection view and configured for the item. Asked only for
    // items about to show.
    virtual UICollectionViewCell* cellForItemAtIndexPath(UICollectionView*, const NSIndexPath& indexPath) = 0;
    // A supplementary view dequeued from the collection view and configured for the section of
    // the path (item 0). Asked only for sections whose header has a size and is about to show.
    virtual UICollectionReusableView* viewForSupplementaryElementOfKind(UICollectionView*, const QString& /*kind*/,
                                                                        const NSIndexPath& /*indexPath*/)
    {
        return nullptr;
    }
};

// Selection and display events. Every method is optional.
class UICollectionViewDelegate : public UIScrollViewDelegate {
public:
    virtual bool shouldSelectItemAtIndexPath(UICollectionView*, const NSIndexPath&) { return true; }
    virtual void didSelectItemAtIndexPath(UICollectionView*, const NSIndexPath&) {}
    virtual bool shouldDeselectItemAtIndexPath(UICollectionView*, const NSIndexPath&) { return true; }
    virtual void didDeselectItemAtIndexPath(UICollectionView*, const NSIndexPath&) {}
    virtual void willDisplayCell(UICollectionView*, UICollectionViewCell*, const NSIndexPath&) {}
};

// A delegate that sizes and spaces a flow layout's items per item and section. The defaults
// answer the layout's own values.
class UICollectionViewDelegateFlowLayout : public UICollectionViewDelegate {
public:
    virtual QSizeF sizeForItemAtIndexPath(UICollectionView*, UICollectionViewFlowLayout* layout, const NSIndexPath&)
    {
        return layout->itemSize();
    }
    virtual UIEdgeInsets insetForSectionAtIndex(UICollectionView*, UICollectionViewFlowLayout* layout, int /*section*/)
    {
        return layout->sectionInset();
    }
    virtual qreal minimumLineSpacingForSectionAtIndex(UICollectionView*, UICollectionViewFlowLayout* layout, int /*section*/)
    {
        return layout->minimumLineSpacing();
    }
    virtual qreal minimumInteritemSpacingForSectionAtIndex(UICollectionView*, UICollectionViewFlowLayout* layout, int /*section*/)
    {
        return layout->minimumInteritemSpacing();
    }
    virtual QSizeF referenceSizeForHeaderInSection(UICollectionView*, UICollectionViewFlowLayout* layout, int /*section*/)
    {
        return layout->headerReferenceSize();
    }
};

// Items in sections placed by a flow layout. As in a table, only items on screen exist as
// cells, and cells that scroll away wait in a pool per reuse identifier. Cell classes are
// registered by identifier with a function that makes one.
//
// A tap selects an item (asking shouldSelect); with multiple selection a tap on a selected
// item deselects it (asking shouldDeselect), without it selecting one item deselects the other.
class UICollectionView : public UIScrollView {
public:
    using CellFactory = std::function<UICollectionViewCell*()>;
    using SupplementaryViewFactory = std::function<UICollectionReusableView*()>;

    // Takes the layout.
    UICollectionView(const QRectF& frame, std::unique_ptr<UICollectionViewFlowLayout> layout);
    ~UICollectionView() override;

    UICollectionViewFlowLayout* collectionViewLayout() const { return m_layout.get(); }

    UICollectionViewDataSource* dataSource() const { return m_dataSource; }
    // Not owned; clear it (and the delegate) before it goes.
    void setDataSource(UICollectionViewDataSource* dataSource);
    UICollectionViewDelegate* delegate() const { return m_collectionDelegate; }
    void setDelegate(UICollectionViewDelegate* delegate);

    void registerClass(const QString& identifier, CellFactory factory);
    // A pooled cell or a new one of the class registered for the identifier.
    UICollectionViewCell* dequeueReusableCellWithReuseIdentifier(const QString& identifier, const NSIndexPath& indexPath);
    // Supplementary views: only UICollectionElementKindSectionHeader.
    void registerClassForSupplementaryViewOfKind(const QString& kind, const QString& identifier, SupplementaryViewFactory factory);
    UICollectionReusableView* dequeueReusableSupplementaryViewOfKind(const QString& kind, const QString& identifier,
                                                                     const NSIndexPath& indexPath);

    void reloadData();
    int numberOfSections();
    int numberOfItemsInSection(int section);

    UICollectionViewCell* cellForItemAtIndexPath(const NSIndexPath& indexPath);
    QList<UICollectionViewCell*> visibleCells();
    QList<NSIndexPath> indexPathsForVisibleItems();
    // Content coordinates.
    NSIndexPath indexPathForItemAtPoint(const QPointF& point);
    NSIndexPath indexPathForCell(const UICollectionViewCell* cell) const;
    QRectF frameForItemAtIndexPath(const NSIndexPath& indexPath);
    // The header shown for the path's section; null when it is off screen or has none.
    UICollectionReusableView* supplementaryViewForElementKind(const QString& kind, const NSIndexPath& indexPath);
    void scrollToItemAtIndexPath(const NSIndexPath& indexPath, UICollectionViewScrollPosition position, bool animated);

    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }
    bool allowsMultipleSelection() const { return m_allowsMultipleSelection; }
    void setAllowsMultipleSelection(bool allows);
    QList<NSIndexPath> indexPathsForSelectedItems() const;
    // Programmatic selection tells the delegate nothing, as on the platform.
    void selectItemAtIndexPath(const NSIndexPath& indexPath, bool animated, UICollectionViewScrollPosition position);
    void deselectItemAtIndexPath(const NSIndexPath& indexPath, bool animated);

    void layoutSubviews() override;
    void touchesBegan(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesEnded(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesCancelled(const QList<UITouch*>& touches, UIEvent* event) override;

protected:
    void contentOffsetDidChange() override;

private:
    friend class UICollectionViewFlowLayout;

    void invalidateLayout();
    void ensureLayout();
    void tile();
    void tileHeaders();
    void tapItem(const NSIndexPath& path);
    void setCellSelected(const NSIndexPath& path, bool selected);

    std::unique_ptr<UICollectionViewFlowLayout> m_layout;
    UICollectionViewDataSource* m_dataSource = nullptr;         // not owned
    UICollectionViewDelegate* m_collectionDelegate = nullptr;   // not owned
    std::map<QString, CellFactory> m_factories;
    detail::ReusePool<UICollectionViewCell> m_reusePool;
    std::map<NSIndexPath, UICollectionViewCell*> m_visibleCells; // owned as subviews
    std::map<QString, SupplementaryViewFactory> m_headerFactories;
    detail::ReusePool<UICollectionReusableView> m_headerPool;
    std::map<int, UICollectionReusableView*> m_visibleHeaders; // by section; owned as subviews
    std::set<NSIndexPath> m_selected;
    NSIndexPath m_pressed;
    bool m_needsReload = true;
    bool m_needsLayout = true;
    bool m_tiling = false;
    QSizeF m_laidOutSize;
    bool m_allowsSelection = true;
    bool m_allowsMultipleSelection = false;
};
