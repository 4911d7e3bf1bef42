// A tap selects the row under the finger; a leftward swipe over an editable row uncovers its
// delete button, whose tap commits the deletion to the data source.
#include "uikit/UITableView.h"

#include "uikit/UIPanGestureRecognizer.h"
#include "uikit/UITouch.h"

#include <QPointer>

namespace {

// A release faster than this (points per second) opens or closes the row whatever its offset.
constexpr qreal kSwipeFlickVelocity = 300;

} // namespace

void UITableView::touchesBegan(const QList<UITouch*>& touches, UIEvent* event)
{
    UIScrollView::touchesBegan(touches, event);
    m_pressedRow = {};
    // A touch while a delete button shows only puts the row back.
    m_touchHidSwipe = m_swipedRow.isValid();
    if (m_touchHidSwipe) {
        hideDeleteConfirmation(true);
        return;
    }
    if (touchStoppedScrolling() || !m_allowsSelection || touches.isEmpty())
        return;
    m_pressedRow = indexPathForRowAtPoint(touches.first()->locationInView(this));
    if (UITableViewCell* cell = m_pressedRow.isValid() ? cellForRowAtIndexPath(m_pressedRow) : nullptr)
        cell->setHighlighted(true);
}

void UITableView::touchesEnded(const QList<UITouch*>& touches, UIEvent* event)
{
    UIScrollView::touchesEnded(touches, event);
    const NSIndexPath pressed = std::exchange(m_pressedRow, {});
    if (!pressed.isValid())
        return;
    if (UITableViewCell* cell = cellForRowAtIndexPath(pressed))
        cell->setHighlighted(false);
    selectRowByUser(pressed);
}

void UITableView::touchesCancelled(const QList<UITouch*>& touches, UIEvent* event)
{
    UIScrollView::touchesCancelled(touches, event);
    const NSIndexPath pressed = std::exchange(m_pressedRow, {});
    if (UITableViewCell* cell = pressed.isValid() ? cellForRowAtIndexPath(pressed) : nullptr)
        cell->setHighlighted(false);
}

void UITableView::selectRowByUser(const NSIndexPath& path)
{
    const NSIndexPath target = m_tableDelegate ? m_tableDelegate->willSelectRowAtIndexPath(this, path) : path;
    if (!target.isValid() || !m_layout.contains(target))
        return;
    const NSIndexPath previous = m_selectedRow;
    if (previous.isValid() && previous != target) {
        deselectRowAtIndexPath(previous, false);
        if (m_tableDelegate)
            m_tableDelegate->didDeselectRowAtIndexPath(this, previous);
    }
    m_selectedRow = target;
    if (UITableViewCell* cell = cellForRowAtIndexPath(target))
        cell->setSelected(true);
    if (m_tableDelegate)
        m_tableDelegate->didSelectRowAtIndexPath(this, target);
}

// MARK: swipe to delete

NSIndexPath UITableView::swipeStartRow() const
{
    const QPointF start = m_swipe->locationInView(this) - m_swipe->translationInView(this);
    auto* self = const_cast<UITableView*>(this);
    return self->indexPathForRowAtPoint(start);
}

bool UITableView::gestureRecognizerShouldBegin(UIGestureRecognizer* recognizer)
{
    if (recognizer != m_swipe)
        return UIScrollView::gestureRecognizerShouldBegin(recognizer);
    const QPointF t = m_swipe->translationInView(this);
    if (std::abs(t.x()) <= std::abs(t.y()) || t.x() >= 0 || !m_dataSource)
        return false;
    const NSIndexPath path = swipeStartRow();
    if (!path.isValid() || !m_dataSource->canEditRowAtIndexPath(this, path))
        return false;
    return !m_tableDelegate ||
           m_tableDelegate->editingStyleForRowAtIndexPath(this, path) == UITableViewCellEditingStyle::Delete;
}

void UITableView::handleSwipe(UIPanGestureRecognizer* swipe)
{
    switch (swipe->state()) {
    case UIGestureRecognizerState::Began: {
        const NSIndexPath path = swipeStartRow();
        swipe->setTranslation(QPointF(), this);
        UITableViewCell* cell = cellForRowAtIndexPath(path);
        if (!cell)
            return;
        if (m_swipedRow != path) {
            hideDeleteConfirmation(false);
            m_swipedRow = path;
            if (m_tableDelegate)
                m_tableDelegate->willBeginEditingRowAtIndexPath(this, path);
            const QString title = m_tableDelegate ? m_tableDelegate->titleForDeleteConfirmationButtonForRowAtIndexPath(this, path)
                                                  : UITableViewDelegate().titleForDeleteConfirmationButtonForRowAtIndexPath(this, path);
            QPointer<UITableView> table(this);
            cell->prepareDeleteButton(title, [table, cell] {
                if (table)
                    table->commitDelete(table->indexPathForCell(cell));
            });
        }
        m_swipeStartOffset = cell->swipeOffset();
        break;
    }
    case UIGestureRecognizerState::Changed:
        if (UITableViewCell* cell = m_swipedRow.isValid() ? cellForRowAtIndexPath(m_swipedRow) : nullptr) {
            const qreal offset = m_swipeStartOffset + swipe->translationInView(this).x();
            cell->setSwipeOffset(std::clamp(offset, -cell->deleteButtonWidth(), 0.0), false);
        }
        break;
    case UIGestureRecognizerState::Ended:
    case UIGestureRecognizerState::Cancelled: {
        UITableViewCell* cell = m_swipedRow.isValid() ? cellForRowAtIndexPath(m_swipedRow) : nullptr;
        if (!cell)
            return;
        const qreal velocity = swipe->state() == UIGestureRecognizerState::Ended ? swipe->velocityInView(this).x() : 0;
        const qreal width = cell->deleteButtonWidth();
        const bool open = velocity < -kSwipeFlickVelocity || (velocity <= kSwipeFlickVelocity && cell->swipeOffset() < -width / 2);
        if (open)
            cell->setSwipeOffset(-width, true);
        else
            hideDeleteConfirmation(true);
        break;
    }
    default:
        break;
    }
}

void UITableView::hideDeleteConfirmation(bool animated)
{
    if (!m_swipedRow.isValid())
        return;
    const NSIndexPath path = std::exchange(m_swipedRow, {});
    if (auto it = m_visibleCells.find(path); it != m_visibleCells.end())
        it->second->setSwipeOffset(0, animated);
    if (m_tableDelegate)
        m_tableDelegate->didEndEditingRowAtIndexPath(this, path);
}

void UITableView::commitDelete(const NSIndexPath& path)
{
    if (!path.isValid() || path != m_swipedRow)
        return;
    m_swipedRow = {};
    if (m_dataSource)
        m_dataSource->commitEditingStyle(this, UITableViewCellEditingStyle::Delete, path);
    // A row the data source kept closes again; a deleted one is already fading out.
    if (auto it = m_visibleCells.find(path); it != m_visibleCells.end() && it->second->showingDeleteConfirmation())
        it->second->setSwipeOffset(0, true);
    if (m_tableDelegate)
        m_tableDelegate->didEndEditingRowAtIndexPath(this, path);
}
