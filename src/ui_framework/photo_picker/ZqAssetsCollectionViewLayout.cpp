#include "ui_framework/photo_picker/ZqAssetsCollectionViewLayout.h"

#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewCell.h"
#include "uikit/UIPanGestureRecognizer.h"

#include <cmath>

namespace {

constexpr qreal kSpacing = 2;
constexpr qreal kItemSide = 75;

} // namespace

std::unique_ptr<ZqAssetsCollectionViewLayout> ZqAssetsCollectionViewLayout::layout()
{
    return layoutWithAutoSelectRows(false, false, false);
}

std::unique_ptr<ZqAssetsCollectionViewLayout>
ZqAssetsCollectionViewLayout::layoutWithAutoSelectRows(bool autoSelectRows, bool panToDeselect, bool autoSelectCellsBetweenTouches)
{
    return std::make_unique<ZqAssetsCollectionViewLayout>(autoSelectRows, panToDeselect, autoSelectCellsBetweenTouches);
}

ZqAssetsCollectionViewLayout::ZqAssetsCollectionViewLayout(bool autoSelectRows, bool panToDeselect,
                                                           bool autoSelectCellsBetweenTouches)
    : m_autoSelectRows(autoSelectRows)
    , m_panToDeselect(panToDeselect)
    , m_autoSelectCellsBetweenTouches(autoSelectCellsBetweenTouches)
{
    setMinimumLineSpacing(kSpacing);
    setMinimumInteritemSpacing(kSpacing);
    setItemSize(QSizeF(kItemSide, kItemSide));
}

ZqAssetsCollectionViewLayout::~ZqAssetsCollectionViewLayout()
{
    if (!m_panGestureRecognizer)
        return;
    m_panGestureRecognizer->setDelegate(nullptr);
    if (UIView* view = m_panGestureRecognizer->view())
        view->removeGestureRecognizer(m_panGestureRecognizer);
}

void ZqAssetsCollectionViewLayout::didMoveToCollectionView(UICollectionView* collectionView)
{
    if (m_panGestureRecognizer)
        return;
    m_panGestureRecognizer = new UIPanGestureRecognizer([this](UIGestureRecognizer* recognizer) {
        handlePanGesture(static_cast<UIPanGestureRecognizer*>(recognizer));
    });
    m_panGestureRecognizer->setDelegate(this);
    collectionView->addGestureRecognizer(m_panGestureRecognizer);
}

void ZqAssetsCollectionViewLayout::handlePanGesture(UIPanGestureRecognizer* recognizer)
{
    UICollectionView* view = collectionView();
    const QPointF velocity = recognizer->velocityInView(view);
    const QPointF location = recognizer->locationInView(view);
    if (view->isDecelerating())
        return;
    if (recognizer->state() == UIGestureRecognizerState::Ended) {
        endDrag();
        return;
    }
    // A mostly vertical drag that has not begun selecting is a scroll.
    if (std::abs(velocity.x()) < std::abs(velocity.y()) && !m_selecting) {
        m_selecting = false;
        return;
    }
    m_selecting = true;
    const NSIndexPath indexPath = view->indexPathForItemAtPoint(location);
    if (!indexPath.isValid())
        return;
    if (isSelected(indexPath)) {
        if (m_panToDeselect && !m_previousIndexPath.isValid())
            m_deselecting = true;
        if (m_deselecting)
            deselectCellAtIndexPath(indexPath);
    } else if (!m_deselecting) {
        selectCellAtIndexPath(indexPath);
        if (m_autoSelectRows)
            handleAutoSelectingRowsAtIndexPath(indexPath);
    }
    m_previousIndexPath = indexPath;
}

void ZqAssetsCollectionViewLayout::endDrag()
{
    m_selecting = false;
    m_selectedRow = false;
    m_selectRowCancelled = false;
    m_pannedFromFirstColumn = false;
    m_pannedFromLastColumn = false;
    m_deselecting = false;
    m_previousIndexPath = NSIndexPath();
}

void ZqAssetsCollectionViewLayout::selectCellAtIndexPath(const NSIndexPath& indexPath)
{
    UICollectionView* view = collectionView();
    UICollectionViewDelegate* delegate = view->delegate();
    if (delegate && !delegate->shouldSelectItemAtIndexPath(view, indexPath))
        return;
    if (!m_autoSelectRows)
        return;
    view->selectItemAtIndexPath(indexPath, true, UICollectionViewScrollPositionFlag::None);
    if (delegate)
        delegate->didSelectItemAtIndexPath(view, indexPath);
}

