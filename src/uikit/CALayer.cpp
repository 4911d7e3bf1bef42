#include "uikit/CALayer.h"

#include "uikit/CAShapeLayer.h"
#include "uikit/UIView.h"
#include "uikit/detail/Animator.h"
#include "uikit/detail/KeptPictures.h"
#include "uikit/detail/Shadow.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

CALayer::CALayer() = default;

CALayer::~CALayer()
{
    detail::Animator::instance().forget(this);
    detail::KeptPictures::forget(this);
}

QRectF CALayer::frame() const
{
    return m_view ? m_view->frame() : m_frame;
}

void CALayer::setFrame(const QRectF& frame)
{
    if (m_view) {
        m_view->setFrame(frame);
        return;
    }
    const bool resized = frame.size() != m_frame.size();
    m_frame = frame;
    if (resized && m_needsDisplayOnBoundsChange)
        setNeedsDisplay();
    changed();
}

QRectF CALayer::bounds() const
{
    return m_view ? m_view->bounds() : QRectF(QPointF(0, 0), m_frame.size());
}

void CALayer::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    presentationChanged(QStringLiteral("backgroundColor"));
}

void CALayer::setCornerRadius(qreal radius)
{
    m_cornerRadius = std::max<qreal>(0, radius);
    presentationChanged(QStringLiteral("cornerRadius"));
}

void CALayer::setBorderWidth(qreal width)
{
    m_borderWidth = std::max<qreal>(0, width);
    changed();
}

void CALayer::setBorderColor(const QColor& color)
{
    m_borderColor = color;
    changed();
}

void CALayer::setMasksToBounds(bool masks)
{
    m_masksToBounds = masks;
    presentationChanged(QStringLiteral("masksToBounds"));
}

void CALayer::setShouldRasterize(bool rasterize)
{
    m_shouldRasterize = rasterize;
    presentationChanged(QStringLiteral("shouldRasterize"));
}

void CALayer::setShadowColor(const QColor& color)
{
    m_shadowColor = color;
    presentationChanged(QStringLiteral("shadowColor"));
}

void CALayer::setShadowOpacity(float opacity)
{
    m_shadowOpacity = std::clamp(opacity, 0.0f, 1.0f);
    presentationChanged(QStringLiteral("shadowOpacity"));
}

void CALayer::setShadowOffset(const QSizeF& offset)
{
    m_shadowOffset = offset;
    presentationChanged(QStringLiteral("shadowOffset"));
}

void CALayer::setShadowRadius(qreal radius)
{
    m_shadowRadius = std::max<qreal>(0, radius);
    presentationChanged(QStringLiteral("shadowRadius"));
}

void CALayer::setShadowPath(std::optional<QPainterPath> path)
{
    m_shadowPath = std::move(path);
    presentationChanged(QStringLiteral("shadowPath"));
}

void CALayer::setContents(const UIImage& image)
{
    m_contents = image;
    contentsChanged();
}

void CALayer::setContentsGravity(UIViewContentMode gravity)
{
    m_contentsGravity = gravity;
    contentsChanged();
}

// What the contents cover decides whether the view paints its whole widget opaque.
void CALayer::contentsChanged()
{
    changed();
    if (m_view)
        m_view->updateOpaqueness();
}

void CALayer::setOpacity(float opacity)
{
    m_opacity = std::clamp(opacity, 0.0f, 1.0f);
    presentationChanged(QStringLiteral("opacity"));
}

void CALayer::setAffineTransform(const QTransform& transform)
{
    m_transform = transform;
    presentationChanged(QStringLiteral("transform"));
}

void CALayer::setHidden(bool hidden)
{
    m_hidden = hidden;
    changed();
}

void CALayer::setMask(std::unique_ptr<CALayer> mask)
{
    m_mask = std::move(mask);
    if (m_mask)
        m_mask->m_superlayer = this;
    presentationChanged(QStringLiteral("mask"));
}

QPainterPath CALayer::maskPath() const
{
    QPainterPath path;
    if (!m_mask)
        return path;
    if (auto* shape = dynamic_cast<const CAShapeLayer*>(m_mask.get()))
        path = shape->path();
    else
        path.addRect(QRectF(QPointF(0, 0), m_mask->m_frame.size()));
    return path.translated(m_mask->m_frame.topLeft());
}

CALayer* CALayer::addSublayer(std::unique_ptr<CALayer> layer)
{
    CALayer* raw = layer.get();
    raw->m_superlayer = this;
    m_sublayers.push_back(std::move(layer));
    changed();
    return raw;
}

std::unique_ptr<CALayer> CALayer::removeSublayer(CALayer* layer)
{
    auto it = std::find_if(m_sublayers.begin(), m_sublayers.end(), [layer](const auto& l) { return l.get() == layer; });
    if (it == m_sublayers.end())
        return nullptr;
    std::unique_ptr<CALayer> removed = std::move(*it);
    m_sublayers.erase(it);
    removed->m_superlayer = nullptr;
    changed();
    return removed;
}

QVariant CALayer::value(const QString& key) const
{
    return m_values.value(key);
}

