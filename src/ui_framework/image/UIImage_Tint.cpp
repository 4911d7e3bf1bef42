#include "ui_framework/image/UIImage_Tint.h"

#include "ui_framework/image/ImageDrawing.h"

UIImage imageWithColor(const QColor& color, const QSizeF& size)
{
    return imagedrawing::drawImage(size, imagedrawing::screenScale(),
                                   [&](QPainter& painter) { painter.fillRect(QRectF(QPointF(0, 0), size), color); });
}

UIImage imageWithTintColor(const UIImage& image, const QColor& color, QPainter::CompositionMode mode)
{
    if (!color.isValid() || image.isNull())
        return image;
    const QRectF rect(QPointF(0, 0), image.size());
    return imagedrawing::drawImage(image.size(), imagedrawing::screenScale(), [&](QPainter& painter) {
        painter.fillRect(rect, color);
        painter.setCompositionMode(mode);
        imagedrawing::drawStretched(painter, image, rect);
        if (mode != QPainter::CompositionMode_DestinationIn) {
            painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            imagedrawing::drawStretched(painter, image, rect);
        }
    });
}

UIImage imageWithTintColor(const UIImage& image, const QColor& color)
{
    return imageWithTintColor(image, color, QPainter::CompositionMode_DestinationIn);
}

UIImage imageWithGradientTintColor(const UIImage& image, const QColor& color)
{
    return imageWithTintColor(image, color, QPainter::CompositionMode_Overlay);
}

UIImage stretchableImageWithCapInsets(const UIImage& image, UIEdgeInsets capInsets)
{
    if (capInsets.bottom == 0 && capInsets.right == 0) {
        capInsets.bottom = image.size().height() - capInsets.top - 1;
        capInsets.right = image.size().width() - capInsets.left - 1;
    }
    return image.resizableImageWithCapInsets(capInsets, UIImageResizingMode::Stretch);
}

UIImage imageWithColor(const UIImage& image, const QColor& color, const QRectF& rect, qreal level)
{
    if (image.isNull())
        return image;
    return imagedrawing::drawImage(image.size(), image.scale(), [&](QPainter& painter) {
        imagedrawing::drawStretched(painter, image, QRectF(QPointF(0, 0), image.size()));
        painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        painter.setOpacity(level);
        painter.fillRect(rect, color);
    });
}
