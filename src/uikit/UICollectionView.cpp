#include "uikit/UICollectionView.h"

#include "uikit/UITouch.h"

#include "platform/SoftAssert.h"

#include <algorithm>

UICollectionView::UICollectionView(const QRectF& frame, std::unique_ptr<UICollectionViewFlowLayout> layout)
    : UIScrollView(frame), m_layout(layout ? std::move(layout) : std::make_unique<UICollectionViewFlowLayout>())
{
    setBackgroundColor(Qt::black);
    const bool vertical = m_layout->scrollDirection() == UICollectionViewScrollDirection::Vertical;
    setAlwaysBounceVertical(vertical);
    m_layout->m_collectionView = this;
    m_layout->didMoveToCollectionView(this);
}

UICollectionView::~UICollectionView() = default;

void UICollectionView::setDataSource(UICollectionViewDataSource* dataSource)
{
    m_dataSource = dataSource;
    reloadData();
}

void UICollectionView::setDelegate(UICollectionViewDelegate* delegate)
{
    m_collectionDelegate = delegate;
    UIScrollView::setDelegate(delegate);
    invalidateLayout();
}

void UICollectionView::registerClass(const QString& identifier, CellFactory factory)
{
    m_factories[identifier] = std::move(factory);
}

UICollectionViewCell* UICollectionView::dequeueReusableCellWithReuseIdentifier(const QString& identifier, const NSIndexPath&)
{
    if (UICollectionViewCell* cell = m_reusePool.dequeue(identifier))
        return cell;
    auto it = m_factories.find(identifier);
    if (!TV_ASSERT(it != m_factories.end()))
        return nullptr;
    UICollectionViewCell* cell = it->second();
    if (cell)
        cell->m_reuseIdentifier = identifier;
    return cell;
}

void UICollectionView::registerClassForSupplementaryViewOfKind(const QString& kind, const QString& identifier,
                                                               SupplementaryViewFactory factory)
{
    if (!TV_ASSERT(kind == UICollectionElementKindSectionHeader))
        return;
    m_headerFactories[identifier] = std::move(factory);
}

UICollectionReusableView* UICollectionView::dequeueReusableSupplementaryViewOfKind(const QString& kind, const QString& identifier,
                                                                                   const NSIndexPath&)
{
    if (!TV_ASSERT(kind == UICollectionElementKindSectionHeader))
        return nullptr;
    if (UICollectionReusableView* view = m_headerPool.dequeue(identifier))
        return view;
    auto it = m_headerFactories.find(identifier);
    if (!TV_ASSERT(it != m_headerFactories.end()))
        return nullptr;
    UICollectionReusableView* view = it->second();
    if (view)
        view->m_reuseIdentifier = identifier;
    return view;
}

// MARK: loading and layout

void UICollectionView::reloadData()
{
    m_needsReload = true;
    invalidateLayout();
}

void UICollectionView::invalidateLayout()
{
    m_needsLayout = true;
    setNeedsLayout();
}

void UICollectionView::ensureLayout()
{
    if (m_needsReload) {
        m_needsReload = false;
        for (auto& [path, cell] : m_visibleCells)
            m_reusePool.enqueue(cell);
        m_visibleCells.clear();
        for (auto& [section, header] : m_visibleHeaders)
            m_headerPool.enqueue(header);
        m_visibleHeaders.clear();
        m_selected.clear();
        m_pressed = {};
        m_needsLayout = true;
    }
    if (!m_needsLayout && m_laidOutSize == bounds().size())
        return;
    m_needsLayout = false;
    m_laidOutSize = bounds().size();
    // The direction may have changed since the last layout.
    setAlwaysBounceVertical(m_layout->scrollDirection() == UICollectionViewScrollDirection::Vertical);
    setAlwaysBounceHorizontal(m_layout->scrollDirection() == UICollectionViewScrollDirection::Horizontal);
    m_layout->prepareLayout(this);
    setContentSize(m_layout->collectionViewContentSize());
}

void UICollectionView::layoutSubviews()
{
    UIScrollView::layoutSubviews();
    tile();
}

void UICollectionView::contentOffsetDidChange()
{
    tile();
}

