#include "richtext/AnimatedImage.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace {

// A frame without a delay of its own shows for a tenth of a second, as browsers do.
constexpr int kDefaultFrameDuration = 100;

} // namespace

namespace {

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

AnimatedImage AnimatedImage::fromFile(const QString& path)
{
    return fromData(contentOf(path));
}

AnimatedImage AnimatedImage::fromFileWhenUsed(const QString& path, qreal devicePixelRatio)
{
    AnimatedImage picture;
    picture.m_pendingFile = std::make_shared<PendingFile>();
    picture.m_pendingFile->path = path;
    picture.m_pendingFile->devicePixelRatio = devicePixelRatio;
    return picture;
}

AnimatedImage AnimatedImage::fromData(const QByteArray& data)
{
    AnimatedImage picture;
    picture.m_frames = decode(data);
    return picture;
}

const AnimatedImage::Frames& AnimatedImage::decoded() const
{
    if (!m_pendingFile)
        return m_frames;
    std::call_once(m_pendingFile->decodeOnce, [pending = m_pendingFile.get()] {
        pending->frames = decode(contentOf(pending->path));
        for (QImage& frame : pending->frames.images)
            frame.setDevicePixelRatio(pending->devicePixelRatio);
    });
    return m_pendingFile->frames;
}

AnimatedImage::Frames AnimatedImage::decode(const QByteArray& data)
{
    Frames picture;
    if (data.isEmpty())
        return picture;
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return picture;
    QImageReader reader(&buffer);
    qsizetype decodedBytes = 0;
    while (reader.canRead()) {
        // Every frame decodes to the whole canvas: a frame that would pass the budget is not
        // decoded, and the animation ends with the frames before it.
        const QSize canvas = reader.size();
        const qsizetype frameBytes = canvas.isValid() ? qsizetype(canvas.width()) * canvas.height() * 4 : 0;
        if (!picture.images.isEmpty() && decodedBytes + frameBytes > kMaxDecodedBytes)
            break;
        const QImage frame = reader.read();
        if (frame.isNull())
            break;
        decodedBytes += frame.sizeInBytes();
        picture.images.append(frame);
        const int delay = reader.nextImageDelay();
        picture.durations.append(delay > 0 ? delay : kDefaultFrameDuration);
        if (!reader.supportsAnimation())
            break;
    }
    return picture;
}

AnimatedImage AnimatedImage::fromFrame(const QImage& frame)
{
    AnimatedImage picture;
    if (!frame.isNull()) {
        picture.m_frames.images.append(frame);
        picture.m_frames.durations.append(kDefaultFrameDuration);
    }
    return picture;
}
