#pragma once

#include "uikit/UIImage.h"

#include <QImage>

// A Gaussian blur with clamped edges: pixels beyond the border repeat the border, so the edges
// do not darken or fade. `sigma` is the standard deviation in pixels (the "radius" of the
// platform's Gaussian filter); the kernel reaches three of them each way. The result has the
// input's size, in premultiplied ARGB32; a null image or a sigma of 0 or less gives the input
// unchanged. Separable, so its cost grows with the radius rather than its square. Any thread.
QImage gaussianBlurClamped(const QImage& image, double sigma);

namespace image_blur_detail {
// The same, with `vectorised` false keeping to the loop every processor runs (so tests can hold
// the processor-specific loop to it).
QImage gaussianBlurClamped(const QImage& image, double sigma, bool vectorised);
} // namespace image_blur_detail

// The avatar background's blur: radius 8 in the bitmap's pixels, the image's scale kept.
UIImage blurredAvatarBackground(const UIImage& image, double radius = 8);