void UICollectionView::tile()
{
    if (m_tiling)
        return;
    m_tiling = true;
    ensureLayout();
    const QList<NSIndexPath> needed = m_layout->indexPathsForItemsInRect(bounds());
    for (auto it = m_visibleCells.begin(); it != m_visibleCells.end();) {
        if (needed.contains(it->first)) {
            ++it;
            continue;
        }
        m_reusePool.enqueue(it->second);
        it = m_visibleCells.erase(it);
    }
    for (const NSIndexPath& path : needed) {
        UICollectionViewCell*& cell = m_visibleCells[path];
        if (!cell) {
            cell = m_dataSource ? m_dataSource->cellForItemAtIndexPath(this, path) : nullptr;
            if (!TV_ASSERT(cell)) {
                m_visibleCells.erase(path);
                continue;
            }
            UIView::performWithoutAnimation([&] {
                cell->setFrame(m_layout->frameForItemAtIndexPath(path));
                if (cell->superview() != this)
                    addContentSubview(cell, 0);
            });
            cell->setSelected(m_selected.count(path) > 0);
            if (m_collectionDelegate)
                m_collectionDelegate->willDisplayCell(this, cell, path);
        }
        cell->setFrame(m_layout->frameForItemAtIndexPath(path));
    }
    tileHeaders();
    m_tiling = false;
}

void UICollectionView::tileHeaders()
{
    const QList<int> needed = m_layout->sectionsWithHeadersInRect(bounds());
    for (auto it = m_visibleHeaders.begin(); it != m_visibleHeaders.end();) {
        if (needed.contains(it->first)) {
            ++it;
            continue;
        }
        m_headerPool.enqueue(it->second);
        it = m_visibleHeaders.erase(it);
    }
    for (int section : needed) {
        const NSIndexPath path = NSIndexPath::indexPathForItem(0, section);
        UICollectionReusableView*& header = m_visibleHeaders[section];
        if (!header) {
            header = m_dataSource ? m_dataSource->viewForSupplementaryElementOfKind(this, UICollectionElementKindSectionHeader, path)
                                  : nullptr;
            if (!header) {
                // A source that sizes headers but gives none shows the section without one.
                m_visibleHeaders.erase(section);
                continue;
            }
            UIView::performWithoutAnimation([&] {
                header->setFrame(m_layout->frameForHeaderInSection(section));
                if (header->superview() != this)
                    addContentSubview(header, 0);
            });
        }
        header->setFrame(m_layout->frameForHeaderInSection(section));
    }
}

// MARK: queries

int UICollectionView::numberOfSections()
{
    ensureLayout();
    return m_layout->numberOfSections();
}

int UICollectionView::numberOfItemsInSection(int section)
{
    ensureLayout();
    return m_layout->numberOfItems(section);
}

UICollectionViewCell* UICollectionView::cellForItemAtIndexPath(const NSIndexPath& indexPath)
{
    tile();
    auto it = m_visibleCells.find(indexPath);
    return it != m_visibleCells.end() ? it->second : nullptr;
}

UICollectionReusableView* UICollectionView::supplementaryViewForElementKind(const QString& kind, const NSIndexPath& indexPath)
{
    if (kind != UICollectionElementKindSectionHeader)
        return nullptr;
    tile();
    auto it = m_visibleHeaders.find(indexPath.section());
    return it != m_visibleHeaders.end() ? it->second : nullptr;
}

QList<UICollectionViewCell*> UICollectionView::visibleCells()
{
    tile();
    QList<UICollectionViewCell*> cells;
    for (const auto& [path, cell] : m_visibleCells)
        cells << cell;
    return cells;
}

QList<NSIndexPath> UICollectionView::indexPathsForVisibleItems()
{
    tile();
    QList<NSIndexPath> paths;
    for (const auto& entry : m_visibleCells)
        paths << entry.first;
    return paths;
}

NSIndexPath UICollectionView::indexPathForItemAtPoint(const QPointF& point)
{
    ensureLayout();
    return m_layout->indexPathForItemAtPoint(point);
}

NSIndexPath UICollectionView::indexPathForCell(const UICollectionViewCell* cell) const
{
    for (const auto& [path, shown] : m_visibleCells) {
        if (shown == cell)
            return path;
    }
    return {};
}

QRectF UICollectionView::frameForItemAtIndexPath(const NSIndexPath& indexPath)
{
    ensureLayout();
    return m_layout->frameForItemAtIndexPath(indexPath);
}

void UICollectionView::scrollToItemAtIndexPath(const NSIndexPath& indexPath, UICollectionViewScrollPosition position, bool animated)
{
    ensureLayout();
    const QRectF item = m_layout->frameForItemAtIndexPath(indexPath);
    if (!TV_ASSERT(!item.isEmpty()))
        return;
    const QRectF visible = bounds();
    using P = UICollectionViewScrollPositionFlag;
    QPointF offset = contentOffset();
    if (position.testFlag(P::Top))
        offset.setY(item.top());
    else if (position.testFlag(P::CenteredVertically))
        offset.setY(item.center().y() - visible.height() / 2);
    else if (position.testFlag(P::Bottom))
        offset.setY(item.bottom() - visible.height());
    if (position.testFlag(P::Left))
        offset.setX(item.left());
    else if (position.testFlag(P::CenteredHorizontally))
        offset.setX(item.center().x() - visible.width() / 2);
    else if (position.testFlag(P::Right))
        offset.setX(item.right() - visible.width());
    if (position == P::None) {
        scrollRectToVisible(item, animated);
        return;
    }
    const QPointF least = minimumContentOffset(), most = maximumContentOffset();
    setContentOffset(QPointF(std::clamp(offset.x(), least.x(), most.x()), std::clamp(offset.y(), least.y(), most.y())), animated);
}

