#include "uikit/UIActivityIndicatorView.h"

#include "platform/DispatchQueue.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr int kSpokes = 12;

qreal sideOf(UIActivityIndicatorViewStyle style)
{
    return style == UIActivityIndicatorViewStyle::WhiteLarge ? 37 : 20;
}

} // namespace

UIActivityIndicatorView::UIActivityIndicatorView(UIActivityIndicatorViewStyle style)
    : UIView(QRectF(0, 0, sideOf(style), sideOf(style))), m_style(style)
{
    setUserInteractionEnabled(false);
    setActivityIndicatorViewStyle(style);
    setHidden(true);
}

void UIActivityIndicatorView::setActivityIndicatorViewStyle(UIActivityIndicatorViewStyle style)
{
    m_style = style;
    m_color = style == UIActivityIndicatorViewStyle::Gray ? QColor(Qt::gray) : QColor(Qt::white);
    setBounds(QRectF(0, 0, sideOf(style), sideOf(style)));
    update();
}

void UIActivityIndicatorView::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void UIActivityIndicatorView::setHidesWhenStopped(bool hides)
{
    m_hidesWhenStopped = hides;
    if (!isAnimating())
        setHidden(hides);
}

void UIActivityIndicatorView::startAnimating()
{
    if (isAnimating())
        return;
    setHidden(false);
    m_timer.start(platform::DispatchQueue::main(), std::chrono::milliseconds(1000 / kSpokes), true, [this] {
        m_step = (m_step + 1) % kSpokes;
        update();
    });
}

void UIActivityIndicatorView::stopAnimating()
{
    m_timer.stop();
    if (m_hidesWhenStopped)
        setHidden(true);
}

QSizeF UIActivityIndicatorView::sizeThatFits(const QSizeF&) const
{
    return QSizeF(sideOf(m_style), sideOf(m_style));
}

void UIActivityIndicatorView::drawRect(QPainter& painter, const QRectF& rect)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(rect.width(), rect.height());
    const qreal outer = side / 2, inner = side / 4.5, width = side / 11;
    painter.translate(rect.center());
    for (int i = 0; i < kSpokes; ++i) {
        // The leading spoke is opaque; the ones behind it fade.
        const int behind = (m_step - i + kSpokes) % kSpokes;
        QColor c = m_color;
        c.setAlphaF(float(std::max(0.25, 1.0 - behind * 0.07)));
        painter.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
        const qreal angle = i * 2 * M_PI / kSpokes;
        const QPointF dir(std::sin(angle), -std::cos(angle));
        painter.drawLine(dir * inner, dir * (outer - width / 2));
    }
}
