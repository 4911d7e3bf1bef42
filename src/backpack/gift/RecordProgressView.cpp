#include "backpack/gift/RecordProgressView.h"

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

#include <QPainter>
#include <QPen>

#include <cmath>
#include <numbers>

RecordProgressView::RecordProgressView(const QRectF& frame) : UIView(frame)
{
    const UIImage light = UIImage::imageNamed(QStringLiteral("sendgift_record_lighter.png"));
    const QSizeF size = light.size();
    m_lighterLayer = new UIImageView(QRectF((frame.width() - size.width()) / 2, -size.height() / 2, size.width(), size.height()));
    m_lighterLayer->setImage(light);
    m_lighterLayer->setUserInteractionEnabled(false);
    addSubview(m_lighterLayer);
}

void RecordProgressView::updatePlayerPercent(double fraction)
{
    m_percent = fraction * 100;
    moveLightToPosition(fraction * 2 * std::numbers::pi);
    update();
}

void RecordProgressView::moveLightToPosition(double angle)
{
    const float w = float(bounds().width());
    const float h = float(bounds().height());
    const float a = float(angle - std::numbers::pi / 2);
    const QPointF centre(w / 2 * (1 + std::cos(a)), h / 2 * (1 + std::sin(a)));
    QRectF frame = m_lighterLayer->frame();
    frame.moveCenter(centre);
    m_lighterLayer->setFrame(frame);
}

void RecordProgressView::drawRect(QPainter& painter, const QRectF&)
{
    if (m_percent >= 100)
        return;
    const qreal radius = bounds().width() / 2 - 1;
    const QPointF centre = bounds().center();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kArcColor, 2));
    // Qt's angles run anticlockwise from three o'clock in sixteenths of a degree.
    const int start = 90 * 16;
    const int span = -int(std::lround(360.0 * 16 * m_percent / 100));
    painter.drawArc(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), start, span);
}
