#pragma once

#include "uikit/UIScrollView.h"
#include "uikit/UIView.h"

#include <QPointer>

class ValueSelectorView;

// What a value selector shows and who hears of its drags. The row views are the delegate's;
// the selector owns them once given. Main thread.
class ValueSelectorViewDelegate {
public:
    virtual ~ValueSelectorViewDelegate() = default;

    virtual int numberOfRowsInSelector(ValueSelectorView* selector) = 0;
    virtual UIView* viewForRowAtIndex(ValueSelectorView* selector, int index) = 0;
    virtual qreal rowHeightInSelector(ValueSelectorView* selector) = 0;
    virtual qreal rowWidthInSelector(ValueSelectorView* selector) = 0;
    // A label row shows the system font of these sizes, bold in the selection band.
    virtual qreal selectedRowLabelFontSize() { return 12; }
    virtual qreal normalRowLabelFontSize() { return 12; }
    // A finger took the column; the column has come to rest on a row again.
    virtual void beginDragging(ValueSelectorView*) {}
    virtual void endDragging(ValueSelectorView*) {}
};

// A column of rows that scrolls so that one row sits in the selection band across its middle,
// and reads that row as selected. After a drag the column always comes to rest with a row in
// the band. Main thread.
class ValueSelectorView : public UIView, private UIScrollViewDelegate {
public:
    explicit ValueSelectorView(const QRectF& frame);
    ~ValueSelectorView() override;

    ValueSelectorViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(ValueSelectorViewDelegate* delegate) { m_delegate = delegate; } // not owned

    // Asks the delegate for the rows again and selects the first.
    void reloadData();
    // The row in the band; 0 without rows.
    int selectedIndex() const;
    void selectRowAtIndex(int index, bool animated);

    UIScrollView* scrollView() const { return m_scrollView; }
    // The band's frame in the selector's coordinates.
    QRectF selectionBandFrame() const;

private:
    void scrollViewDidScroll(UIScrollView*) override;
    void scrollViewWillBeginDragging(UIScrollView*) override;
    void scrollViewWillEndDragging(UIScrollView*, const QPointF& velocity, QPointF* targetContentOffset) override;
    void scrollViewDidEndDragging(UIScrollView*, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(UIScrollView*) override;

    qreal offsetOfRow(int index) const;
    void markSelectedRow();

    ValueSelectorViewDelegate* m_delegate = nullptr; // not owned
    UIScrollView* m_scrollView;                      // owned as a subview
    UIView* m_band = nullptr;                        // owned as a subview
    QList<QPointer<UIView>> m_rows;                  // owned by the scroll view
    qreal m_rowHeight = 0;
    int m_markedIndex = -1;
};