// MARK: selection

void UICollectionView::setAllowsMultipleSelection(bool allows)
{
    m_allowsMultipleSelection = allows;
    // Going back to single selection keeps only the first selected item.
    while (!allows && m_selected.size() > 1)
        setCellSelected(*std::prev(m_selected.end()), false);
}

QList<NSIndexPath> UICollectionView::indexPathsForSelectedItems() const
{
    return QList<NSIndexPath>(m_selected.begin(), m_selected.end());
}

void UICollectionView::setCellSelected(const NSIndexPath& path, bool selected)
{
    if (selected)
        m_selected.insert(path);
    else
        m_selected.erase(path);
    // A data source may select the item whose cell it is making: that cell is not there yet, and
    // tiling gives it the selection once it is.
    if (auto it = m_visibleCells.find(path); it != m_visibleCells.end() && it->second)
        it->second->setSelected(selected);
}

void UICollectionView::selectItemAtIndexPath(const NSIndexPath& indexPath, bool animated, UICollectionViewScrollPosition position)
{
    ensureLayout();
    if (!m_allowsMultipleSelection) {
        const std::set<NSIndexPath> others = m_selected;
        for (const NSIndexPath& other : others) {
            if (other != indexPath)
                setCellSelected(other, false);
        }
    }
    if (!indexPath.isValid() || indexPath.item() >= m_layout->numberOfItems(indexPath.section()))
        return;
    setCellSelected(indexPath, true);
    if (position != UICollectionViewScrollPositionFlag::None)
        scrollToItemAtIndexPath(indexPath, position, animated);
}

void UICollectionView::deselectItemAtIndexPath(const NSIndexPath& indexPath, bool)
{
    if (m_selected.count(indexPath))
        setCellSelected(indexPath, false);
}

void UICollectionView::tapItem(const NSIndexPath& path)
{
    auto* d = m_collectionDelegate;
    if (m_selected.count(path) && m_allowsMultipleSelection) {
        if (d && !d->shouldDeselectItemAtIndexPath(this, path))
            return;
        setCellSelected(path, false);
        if (d)
            d->didDeselectItemAtIndexPath(this, path);
        return;
    }
    if (d && !d->shouldSelectItemAtIndexPath(this, path))
        return;
    if (!m_allowsMultipleSelection) {
        const std::set<NSIndexPath> others = m_selected;
        for (const NSIndexPath& other : others) {
            if (other == path)
                continue;
            setCellSelected(other, false);
            if (d)
                d->didDeselectItemAtIndexPath(this, other);
        }
    }
    setCellSelected(path, true);
    if (d)
        d->didSelectItemAtIndexPath(this, path);
}

void UICollectionView::touchesBegan(const QList<UITouch*>& touches, UIEvent* event)
{
    UIScrollView::touchesBegan(touches, event);
    m_pressed = {};
    if (touchStoppedScrolling() || !m_allowsSelection || touches.isEmpty())
        return;
    m_pressed = indexPathForItemAtPoint(touches.first()->locationInView(this));
    if (UICollectionViewCell* cell = m_pressed.isValid() ? cellForItemAtIndexPath(m_pressed) : nullptr)
        cell->setHighlighted(true);
}

void UICollectionView::touchesEnded(const QList<UITouch*>& touches, UIEvent* event)
{
    UIScrollView::touchesEnded(touches, event);
    const NSIndexPath pressed = std::exchange(m_pressed, {});
    if (!pressed.isValid())
        return;
    if (UICollectionViewCell* cell = cellForItemAtIndexPath(pressed))
        cell->setHighlighted(false);
    tapItem(pressed);
}

void UICollectionView::touchesCancelled(const QList<UITouch*>& touches, UIEvent* event)
{
    UIScrollView::touchesCancelled(touches, event);
    const NSIndexPath pressed = std::exchange(m_pressed, {});
    if (UICollectionViewCell* cell = pressed.isValid() ? cellForItemAtIndexPath(pressed) : nullptr)
        cell->setHighlighted(false);
}
