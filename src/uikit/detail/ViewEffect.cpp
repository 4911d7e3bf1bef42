#include "uikit/detail/ViewEffect.h"

#include "uikit/UIView.h"
#include "uikit/detail/Shadow.h"

#include <QPainter>

namespace detail {

ViewEffect::ViewEffect(UIView* view) : QGraphicsEffect(view), m_view(view)
{
}

void ViewEffect::refresh()
{
    updateBoundingRect();
    update();
}

QTransform ViewEffect::transformAboutCenter(const QPointF& widgetOrigin) const
{
    const QRectF b = m_view->presentedBounds();
    const QPointF c = widgetOrigin + m_view->m_paintOrigin + QPointF(b.width() / 2, b.height() / 2);
    return QTransform::fromTranslate(-c.x(), -c.y()) * m_view->layer()->presentationTransform() *
           QTransform::fromTranslate(c.x(), c.y());
}

QRectF ViewEffect::boundingRectFor(const QRectF& rect) const
{
    QRectF out = rect | transformAboutCenter(rect.topLeft()).mapRect(rect);
    const CALayer* layer = m_view->layer();
    if (layer->shadowOpacity() > 0 && !layer->masksToBounds()) {
        const qreal r = layer->shadowRadius() * 2 + 1;
        if (layer->shadowPath()) {
            const QPointF origin = rect.topLeft() + m_view->m_paintOrigin;
            out |= layer->shadowPath()->boundingRect().translated(origin);
        }
        out |= out.translated(layer->shadowOffset().width(), layer->shadowOffset().height()).adjusted(-r, -r, r, r);
    }
    return out;
}

void ViewEffect::draw(QPainter* painter)
{
    const CALayer* layer = m_view->layer();
    const float opacity = layer->presentationOpacity();
    if (opacity <= 0)
        return;
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (source.isNull())
        return;
    const QRectF b = m_view->presentedBounds();
    // Bounds coordinates -> widget coordinates.
    const QTransform toWidget = QTransform::fromTranslate(m_view->m_paintOrigin.x() - b.x(), m_view->m_paintOrigin.y() - b.y());

    QPainterPath clip;
    if (layer->masksToBounds())
        clip = toWidget.map(layer->roundedOutline(b));
    if (layer->mask()) {
        const QPainterPath mask = toWidget.map(layer->maskPath().translated(b.topLeft()));
        clip = clip.isEmpty() ? mask : clip.intersected(mask);
    }

    QImage picture = source.toImage();
    if (!clip.isEmpty()) {
        // Keep only what lies inside the clip, with an antialiased edge.
        QImage masked(picture.size(), QImage::Format_ARGB32_Premultiplied);
        masked.setDevicePixelRatio(picture.devicePixelRatio());
        masked.fill(Qt::transparent);
        QPainter p(&masked);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(-QPointF(offset));
        p.fillPath(clip, Qt::black);
        p.resetTransform();
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.drawImage(QPointF(0, 0), picture);
        p.end();
        picture = masked;
    }

    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setWorldTransform(transformAboutCenter(QPointF(0, 0)) * painter->worldTransform());
    painter->setOpacity(painter->opacity() * opacity);
    if (layer->shadowOpacity() > 0 && !layer->masksToBounds()) {
        if (layer->shadowPath())
            paintShadow(*painter, toWidget.map(*layer->shadowPath()), layer->shadowColor(), layer->shadowOpacity(),
                        layer->shadowOffset(), layer->shadowRadius());
        else
            paintShadow(*painter, picture, QPointF(offset), layer->shadowColor(), layer->shadowOpacity(),
                        layer->shadowOffset(), layer->shadowRadius());
    }
    painter->drawImage(QPointF(offset), picture);
    painter->restore();
}

} // namespace detail
