#pragma once

#include "uikit/UISegmentedControl.h"

#include <QPointer>
#include <QStringList>

// Told which address-book page the header's segments chose; optional.
class AddrBookHeaderViewDelegate {
public:
    virtual ~AddrBookHeaderViewDelegate() = default;
    virtual void onAddrBookHeadButtonClicked(qint64 index) { Q_UNUSED(index); }
};

// The address book's flat segmented header: one segment per page title, the chosen one filled
// in the theme's selected colour, and every change reported to the delegate as a page index.
// Other contact pickers take their segment titles from it. Main thread.
class AddrBookHeaderView : public UISegmentedControl {
public:
    static constexpr qreal kCornerRadius = 5;

    // The titles of the friends, school and group pages, in that order.
    static QStringList getDefaultAddrHeaderTitles();

    // Styled, with the segment of `selectType` selected (not reported).
    AddrBookHeaderView(const QStringList& items, AddrBookHeaderViewDelegate* delegate, qint64 selectType);
    static AddrBookHeaderView* initWithItems(const QStringList& items, AddrBookHeaderViewDelegate* delegate,
                                             qint64 selectType)
    {
        return new AddrBookHeaderView(items, delegate, selectType);
    }

    AddrBookHeaderViewDelegate* delegate() const { return m_delegate; }
    // Not owned: the host outlives the header or clears it.
    void setDelegate(AddrBookHeaderViewDelegate* delegate) { m_delegate = delegate; }

    // Selects the segment and reports it as a user's change would.
    void setAddrBookHeadButtonSelected(qint64 index);

    void drawRect(QPainter& painter, const QRectF& rect) override;

protected:
    void drawSegment(QPainter& painter, int segment, const QRectF& rect, UIControlState state) override;

private:
    void segmentedButtonClicked();

    AddrBookHeaderViewDelegate* m_delegate;
};