void CALayer::setValue(const QString& key, const QVariant& value)
{
    m_values.insert(key, value);
    presentationChanged(key);
}

QVariant CALayer::presentationValue(const QString& key) const
{
    if (auto it = m_presented.constFind(key); it != m_presented.constEnd())
        return *it;
    if (key == u"opacity")
        return double(m_opacity);
    if (key == u"transform")
        return QVariant::fromValue(m_transform);
    if (key == u"transform.rotation.z" || key == u"transform.rotation")
        return std::atan2(m_transform.m12(), m_transform.m11());
    if (key == u"transform.scale")
        return std::hypot(m_transform.m11(), m_transform.m12());
    if (key == u"backgroundColor")
        return m_backgroundColor;
    if (key == u"cornerRadius")
        return m_cornerRadius;
    if (key == u"shadowOpacity")
        return double(m_shadowOpacity);
    if (key == u"position")
        return m_view ? m_view->center() : m_frame.center();
    if (key == u"bounds")
        return bounds();
    return m_values.value(key);
}

float CALayer::presentationOpacity() const
{
    return float(presentationValue(QStringLiteral("opacity")).toDouble());
}

QTransform CALayer::presentationTransform() const
{
    // Asked of every sibling on each frame a view moves: most layers animate nothing.
    if (m_presented.isEmpty())
        return m_transform;
    QTransform t = m_transform;
    if (auto it = m_presented.constFind(QStringLiteral("transform")); it != m_presented.constEnd())
        t = it->value<QTransform>();
    for (const QString& key : {QStringLiteral("transform.rotation.z"), QStringLiteral("transform.rotation")}) {
        if (auto it = m_presented.constFind(key); it != m_presented.constEnd()) {
            QTransform r;
            r.rotateRadians(it->toDouble());
            t = r * t;
        }
    }
    if (auto it = m_presented.constFind(QStringLiteral("transform.scale")); it != m_presented.constEnd())
        t = QTransform::fromScale(it->toDouble(), it->toDouble()) * t;
    if (auto it = m_presented.constFind(QStringLiteral("transition.offset")); it != m_presented.constEnd())
        t = t * QTransform::fromTranslate(it->toPointF().x(), it->toPointF().y());
    return t;
}

bool CALayer::needsDisplayForKey(const QString& key) const
{
    return m_values.contains(key);
}

void CALayer::setNeedsDisplay()
{
    changed();
}

void CALayer::drawInContext(QPainter&)
{
}

QPainterPath CALayer::roundedOutline(const QRectF& bounds) const
{
    QPainterPath path;
    const qreal radius = std::min({presentationValue(QStringLiteral("cornerRadius")).toDouble(), bounds.width() / 2,
                                   bounds.height() / 2});
    if (radius > 0)
        path.addRoundedRect(bounds, radius, radius);
    else
        path.addRect(bounds);
    return path;
}

namespace {

bool isOpaque(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        if (!std::all_of(line, line + picture.width(), [](QRgb pixel) { return qAlpha(pixel) == 255; }))
            return false;
    }
    return true;
}

} // namespace

bool CALayer::needsCompositing() const
{
    const bool roundedClip = m_masksToBounds && m_cornerRadius > 0;
    const bool shadow = m_shadowOpacity > 0 && !m_masksToBounds && m_shadowColor.alpha() > 0;
    return m_shouldRasterize || presentationOpacity() < 1 || !presentationTransform().isIdentity() || shadow || m_mask || roundedClip ||
           m_presented.contains(QStringLiteral("transition.offset"));
}

bool CALayer::coversBoundsOpaquely(const QRectF& bounds) const
{
    if (m_cornerRadius > 0)
        return false;
    if (presentationValue(QStringLiteral("backgroundColor")).value<QColor>().alpha() == 255)
        return true;
    // A picture filling the bounds: a banner, a photo. Nine-part pictures are left out (their
    // middle is stretched from parts that may be drawn apart).
    if (m_contents.isNull() || m_contents.isResizable() ||
        !UIContentModeRect(m_contentsGravity, m_contents.size(), bounds).contains(bounds))
        return false;
    const QImage& image = m_contents.image();
    if (!m_contentsOpacity || m_contentsOpacity->first != image.cacheKey()) {
        const bool thirtyTwoBits = image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_ARGB32_Premultiplied;
        const bool opaque = !image.hasAlphaChannel() || isOpaque(thirtyTwoBits ? image : image.convertToFormat(QImage::Format_ARGB32));
        m_contentsOpacity = std::pair(image.cacheKey(), opaque);
    }
    return m_contentsOpacity->second;
}

void CALayer::renderBackgroundAndContents(QPainter& painter, const QRectF& bounds)
{
    const QColor background = presentationValue(QStringLiteral("backgroundColor")).value<QColor>();
    if (background.alpha() > 0) {
        if (m_cornerRadius > 0) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillPath(roundedOutline(bounds), background);
            painter.restore();
        } else {
            painter.fillRect(bounds, background);
        }
    }
    if (!m_contents.isNull()) {
        painter.save();
        if (m_masksToBounds)
            painter.setClipRect(bounds, Qt::IntersectClip);
        drawContents(painter, UIContentModeRect(m_contentsGravity, m_contents.size(), bounds));
        painter.restore();
    }
    painter.save();
    drawInContext(painter);
    painter.restore();
}


