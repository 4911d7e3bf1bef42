#include "ui_framework/image/ImageBlur.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kWeightBits = 14;

// The baseline x86-64 has no 32-bit vector multiply: a second copy of the hot loops for AVX2,
// picked at load time, makes the blur about 2.7 times faster where the processor has it.
#if defined(__x86_64__)
#define BLUR_HOT_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define BLUR_HOT_LOOP
#endif

// Fixed-point weights of a normalised Gaussian from -radius to +radius; they sum to exactly
// 1 << kWeightBits, so a flat area stays flat, and are symmetric about the centre.
std::vector<uint32_t> kernelWeights(double sigma, int radius)
{
    std::vector<double> exact(size_t(2 * radius + 1));
    double sum = 0;
    for (int k = -radius; k <= radius; ++k) {
        exact[size_t(k + radius)] = std::exp(-(k * k) / (2 * sigma * sigma));
        sum += exact[size_t(k + radius)];
    }
    std::vector<uint32_t> weights(exact.size());
    uint32_t total = 0;
    for (size_t i = 0; i < exact.size(); ++i) {
        weights[i] = uint32_t(std::lround(exact[i] / sum * (1 << kWeightBits)));
        total += weights[i];
    }
    // Rounding leaves the sum a little off; the centre takes the difference.
    weights[size_t(radius)] += (1u << kWeightBits) - total;
    return weights;
}

// The two loops both passes spend their time in, written so that the compiler vectorises them.
// acc[i] = weight * centre[i], for `count` bytes:
BLUR_HOT_LOOP void startWith(uint32_t* acc, const uchar* centre, size_t count, uint32_t weight)
{
    for (size_t i = 0; i < count; ++i)
        acc[i] = weight * centre[i];
}

// acc[i] += weight * (before[i] + after[i]): the kernel is symmetric, so the two taps at the same
// distance from the centre share one multiply.
BLUR_HOT_LOOP void accumulatePair(uint32_t* acc, const uchar* before, const uchar* after, size_t count,
                                  uint32_t weight)
{
    for (size_t i = 0; i < count; ++i)
        acc[i] += weight * (uint32_t(before[i]) + after[i]);
}
#undef BLUR_HOT_LOOP

inline void store(uchar* out, const uint32_t* acc, size_t count)
{
    constexpr uint32_t half = 1u << (kWeightBits - 1);
    for (size_t i = 0; i < count; ++i)
        out[i] = uchar((acc[i] + half) >> kWeightBits);
}

} // namespace

QImage gaussianBlurClamped(const QImage& image, double sigma)
{
    if (image.isNull() || !(sigma > 0))
        return image;
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = source.width();
    const int height = source.height();
    const int radius = std::max(1, int(std::ceil(3 * sigma)));
    const std::vector<uint32_t> weights = kernelWeights(sigma, radius);
    const size_t rowBytes = size_t(width) * 4;

    // Rows: each row padded with copies of its end pixels, then swept by the kernel.
    QImage across(width, height, QImage::Format_ARGB32_Premultiplied);
    std::vector<uchar> padded((size_t(width) + 2 * size_t(radius)) * 4);
    std::vector<uint32_t> acc(rowBytes);
    for (int y = 0; y < height; ++y) {
        const uchar* row = source.constScanLine(y);
        for (int i = 0; i < radius; ++i) {
            std::copy_n(row, 4, padded.data() + size_t(i) * 4);
            std::copy_n(row + rowBytes - 4, 4, padded.data() + (size_t(radius + width + i)) * 4);
        }
        std::copy_n(row, rowBytes, padded.data() + size_t(radius) * 4);
        const uchar* centre = padded.data() + size_t(radius) * 4;
        startWith(acc.data(), centre, rowBytes, weights[size_t(radius)]);
        for (int k = 1; k <= radius; ++k)
            accumulatePair(acc.data(), centre - size_t(k) * 4, centre + size_t(k) * 4, rowBytes,
                           weights[size_t(radius + k)]);
        store(across.scanLine(y), acc.data(), rowBytes);
    }

    // Columns: whole rows at once, the rows beyond the top and bottom clamped to them.
    QImage result(width, height, QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(image.devicePixelRatio());
    for (int y = 0; y < height; ++y) {
        startWith(acc.data(), across.constScanLine(y), rowBytes, weights[size_t(radius)]);
        for (int k = 1; k <= radius; ++k)
            accumulatePair(acc.data(), across.constScanLine(std::max(y - k, 0)),
                           across.constScanLine(std::min(y + k, height - 1)), rowBytes, weights[size_t(radius + k)]);
        store(result.scanLine(y), acc.data(), rowBytes);
    }
    return result;
}

UIImage blurredAvatarBackground(const UIImage& image, double radius)
{
    if (image.isNull())
        return image;
    return UIImage(gaussianBlurClamped(image.image(), radius), image.scale());
}
