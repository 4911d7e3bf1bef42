#pragma once

#include <QByteArray>
#include <QImage>

namespace devserver::detail {

// The demo people's pictures, drawn from a number (the caller mixes the uid and the picture's
// change time) so that the same picture always looks the same and no image file ships with
// the server: an avatar is a mirrored 5 x 5 pattern in one
// colour on a light ground, a show or photo-wall picture a landscape of bands and a sun.
// PNG bytes, or the drawn image itself for a caller that encodes it otherwise (a JPEG drawn
// straight from it has the same bytes as one from the decoded PNG, without the round trip).
// Needs no GUI application object. Thread-safe.
class PictureMaker {
public:
    static QByteArray avatarPng(quint64 look, int size);
    static QByteArray photoPng(quint64 look, int width, int height);
    static QImage avatar(quint64 look, int size);
    static QImage photo(quint64 look, int width, int height);
};

} // namespace devserver::detail