void CALayer::drawContents(QPainter& painter, const QRectF& target)
{
    const QImage& image = m_contents.image();
    // From points to the pixels painted: a widget's painter keeps the display's density in its
    // device transform (a grab's at twice the density included), not in its device.
    const QTransform toDevice = painter.deviceTransform();
    const qreal ratio = toDevice.m11();
    const QRectF device = toDevice.mapRect(target);
    // Unscaled pictures are copied by Qt anyway; nine-part pictures and turned or unevenly scaled
    // painters are drawn as they are.
    if (m_contents.isResizable() || toDevice.type() > QTransform::TxScale || ratio <= 0 || toDevice.m22() != ratio
        || device.size() == QSizeF(image.size())) {
        m_scaledContents = ScaledContents();
        m_contents.drawInRect(painter, target);
        return;
    }
    const QPointF corner(std::floor(device.x()), std::floor(device.y()));
    const QRectF placement = device.translated(-corner);
    ScaledContents& scaled = m_scaledContents;
    if (scaled.imageKey != image.cacheKey() || scaled.placement != placement)
        scaled = ScaledContents{image.cacheKey(), placement, 0, QImage()};
    if (scaled.picture.isNull() && ++scaled.draws < 2) {
        m_contents.drawInRect(painter, target);
        return;
    }
    if (scaled.picture.isNull()) {
        // Filtered as the painter would filter it in place: the same pixels, made once.
        QImage picture(QSize(int(std::ceil(placement.right())), int(std::ceil(placement.bottom()))),
                       QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter scaler(&picture);
        scaler.scale(ratio, ratio);
        m_contents.drawInRect(scaler, QRectF(placement.topLeft() / ratio, placement.size() / ratio));
        scaler.end();
        // An opaque picture covering whole pixels is copied line by line where one with an alpha
        // channel is blended, which Qt spreads over threads for a picture of a banner's size.
        if (isOpaque(picture))
            picture = std::move(picture).convertToFormat(QImage::Format_RGB32);
        picture.setDevicePixelRatio(ratio);
        scaled.picture = picture;
        detail::KeptPictures::keep(this, [this] { m_scaledContents = ScaledContents(); });
    }
    // Its first pixel on the device pixel the placement starts in, one picture pixel a device pixel.
    painter.drawImage(toDevice.inverted().map(corner), scaled.picture);
}

void CALayer::renderSublayersAndBorder(QPainter& painter, const QRectF& bounds)
{
    for (const auto& sublayer : m_sublayers) {
        if (!sublayer->m_hidden)
            sublayer->renderAsSublayer(painter);
    }
    if (m_borderWidth > 0 && m_borderColor.alpha() > 0) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, m_cornerRadius > 0);
        const qreal half = m_borderWidth / 2;
        const QRectF inner = bounds.adjusted(half, half, -half, -half);
        const qreal radius = std::max<qreal>(0, std::min({m_cornerRadius, bounds.width() / 2, bounds.height() / 2}) - half);
        painter.setPen(QPen(m_borderColor, m_borderWidth));
        painter.setBrush(Qt::NoBrush);
        if (radius > 0)
            painter.drawRoundedRect(inner, radius, radius);
        else
            painter.drawRect(inner);
        painter.restore();
    }
}

void CALayer::renderContent(QPainter& painter, const QRectF& bounds)
{
    renderBackgroundAndContents(painter, bounds);
    renderSublayersAndBorder(painter, bounds);
}

void CALayer::renderAsSublayer(QPainter& painter)
{
    const float opacity = presentationOpacity();
    if (opacity <= 0)
        return;
    painter.save();
    const QRectF local(QPointF(0, 0), m_frame.size());
    painter.translate(m_frame.topLeft());
    const QTransform transform = presentationTransform();
    if (!transform.isIdentity()) {
        const QPointF c = local.center();
        painter.setTransform(QTransform::fromTranslate(-c.x(), -c.y()) * transform * QTransform::fromTranslate(c.x(), c.y()) *
                             painter.transform());
    }
    painter.setOpacity(painter.opacity() * opacity);
    if (m_shadowOpacity > 0 && !m_masksToBounds)
        detail::paintShadow(painter, m_shadowPath.value_or(roundedOutline(local)), m_shadowColor, m_shadowOpacity,
                            m_shadowOffset, m_shadowRadius);
    if (m_mask)
        painter.setClipPath(maskPath(), Qt::IntersectClip);
    if (m_masksToBounds)
        painter.setClipPath(roundedOutline(local), Qt::IntersectClip);
    renderContent(painter, local);
    painter.restore();
}

void CALayer::changed()
{
    for (CALayer* layer = this; layer; layer = layer->m_superlayer) {
        if (layer->m_view) {
            layer->m_view->update();
            return;
        }
    }
}

void CALayer::presentationChanged(const QString& key)
{
    if (m_view)
        m_view->layerPresentationChanged(key);
    else
        changed();
}
