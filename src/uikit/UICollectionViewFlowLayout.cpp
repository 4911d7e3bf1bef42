#include "uikit/UICollectionViewFlowLayout.h"

#include "uikit/UICollectionView.h"

#include <algorithm>

void UICollectionViewFlowLayout::setItemSize(const QSizeF& size)
{
    m_itemSize = size;
    invalidate();
}

void UICollectionViewFlowLayout::setMinimumLineSpacing(qreal spacing)
{
    m_lineSpacing = spacing;
    invalidate();
}

void UICollectionViewFlowLayout::setMinimumInteritemSpacing(qreal spacing)
{
    m_interitemSpacing = spacing;
    invalidate();
}

void UICollectionViewFlowLayout::setSectionInset(const UIEdgeInsets& insets)
{
    m_sectionInset = insets;
    invalidate();
}

void UICollectionViewFlowLayout::setHeaderReferenceSize(const QSizeF& size)
{
    m_headerSize = size;
    invalidate();
}

void UICollectionViewFlowLayout::setScrollDirection(UICollectionViewScrollDirection direction)
{
    m_direction = direction;
    invalidate();
}

void UICollectionViewFlowLayout::invalidate()
{
    if (m_collectionView)
        m_collectionView->invalidateLayout();
}

int UICollectionViewFlowLayout::numberOfItems(int section) const
{
    return section >= 0 && section < numberOfSections() ? int(m_frames[size_t(section)].size()) : 0;
}

void UICollectionViewFlowLayout::prepareLayout(UICollectionView* collectionView)
{
    m_collectionView = collectionView;
    m_frames.clear();
    m_headerFrames.clear();
    UICollectionViewDataSource* source = collectionView->dataSource();
    auto* flow = dynamic_cast<UICollectionViewDelegateFlowLayout*>(collectionView->delegate());
    const bool vertical = m_direction == UICollectionViewScrollDirection::Vertical;
    const QSizeF viewSize = collectionView->bounds().size();
    // Work in (across, along) coordinates: across the lines and along the scroll direction.
    auto across = [vertical](const QSizeF& s) { return vertical ? s.width() : s.height(); };
    auto along = [vertical](const QSizeF& s) { return vertical ? s.height() : s.width(); };

    const int sections = source ? std::max(0, source->numberOfSectionsInCollectionView(collectionView)) : 0;
    qreal cursor = 0;
    for (int section = 0; section < sections; ++section) {
        const int count = std::max(0, source->numberOfItemsInSection(collectionView, section));
        const UIEdgeInsets inset = flow ? flow->insetForSectionAtIndex(collectionView, this, section) : m_sectionInset;
        const qreal lineSpacing = flow ? flow->minimumLineSpacingForSectionAtIndex(collectionView, this, section) : m_lineSpacing;
        const qreal itemSpacing =
            flow ? flow->minimumInteritemSpacingForSectionAtIndex(collectionView, this, section) : m_interitemSpacing;
        const QSizeF header = flow ? flow->referenceSizeForHeaderInSection(collectionView, this, section) : m_headerSize;
        const qreal headerLength = along(header);
        if (headerLength > 0 && across(header) > 0) {
            m_headerFrames.push_back(vertical ? QRectF(0, cursor, viewSize.width(), headerLength)
                                              : QRectF(cursor, 0, headerLength, viewSize.height()));
            cursor += headerLength;
        } else {
            m_headerFrames.push_back(QRectF());
        }
        const qreal acrossStart = vertical ? inset.left : inset.top;
        const qreal available = across(viewSize) - acrossStart - (vertical ? inset.right : inset.bottom);
        std::vector<QSizeF> sizes(static_cast<size_t>(count));
        for (int item = 0; item < count; ++item)
            sizes[size_t(item)] = flow ? flow->sizeForItemAtIndexPath(collectionView, this, NSIndexPath::indexPathForItem(item, section))
                                       : m_itemSize;

        std::vector<QRectF> frames(static_cast<size_t>(count));
        qreal position = cursor + (vertical ? inset.top : inset.left);
        qreal previousSpacing = itemSpacing;
        int first = 0;
        while (first < count) {
            // Fill a line.
            int end = first + 1;
            qreal used = across(sizes[size_t(first)]);
            while (end < count && used + itemSpacing + across(sizes[size_t(end)]) <= available) {
                used += itemSpacing + across(sizes[size_t(end)]);
                ++end;
            }
            const int n = end - first;
            const bool lastLine = end == count;
            qreal thickness = 0;
            qreal sumAcross = 0;
            for (int i = first; i < end; ++i) {
                thickness = std::max(thickness, along(sizes[size_t(i)]));
                sumAcross += across(sizes[size_t(i)]);
            }
            qreal spacing = itemSpacing;
            qreal lead = 0;
            if (n > 1 && !lastLine)
                spacing = (available - sumAcross) / (n - 1);
            else if (n > 1)
                spacing = previousSpacing;
            else if (!lastLine)
                lead = (available - sumAcross) / 2; // a lone item in a full-width line is centred
            previousSpacing = spacing;
            qreal at = acrossStart + lead;
            for (int i = first; i < end; ++i) {
                const QSizeF s = sizes[size_t(i)];
                const qreal centred = position + (thickness - along(s)) / 2;
                frames[size_t(i)] = vertical ? QRectF(at, centred, s.width(), s.height()) : QRectF(centred, at, s.width(), s.height());
                at += across(s) + spacing;
            }
            position += thickness + (lastLine ? 0 : lineSpacing);
            first = end;
        }
        cursor = position + (vertical ? inset.bottom : inset.right);
        m_frames.push_back(std::move(frames));
    }
    m_contentSize = vertical ? QSizeF(viewSize.width(), cursor) : QSizeF(cursor, viewSize.height());
}

QRectF UICollectionViewFlowLayout::frameForItemAtIndexPath(const NSIndexPath& path) const
{
    if (!path.isValid() || path.item() >= numberOfItems(path.section()))
        return QRectF();
    return m_frames[size_t(path.section())][size_t(path.item())];
}

QList<NSIndexPath> UICollectionViewFlowLayout::indexPathsForItemsInRect(const QRectF& rect) const
{
    QList<NSIndexPath> paths;
    for (int section = 0; section < numberOfSections(); ++section) {
        const std::vector<QRectF>& frames = m_frames[size_t(section)];
        for (size_t item = 0; item < frames.size(); ++item) {
            if (frames[item].intersects(rect))
                paths << NSIndexPath::indexPathForItem(int(item), section);
        }
    }
    return paths;
}

QRectF UICollectionViewFlowLayout::frameForHeaderInSection(int section) const
{
    return section >= 0 && size_t(section) < m_headerFrames.size() ? m_headerFrames[size_t(section)] : QRectF();
}

QList<int> UICollectionViewFlowLayout::sectionsWithHeadersInRect(const QRectF& rect) const
{
    QList<int> sections;
    for (size_t section = 0; section < m_headerFrames.size(); ++section) {
        if (!m_headerFrames[section].isEmpty() && m_headerFrames[section].intersects(rect))
            sections << int(section);
    }
    return sections;
}

NSIndexPath UICollectionViewFlowLayout::indexPathForItemAtPoint(const QPointF& point) const
{
    for (int section = 0; section < numberOfSections(); ++section) {
        const std::vector<QRectF>& frames = m_frames[size_t(section)];
        for (size_t item = 0; item < frames.size(); ++item) {
            if (frames[item].contains(point))
                return NSIndexPath::indexPathForItem(int(item), section);
        }
    }
    return {};
}
