// The demo pictures encoded straight from their drawing: a JPEG made from the drawn image has the
// bytes of one made from its decoded PNG, so the seed's photos and avatars look as they always did.
#include "devserver/core/detail/PictureMaker.h"

#include <QBuffer>

#include <gtest/gtest.h>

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
