#include "ui_framework/view/CircleAvatarView.h"

#include "ui_framework/view/detail/RenderedCircles.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <cmath>

CircleAvatarView::CircleAvatarView(const QRectF& frame) : UIView(frame)
{
    setBackgroundColor(Qt::transparent);
    setOpaque(false);
    layer()->setShadowRadius(m_shadowRadius);
    layer()->setShadowColor(m_shadowColor);
    layer()->setShadowOffset(QSizeF(0, 0));
    showShadowOnlyWithRadius();
}

void CircleAvatarView::showShadowOnlyWithRadius()
{
    // At the default radius the shadow lies exactly under the picture and cannot be seen; the
    // layer draws none then, rather than a hard shadow of subviews such as a badge.
    layer()->setShadowOpacity(m_shadowRadius > kNoShadowRadius ? 0.9f : 0.0f);
}

CircleAvatarView::~CircleAvatarView()
{
    cancelCurrentImageLoad();
}

void CircleAvatarView::setImage(const UIImage& image)
{
    if (image.isSameImage(m_image) && image.isNull() == m_image.isNull())
        return;
    m_image = image;
    setNeedsDisplay();
}

void CircleAvatarView::setInnerBackgroundColor(const QColor& color)
{
    if (color == m_innerBackgroundColor)
        return;
    m_innerBackgroundColor = color;
    setNeedsDisplay();
}

void CircleAvatarView::setBorderWith(double width)
{
    if (width == m_borderWith)
        return;
    m_borderWith = width;
    setNeedsDisplay();
}

void CircleAvatarView::setBorderColor(const QColor& color)
{
    if (color == m_borderColor)
        return;
    m_borderColor = color;
    setNeedsDisplay();
}

void CircleAvatarView::setShadowRadius(double radius)
{
    if (radius == m_shadowRadius)
        return;
    m_shadowRadius = radius;
    layer()->setShadowRadius(radius);
    showShadowOnlyWithRadius();
    setNeedsDisplay();
}

void CircleAvatarView::setShadowColor(const QColor& color)
{
    if (color == m_shadowColor)
        return;
    m_shadowColor = color;
    layer()->setShadowColor(color);
}

void CircleAvatarView::setEdgeStyle(qint64 style)
{
    if (style == m_edgeStyle)
        return;
    m_edgeStyle = style;
    setNeedsDisplay();
}

void CircleAvatarView::setContentEdge(const UIEdgeInsets& insets)
{
    if (insets == m_contentEdge)
        return;
    m_contentEdge = insets;
    setNeedsDisplay();
}

void CircleAvatarView::setEdgeImage(const UIImage& image)
{
    if (image.isSameImage(m_edgeImage) && image.isNull() == m_edgeImage.isNull())
        return;
    m_edgeImage = image;
    setNeedsDisplay();
}

void CircleAvatarView::layoutSubviews()
{
    UIView::layoutSubviews();
    if (m_shadowRadius > kNoShadowRadius) {
        QPainterPath ellipse;
        ellipse.addEllipse(bounds());
        layer()->setShadowPath(ellipse);
    } else {
        layer()->setShadowPath(std::nullopt);
    }
}

QRectF CircleAvatarView::imageRectForContentMode(UIViewContentMode mode, const QSizeF& imageSize, const QRectF& outer)
{
    const qreal w = imageSize.width();
    const qreal h = imageSize.height();
    const qreal W = outer.width();
    const qreal H = outer.height();
    switch (mode) {
    case UIViewContentMode::ScaleToFill:
    case UIViewContentMode::Redraw:
        return outer;
    case UIViewContentMode::ScaleAspectFit: {
        if (w <= 0 || h <= 0)
            return {};
        const qreal s = w > h ? W / w : H / h;
        return w > h ? QRectF(0, (H - h * s) / 2, w * s, h * s) : QRectF((W - w * s) / 2, 0, w * s, h * s);
    }
    case UIViewContentMode::ScaleAspectFill: {
        if (w <= 0 || h <= 0)
            return {};
        const qreal s = w > h ? H / h : W / w;
        return w > h ? QRectF((W - w * s) / 2, 0, w * s, h * s) : QRectF(0, (H - h * s) / 2, w * s, h * s);
    }
    case UIViewContentMode::Center:
        return QRectF((W - w) / 2, (H - h) / 2, w, h);
    case UIViewContentMode::Top:
        return QRectF((W - w) / 2, 0, w, h);
    case UIViewContentMode::Bottom:
        return QRectF((W - w) / 2, H - h, w, h);
    case UIViewContentMode::Left:
        return QRectF(0, (H - h) / 2, w, h);
    case UIViewContentMode::Right:
        return QRectF(W - w, (H - h) / 2, w, h);
    case UIViewContentMode::TopLeft:
        return QRectF(0, 0, w, h);
    case UIViewContentMode::TopRight:
        return QRectF(W - w, 0, w, h);
    case UIViewContentMode::BottomLeft:
        return QRectF(0, H - h, w, h);
    case UIViewContentMode::BottomRight:
        return QRectF(W - w, H - h, w, h);
    }
    return {};
}

