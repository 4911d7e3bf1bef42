#include "uikit/detail/ViewEffect.h"

#include "uikit/UIView.h"
#include "uikit/detail/KeptPictures.h"
#include "uikit/detail/Shadow.h"

#include <QPainter>

#include <algorithm>

namespace detail {

ViewEffect::ViewEffect(UIView* view) : QGraphicsEffect(view), m_view(view)
{
}

ViewEffect::~ViewEffect()
{
    KeptPictures::forget(this);
}

void ViewEffect::refresh()
{
    forgetPicture();
    geometryChanged();
}

void ViewEffect::geometryChanged()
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

bool ViewEffect::subtreeIsViewsOnly() const
{
    const QList<QWidget*> widgets = m_view->findChildren<QWidget*>();
    return std::all_of(widgets.begin(), widgets.end(), [](QWidget* widget) { return dynamic_cast<UIView*>(widget) != nullptr; });
}

QImage ViewEffect::takePicture(QPoint& offset)
{
    const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (source.isNull())
        return QImage();
    const CALayer* layer = m_view->layer();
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
    if (clip.isEmpty())
        return picture;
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
    return masked;
}

void ViewEffect::draw(QPainter* painter)
{
    if (m_view->layer()->presentationOpacity() <= 0)
        return;
    const PictureKey key{m_view->size(), m_view->m_paintOrigin, m_view->presentedBounds(),
                         painter->device() ? painter->device()->devicePixelRatio() : 1.0};
    QImage picture = m_picture;
    QPoint offset = m_pictureOffset;
    if (picture.isNull() || key != m_pictureKey) {
        picture = takePicture(offset);
        if (picture.isNull())
            return;
        const bool takenAgain = m_taken && key == m_pictureKey;
        m_picture = takenAgain && subtreeIsViewsOnly() ? picture : QImage();
        if (!m_picture.isNull())
            KeptPictures::keep(this, [this] { forgetPicture(); });
        m_taken = true;
        m_pictureOffset = offset;
        m_pictureKey = key;
    }
    drawPicture(painter, picture, offset);
}

void ViewEffect::drawPicture(QPainter* painter, const QImage& picture, QPoint offset) const
{
    const CALayer* layer = m_view->layer();
    const QRectF b = m_view->presentedBounds();
    const QTransform toWidget = QTransform::fromTranslate(m_view->m_paintOrigin.x() - b.x(), m_view->m_paintOrigin.y() - b.y());
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setWorldTransform(transformAboutCenter(QPointF(0, 0)) * painter->worldTransform());
    painter->setOpacity(painter->opacity() * layer->presentationOpacity());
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
