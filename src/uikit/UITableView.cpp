#include "uikit/UITableView.h"

#include "uikit/UIPanGestureRecognizer.h"
#include "uikit/detail/TableSectionTitleView.h"

#include "platform/SoftAssert.h"

#include <algorithm>

namespace {

const QColor kGroupedBackground(239, 239, 244);
// What a grouped section's title adds to its header or footer gap.
constexpr qreal kGroupedTitleHeight = 20;

} // namespace

qreal UITableViewDelegate::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath&)
{
    return tableView->rowHeight();
}

QString UITableViewDelegate::titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return QStringLiteral("删除");
}

UITableView::UITableView(const QRectF& frame, UITableViewStyle style)
    : UIScrollView(frame), m_style(style), m_sectionHeaderHeight(style == UITableViewStyle::Plain ? 22 : 18),
      m_sectionFooterHeight(style == UITableViewStyle::Plain ? 22 : 18)
{
    setBackgroundColor(style == UITableViewStyle::Plain ? QColor(Qt::white) : kGroupedBackground);
    setAlwaysBounceVertical(true);
    m_swipe = new UIPanGestureRecognizer([this](UIGestureRecognizer* g) { handleSwipe(static_cast<UIPanGestureRecognizer*>(g)); });
    addGestureRecognizer(m_swipe);
}

UITableView::~UITableView() = default;

void UITableView::setDataSource(UITableViewDataSource* dataSource)
{
    m_dataSource = dataSource;
    reloadData();
}

void UITableView::setDelegate(UITableViewDelegate* delegate)
{
    m_tableDelegate = delegate;
    UIScrollView::setDelegate(delegate);
    reloadData();
}

// MARK: heights

void UITableView::setRowHeight(qreal height)
{
    m_rowHeight = height;
    if (!m_needsReload)
        rebuildLayout();
    setNeedsLayout();
}

void UITableView::setEstimatedRowHeight(qreal height)
{
    m_estimatedRowHeight = std::max<qreal>(0, height);
    if (!m_needsReload)
        rebuildLayout();
    setNeedsLayout();
}

void UITableView::setSectionHeaderHeight(qreal height)
{
    m_sectionHeaderHeight = height;
    if (!m_needsReload)
        rebuildLayout();
    setNeedsLayout();
}

void UITableView::setSectionFooterHeight(qreal height)
{
    m_sectionFooterHeight = height;
    if (!m_needsReload)
        rebuildLayout();
    setNeedsLayout();
}

qreal UITableView::headerHeight(int section)
{
    const qreal asked = m_tableDelegate ? m_tableDelegate->heightForHeaderInSection(this, section) : UITableViewAutomaticDimension;
    if (asked >= 0)
        return asked;
    const bool titled = m_dataSource && !m_dataSource->titleForHeaderInSection(this, section).isEmpty();
    if (m_style == UITableViewStyle::Plain)
        return titled ? m_sectionHeaderHeight : 0;
    return m_sectionHeaderHeight + (titled ? kGroupedTitleHeight : 0);
}

qreal UITableView::footerHeight(int section)
{
    const qreal asked = m_tableDelegate ? m_tableDelegate->heightForFooterInSection(this, section) : UITableViewAutomaticDimension;
    if (asked >= 0)
        return asked;
    const bool titled = m_dataSource && !m_dataSource->titleForFooterInSection(this, section).isEmpty();
    if (m_style == UITableViewStyle::Plain)
        return titled ? m_sectionFooterHeight : 0;
    return m_sectionFooterHeight + (titled ? kGroupedTitleHeight : 0);
}

detail::TableLayout::SectionHeights UITableView::sectionHeights(int section, int rows)
{
    detail::TableLayout::SectionHeights heights;
    heights.header = headerHeight(section);
    heights.footer = footerHeight(section);
    heights.rows.resize(size_t(rows), m_estimatedRowHeight > 0 ? m_estimatedRowHeight : m_rowHeight);
    heights.estimated.assign(size_t(rows), m_estimatedRowHeight > 0);
    if (m_estimatedRowHeight <= 0 && m_tableDelegate) {
        for (int row = 0; row < rows; ++row)
            heights.rows[size_t(row)] = m_tableDelegate->heightForRowAtIndexPath(this, NSIndexPath::indexPathForRow(row, section));
    }
    return heights;
}

// MARK: loading

void UITableView::reloadData()
{
    m_needsReload = true;
    setNeedsLayout();
}

void UITableView::ensureLoaded()
{
    if (!m_needsReload)
        return;
    m_needsReload = false;
    for (auto& [path, cell] : m_visibleCells)
        recycle(cell);
    m_visibleCells.clear();
    dropSectionViews();
    m_selectedRow = {};
    m_pressedRow = {};
    m_swipedRow = {};
    rebuildLayout();
}

