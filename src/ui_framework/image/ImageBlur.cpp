#include "ui_framework/image/ImageBlur.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kWeightBits = 14;

// Fixed-point weights of a normalised Gaussian from -radius to +radius; they sum to exactly
// 1 << kWeightBits, so a flat area stays flat.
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

// acc[i] += weight * src[i] for `count` bytes: the one loop both passes spend their time in,
// written so that the compiler vectorises it.
inline void accumulate(uint32_t* acc, const uchar* src, size_t count, uint32_t weight)
{
    for (size_t i = 0; i < count; ++i)
        acc[i] += weight * src[i];
}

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
        std::fill(acc.begin(), acc.end(), 0);
        for (int k = 0; k <= 2 * radius; ++k)
            accumulate(acc.data(), padded.data() + size_t(k) * 4, rowBytes, weights[size_t(k)]);
        store(across.scanLine(y), acc.data(), rowBytes);
    }

    // Columns: whole rows at once, the rows beyond the top and bottom clamped to them.
    QImage result(width, height, QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(image.devicePixelRatio());
    for (int y = 0; y < height; ++y) {
        std::fill(acc.begin(), acc.end(), 0);
        for (int k = -radius; k <= radius; ++k) {
            const int from = std::clamp(y + k, 0, height - 1);
            accumulate(acc.data(), across.constScanLine(from), rowBytes, weights[size_t(k + radius)]);
        }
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