void CircleAvatarView::drawRect(QPainter& painter, const QRectF&)
{
    // Only a view lying unscaled and unrotated on the device's pixels draws from the shared
    // renderings; one under a transform of its own (an animation's) paints itself.
    const QTransform device = painter.deviceTransform();
    const qreal scale = painter.device() ? painter.device()->devicePixelRatio() : 1;
    if (device.type() > QTransform::TxScale || device.m11() != scale || device.m22() != scale) {
        paintCircle(painter);
        return;
    }
    const QPointF corner = device.map(bounds().topLeft());
    const QPointF quarters(std::round(corner.x() * 4), std::round(corner.y() * 4));
    const QPointF pixel(std::floor(quarters.x() / 4), std::floor(quarters.y() / 4));
    rendered_circles::Look look{
        .picture = rendered_circles::Picture::of(m_image),
        .edge = m_edgeStyle == 1 ? rendered_circles::Picture::of(m_edgeImage) : rendered_circles::Picture{},
        .edgeStyle = m_edgeStyle,
        .contentEdge = m_edgeStyle == 1 ? m_contentEdge : UIEdgeInsets{},
        .borderWidth = m_borderWith,
        .borderColor = m_borderColor.rgba(),
        .innerColor = m_innerBackgroundColor.rgba(),
        .contentMode = int(contentMode()),
        .size = bounds().size(),
        .scale = scale,
        .phase = (quarters - pixel * 4).toPoint(),
    };
    const QImage* rendering = rendered_circles::rendering(look, [this](QPainter& onto) {
        onto.translate(-bounds().topLeft());
        paintCircle(onto);
    });
    if (!rendering) {
        paintCircle(painter);
        return;
    }
    // Its pixels onto the device's, where the view's corner falls.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(bounds().topLeft() + (pixel - corner) / scale, *rendering);
    painter.restore();
}

void CircleAvatarView::releaseRenderings()
{
    rendered_circles::releaseAll();
}

void CircleAvatarView::paintCircle(QPainter& painter) const
{
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QRectF outer = bounds();
    if (m_edgeStyle == 1) {
        m_edgeImage.drawInRect(painter, bounds());
        if (!m_contentEdge.isZero())
            outer = m_contentEdge.inset(bounds());
    }
    QPainterPath outerPath;
    outerPath.addEllipse(outer);
    QPainterPath innerPath;
    innerPath.addEllipse(outer.adjusted(m_borderWith, m_borderWith, -m_borderWith, -m_borderWith));
    painter.fillPath(outerPath, m_borderColor);
    painter.fillPath(innerPath, m_innerBackgroundColor);
    if (!m_image.isNull()) {
        painter.setClipPath(innerPath);
        m_image.drawInRect(painter, imageRectForContentMode(contentMode(), m_image.size(), outer));
    }
    painter.restore();
}

void CircleAvatarView::setRemoteImageWithURL(const QUrl& url, const UIImage& placeholder, ImageLoaderOptions options,
                                             ImageLoader::ProgressBlock progress, CompletedBlock completed)
{
    cancelCurrentImageLoad();
    setImage(placeholder);
    if (url.isEmpty())
        return;
    QPointer<CircleAvatarView> guard(this);
    m_load = ImageLoader::sharedManager().loadImageWithURL(
        url, options, std::move(progress),
        [guard, completed = std::move(completed)](const UIImage& image, const platform::Error& error, ImageCacheType type,
                                                  const QUrl& loadedURL, bool finished) {
            if (!guard)
                return;
            if (!image.isNull()) {
                guard->setImage(image);
                guard->setNeedsLayout();
            }
            if (finished && completed)
                completed(image, error, type, loadedURL, finished);
        });
}

void CircleAvatarView::cancelCurrentImageLoad()
{
    if (auto load = std::exchange(m_load, nullptr))
        load->cancel();
}
