#include "chat/view/ChatAudioContentView.h"

#include "uikit/UIImage.h"

#include "platform/DispatchQueue.h"

#include <QPainter>
#include <QPointer>

#include <cmath>

namespace {

constexpr qint64 kFinished = 101;
constexpr double kRingWidth = 3;

} // namespace

ChatAudioContentView::ChatAudioContentView(const QRectF& frame)
    : UIView(frame)
{
    setBackgroundColor(Qt::transparent);
    setOpaque(false);
}

void ChatAudioContentView::updatePlayerPercent(double fraction)
{
    const double hundredfold = std::trunc(fraction * 100);
    m_percent = std::isfinite(hundredfold) ? qint64(hundredfold) : 0;
    setNeedsDisplay();
    // The closed ring shows for a moment before the plain symbol replaces it.
    if (m_percent == 100 && !m_finishTimer.isActive()) {
        QPointer<ChatAudioContentView> guard = this;
        m_finishTimer.start(platform::DispatchQueue::main(), kFinishPause, false, [guard] {
            if (guard && guard->m_percent == 100) {
                guard->m_percent = kFinished;
                guard->setNeedsDisplay();
            }
        });
    }
}

void ChatAudioContentView::drawRect(QPainter& painter, const QRectF&)
{
    const double w = bounds().width();
    const double h = bounds().height();
    if (m_percent > 100) {
        UIImage::imageNamed(QStringLiteral("chat_bg_normal.png")).drawInRect(painter, QRectF(5, 5, w - 10, h - 10));
        return;
    }
    const QRectF inner(2, 2, w - 4, h - 4);
    UIImage::imageNamed(QStringLiteral("play.png")).drawInRect(painter, inner);
    UIImage::imageNamed(QStringLiteral("play_inside.png")).drawInRect(painter, inner);
    const double radius = (w - 4) / 2 - 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kRingColor, kRingWidth));
    painter.setBrush(Qt::NoBrush);
    // Clockwise from the top: Qt counts angles anticlockwise, in sixteenths of a degree.
    const int span = -int(std::lround(std::clamp<qint64>(m_percent, 0, 100) * 3.6 * 16));
    painter.drawArc(QRectF(inner.center().x() - radius, inner.center().y() - radius, 2 * radius, 2 * radius), 90 * 16, span);
    painter.restore();
}
