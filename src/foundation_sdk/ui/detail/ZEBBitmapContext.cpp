#include "foundation_sdk/ui/detail/ZEBBitmapContext.h"

#include <cmath>

ZEBBitmapContext::ZEBBitmapContext(const QSizeF& size, qreal scale) : m_scale(scale)
{
    const QSize pixels(static_cast<int>(std::lround(size.width() * scale)),
                       static_cast<int>(std::lround(size.height() * scale)));
    if (pixels.width() > 0 && pixels.height() > 0) {
        m_bitmap = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_bitmap.fill(Qt::transparent);
        m_bitmap.setDevicePixelRatio(scale);
    }
    m_painter.emplace();
    if (!m_bitmap.isNull()) {
        m_painter->begin(&m_bitmap);
        m_painter->setRenderHint(QPainter::SmoothPixmapTransform);
        m_painter->setRenderHint(QPainter::Antialiasing);
    }
}

ZEBBitmapContext::~ZEBBitmapContext() = default;

void ZEBBitmapContext::draw(const UIImage& image, const QRectF& rect)
{
    if (m_painter->isActive() && !image.isNull())
        m_painter->drawImage(rect, image.image());
}

UIImage ZEBBitmapContext::image()
{
    if (m_painter->isActive())
        m_painter->end();
    return m_bitmap.isNull() ? UIImage() : UIImage(m_bitmap, m_scale);
}
