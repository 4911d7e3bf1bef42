#include "foundation_sdk/ui/ZEBImageColor.h"

#include "foundation_sdk/ui/detail/ZEBBitmapContext.h"

#include "uikit/UIScreen.h"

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
    return zeb_imageWithTintColor(image, color, kZEBBlendModeDestinationIn);
}

UIImage zeb_imageWithGradientTintColor(const UIImage& image, const QColor& color)
{
    return zeb_imageWithTintColor(image, color, kZEBBlendModeOverlay);
}

UIImage zeb_imageWithTintColor(const UIImage& image, const QColor& color, std::int32_t blendMode)
{
    if (!color.isValid())
        return image;
    const QRectF bounds(QPointF(), image.size());
    ZEBBitmapContext context(bounds.size(), UIScreen::mainScreen()->scale());
    QPainter& painter = context.painter();
    painter.fillRect(bounds, color);
    painter.setCompositionMode(zeb_compositionMode(blendMode));
    context.draw(image, bounds);
    if (blendMode != kZEBBlendModeDestinationIn) {
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        context.draw(image, bounds);
    }
    return context.image();
}

UIImage zeb_imageWithColor(const QColor& color, const QSizeF& size)
{
    ZEBBitmapContext context(size, UIScreen::mainScreen()->scale());
    context.painter().fillRect(QRectF(QPointF(), size), color);
    return context.image();
}

UIImage zeb_stretchableImageWithCapInsets(const UIImage& image, const UIEdgeInsets& capInsets)
{
    UIEdgeInsets caps = capInsets;
    if (caps.bottom == 0 && caps.right == 0) {
        caps.bottom = image.size().height() - (caps.top + 1);
        caps.right = image.size().width() - (caps.left + 1);
    }
    return image.resizableImageWithCapInsets(caps);
}

UIImage zeb_imageWithColor(const UIImage& image, const QColor& color, const QRectF& rect, double level)
{
    ZEBBitmapContext context(image.size(), image.scale());
    context.draw(image, QRectF(QPointF(), image.size()));
    QPainter& painter = context.painter();
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.setOpacity(level);
    painter.fillRect(rect, color);
    return context.image();
}
