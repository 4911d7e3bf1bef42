#pragma once

#include "uikit/UIGeometry.h"
#include "uikit/UIImage.h"

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QSizeF>

#include <cstdint>

// Colouring pictures. Blend modes are the platform's numbers (0 normal, 3 overlay, 20 source
// atop, 22 destination in, ...); a mode Qt cannot draw draws as normal. Any thread.
inline constexpr std::int32_t kZEBBlendModeOverlay = 3;
inline constexpr std::int32_t kZEBBlendModeSourceAtop = 20;
inline constexpr std::int32_t kZEBBlendModeDestinationIn = 22;

// The image's shape in the colour (destination in).
UIImage zeb_imageWithTintColor(const UIImage& image, const QColor& color);
// The colour under the image's shading (overlay), kept to the image's shape.
UIImage zeb_imageWithGradientTintColor(const UIImage& image, const QColor& color);
// A picture of the image's size at the screen's scale filled with the colour, the image drawn
// over it with the mode and, unless the mode is destination in, once more with it. An invalid
// colour answers the image itself.
UIImage zeb_imageWithTintColor(const UIImage& image, const QColor& color, std::int32_t blendMode);
// The same with the painter's composition mode.
UIImage zeb_imageWithTintComposition(const UIImage& image, const QColor& color, QPainter::CompositionMode mode);
// A picture of that size at the screen's scale in the colour.
UIImage zeb_imageWithColor(const QColor& color, const QSizeF& size);
// Stretchable with the caps; a bottom and right of 0 leave a 1-point stretchable centre.
UIImage zeb_stretchableImageWithCapInsets(const UIImage& image, const UIEdgeInsets& capInsets);
// The image with the rectangle (points) coloured over it at the alpha level (source atop).
UIImage zeb_imageWithColor(const UIImage& image, const QColor& color, const QRectF& rect, double level);

// The painter's composition mode of a platform blend mode.
QPainter::CompositionMode zeb_compositionMode(std::int32_t blendMode);
