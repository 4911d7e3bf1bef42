#pragma once

#include "uikit/NSIndexPath.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/detail/ReusePool.h"
#include "uikit/detail/TableLayout.h"

#include <QPointer>

#include <map>
#include <set>
#include <vector>

class UITableView;

enum class UITableViewStyle { Plain, Grouped };
enum class UITableViewScrollPosition { None, Top, Middle, Bottom };
// Every animation but None fades rows in and out while the others slide to their places.
enum class UITableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };
enum class UITableViewCellSeparatorStyle { None, SingleLine };

// A header or footer height the table works out itself (see UITableViewDelegate).
inline constexpr qreal UITableViewAutomaticDimension = -1;

// What the table shows. The table asks for the number of sections and rows of every section,
// but for cells only of the rows it is about to show.
class UITableViewDataSource {
public:
    virtual ~UITableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(UITableView*) { return 1; }
    virtual int numberOfRowsInSection(UITableView*, int section) = 0;
    // A cell configured for the row: dequeued from the table or new. The table takes it.
    virtual UITableViewCell* cellForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath) = 0;
    virtual QString titleForHeaderInSection(UITableView*, int /*section*/) { return {}; }
    virtual QString titleForFooterInSection(UITableView*, int /*section*/) { return {}; }
    // Rows answering true can be swiped to show their delete button; the button's tap
    // arrives in commitEditingStyle, which deletes the row from the model and the table.
    virtual bool canEditRowAtIndexPath(UITableView*, const NSIndexPath&) { return false; }
    virtual void commitEditingStyle(UITableView*, UITableViewCellEditingStyle, const NSIndexPath&) {}
};

// How the table looks and what it tells about selection and editing. Every method is
// optional.
class UITableViewDelegate : public UIScrollViewDelegate {
public:
    // Row heights: asked for every row at each reload when the table has no estimated row
    // height (so the content size is exact), else only for rows about to show.
    virtual qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath);
    // UITableViewAutomaticDimension: the table's section header (footer) height when the
    // section has a title, in the grouped style also a gap without one; none otherwise. A
    // delegate that supplies views gives their heights here.
    virtual qreal heightForHeaderInSection(UITableView*, int /*section*/) { return UITableViewAutomaticDimension; }
    virtual qreal heightForFooterInSection(UITableView*, int /*section*/) { return UITableViewAutomaticDimension; }
    // A new view for a section shown now (asked only for sections on screen); the table takes
    // it and deletes it once the section scrolls away or reloads. None shows the title.
    virtual UIView* viewForHeaderInSection(UITableView*, int /*section*/) { return nullptr; }
    virtual UIView* viewForFooterInSection(UITableView*, int /*section*/) { return nullptr; }
    virtual void willDisplayCell(UITableView*, UITableViewCell*, const NSIndexPath&) {}

    // The row to select instead (no path: none).
    virtual NSIndexPath willSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath) { return indexPath; }
    virtual void didSelectRowAtIndexPath(UITableView*, const NSIndexPath&) {}
    virtual void didDeselectRowAtIndexPath(UITableView*, const NSIndexPath&) {}

    virtual UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView*, const NSIndexPath&)
    {
        return UITableViewCellEditingStyle::Delete;
    }
    virtual QString titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView*, const NSIndexPath&);
    virtual void willBeginEditingRowAtIndexPath(UITableView*, const NSIndexPath&) {}
    virtual void didEndEditingRowAtIndexPath(UITableView*, const NSIndexPath&) {}
};

// Rows in sections, in the plain style (section headers stay at the top while their rows pass
// under them) or the grouped style (sections as separate groups on a grey background).
//
// Only rows on screen exist as cells: rows that scroll away go back to a pool per reuse
// identifier, from which the data source dequeues them for rows that scroll in. Reloads are
// done at the next layout or query; insertions and deletions take effect at once (or at
// endUpdates) and move the other rows to their places.
class UITableView : public UIScrollView {
public:
    explicit UITableView(const QRectF& frame = QRectF(), UITableViewStyle style = UITableViewStyle::Plain);
    ~UITableView() override;

    UITableViewStyle style() const { return m_style; }

    UITableViewDataSource* dataSource() const { return m_dataSource; }
    // Not owned; clear it (and the delegate) before it goes.
    void setDataSource(UITableViewDataSource* dataSource);
    UITableViewDelegate* delegate() const { return m_tableDelegate; }
    void setDelegate(UITableViewDelegate* delegate);

    qreal rowHeight() const { return m_rowHeight; }
    void setRowHeight(qreal height);
    // Above 0: row heights are asked only when rows show, the others count as this.
    qreal estimatedRowHeight() const { return m_estimatedRowHeight; }
    void setEstimatedRowHeight(qreal height);
    qreal sectionHeaderHeight() const { return m_sectionHeaderHeight; }
    void setSectionHeaderHeight(qreal height);
    qreal sectionFooterHeight() const { return m_sectionFooterHeight; }
    void setSectionFooterHeight(qreal height);

    UITableViewCellSeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(UITableViewCellSeparatorStyle style);
    QColor separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const QColor& color);
    UIEdgeInsets separatorInset() const { return m_separatorInset; }
    void setSeparatorInset(const UIEdgeInsets& insets);

    // Views above the first section and below the last, as tall as their frames; owned.
    UIView* tableHeaderView() const { return m_tableHeaderView; }
    void setTableHeaderView(UIView* view);
    UIView* tableFooterView() const { return m_tableFooterView; }
    void setTableFooterView(UIView* view);

    // Cells.
    UITableViewCell* dequeueReusableCellWithIdentifier(const QString& identifier);
    UITableViewCell* cellForRowAtIndexPath(const NSIndexPath& indexPath);
    QList<UITableViewCell*> visibleCells();
    QList<NSIndexPath> indexPathsForVisibleRows();
    UIView* headerViewForSection(int section);
    UIView* footerViewForSection(int section);

    // Geometry, in the table's content coordinates.
    int numberOfSections();
    int numberOfRowsInSection(int section);
    QRectF rectForSection(int section);
    QRectF rectForRowAtIndexPath(const NSIndexPath& indexPath);
    QRectF rectForHeaderInSection(int section);
    QRectF rectForFooterInSection(int section);
    NSIndexPath indexPathForRowAtPoint(const QPointF& point);
    NSIndexPath indexPathForCell(const UITableViewCell* cell) const;
    QList<NSIndexPath> indexPathsForRowsInRect(const QRectF& rect);
    void scrollToRowAtIndexPath(const NSIndexPath& indexPath, UITableViewScrollPosition position, bool animated);

    // Selection (one row at a time).
    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows);
    NSIndexPath indexPathForSelectedRow() const { return m_selectedRow; }
    void selectRowAtIndexPath(const NSIndexPath& indexPath, bool animated, UITableViewScrollPosition position);
    void deselectRowAtIndexPath(const NSIndexPath& indexPath, bool animated);

    // Changes of the data. The data source already answers with the new data when they are
    // called; deleted paths count in the old rows, inserted ones in the new. Inside
    // beginUpdates/endUpdates they apply together at endUpdates, which also takes new heights.
    void reloadData();
    void reloadSections(const QList<int>& sections, UITableViewRowAnimation animation);
    void reloadRowsAtIndexPaths(const QList<NSIndexPath>& paths, UITableViewRowAnimation animation);
    void insertRowsAtIndexPaths(const QList<NSIndexPath>& paths, UITableViewRowAnimation animation);
    void deleteRowsAtIndexPaths(const QList<NSIndexPath>& paths, UITableViewRowAnimation animation);
    void beginUpdates();
    void endUpdates();

    // The row showing its delete button (no path: none); hiding it ends that editing.
    NSIndexPath swipedRow() const { return m_swipedRow; }
    void hideDeleteConfirmation(bool animated);

    void layoutSubviews() override;
    bool gestureRecognizerShouldBegin(UIGestureRecognizer* recognizer) override;
    void touchesBegan(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesEnded(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesCancelled(const QList<UITouch*>& touches, UIEvent* event) override;

protected:
    void contentOffsetDidChange() override;

private:
    struct PendingUpdates {
        std::set<NSIndexPath> deleted;  // old paths
        std::set<NSIndexPath> inserted; // new paths
        std::set<NSIndexPath> reloaded; // old paths
        std::set<int> reloadedSections;
        UITableViewRowAnimation animation = UITableViewRowAnimation::None;
    };

    // Data and layout (UITableView.cpp).
    void ensureLoaded();
    void rebuildLayout();
    detail::TableLayout::SectionHeights sectionHeights(int section, int rows);
    qreal headerHeight(int section);
    qreal footerHeight(int section);
    void tile();
    void placeSectionViews(qreal top, qreal bottom);
    void placeTableViews();
    void styleCell(UITableViewCell* cell, const NSIndexPath& path);
    UITableViewCell* makeCell(const NSIndexPath& path);
    void recycle(UITableViewCell* cell);
    void dropSectionViews();
    qreal width() const { return bounds().width(); }

    // Updates (UITableView_Updates.cpp).
    void applyUpdates(PendingUpdates updates);
    bool countsMatch(const PendingUpdates& updates, const std::vector<int>& oldCounts) const;
    NSIndexPath mapOldPath(const NSIndexPath& old, const PendingUpdates& updates, const std::vector<int>& oldCounts) const;
    void fadeOut(UITableViewCell* cell);

    // Touches, selection and swipe to delete (UITableView_Interaction.cpp).
    void selectRowByUser(const NSIndexPath& path);
    void handleSwipe(UIPanGestureRecognizer* swipe);
    NSIndexPath swipeStartRow() const;
    void commitDelete(const NSIndexPath& path);

    UITableViewStyle m_style;
    UITableViewDataSource* m_dataSource = nullptr;   // not owned
    UITableViewDelegate* m_tableDelegate = nullptr;  // not owned
    qreal m_rowHeight = 44;
    qreal m_estimatedRowHeight = 0;
    qreal m_sectionHeaderHeight;
    qreal m_sectionFooterHeight;
    UITableViewCellSeparatorStyle m_separatorStyle = UITableViewCellSeparatorStyle::SingleLine;
    QColor m_separatorColor{200, 199, 204};
    UIEdgeInsets m_separatorInset{0, 15, 0, 0};
    bool m_allowsSelection = true;

    bool m_needsReload = true;
    bool m_tiling = false;
    detail::TableLayout m_layout;
    std::map<NSIndexPath, UITableViewCell*> m_visibleCells; // owned as subviews
    detail::ReusePool<UITableViewCell> m_reusePool;
    std::map<int, UIView*> m_headerViews; // owned as subviews
    std::map<int, UIView*> m_footerViews; // owned as subviews
    UIView* m_tableHeaderView = nullptr;  // owned as a subview
    UIView* m_tableFooterView = nullptr;  // owned as a subview
    std::vector<QPointer<UITableViewCell>> m_disappearing; // owned as subviews until faded

    int m_updateDepth = 0;
    PendingUpdates m_pending;

    NSIndexPath m_selectedRow;
    NSIndexPath m_pressedRow;
    bool m_touchHidSwipe = false;
    NSIndexPath m_swipedRow;
    qreal m_swipeStartOffset = 0;
    UIPanGestureRecognizer* m_swipe = nullptr; // owned by this view
};
