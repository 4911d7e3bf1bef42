#include "backpack/flower/ValueSelectorView.h"

#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The band's two hairlines, in the flowers' orange.
class SelectionBand : public UIView {
public:
    using UIView::UIView;

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override
    {
        (void)rect;
        painter.setPen(QPen(QColor(0xf9, 0xb2, 0x2d), 1));
        painter.drawLine(QPointF(0, 0.5), QPointF(bounds().width(), 0.5));
        painter.drawLine(QPointF(0, bounds().height() - 0.5), QPointF(bounds().width(), bounds().height() - 0.5));
    }
};

} // namespace

ValueSelectorView::ValueSelectorView(const QRectF& frame)
    : UIView(frame)
    , m_scrollView(new UIScrollView(bounds()))
{
    setBackgroundColor(Qt::transparent);
    m_scrollView->setBackgroundColor(Qt::transparent);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setAlwaysBounceVertical(true);
    m_scrollView->setDelegate(this);
    addSubview(m_scrollView);
}

ValueSelectorView::~ValueSelectorView()
{
    m_scrollView->setDelegate(nullptr);
}

void ValueSelectorView::reloadData()
{
    for (const QPointer<UIView>& row : std::as_const(m_rows))
        delete row.data();
    m_rows.clear();
    m_markedIndex = -1;
    if (!m_delegate)
        return;
    m_rowHeight = m_delegate->rowHeightInSelector(this);
    const qreal width = m_delegate->rowWidthInSelector(this);
    const int count = std::max(0, m_delegate->numberOfRowsInSelector(this));
    for (int index = 0; index < count; ++index) {
        UIView* row = m_delegate->viewForRowAtIndex(this, index);
        if (!row)
            continue;
        row->setFrame(QRectF(0, index * m_rowHeight, width, m_rowHeight));
        m_scrollView->addSubview(row);
        m_rows << row;
    }
    // Insets above and below let the first and the last row reach the band.
    const qreal inset = std::max<qreal>(0, (bounds().height() - m_rowHeight) / 2);
    m_scrollView->setContentInset(UIEdgeInsets{inset, 0, inset, 0});
    m_scrollView->setContentSize(QSizeF(width, m_rows.size() * m_rowHeight));
    // A notch of the wheel picks the next row, as on a picker.
    m_scrollView->setWheelRowHeight(m_rowHeight);
    if (!m_band) {
        m_band = new SelectionBand(selectionBandFrame());
        m_band->setUserInteractionEnabled(false);
        addSubview(m_band);
    }
    m_band->setFrame(selectionBandFrame());
    selectRowAtIndex(0, false);
}

QRectF ValueSelectorView::selectionBandFrame() const
{
    return QRectF(0, (bounds().height() - m_rowHeight) / 2, bounds().width(), m_rowHeight);
}

int ValueSelectorView::selectedIndex() const
{
    if (m_rows.isEmpty() || m_rowHeight <= 0)
        return 0;
    const qreal position = (m_scrollView->contentOffset().y() + m_scrollView->contentInset().top) / m_rowHeight;
    return std::clamp(int(std::lround(position)), 0, int(m_rows.size()) - 1);
}

void ValueSelectorView::selectRowAtIndex(int index, bool animated)
{
    if (m_rows.isEmpty())
        return;
    index = std::clamp(index, 0, int(m_rows.size()) - 1);
    m_scrollView->setContentOffset(QPointF(0, offsetOfRow(index)), animated);
    markSelectedRow();
}

qreal ValueSelectorView::offsetOfRow(int index) const
{
    return index * m_rowHeight - m_scrollView->contentInset().top;
}

void ValueSelectorView::markSelectedRow()
{
    const int selected = selectedIndex();
    if (selected == m_markedIndex || !m_delegate)
        return;
    m_markedIndex = selected;
    for (int index = 0; index < m_rows.size(); ++index) {
        if (auto* label = dynamic_cast<UILabel*>(m_rows.at(index).data())) {
            label->setFont(index == selected ? UIFont::boldSystemFontOfSize(m_delegate->selectedRowLabelFontSize())
                                             : UIFont::systemFontOfSize(m_delegate->normalRowLabelFontSize()));
        }
    }
}

void ValueSelectorView::scrollViewDidScroll(UIScrollView*)
{
    markSelectedRow();
}

void ValueSelectorView::scrollViewWillBeginDragging(UIScrollView*)
{
    if (m_delegate)
        m_delegate->beginDragging(this);
}

void ValueSelectorView::scrollViewWillEndDragging(UIScrollView*, const QPointF&, QPointF* targetContentOffset)
{
    if (m_rows.isEmpty() || m_rowHeight <= 0)
        return;
    // The column comes to rest with the row nearest to where it would stop in the band.
    const qreal position = (targetContentOffset->y() + m_scrollView->contentInset().top) / m_rowHeight;
    const int index = std::clamp(int(std::lround(position)), 0, int(m_rows.size()) - 1);
    targetContentOffset->setY(offsetOfRow(index));
}

void ValueSelectorView::scrollViewDidEndDragging(UIScrollView*, bool willDecelerate)
{
    if (!willDecelerate && m_delegate)
        m_delegate->endDragging(this);
}

void ValueSelectorView::scrollViewDidEndDecelerating(UIScrollView*)
{
    if (m_delegate)
        m_delegate->endDragging(this);
}
