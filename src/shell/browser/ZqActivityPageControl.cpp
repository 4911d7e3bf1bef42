#include "shell/browser/ZqActivityPageControl.h"

#include "uikit/UITapGestureRecognizer.h"

#include <QPainter>

namespace {
constexpr qreal kDotDiameter = 7;
constexpr qreal kDotSpacing = 9;
} // namespace

ZqActivityPageControl::ZqActivityPageControl(const QRectF& frame)
    : UIView(frame)
{
    addGestureRecognizer(new UITapGestureRecognizer([this](UIGestureRecognizer* tap) {
        step(tap->locationInView(this).x() > bounds().center().x() ? 1 : -1);
    }));
}

void ZqActivityPageControl::setNumberOfPages(int pages)
{
    m_numberOfPages = qMax(0, pages);
    m_currentPage = qBound(0, m_currentPage, qMax(0, m_numberOfPages - 1));
    update();
}

void ZqActivityPageControl::setCurrentPage(int page)
{
    m_currentPage = qBound(0, page, qMax(0, m_numberOfPages - 1));
    update();
}

void ZqActivityPageControl::step(int delta)
{
    const int page = qBound(0, m_currentPage + delta, qMax(0, m_numberOfPages - 1));
    if (page == m_currentPage)
        return;
    setCurrentPage(page);
    if (m_valueChanged)
        m_valueChanged();
}

void ZqActivityPageControl::drawRect(QPainter& painter, const QRectF& /*rect*/)
{
    const qreal width = m_numberOfPages * kDotDiameter + qMax(0, m_numberOfPages - 1) * kDotSpacing;
    qreal x = (bounds().width() - width) / 2;
    const qreal y = (bounds().height() - kDotDiameter) / 2;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int page = 0; page < m_numberOfPages; ++page) {
        painter.setBrush(page == m_currentPage ? QColor(90, 90, 90) : QColor(Qt::lightGray));
        painter.drawEllipse(QRectF(x, y, kDotDiameter, kDotDiameter));
        x += kDotDiameter + kDotSpacing;
    }
}
