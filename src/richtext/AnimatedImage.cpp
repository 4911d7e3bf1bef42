#include "richtext/AnimatedImage.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace {

// A frame without a delay of its own shows for a tenth of a second, as browsers do.
constexpr int kDefaultFrameDuration = 100;

} // namespace

AnimatedImage AnimatedImage::fromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return fromData(file.readAll());
}

AnimatedImage AnimatedImage::fromData(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    AnimatedImage picture;
    qsizetype decodedBytes = 0;
    while (reader.canRead()) {
        // Every frame decodes to the whole canvas: a frame that would pass the budget is not
        // decoded, and the animation ends with the frames before it.
        const QSize canvas = reader.size();
        const qsizetype frameBytes = canvas.isValid() ? qsizetype(canvas.width()) * canvas.height() * 4 : 0;
        if (!picture.isNull() && decodedBytes + frameBytes > kMaxDecodedBytes)
            break;
        const QImage frame = reader.read();
        if (frame.isNull())
            break;
        decodedBytes += frame.sizeInBytes();
        picture.m_frames.append(frame);
        const int delay = reader.nextImageDelay();
        picture.m_durations.append(delay > 0 ? delay : kDefaultFrameDuration);
        if (!reader.supportsAnimation())
            break;
    }
    return picture;
}

AnimatedImage AnimatedImage::withDevicePixelRatio(qreal ratio) const
{
    AnimatedImage picture = *this;
    for (QImage& frame : picture.m_frames)
        frame.setDevicePixelRatio(ratio);
    return picture;
}

AnimatedImage AnimatedImage::fromFrame(const QImage& frame)
{
    AnimatedImage picture;
    if (!frame.isNull()) {
        picture.m_frames.append(frame);
        picture.m_durations.append(kDefaultFrameDuration);
    }
    return picture;
}
