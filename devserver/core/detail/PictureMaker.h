#pragma once

#include <QByteArray>
#include <QImage>

namespace devserver::detail {

// The demo people's pictures, drawn from a number (the caller mixes the uid and the picture's
// change time) so that the same picture always looks the same and no image file ships with
// the server: an avatar is a mirrored 5 x 5 pattern in one
// colour on a light ground, a show or photo-wall picture a landscape of bands and a sun.
// Encoded as PNG or as JPEG (quality 85, drawn straight from the image: the same bytes as a JPEG
// of the decoded PNG, without the round trip), or the drawn image itself.
//
// The same number and size always give the same bytes, so the encoded pictures are kept once per
// process, up to some megabytes: every backend a test process starts seeds the same ones.
// Needs no GUI application object. Thread-safe.
class PictureMaker {
public:
    static QByteArray avatarPng(quint64 look, int size);
    static QByteArray photoPng(quint64 look, int width, int height);
    static QByteArray avatarJpeg(quint64 look, int size);
    static QByteArray photoJpeg(quint64 look, int width, int height);
    static QImage avatar(quint64 look, int size);
    static QImage photo(quint64 look, int width, int height);
};

} // namespace devserver::detail
