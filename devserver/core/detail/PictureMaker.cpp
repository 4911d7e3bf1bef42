#include "devserver/core/detail/PictureMaker.h"

#include <QBuffer>
#include <QCache>
#include <QColor>
#include <QCryptographicHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <mutex>
#include <tuple>

namespace devserver::detail {

namespace {

constexpr int kPatternCells = 5;

QByteArray seedBytes(quint64 look)
{
    return QCryptographicHash::hash(QByteArray::number(look), QCryptographicHash::Sha256);
}

QColor colourFrom(const QByteArray& seed, int at, int saturation, int value)
{
    const int hue = (static_cast<quint8>(seed.at(at)) * 360) / 256;
    return QColor::fromHsv(hue, saturation, value);
}

enum class Kind { Avatar, Photo };
enum class Encoding { Png, Jpeg };

struct PictureKey {
    Kind kind;
    Encoding encoding;
    quint64 look;
    int width;
    int height;

    friend bool operator==(const PictureKey& a, const PictureKey& b)
    {
        return std::tie(a.kind, a.encoding, a.look, a.width, a.height)
            == std::tie(b.kind, b.encoding, b.look, b.width, b.height);
    }
    friend size_t qHash(const PictureKey& key, size_t seed = 0)
    {
        return qHashMulti(seed, int(key.kind), int(key.encoding), key.look, key.width, key.height);
    }
};

// A backend's seed draws some forty pictures, a few hundred kilobytes in all; the bound only keeps
// a long-running backend, whose avatars change, from growing without end.
constexpr qsizetype kKeptBytes = 16 * 1024 * 1024;

QByteArray encode(const QImage& image, Encoding encoding)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (encoding == Encoding::Png)
        image.save(&buffer, "PNG");
    else
        image.save(&buffer, "JPEG", 85);
    return bytes;
}

// Drawn and encoded outside the lock, so threads drawing different pictures do not wait for each
// other; two drawing the same one at once keep either of the equal results.
QByteArray kept(const PictureKey& key)
{
    static std::mutex mutex;
    static QCache<PictureKey, QByteArray> cache(kKeptBytes);
    {
        const std::lock_guard lock(mutex);
        if (const QByteArray* bytes = cache.object(key))
            return *bytes;
    }
    const QImage image = key.kind == Kind::Avatar ? PictureMaker::avatar(key.look, key.width)
                                                  : PictureMaker::photo(key.look, key.width, key.height);
    const QByteArray bytes = encode(image, key.encoding);
    const std::lock_guard lock(mutex);
    cache.insert(key, new QByteArray(bytes), bytes.size());
    return bytes;
}

} // namespace

QByteArray PictureMaker::avatarPng(quint64 look, int size)
{
    return kept({Kind::Avatar, Encoding::Png, look, size, size});
}

QByteArray PictureMaker::photoPng(quint64 look, int width, int height)
{
    return kept({Kind::Photo, Encoding::Png, look, width, height});
}

QByteArray PictureMaker::avatarJpeg(quint64 look, int size)
{
    return kept({Kind::Avatar, Encoding::Jpeg, look, size, size});
}

QByteArray PictureMaker::photoJpeg(quint64 look, int width, int height)
{
    return kept({Kind::Photo, Encoding::Jpeg, look, width, height});
}

QImage PictureMaker::avatar(quint64 look, int size)
{
    const QByteArray seed = seedBytes(look);
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(QColor(240, 240, 240));
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colourFrom(seed, 0, 170, 200));
    const double cell = size / double(kPatternCells + 1);
    const double margin = cell / 2;
    // The left three columns come from the seed's bits; the right two mirror them.
    for (int row = 0; row < kPatternCells; ++row) {
        for (int column = 0; column < 3; ++column) {
            const int bit = row * 3 + column;
            if (!(static_cast<quint8>(seed.at(1 + bit / 8)) & (1 << (bit % 8))))
                continue;
            for (int x : {column, kPatternCells - 1 - column})
                painter.drawRect(QRectF(margin + x * cell, margin + row * cell, cell, cell));
        }
    }
    painter.end();
    return image;
}

QImage PictureMaker::photo(quint64 look, int width, int height)
{
    const QByteArray seed = seedBytes(look);
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, colourFrom(seed, 4, 90, 250));
    sky.setColorAt(1, colourFrom(seed, 5, 40, 255));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 220, 120));
    const double sunSize = width / 5.0;
    painter.drawEllipse(QRectF(width * (0.2 + static_cast<quint8>(seed.at(6)) / 512.0), height * 0.15, sunSize, sunSize));
    for (int band = 0; band < 3; ++band) {
        painter.setBrush(colourFrom(seed, 7 + band, 120, 170 - band * 35));
        const double top = height * (0.55 + band * 0.15);
        painter.drawRect(QRectF(0, top, width, height - top));
    }
    painter.end();
    return image;
}

} // namespace devserver::detail
