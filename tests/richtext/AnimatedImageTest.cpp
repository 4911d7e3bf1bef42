// Animated pictures decoded from bytes: every frame with its duration, and no more decoded frames
// than the budget however many frames a small file describes.
#include "richtext/AnimatedImage.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int value : values)
        out += char(value);
    return out;
}

QByteArray le16(int value)
{
    return bytes({value & 0xFF, (value >> 8) & 0xFF});
}

// A GIF of `frames` frames on a square canvas of `side` pixels, each frame one pixel drawn
// for 100 ms: some forty bytes per frame, whatever the canvas.
QByteArray gifOf(int side, int frames)
{
    QByteArray data = QByteArrayLiteral("GIF89a") + le16(side) + le16(side);
    data += bytes({0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF}); // two colours
    data += bytes({0x21, 0xFF, 0x0B}) + QByteArrayLiteral("NETSCAPE2.0") + bytes({0x03, 0x01, 0x00, 0x00, 0x00});
    for (int i = 0; i < frames; ++i) {
        data += bytes({0x21, 0xF9, 0x04, 0x00, 0x0A, 0x00, 0x00, 0x00});
        data += bytes({0x2C}) + le16(0) + le16(0) + le16(1) + le16(1) + bytes({0x00});
        data += bytes({0x02, 0x02, 0x44, 0x01, 0x00});
    }
    return data + bytes({0x3B});
}

} // namespace

TEST(AnimatedImageTest, EveryFrameOfAnAnimationIsDecodedWithItsDuration)
{
    const AnimatedImage picture = AnimatedImage::fromData(gifOf(4, 3));
    ASSERT_EQ(picture.frames().size(), 3);
    EXPECT_EQ(picture.frameDurations(), QList<int>({100, 100, 100}));
    EXPECT_EQ(picture.size(), QSizeF(4, 4));
    EXPECT_TRUE(AnimatedImage::fromData(QByteArrayLiteral("not a picture")).isNull());
}

TEST(AnimatedImageTest, ASmallFileOfManyLargeFramesKeepsOnlyTheFramesOfTheBudget)
{
    // 2048 x 2048 frames of 16 MiB each: forty of them would take 640 MiB.
    const QByteArray file = gifOf(2048, 40);
    ASSERT_LT(file.size(), 2048);
    const AnimatedImage picture = AnimatedImage::fromData(file);
    ASSERT_FALSE(picture.isNull());
    qsizetype decoded = 0;
    for (const QImage& frame : picture.frames())
        decoded += frame.sizeInBytes();
    EXPECT_LE(decoded, AnimatedImage::kMaxDecodedBytes);
    EXPECT_EQ(picture.frames().size(), AnimatedImage::kMaxDecodedBytes / (2048 * 2048 * 4));
    EXPECT_EQ(picture.frameDurations().size(), picture.frames().size());
}
