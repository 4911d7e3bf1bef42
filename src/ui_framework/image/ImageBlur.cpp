#include "ui_framework/image/ImageBlur.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr int kWeightBits = 14;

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

// The taps of one output line: the centre line and, for each distance k from 1 to the radius,
// the lines k before and k after it, each `count` bytes. The kernel is symmetric, so the two
// taps at the same distance share one weight: halfWeights[k] is the weight at distance k.
struct LineTaps {
    std::vector<const uchar*> before; // [0] is the centre
    std::vector<const uchar*> after;  // [0] unused
    const uint32_t* halfWeights = nullptr;
    // The weights of distances k and k + 1 (0 beyond the radius) in one word each, for even k:
    // the pairs in which the vector loop multiplies them.
    std::vector<uint32_t> weightPairs;
    int radius = 0;
};

constexpr uint32_t kRoundingHalf = 1u << (kWeightBits - 1);

// Written so that the compiler vectorises it on any processor: the line's sums are built tap by
// tap in `acc`, one pass over the line per tap.
void blurLinePortable(uchar* out, const LineTaps& taps, size_t count, uint32_t* acc)
{
    const uchar* centre = taps.before[0];
    for (size_t i = 0; i < count; ++i)
        acc[i] = taps.halfWeights[0] * centre[i];
    for (int k = 1; k <= taps.radius; ++k) {
        const uchar* before = taps.before[size_t(k)];
        const uchar* after = taps.after[size_t(k)];
        const uint32_t weight = taps.halfWeights[k];
        for (size_t i = 0; i < count; ++i)
            acc[i] += weight * (uint32_t(before[i]) + after[i]);
    }
    for (size_t i = 0; i < count; ++i)
        out[i] = uchar((acc[i] + kRoundingHalf) >> kWeightBits);
}

#if defined(__x86_64__)
inline uint32_t tapSum(const LineTaps& taps, size_t i)
{
    uint32_t sum = taps.halfWeights[0] * taps.before[0][i];
    for (int k = 1; k <= taps.radius; ++k)
        sum += taps.halfWeights[k] * (uint32_t(taps.before[size_t(k)][i]) + taps.after[size_t(k)][i]);
    return sum;
}

#define BLUR_AVX2 __attribute__((target("avx2")))

// 16 bytes at a distance k, as 16-bit words: the centre's for 0, the sum of the two taps for
// the others, nothing beyond the radius.
BLUR_AVX2 inline __m256i tapWords(const LineTaps& taps, int k, size_t i)
{
    if (k > taps.radius)
        return _mm256_setzero_si256();
    const auto* before = reinterpret_cast<const __m128i*>(taps.before[size_t(k)] + i);
    if (k == 0)
        return _mm256_cvtepu8_epi16(_mm_loadu_si128(before));
    const auto* after = reinterpret_cast<const __m128i*>(taps.after[size_t(k)] + i);
    return _mm256_add_epi16(_mm256_cvtepu8_epi16(_mm_loadu_si128(before)), _mm256_cvtepu8_epi16(_mm_loadu_si128(after)));
}

// 16 bytes of a line at a time, every tap summed in registers: the pair of bytes at a distance
// added as 16-bit words (at most 510), then two distances at once multiplied by their 16-bit
// weights and added into 32-bit sums with one pmaddwd. The weights are at most 1 << 14 and the
// sums those of the portable loop, so the result is the same to the bit.
BLUR_AVX2 void blurLineAvx2(uchar* out, const LineTaps& taps, size_t count)
{
    const __m256i half = _mm256_set1_epi32(int(kRoundingHalf));
    size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        // unpacklo/hi interleave within each 128-bit half: `low` holds bytes 0-3 and 8-11, `high`
        // bytes 4-7 and 12-15; packing them back below restores the order.
        __m256i low = half;
        __m256i high = half;
        for (int k = 0; k <= taps.radius; k += 2) {
            const __m256i a = tapWords(taps, k, i);
            const __m256i b = tapWords(taps, k + 1, i);
            const __m256i weights = _mm256_set1_epi32(int(taps.weightPairs[size_t(k / 2)]));
            low = _mm256_add_epi32(low, _mm256_madd_epi16(_mm256_unpacklo_epi16(a, b), weights));
            high = _mm256_add_epi32(high, _mm256_madd_epi16(_mm256_unpackhi_epi16(a, b), weights));
        }
        const __m256i packed = _mm256_packus_epi32(_mm256_srli_epi32(low, kWeightBits), _mm256_srli_epi32(high, kWeightBits));
        const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(packed, packed), 0b1000);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm256_castsi256_si128(bytes));
    }
    for (; i < count; ++i)
        out[i] = uchar((tapSum(taps, i) + kRoundingHalf) >> kWeightBits);
}

