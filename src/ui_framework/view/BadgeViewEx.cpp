#include "ui_framework/view/BadgeViewEx.h"

#include <QFontMetricsF>


qreal BadgeViewEx::marginToDrawInside() const
{
    return 2 * badgeStrokeWidth();
}

QSizeF BadgeViewEx::sizeOfTextForCurrentSettings() const
{
    const QFontMetricsF metrics(badgeTextFont());
    return QSizeF(metrics.horizontalAdvance(badgeText()), metrics.height());
}

void BadgeViewEx::layoutSubviews()
{
    const qreal m = marginToDrawInside();
    const qreal w = sizeOfTextForCurrentSettings().width() + 9 + 2 * m;
    const qreal h = 16 + 2 * m;
    const QSizeF reference = referenceSize();
    const qreal S = reference.width();
    const qreal V = reference.height();
    QPointF origin;
    switch (badgeAlignment()) {
    case BadgeViewAlignment::TopLeft: origin = {-w / 2, -h / 2}; break;
    case BadgeViewAlignment::TopRight: origin = {S - w, 0}; break;
    case BadgeViewAlignment::TopCenter: origin = {(S - w) / 2, -h / 2}; break;
    case BadgeViewAlignment::CenterLeft: origin = {-w / 2, (V - h) / 2}; break;
    case BadgeViewAlignment::CenterRight: origin = {S - w / 2, (V - h) / 2}; break;
    case BadgeViewAlignment::BottomLeft: origin = {-w / 2, V - h / 2}; break;
    case BadgeViewAlignment::BottomRight: origin = {S - w / 2, V - h / 2}; break;
    case BadgeViewAlignment::BottomCenter: origin = {(S - w) / 2, V - h / 2}; break;
    case BadgeViewAlignment::Center: origin = {(S - w) / 2, (V - h) / 2}; break;
    }
    origin += badgePositionAdjustment();
    // Whole points, as the badge's integral frame.
    setFrame(QRectF(QRectF(origin, QSizeF(w, h)).toAlignedRect()));
    setNeedsDisplay();
}
