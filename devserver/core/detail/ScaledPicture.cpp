#include "devserver/core/detail/ScaledPicture.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace devserver::detail {

std::optional<QByteArray> scaledJpeg(const QByteArray& picture, int longestSide)
{
    QImage image = QImage::fromData(picture);
    if (image.isNull())
        return std::nullopt;
    if (image.width() > longestSide || image.height() > longestSide)
        image = image.scaled(longestSide, longestSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // JPEG has no transparency: what was transparent turns white, not black.
    if (image.hasAlphaChannel()) {
        QImage opaque(image.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter(&opaque).drawImage(0, 0, image);
        image = opaque;
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", 80))
        return std::nullopt;
    return jpeg;
}

} // namespace devserver::detail
