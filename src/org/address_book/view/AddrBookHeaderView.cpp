#include "org/address_book/view/AddrBookHeaderView.h"

#include "org/view/AddressBookColors.h"

#include "uikit/UIFont.h"

#include "platform/Bundle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

// Both kinds of segment draw their titles alike.
const QColor kTitleColor(0x5e, 0x50, 0x43);
constexpr qreal kTitleFontSize = 14;

} // namespace

QStringList AddrBookHeaderView::getDefaultAddrHeaderTitles()
{
    return {platform::localizedString(QStringLiteral("AddrBookView_header_lb_Title_Friend_Attention")),
            platform::localizedString(QStringLiteral("AddrBookView_header_lb_Title_Organizer_School")),
            platform::localizedString(QStringLiteral("AddrBookView_header_lb_Title_Group"))};
}

AddrBookHeaderView::AddrBookHeaderView(const QStringList& items, AddrBookHeaderViewDelegate* delegate, qint64 selectType)
    : UISegmentedControl(items)
    , m_delegate(delegate)
{
    setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleBottomMargin);
    setTintColor(addressBookColors().segmentDivider);
    if (selectType >= 0 && selectType < numberOfSegments())
        setSelectedSegmentIndex(int(selectType));
    addAction(UIControlEvent::ValueChanged, [this](UIControl*, UIEvent*) { segmentedButtonClicked(); });
}

void AddrBookHeaderView::setAddrBookHeadButtonSelected(qint64 index)
{
    if (index < 0 || index >= numberOfSegments())
        return;
    setSelectedSegmentIndex(int(index));
    sendActionsForControlEvents(UIControlEvent::ValueChanged);
}

void AddrBookHeaderView::segmentedButtonClicked()
{
    if (m_delegate)
        m_delegate->onAddrBookHeadButtonClicked(selectedSegmentIndex());
}

void AddrBookHeaderView::drawRect(QPainter& painter, const QRectF& rect)
{
    painter.setRenderHint(QPainter::Antialiasing);
    for (int segment = 0; segment < numberOfSegments(); ++segment) {
        const UIControlState state = segment == selectedSegmentIndex() ? UIControlState(UIControlStateFlag::Selected)
                                                                       : UIControlState(UIControlStateFlag::Normal);
        drawSegment(painter, segment, segmentRect(segment), state);
    }
    // Border and dividers in one colour, a 1-point line.
    painter.setPen(QPen(tintColor(), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
    for (int segment = 1; segment < numberOfSegments(); ++segment) {
        const qreal x = segmentRect(segment).left();
        painter.drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
    }
}

void AddrBookHeaderView::drawSegment(QPainter& painter, int segment, const QRectF& rect, UIControlState state)
{
    const AddressBookColors colors = addressBookColors();
    const bool selected = state.testFlag(UIControlStateFlag::Selected);
    QPainterPath outline;
    outline.addRoundedRect(bounds().adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
    QPainterPath cell;
    cell.addRect(rect);
    painter.fillPath(outline.intersected(cell), selected ? colors.segmentSelected : colors.segmentDeselected);
    const QFont font = UIFont::systemFontOfSize(kTitleFontSize);
    painter.setPen(kTitleColor);
    painter.setFont(font);
    painter.drawText(rect, Qt::AlignCenter,
                     QFontMetricsF(font).elidedText(titleForSegmentAtIndex(segment), Qt::ElideRight, rect.width() - 4));
}
