#include "foundation_sdk/ui/ZEBImageColor.h"

#include "foundation_sdk/ui/ImageDrawing.h"

#include <array>

QPainter::CompositionMode zeb_compositionMode(std::int32_t blendMode)
{
    using Mode = QPainter::CompositionMode;
    // Hue, saturation, colour, luminosity (12 to 15) and plus-darker (26) have no Qt mode.
    static constexpr std::array<Mode, 28> modes{
        Mode::CompositionMode_SourceOver,      Mode::CompositionMode_Multiply,
        Mode::CompositionMode_Screen,          Mode::CompositionMode_Overlay,
        Mode::CompositionMode_Darken,          Mode::CompositionMode_Lighten,
        Mode::CompositionMode_ColorDodge,      Mode::CompositionMode_ColorBurn,
        Mode::CompositionMode_SoftLight,       Mode::CompositionMode_HardLight,
        Mode::CompositionMode_Difference,      Mode::CompositionMode_Exclusion,
        Mode::CompositionMode_SourceOver,      Mode::CompositionMode_SourceOver,
        Mode::CompositionMode_SourceOver,      Mode::CompositionMode_SourceOver,
        Mode::CompositionMode_Clear,           Mode::CompositionMode_Source,
        Mode::CompositionMode_SourceIn,        Mode::CompositionMode_SourceOut,
        Mode::CompositionMode_SourceAtop,      Mode::CompositionMode_DestinationOver,
        Mode::CompositionMode_DestinationIn,   Mode::CompositionMode_DestinationOut,
        Mode::CompositionMode_DestinationAtop, Mode::CompositionMode_Xor,
        Mode::CompositionMode_SourceOver,      Mode::CompositionMode_Plus,
    };
    return blendMode >= 0 && blendMode < std::int32_t(modes.size()) ? modes[blendMode] : Mode::CompositionMode_SourceOver;
}

UIImage zeb_imageWithTintColor(const UIImage& image, const QColor& color)
{
    return zeb_imageWithTintComposition(image, color, QPainter::CompositionMode_DestinationIn);
}

UIImage zeb_imageWithGradientTintColor(const UIImage& image, const QColor& color)
{
    return zeb_imageWithTintComposition(image, color, QPainter::CompositionMode_Overlay);
}

UIImage zeb_imageWithTintColor(const UIImage& image, const QColor& color, std::int32_t blendMode)
{
    return zeb_imageWithTintComposition(image, color, zeb_compositionMode(blendMode));
}

UIImage zeb_imageWithTintComposition(const UIImage& image, const QColor& color, QPainter::CompositionMode mode)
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

UIImage zeb_imageWithColor(const QColor& color, const QSizeF& size)
{
    return imagedrawing::drawImage(size, imagedrawing::screenScale(),
                                   [&](QPainter& painter) { painter.fillRect(QRectF(QPointF(0, 0), size), color); });
}

UIImage zeb_stretchableImageWithCapInsets(const UIImage& image, const UIEdgeInsets& capInsets)
{
    UIEdgeInsets caps = capInsets;
    if (caps.bottom == 0 && caps.right == 0) {
        caps.bottom = image.size().height() - caps.top - 1;
        caps.right = image.size().width() - caps.left - 1;
    }
    return image.resizableImageWithCapInsets(caps, UIImageResizingMode::Stretch);
}

UIImage zeb_imageWithColor(const UIImage& image, const QColor& color, const QRectF& rect, double level)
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
