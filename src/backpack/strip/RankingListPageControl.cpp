#include "backpack/strip/RankingListPageControl.h"

#include "uikit/UITouch.h"

#include <QPainter>
#include <QPointer>

namespace {

constexpr qreal kDotSize = 7;
constexpr qreal kDotSpacing = 9;

} // namespace

RankingListPageControl::RankingListPageControl(const QRectF& frame)
    : UIControl(frame)
{
}

void RankingListPageControl::setNumberOfPages(int pages)
{
    m_numberOfPages = qMax(0, pages);
    setCurrentPage(m_currentPage);
}

void RankingListPageControl::setCurrentPage(int page)
{
    m_currentPage = m_numberOfPages > 0 ? qBound(0, page, m_numberOfPages - 1) : 0;
    updateCurrentPageDisplay();
}

void RankingListPageControl::updateCurrentPageDisplay()
{
    m_displayedPage = m_currentPage;
    setNeedsDisplay();
}

void RankingListPageControl::setCurrentPageIndicatorTintColor(const QColor& color)
{
    m_currentColor = color;
    setNeedsDisplay();
}

void RankingListPageControl::setPageIndicatorTintColor(const QColor& color)
{
    m_otherColor = color;
    setNeedsDisplay();
}

void RankingListPageControl::drawRect(QPainter& painter, const QRectF& rect)
{
    UIControl::drawRect(painter, rect);
    if (m_numberOfPages <= 0)
        return;
    const qreal width = m_numberOfPages * kDotSize + (m_numberOfPages - 1) * kDotSpacing;
    qreal x = (bounds().width() - width) / 2;
    const qreal y = (bounds().height() - kDotSize) / 2;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int page = 0; page < m_numberOfPages; ++page, x += kDotSize + kDotSpacing) {
        painter.setBrush(page == m_displayedPage ? m_currentColor : m_otherColor);
        painter.drawEllipse(QRectF(x, y, kDotSize, kDotSize));
    }
}

void RankingListPageControl::endTrackingWithTouch(UITouch* touch, UIEvent* event)
{
    UIControl::endTrackingWithTouch(touch, event);
    if (m_numberOfPages <= 1 || !touch)
        return;
    const bool forward = touch->locationInView(this).x() >= bounds().width() / 2;
    int page = m_currentPage + (forward ? 1 : -1);
    if (page < 0 || page >= m_numberOfPages) {
        if (!m_wrapAround)
            return;
        page = (page + m_numberOfPages) % m_numberOfPages;
    }
    m_currentPage = page;
    if (!m_defersDisplay)
        updateCurrentPageDisplay();
    sendActionsForControlEvents(UIControlEvent::ValueChanged, event);
}