void UITableView::rebuildLayout()
{
    const int sections = m_dataSource ? std::max(0, m_dataSource->numberOfSectionsInTableView(this)) : 0;
    std::vector<detail::TableLayout::SectionHeights> heights;
    heights.reserve(size_t(sections));
    for (int section = 0; section < sections; ++section)
        heights.push_back(sectionHeights(section, std::max(0, m_dataSource->numberOfRowsInSection(this, section))));
    m_layout.reset(m_tableHeaderView ? m_tableHeaderView->bounds().height() : 0, std::move(heights),
                   m_tableFooterView ? m_tableFooterView->bounds().height() : 0);
    setContentSize(QSizeF(width(), m_layout.contentHeight()));
}

void UITableView::dropSectionViews()
{
    for (auto* views : {&m_headerViews, &m_footerViews}) {
        for (auto& [section, view] : *views)
            delete view;
        views->clear();
    }
}

// MARK: showing rows

void UITableView::layoutSubviews()
{
    UIScrollView::layoutSubviews();
    ensureLoaded();
    placeTableViews();
    tile();
}

void UITableView::contentOffsetDidChange()
{
    tile();
}

void UITableView::tile()
{
    if (m_tiling)
        return;
    m_tiling = true;
    ensureLoaded();
    const qreal top = contentOffset().y();
    const qreal bottom = top + bounds().height();
    const bool measuring = m_estimatedRowHeight > 0;

    std::vector<NSIndexPath> needed;
    for (NSIndexPath path = m_layout.firstRowEndingAfter(top); path.isValid(); path = m_layout.nextRow(path)) {
        if (m_layout.isEstimated(path))
            m_layout.setRowHeight(path, m_tableDelegate ? m_tableDelegate->heightForRowAtIndexPath(this, path) : m_rowHeight);
        const QRectF rect = m_layout.rowRect(path, width());
        if (rect.top() >= bottom)
            break;
        if (rect.bottom() > top && rect.height() > 0)
            needed.push_back(path);
    }

    // Rows that left go to the pool first, so the rows that arrive can reuse them.
    for (auto it = m_visibleCells.begin(); it != m_visibleCells.end();) {
        if (std::binary_search(needed.begin(), needed.end(), it->first)) {
            ++it;
            continue;
        }
        if (it->first == m_swipedRow)
            hideDeleteConfirmation(false);
        recycle(it->second);
        it = m_visibleCells.erase(it);
    }
    for (const NSIndexPath& path : needed) {
        auto it = m_visibleCells.find(path);
        UITableViewCell* cell = it != m_visibleCells.end() ? it->second : makeCell(path);
        if (!cell)
            continue;
        cell->setFrame(m_layout.rowRect(path, width()));
        styleCell(cell, path);
    }
    if (measuring)
        setContentSize(QSizeF(width(), m_layout.contentHeight()));
    placeSectionViews(top, bottom);
    m_tiling = false;
}

UITableViewCell* UITableView::makeCell(const NSIndexPath& path)
{
    UITableViewCell* cell = m_dataSource ? m_dataSource->cellForRowAtIndexPath(this, path) : nullptr;
    if (!TV_ASSERT(cell))
        return nullptr;
    UIView::performWithoutAnimation([&] {
        cell->setFrame(m_layout.rowRect(path, width()));
        cell->setAlpha(1);
        if (cell->superview() != this)
            addContentSubview(cell, 0);
    });
    cell->setSelected(path == m_selectedRow);
    m_visibleCells[path] = cell;
    if (m_tableDelegate)
        m_tableDelegate->willDisplayCell(this, cell, path);
    return cell;
}

void UITableView::styleCell(UITableViewCell* cell, const NSIndexPath& path)
{
    if (m_separatorStyle == UITableViewCellSeparatorStyle::None) {
        cell->setSeparator(QColor(), 0, false);
        return;
    }
    const bool grouped = m_style == UITableViewStyle::Grouped;
    const bool last = path.row() == m_layout.numberOfRows(path.section()) - 1;
    cell->setSeparator(m_separatorColor, grouped && last ? 0 : m_separatorInset.left, grouped && path.row() == 0);
}

void UITableView::recycle(UITableViewCell* cell)
{
    m_reusePool.enqueue(cell);
}

UITableViewCell* UITableView::dequeueReusableCellWithIdentifier(const QString& identifier)
{
    return m_reusePool.dequeue(identifier);
}

