#include "square/view/detail/BannerPageControl.h"

#include "uikit/UITapGestureRecognizer.h"

#include <QPainter>

namespace {
constexpr qreal kDotDiameter = 7;
constexpr qreal kDotSpacing = 9;
} // namespace

BannerPageControl::BannerPageControl(const QRectF& frame)
    : UIView(frame)
{
    setBackgroundColor(Qt::transparent);
    // The dots lie over the sliding banners: kept as one picture, they are copied at each frame of
    // a slide and drawn again only when the page or the colours change.
    layer()->setShouldRasterize(true);
    addGestureRecognizer(new UITapGestureRecognizer(
        [this](UIGestureRecognizer* tap) { turnPageForTapAt(tap->locationInView(this).x()); }));
}

void BannerPageControl::setNumberOfPages(int pages)
{
    m_numberOfPages = qMax(0, pages);
    m_currentPage = qBound(0, m_currentPage, qMax(0, m_numberOfPages - 1));
    update();
}

void BannerPageControl::setCurrentPage(int page)
{
    // Told at every frame of a slide; only a new page draws the dots again.
    const int current = qBound(0, page, qMax(0, m_numberOfPages - 1));
    if (current == m_currentPage)
        return;
    m_currentPage = current;
    update();
}

void BannerPageControl::setCurrentPageIndicatorTintColor(const QColor& color)
{
    m_currentColor = color;
    update();
}

void BannerPageControl::setPageIndicatorTintColor(const QColor& color)
{
    m_otherColor = color;
    update();
}

void BannerPageControl::turnPageForTapAt(qreal x)
{
    if (m_numberOfPages < 2)
        return;
    const int delta = x > bounds().center().x() ? 1 : -1;
    setCurrentPage((m_currentPage + delta + m_numberOfPages) % m_numberOfPages);
    if (m_valueChanged)
        m_valueChanged();
}

QSizeF BannerPageControl::sizeForNumberOfPages(int pages)
{
    pages = qMax(0, pages);
    return QSizeF(pages * kDotDiameter + qMax(0, pages - 1) * kDotSpacing, kDotDiameter);
}

void BannerPageControl::drawRect(QPainter& painter, const QRectF& /*rect*/)
{
    const qreal width = sizeForNumberOfPages(m_numberOfPages).width();
    qreal x = (bounds().width() - width) / 2;
    const qreal y = (bounds().height() - kDotDiameter) / 2;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int page = 0; page < m_numberOfPages; ++page) {
        painter.setBrush(page == m_currentPage ? m_currentColor : m_otherColor);
        painter.drawEllipse(QRectF(x, y, kDotDiameter, kDotDiameter));
        x += kDotDiameter + kDotSpacing;
    }
}
