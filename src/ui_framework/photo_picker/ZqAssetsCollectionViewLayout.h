#pragma once

#include "uikit/NSIndexPath.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIGestureRecognizer.h"

#include <memory>

class UIPanGestureRecognizer;

// The flow layout of the multiple-photo picker's collection views (spacing 2). With its options
// on, as in the photo grid, a finger dragged across photos chooses them, a drag that starts on
// a chosen photo un-chooses those it passes, and running down the row ends after sweeping a row
// chooses whole rows. It selects through the collection view and tells the view's delegate as a
// tap would, so the delegate's own checks (a maximum) hold for dragged choices too. With the
// options off, as in the strips, a drag selects nothing. Main thread.
class ZqAssetsCollectionViewLayout : public UICollectionViewFlowLayout, private UIGestureRecognizerDelegate {
public:
    // All options off.
    static std::unique_ptr<ZqAssetsCollectionViewLayout> layout();
    static std::unique_ptr<ZqAssetsCollectionViewLayout> layoutWithAutoSelectRows(bool autoSelectRows, bool panToDeselect,
                                                                                   bool autoSelectCellsBetweenTouches);
    ZqAssetsCollectionViewLayout(bool autoSelectRows, bool panToDeselect, bool autoSelectCellsBetweenTouches);
    ~ZqAssetsCollectionViewLayout() override;

    bool autoSelectRows() const { return m_autoSelectRows; }
    bool panToDeselect() const { return m_panToDeselect; }
    // Kept as set; nothing depends on it.
    bool autoSelectCellsBetweenTouches() const { return m_autoSelectCellsBetweenTouches; }
    UIPanGestureRecognizer* panGestureRecognizer() const { return m_panGestureRecognizer; }
    bool selecting() const { return m_selecting; }

    // The steps of drag selection.
    void selectCellAtIndexPath(const NSIndexPath& indexPath);
    void deselectCellAtIndexPath(const NSIndexPath& indexPath);
    void handleAutoSelectingRowsAtIndexPath(const NSIndexPath& indexPath);
    bool didSelectAllItemsInRowWithIndexPath(const NSIndexPath& indexPath);
    void selectRowFromFirstColumnWithIndexPath(const NSIndexPath& indexPath);
    void selectRowFromLastColumnWithIndexPath(const NSIndexPath& indexPath);

protected:
    void didMoveToCollectionView(UICollectionView* collectionView) override;

private:
    void handlePanGesture(UIPanGestureRecognizer* recognizer);
    void endDrag();
    bool isInFirstColumn(const NSIndexPath& indexPath);
    bool isInLastColumn(const NSIndexPath& indexPath);
    bool isSelected(const NSIndexPath& indexPath);

    bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer*, UITouch*) override { return true; }
    // The scroll view's own pan runs along until a drag has begun selecting.
    bool gestureRecognizerShouldRecognizeSimultaneously(UIGestureRecognizer*, UIGestureRecognizer*) override
    {
        return !m_selecting;
    }

    bool m_autoSelectRows;
    bool m_panToDeselect;
    bool m_autoSelectCellsBetweenTouches;
    UIPanGestureRecognizer* m_panGestureRecognizer = nullptr; // owned by the collection view
    // The state of one drag, from its first touched cell until it ends.
    bool m_selecting = false;
    bool m_deselecting = false;
    bool m_selectedRow = false;
    bool m_selectRowCancelled = false;
    bool m_pannedFromFirstColumn = false;
    bool m_pannedFromLastColumn = false;
    NSIndexPath m_previousIndexPath; // invalid at the start of a drag
};
