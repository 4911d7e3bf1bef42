#include "richtext/input/detail/SmileyPageControl.h"

#include <QPainter>

#include <algorithm>

namespace richtext_input::detail {

namespace {
constexpr qreal kDot = 7;
constexpr qreal kGap = 9;
} // namespace

SmileyPageControl::SmileyPageControl(const QRectF& frame) : UIView(frame)
{
    setUserInteractionEnabled(false);
    setBackgroundColor(Qt::transparent);
}

void SmileyPageControl::setNumberOfPages(int pages)
{
    m_pages = std::max(0, pages);
    m_current = std::clamp(m_current, 0, std::max(0, m_pages - 1));
    refreshHidden();
    update();
}

void SmileyPageControl::setCurrentPage(int page)
{
    m_current = std::clamp(page, 0, std::max(0, m_pages - 1));
    update();
}

void SmileyPageControl::setHidesForSinglePage(bool hides)
{
    m_hidesForSinglePage = hides;
    refreshHidden();
}

void SmileyPageControl::setCurrentPageIndicatorTintColor(const QColor& color)
{
    m_currentColor = color;
    update();
}

void SmileyPageControl::setPageIndicatorTintColor(const QColor& color)
{
    m_otherColor = color;
    update();
}

void SmileyPageControl::refreshHidden()
{
    setHidden(m_hidesForSinglePage && m_pages <= 1);
}

void SmileyPageControl::drawRect(QPainter& painter, const QRectF& rect)
{
    UIView::drawRect(painter, rect);
    if (m_pages <= 0)
        return;
    const qreal width = m_pages * kDot + (m_pages - 1) * kGap;
    qreal x = (bounds().width() - width) / 2;
    const qreal y = (bounds().height() - kDot) / 2;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int page = 0; page < m_pages; ++page) {
        painter.setBrush(page == m_current ? m_currentColor : m_otherColor);
        painter.drawEllipse(QRectF(x, y, kDot, kDot));
        x += kDot + kGap;
    }
}

} // namespace richtext_input::detail
