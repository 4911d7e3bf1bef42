// Insertions, deletions and reloads of rows: the surviving cells move to their new places,
// deleted ones fade out and go back to the pool, inserted ones fade in.
#include "uikit/UITableView.h"

#include "platform/SoftAssert.h"

#include <QPointer>

namespace {

constexpr double kRowAnimationDuration = 0.3;

} // namespace

void UITableView::reloadSections(const QList<int>& sections, UITableViewRowAnimation animation)
{
    PendingUpdates& updates = m_pending;
    updates.reloadedSections.insert(sections.begin(), sections.end());
    if (animation != UITableViewRowAnimation::None)
        updates.animation = animation;
    if (m_updateDepth == 0)
        applyUpdates(std::exchange(m_pending, {}));
}

void UITableView::reloadRowsAtIndexPaths(const QList<NSIndexPath>& paths, UITableViewRowAnimation animation)
{
    m_pending.reloaded.insert(paths.begin(), paths.end());
    if (animation != UITableViewRowAnimation::None)
        m_pending.animation = animation;
    if (m_updateDepth == 0)
        applyUpdates(std::exchange(m_pending, {}));
}

void UITableView::insertRowsAtIndexPaths(const QList<NSIndexPath>& paths, UITableViewRowAnimation animation)
{
    m_pending.inserted.insert(paths.begin(), paths.end());
    if (animation != UITableViewRowAnimation::None)
        m_pending.animation = animation;
    if (m_updateDepth == 0)
        applyUpdates(std::exchange(m_pending, {}));
}

void UITableView::deleteRowsAtIndexPaths(const QList<NSIndexPath>& paths, UITableViewRowAnimation animation)
{
    m_pending.deleted.insert(paths.begin(), paths.end());
    if (animation != UITableViewRowAnimation::None)
        m_pending.animation = animation;
    if (m_updateDepth == 0)
        applyUpdates(std::exchange(m_pending, {}));
}

void UITableView::beginUpdates()
{
    ++m_updateDepth;
}

void UITableView::endUpdates()
{
    if (!TV_ASSERT(m_updateDepth > 0))
        return;
    if (--m_updateDepth > 0)
        return;
    PendingUpdates updates = std::exchange(m_pending, {});
    // An empty batch is how a screen animates new row heights.
    if (updates.deleted.empty() && updates.inserted.empty() && updates.reloaded.empty() && updates.reloadedSections.empty())
        updates.animation = UITableViewRowAnimation::Automatic;
    applyUpdates(std::move(updates));
}

bool UITableView::countsMatch(const PendingUpdates& updates, const std::vector<int>& oldCounts) const
{
    const int sections = m_dataSource ? m_dataSource->numberOfSectionsInTableView(const_cast<UITableView*>(this)) : 0;
    if (sections != int(oldCounts.size()))
        return false;
    for (int section = 0; section < sections; ++section) {
        if (updates.reloadedSections.count(section))
            continue;
        auto inSection = [section](const std::set<NSIndexPath>& paths, int limit) {
            int count = 0;
            for (const NSIndexPath& path : paths) {
                if (path.section() != section)
                    continue;
                if (path.row() < 0 || path.row() >= limit)
                    return -1;
                ++count;
            }
            return count;
        };
        const int now = m_dataSource->numberOfRowsInSection(const_cast<UITableView*>(this), section);
        const int deleted = inSection(updates.deleted, oldCounts[size_t(section)]);
        const int inserted = inSection(updates.inserted, now);
        if (deleted < 0 || inserted < 0 || inSection(updates.reloaded, oldCounts[size_t(section)]) < 0 ||
            now != oldCounts[size_t(section)] - deleted + inserted)
            return false;
    }
    return true;
}

NSIndexPath UITableView::mapOldPath(const NSIndexPath& old, const PendingUpdates& updates, const std::vector<int>&) const
{
    if (updates.deleted.count(old) || updates.reloadedSections.count(old.section()))
        return {};
    int row = old.row();
    for (const NSIndexPath& gone : updates.deleted) {
        if (gone.section() == old.section() && gone.row() < old.row())
            --row;
    }
    // Inserted rows (new numbering, ascending) before it push it down.
    for (const NSIndexPath& added : updates.inserted) {
        if (added.section() == old.section() && added.row() <= row)
            ++row;
    }
    return NSIndexPath::indexPathForRow(row, old.section());
}

void UITableView::applyUpdates(PendingUpdates updates)
{
    if (m_needsReload) {
        // Nothing on screen to move yet: the next layout shows the new data.
        return;
    }
    std::vector<int> oldCounts;
    for (int section = 0; section < m_layout.numberOfSections(); ++section)
        oldCounts.push_back(m_layout.numberOfRows(section));
    if (!TV_ASSERT(countsMatch(updates, oldCounts))) {
        // The data source disagrees with the changes it announced: show what it has.
        reloadData();
        ensureLoaded();
        tile();
        return;
    }

    std::map<NSIndexPath, UITableViewCell*> kept;
    std::vector<UITableViewCell*> gone;
    for (const auto& [path, cell] : m_visibleCells) {
        if (updates.deleted.count(path))
            gone.push_back(cell);
        else if (updates.reloaded.count(path) || updates.reloadedSections.count(path.section()))
            recycle(cell);
        else
            kept[mapOldPath(path, updates, oldCounts)] = cell;
    }
    m_visibleCells = std::move(kept);
    m_pressedRow = {};
    if (m_selectedRow.isValid())
        m_selectedRow = mapOldPath(m_selectedRow, updates, oldCounts);
    if (m_swipedRow.isValid()) {
        const NSIndexPath moved = mapOldPath(m_swipedRow, updates, oldCounts);
        if (!moved.isValid())
            hideDeleteConfirmation(false);
        m_swipedRow = moved;
    }
    for (int section : updates.reloadedSections) {
        for (auto* views : {&m_headerViews, &m_footerViews}) {
            if (auto it = views->find(section); it != views->end()) {
                delete it->second;
                views->erase(it);
            }
        }
    }
    rebuildLayout();

    const bool animated = updates.animation != UITableViewRowAnimation::None;
    if (!animated) {
        for (UITableViewCell* cell : gone)
            recycle(cell);
        tile();
    } else {
        for (UITableViewCell* cell : gone)
            fadeOut(cell);
        std::set<NSIndexPath> before;
        for (const auto& entry : m_visibleCells)
            before.insert(entry.first);
        UIView::animate(kRowAnimationDuration, [this] { tile(); });
        for (const auto& [path, cell] : m_visibleCells) {
            if (updates.inserted.count(path) && !before.count(path)) {
                UITableViewCell* arriving = cell;
                arriving->setAlpha(0);
                UIView::animate(kRowAnimationDuration, [arriving] { arriving->setAlpha(1); });
            }
        }
    }
    // Content that shrank under the offset comes back within its edges.
    if (!isDragging()) {
        const QPointF offset = contentOffset();
        const QPointF most = maximumContentOffset();
        if (offset.y() > most.y())
            setContentOffset(QPointF(offset.x(), most.y()), animated);
    }
}

void UITableView::fadeOut(UITableViewCell* cell)
{
    m_disappearing.emplace_back(cell);
    QPointer<UITableView> table(this);
    QPointer<UITableViewCell> guard(cell);
    UIView::animate(kRowAnimationDuration, [cell] { cell->setAlpha(0); },
                    [table, guard](bool) {
                        if (!table || !guard)
                            return;
                        std::erase(table->m_disappearing, guard);
                        if (guard->superview() != table.data())
                            return;
                        guard->setAlpha(1);
                        table->recycle(guard.data());
                    });
}
