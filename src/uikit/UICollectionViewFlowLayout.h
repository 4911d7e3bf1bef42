#pragma once

#include "uikit/NSIndexPath.h"
#include "uikit/UIGeometry.h"

#include <QList>
#include <QRectF>

#include <vector>

class UICollectionView;

enum class UICollectionViewScrollDirection { Vertical, Horizontal };

// Places items in lines: across the scroll direction as many as fit with at least the
// inter-item spacing (full lines spread the spare room between their items; a section's last
// line keeps the spacing of the line before), lines the line spacing apart, each section inside
// its insets. A section with a header reference size gets its header before its insets, across
// the whole view (its height counts in a vertical layout, its width in a horizontal one); a zero
// size means no header. Sizes, insets and spacings come from the collection view's delegate when
// it is a UICollectionViewDelegateFlowLayout, else from here.
class UICollectionViewFlowLayout {
public:
    UICollectionViewFlowLayout() = default;
    virtual ~UICollectionViewFlowLayout() = default;
    UICollectionViewFlowLayout(const UICollectionViewFlowLayout&) = delete;
    UICollectionViewFlowLayout& operator=(const UICollectionViewFlowLayout&) = delete;

    // The collection view that took this layout; null before.
    UICollectionView* collectionView() const { return m_collectionView; }
    QSizeF itemSize() const { return m_itemSize; }
    void setItemSize(const QSizeF& size);
    qreal minimumLineSpacing() const { return m_lineSpacing; }
    void setMinimumLineSpacing(qreal spacing);
    qreal minimumInteritemSpacing() const { return m_interitemSpacing; }
    void setMinimumInteritemSpacing(qreal spacing);
    UIEdgeInsets sectionInset() const { return m_sectionInset; }
    void setSectionInset(const UIEdgeInsets& insets);
    QSizeF headerReferenceSize() const { return m_headerSize; }
    void setHeaderReferenceSize(const QSizeF& size);
    UICollectionViewScrollDirection scrollDirection() const { return m_direction; }
    void setScrollDirection(UICollectionViewScrollDirection direction);

    // Works out every item's frame for the collection view's present data and bounds.
    void prepareLayout(UICollectionView* collectionView);
    QSizeF collectionViewContentSize() const { return m_contentSize; }
    // Content coordinates; an empty rectangle for an unknown path.
    QRectF frameForItemAtIndexPath(const NSIndexPath& path) const;
    // The items whose frames meet the rectangle, in path order.
    QList<NSIndexPath> indexPathsForItemsInRect(const QRectF& rect) const;
    NSIndexPath indexPathForItemAtPoint(const QPointF& point) const;
    // Content coordinates; an empty rectangle for a section without a header.
    QRectF frameForHeaderInSection(int section) const;
    // The sections whose headers meet the rectangle, in order.
    QList<int> sectionsWithHeadersInRect(const QRectF& rect) const;
    int numberOfItems(int section) const;
    int numberOfSections() const { return int(m_frames.size()); }

protected:
    // Called once, when the collection view has taken this layout.
    virtual void didMoveToCollectionView(UICollectionView* /*collectionView*/) {}

private:
    friend class UICollectionView;

    void invalidate();

    QSizeF m_itemSize{50, 50};
    qreal m_lineSpacing = 10;
    qreal m_interitemSpacing = 10;
    UIEdgeInsets m_sectionInset;
    QSizeF m_headerSize{0, 0};
    UICollectionViewScrollDirection m_direction = UICollectionViewScrollDirection::Vertical;
    UICollectionView* m_collectionView = nullptr; // not owned: the view owns this layout

    std::vector<std::vector<QRectF>> m_frames; // per section, per item
    std::vector<QRectF> m_headerFrames;        // per section; empty without a header
    QSizeF m_contentSize;
};