void UITableView::placeSectionViews(qreal top, qreal bottom)
{
    const int first = m_layout.sectionAt(top);
    const int last = m_layout.sectionAt(bottom);
    const bool plain = m_style == UITableViewStyle::Plain;
    const UIEdgeInsets insets = contentInset();
    auto place = [&](std::map<int, UIView*>& views, bool header) {
        for (auto it = views.begin(); it != views.end();) {
            if (it->first >= first && it->first <= last) {
                ++it;
                continue;
            }
            delete it->second;
            it = views.erase(it);
        }
        if (first < 0)
            return;
        for (int section = first; section <= last; ++section) {
            QRectF rect = header ? m_layout.headerRect(section, width()) : m_layout.footerRect(section, width());
            if (rect.height() <= 0)
                continue;
            UIView*& view = views[section];
            if (!view) {
                view = header ? (m_tableDelegate ? m_tableDelegate->viewForHeaderInSection(this, section) : nullptr)
                              : (m_tableDelegate ? m_tableDelegate->viewForFooterInSection(this, section) : nullptr);
                if (!view && m_dataSource) {
                    const QString title = header ? m_dataSource->titleForHeaderInSection(this, section)
                                                 : m_dataSource->titleForFooterInSection(this, section);
                    using Kind = detail::TableSectionTitleView::Kind;
                    if (!title.isEmpty())
                        view = new detail::TableSectionTitleView(
                            plain ? (header ? Kind::PlainHeader : Kind::PlainFooter) : (header ? Kind::GroupedHeader : Kind::GroupedFooter),
                            title);
                }
                if (!view) {
                    views.erase(section);
                    continue;
                }
                UIView::performWithoutAnimation([&] { addContentSubview(view); });
            }
            if (plain) {
                // Plain sections keep their header at the top and their footer at the bottom
                // while their rows pass.
                const qreal sectionTop = m_layout.sectionTop(section), sectionBottom = m_layout.sectionBottom(section);
                if (header)
                    rect.moveTop(std::max(rect.top(), std::min(top + insets.top, sectionBottom - rect.height())));
                else
                    rect.moveTop(std::min(rect.top(), std::max(sectionTop, bottom - insets.bottom - rect.height())));
            }
            view->setFrame(rect);
        }
    };
    place(m_headerViews, true);
    place(m_footerViews, false);
}

void UITableView::placeTableViews()
{
    if (m_tableHeaderView)
        m_tableHeaderView->setFrame(QRectF(0, 0, width(), m_tableHeaderView->bounds().height()));
    if (m_tableFooterView)
        m_tableFooterView->setFrame(m_layout.tableFooterRect(width()));
}

void UITableView::setTableHeaderView(UIView* view)
{
    // Setting the header it has again takes the header's new height, as UIKit does.
    if (view != m_tableHeaderView) {
        delete m_tableHeaderView;
        m_tableHeaderView = view;
        if (view)
            addContentSubview(view);
    }
    if (!m_needsReload) {
        m_layout.setTableHeaderHeight(view ? view->bounds().height() : 0);
        setContentSize(QSizeF(width(), m_layout.contentHeight()));
    }
    setNeedsLayout();
}

void UITableView::setTableFooterView(UIView* view)
{
    if (view == m_tableFooterView)
        return;
    delete m_tableFooterView;
    m_tableFooterView = view;
    if (view)
        addContentSubview(view);
    if (!m_needsReload) {
        m_layout.setTableFooterHeight(view ? view->bounds().height() : 0);
        setContentSize(QSizeF(width(), m_layout.contentHeight()));
    }
    setNeedsLayout();
}

void UITableView::setSeparatorStyle(UITableViewCellSeparatorStyle style)
{
    m_separatorStyle = style;
    setNeedsLayout();
}

void UITableView::setSeparatorColor(const QColor& color)
{
    m_separatorColor = color;
    setNeedsLayout();
}

void UITableView::setSeparatorInset(const UIEdgeInsets& insets)
{
    m_separatorInset = insets;
    setNeedsLayout();
}

// MARK: queries

QList<UITableViewCell*> UITableView::visibleCells()
{
    tile();
    QList<UITableViewCell*> cells;
    for (const auto& [path, cell] : m_visibleCells)
        cells << cell;
    return cells;
}

QList<NSIndexPath> UITableView::indexPathsForVisibleRows()
{
    tile();
    QList<NSIndexPath> paths;
    for (const auto& entry : m_visibleCells)
        paths << entry.first;
    return paths;
}

UITableViewCell* UITableView::cellForRowAtIndexPath(const NSIndexPath& indexPath)
{
    tile();
    auto it = m_visibleCells.find(indexPath);
    return it != m_visibleCells.end() ? it->second : nullptr;
}

UIView* UITableView::headerViewForSection(int section)
{
    tile();
    auto it = m_headerViews.find(section);
    return it != m_headerViews.end() ? it->second : nullptr;
}

UIView* UITableView::footerViewForSection(int section)
{
    tile();
    auto it = m_footerViews.find(section);
    return it != m_footerViews.end() ? it->second : nullptr;
}

