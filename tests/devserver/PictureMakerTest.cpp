// The demo pictures encoded straight from their drawing: a JPEG made from the drawn image has the
// bytes of one made from its decoded PNG, so the seed's photos and avatars look as they always did;
// and the pictures kept once drawn.
#include "devserver/core/detail/PictureMaker.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <thread>

using devserver::detail::PictureMaker;

namespace {

QByteArray jpegOf(const QImage& image)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return jpeg;
}

} // namespace

TEST(PictureMaker, AJpegOfTheDrawingHasTheBytesOfOneOfItsDecodedPng)
{
    struct Case {
        const char* name;
        QImage drawn;
        QByteArray png;
    };
    const Case cases[] = {
        {"avatar", PictureMaker::avatar(0x1234, 160), PictureMaker::avatarPng(0x1234, 160)},
        {"photo", PictureMaker::photo(0x5eed, 640, 480), PictureMaker::photoPng(0x5eed, 640, 480)},
    };
    for (const Case& c : cases) {
        const QImage decoded = QImage::fromData(c.png, "PNG");
        ASSERT_FALSE(decoded.isNull()) << c.name;
        EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), c.drawn) << c.name;
        EXPECT_EQ(jpegOf(decoded.convertToFormat(QImage::Format_RGB32)), jpegOf(c.drawn)) << c.name;
    }
}

// The pictures are kept once drawn: asked again, or on another thread, they are the same bytes,
// those of the drawing's own encoding.
TEST(PictureMaker, KeptPicturesAreTheBytesOfTheirDrawing)
{
    const QByteArray avatar = PictureMaker::avatarJpeg(0x4321, 160);
    const QByteArray photo = PictureMaker::photoJpeg(0x5eee, 320, 240);
    EXPECT_EQ(avatar, jpegOf(PictureMaker::avatar(0x4321, 160)));
    EXPECT_EQ(photo, jpegOf(PictureMaker::photo(0x5eee, 320, 240)));
    EXPECT_EQ(PictureMaker::avatarJpeg(0x4321, 160), avatar);
    EXPECT_NE(PictureMaker::avatarJpeg(0x4321, 96), avatar) << "each size is a picture of its own";
    EXPECT_NE(PictureMaker::avatarPng(0x4321, 160), avatar) << "and each encoding";

    QByteArray fromAnotherThread;
    std::thread([&] { fromAnotherThread = PictureMaker::photoJpeg(0x5eee, 320, 240); }).join();
    EXPECT_EQ(fromAnotherThread, photo);
}
