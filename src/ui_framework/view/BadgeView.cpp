#include "ui_framework/view/BadgeView.h"

#include "uikit/UIFont.h"

#include <QFontMetricsF>
#include <algorithm>
#include <QPainter>
#include <QPainterPath>


namespace {

// Room left and right of the text inside the pill.
constexpr qreal kBadgeTextSideMargin = 4;

} // namespace

BadgeView::BadgeView(UIView* parent, BadgeViewAlignment alignment)
    : m_font(UIFont::boldSystemFontOfSize(11)), m_alignment(alignment)
{
    setBackgroundColor(Qt::transparent);
    setOpaque(false);
    setUserInteractionEnabled(false);
    if (parent)
        parent->addSubview(this);
}

void BadgeView::changed()
{
    setNeedsLayout();
    setNeedsDisplay();
}

void BadgeView::setBadgeText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    changed();
}

void BadgeView::setBadgeTextFont(const QFont& font)
{
    m_font = font;
    changed();
}

void BadgeView::setBadgeTextColor(const QColor& color)
{
    m_textColor = color;
    setNeedsDisplay();
}

void BadgeView::setBadgeBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    setNeedsDisplay();
}

void BadgeView::setBadgeOverlayColor(const QColor& color)
{
    m_overlayColor = color;
    setNeedsDisplay();
}

void BadgeView::setBadgeStrokeColor(const QColor& color)
{
    m_strokeColor = color;
    setNeedsDisplay();
}

void BadgeView::setBadgeStrokeWidth(qreal width)
{
    m_strokeWidth = width;
    changed();
}

void BadgeView::setBadgeAlignment(BadgeViewAlignment alignment)
{
    m_alignment = alignment;
    changed();
}

void BadgeView::setBadgePositionAdjustment(const QPointF& adjustment)
{
    m_positionAdjustment = adjustment;
    changed();
}

void BadgeView::setFrameToPositionInRelationWith(const QRectF& frame)
{
    m_relativeFrame = frame;
    changed();
}

qreal BadgeView::marginToDrawInside() const
{
    return m_strokeWidth * 2;
}

QSizeF BadgeView::sizeOfTextForCurrentSettings() const
{
    const QFontMetricsF metrics(m_font);
    return QSizeF(metrics.horizontalAdvance(m_text), metrics.height());
}

QSizeF BadgeView::referenceSize() const
{
    if (!m_relativeFrame.isEmpty())
        return m_relativeFrame.size();
    return superview() ? superview()->bounds().size() : QSizeF();
}

void BadgeView::layoutSubviews()
{
    const QSizeF text = sizeOfTextForCurrentSettings();
    const qreal margin = marginToDrawInside();
    const qreal h = text.height() + 2 * margin;
    const qreal w = std::max(h, text.width() + 2 * kBadgeTextSideMargin + 2 * margin);
    const QSizeF reference = referenceSize();
    const qreal S = reference.width();
    const qreal V = reference.height();
    QPointF origin;
    switch (m_alignment) {
    case BadgeViewAlignment::TopLeft: origin = {-w / 2, -h / 2}; break;
    case BadgeViewAlignment::TopRight: origin = {S - w / 2, -h / 2}; break;
    case BadgeViewAlignment::TopCenter: origin = {(S - w) / 2, -h / 2}; break;
    case BadgeViewAlignment::CenterLeft: origin = {-w / 2, (V - h) / 2}; break;
    case BadgeViewAlignment::CenterRight: origin = {S - w / 2, (V - h) / 2}; break;
    case BadgeViewAlignment::BottomLeft: origin = {-w / 2, V - h / 2}; break;
    case BadgeViewAlignment::BottomRight: origin = {S - w / 2, V - h / 2}; break;
    case BadgeViewAlignment::BottomCenter: origin = {(S - w) / 2, V - h / 2}; break;
    case BadgeViewAlignment::Center: origin = {(S - w) / 2, (V - h) / 2}; break;
    }
    origin += m_relativeFrame.topLeft() + m_positionAdjustment;
    setFrame(QRectF(QRectF(origin, QSizeF(w, h)).toAlignedRect()));
}

void BadgeView::drawRect(QPainter& painter, const QRectF&)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal margin = marginToDrawInside();
    const QRectF pill = bounds().adjusted(margin, margin, -margin, -margin);
    const qreal radius = pill.height() / 2;
    QPainterPath path;
    path.addRoundedRect(pill, radius, radius);
    painter.fillPath(path, m_backgroundColor);
    if (m_overlayColor.isValid()) {
        painter.save();
        painter.setClipRect(QRectF(pill.left(), pill.top(), pill.width(), pill.height() / 2));
        painter.fillPath(path, m_overlayColor);
        painter.restore();
    }
    if (m_strokeWidth > 0) {
        painter.setPen(QPen(m_strokeColor, m_strokeWidth));
        painter.drawPath(path);
    }
    painter.setPen(m_textColor);
    painter.setFont(m_font);
    painter.drawText(pill, Qt::AlignCenter, m_text);
    painter.restore();
}

void setNotifyNum(BadgeView* badge, qint64 number, int style)
{
    if (!badge)
        return;
    if (number < 1) {
        badge->setHidden(true);
        badge->setBadgeText(QStringLiteral("0"));
        return;
    }
    badge->setHidden(false);
    if (number < 100)
        badge->setBadgeText(QString::number(number));
    else
        badge->setBadgeText(style == 1 ? QStringLiteral("N") : QStringLiteral("99+"));
}