int UITableView::numberOfSections()
{
    ensureLoaded();
    return m_layout.numberOfSections();
}

int UITableView::numberOfRowsInSection(int section)
{
    ensureLoaded();
    return m_layout.numberOfRows(section);
}

QRectF UITableView::rectForSection(int section)
{
    ensureLoaded();
    if (section < 0 || section >= m_layout.numberOfSections())
        return QRectF();
    return QRectF(0, m_layout.sectionTop(section), width(), m_layout.sectionBottom(section) - m_layout.sectionTop(section));
}

QRectF UITableView::rectForRowAtIndexPath(const NSIndexPath& indexPath)
{
    ensureLoaded();
    return m_layout.rowRect(indexPath, width());
}

QRectF UITableView::rectForHeaderInSection(int section)
{
    ensureLoaded();
    return m_layout.headerRect(section, width());
}

QRectF UITableView::rectForFooterInSection(int section)
{
    ensureLoaded();
    return m_layout.footerRect(section, width());
}

NSIndexPath UITableView::indexPathForRowAtPoint(const QPointF& point)
{
    ensureLoaded();
    if (point.x() < 0 || point.x() >= width())
        return {};
    return m_layout.rowAt(point.y());
}

NSIndexPath UITableView::indexPathForCell(const UITableViewCell* cell) const
{
    for (const auto& [path, shown] : m_visibleCells) {
        if (shown == cell)
            return path;
    }
    return {};
}

QList<NSIndexPath> UITableView::indexPathsForRowsInRect(const QRectF& rect)
{
    ensureLoaded();
    QList<NSIndexPath> paths;
    for (NSIndexPath path = m_layout.firstRowEndingAfter(rect.top()); path.isValid(); path = m_layout.nextRow(path)) {
        if (m_layout.rowRect(path, width()).top() >= rect.bottom())
            break;
        paths << path;
    }
    return paths;
}

void UITableView::scrollToRowAtIndexPath(const NSIndexPath& indexPath, UITableViewScrollPosition position, bool animated)
{
    ensureLoaded();
    if (!TV_ASSERT(m_layout.contains(indexPath)))
        return;
    const QRectF row = m_layout.rowRect(indexPath, width());
    const UIEdgeInsets insets = contentInset();
    // In the plain style the section's header covers the top of the visible band.
    const qreal header = m_style == UITableViewStyle::Plain ? m_layout.headerRect(indexPath.section(), width()).height() : 0;
    const qreal visibleTop = contentOffset().y() + insets.top + header;
    const qreal visibleBottom = contentOffset().y() + bounds().height() - insets.bottom;
    if (position == UITableViewScrollPosition::None) {
        if (row.top() >= visibleTop && row.bottom() <= visibleBottom)
            return;
        position = row.top() < visibleTop ? UITableViewScrollPosition::Top : UITableViewScrollPosition::Bottom;
    }
    qreal y = contentOffset().y();
    switch (position) {
    case UITableViewScrollPosition::Top:
        y = row.top() - insets.top - header;
        break;
    case UITableViewScrollPosition::Middle:
        y = row.center().y() - insets.top - (bounds().height() - insets.top - insets.bottom) / 2;
        break;
    case UITableViewScrollPosition::Bottom:
        y = row.bottom() - bounds().height() + insets.bottom;
        break;
    case UITableViewScrollPosition::None:
        break;
    }
    const QPointF least = minimumContentOffset(), most = maximumContentOffset();
    setContentOffset(QPointF(contentOffset().x(), std::clamp(y, least.y(), most.y())), animated);
}

// MARK: selection

void UITableView::setAllowsSelection(bool allows)
{
    m_allowsSelection = allows;
    if (!allows && m_selectedRow.isValid())
        deselectRowAtIndexPath(m_selectedRow, false);
}

void UITableView::selectRowAtIndexPath(const NSIndexPath& indexPath, bool animated, UITableViewScrollPosition position)
{
    ensureLoaded();
    if (m_selectedRow.isValid() && m_selectedRow != indexPath)
        deselectRowAtIndexPath(m_selectedRow, animated);
    if (!m_layout.contains(indexPath))
        return;
    m_selectedRow = indexPath;
    if (UITableViewCell* cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(true, animated);
    if (position != UITableViewScrollPosition::None)
        scrollToRowAtIndexPath(indexPath, position, animated);
}

void UITableView::deselectRowAtIndexPath(const NSIndexPath& indexPath, bool animated)
{
    if (indexPath != m_selectedRow || !indexPath.isValid())
        return;
    m_selectedRow = {};
    auto it = m_visibleCells.find(indexPath);
    if (it != m_visibleCells.end())
        it->second->setSelected(false, animated);
}