#undef BLUR_AVX2

bool hasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// One line through the fastest loop the processor runs.
class LineBlurrer {
public:
    LineBlurrer(size_t count, bool vectorised) : m_count(count)
    {
#if defined(__x86_64__)
        m_avx2 = vectorised && hasAvx2();
#else
        (void)vectorised;
#endif
        if (!m_avx2)
            m_acc.resize(count);
    }

    void blur(uchar* out, const LineTaps& taps)
    {
#if defined(__x86_64__)
        if (m_avx2)
            return blurLineAvx2(out, taps, m_count);
#endif
        blurLinePortable(out, taps, m_count, m_acc.data());
    }

private:
    size_t m_count;
    bool m_avx2 = false;
    std::vector<uint32_t> m_acc;
};

} // namespace

QImage gaussianBlurClamped(const QImage& image, double sigma)
{
    return image_blur_detail::gaussianBlurClamped(image, sigma, true);
}

QImage image_blur_detail::gaussianBlurClamped(const QImage& image, double sigma, bool vectorised)
{
    if (image.isNull() || !(sigma > 0))
        return image;
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = source.width();
    const int height = source.height();
    const int radius = std::max(1, int(std::ceil(3 * sigma)));
    const std::vector<uint32_t> weights = kernelWeights(sigma, radius);
    const size_t rowBytes = size_t(width) * 4;
    LineBlurrer blurrer(rowBytes, vectorised);
    LineTaps taps;
    taps.before.resize(size_t(radius) + 1);
    taps.after.resize(size_t(radius) + 1);
    taps.halfWeights = weights.data() + radius;
    taps.radius = radius;
    for (int k = 0; k <= radius; k += 2)
        taps.weightPairs.push_back(taps.halfWeights[k] | (k + 1 <= radius ? taps.halfWeights[k + 1] << 16 : 0));

    // Rows: each row padded with copies of its end pixels, then swept by the kernel, into a ring
    // of the rows the column pass still needs (the rows within the radius of the one it makes),
    // not a whole second picture: less memory to take and touch for every blur.
    const int ringRows = std::min(2 * radius + 1, height);
    std::vector<uchar> ring(size_t(ringRows) * rowBytes);
    const auto ringRow = [&](int y) { return ring.data() + size_t(y % ringRows) * rowBytes; };
    std::vector<uchar> padded((size_t(width) + 2 * size_t(radius)) * 4);
    LineTaps across = taps;
    const uchar* centre = padded.data() + size_t(radius) * 4;
    across.before[0] = centre;
    for (int k = 1; k <= radius; ++k) {
        across.before[size_t(k)] = centre - size_t(k) * 4;
        across.after[size_t(k)] = centre + size_t(k) * 4;
    }
    int rowsAcross = 0;
    const auto blurRowsUpTo = [&](int last) {
        for (; rowsAcross <= last; ++rowsAcross) {
            const uchar* row = source.constScanLine(rowsAcross);
            for (int i = 0; i < radius; ++i) {
                std::copy_n(row, 4, padded.data() + size_t(i) * 4);
                std::copy_n(row + rowBytes - 4, 4, padded.data() + (size_t(radius + width + i)) * 4);
            }
            std::copy_n(row, rowBytes, padded.data() + size_t(radius) * 4);
            blurrer.blur(ringRow(rowsAcross), across);
        }
    };

    // Columns: whole rows at once, the rows beyond the top and bottom clamped to them.
    QImage result(width, height, QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(image.devicePixelRatio());
    for (int y = 0; y < height; ++y) {
        blurRowsUpTo(std::min(y + radius, height - 1));
        taps.before[0] = ringRow(y);
        for (int k = 1; k <= radius; ++k) {
            taps.before[size_t(k)] = ringRow(std::max(y - k, 0));
            taps.after[size_t(k)] = ringRow(std::min(y + k, height - 1));
        }
        blurrer.blur(result.scanLine(y), taps);
    }
    return result;
}

UIImage blurredAvatarBackground(const UIImage& image, double radius)
{
    if (image.isNull())
        return image;
    return UIImage(gaussianBlurClamped(image.image(), radius), image.scale());
}