void ZqAssetsCollectionViewLayout::deselectCellAtIndexPath(const NSIndexPath& indexPath)
{
    UICollectionView* view = collectionView();
    view->deselectItemAtIndexPath(indexPath, true);
    if (UICollectionViewDelegate* delegate = view->delegate())
        delegate->didDeselectItemAtIndexPath(view, indexPath);
}

void ZqAssetsCollectionViewLayout::handleAutoSelectingRowsAtIndexPath(const NSIndexPath& indexPath)
{
    if (!m_previousIndexPath.isValid()) {
        if (isInFirstColumn(indexPath))
            m_pannedFromFirstColumn = true;
        else if (isInLastColumn(indexPath))
            m_pannedFromLastColumn = true;
    }
    const int previousSection = m_previousIndexPath.isValid() ? m_previousIndexPath.section() : 0;
    if (previousSection != indexPath.section())
        m_selectedRow = false;
    bool selectedWholeRow = false;
    if ((isInLastColumn(indexPath) && m_pannedFromFirstColumn) || (isInFirstColumn(indexPath) && m_pannedFromLastColumn))
        selectedWholeRow = didSelectAllItemsInRowWithIndexPath(indexPath);
    // A finger that left the row ends (it skipped cells) selects no more whole rows in this drag.
    if (!selectedWholeRow && m_previousIndexPath.isValid() && std::abs(m_previousIndexPath.item() - indexPath.item()) >= 2)
        m_selectRowCancelled = true;
}

bool ZqAssetsCollectionViewLayout::didSelectAllItemsInRowWithIndexPath(const NSIndexPath& indexPath)
{
    // The first row end of a drag closes the row swept cell by cell.
    if (!m_selectedRow) {
        m_selectedRow = true;
        return false;
    }
    if (m_selectRowCancelled)
        return false;
    if (m_pannedFromFirstColumn)
        selectRowFromLastColumnWithIndexPath(indexPath);
    else
        selectRowFromFirstColumnWithIndexPath(indexPath);
    return true;
}

void ZqAssetsCollectionViewLayout::selectRowFromFirstColumnWithIndexPath(const NSIndexPath& indexPath)
{
    const int count = collectionView()->numberOfItemsInSection(indexPath.section());
    for (int item = indexPath.item() + 1; item < count; ++item) {
        const NSIndexPath path = NSIndexPath::indexPathForItem(item, indexPath.section());
        if (!isSelected(path))
            selectCellAtIndexPath(path);
        if (isInLastColumn(path))
            break;
    }
}

void ZqAssetsCollectionViewLayout::selectRowFromLastColumnWithIndexPath(const NSIndexPath& indexPath)
{
    for (int item = indexPath.item() - 1; item >= 0; --item) {
        const NSIndexPath path = NSIndexPath::indexPathForItem(item, indexPath.section());
        if (!isSelected(path))
            selectCellAtIndexPath(path);
        if (isInFirstColumn(path))
            break;
    }
}

// Columns by position: the grid's first column starts at its left inset, which is the spacing.
bool ZqAssetsCollectionViewLayout::isInFirstColumn(const NSIndexPath& indexPath)
{
    const UICollectionViewCell* cell = collectionView()->cellForItemAtIndexPath(indexPath);
    return cell && cell->frame().x() == minimumInteritemSpacing();
}

bool ZqAssetsCollectionViewLayout::isInLastColumn(const NSIndexPath& indexPath)
{
    UICollectionView* view = collectionView();
    const UICollectionViewCell* cell = view->cellForItemAtIndexPath(indexPath);
    if (!cell)
        return false;
    const UICollectionViewCell* next =
        view->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(indexPath.item() + 1, indexPath.section()));
    return !next || next->frame().x() < cell->frame().x();
}

bool ZqAssetsCollectionViewLayout::isSelected(const NSIndexPath& indexPath)
{
    const UICollectionViewCell* cell = collectionView()->cellForItemAtIndexPath(indexPath);
    return cell && cell->isSelected();
}
