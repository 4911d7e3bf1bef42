#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <memory>
#include <mutex>

// A picture decoded whole: every frame of an animated GIF with its duration, or the one frame of
// a still picture. Decoded once, when loaded or (fromFileWhenUsed) when first read, so drawing
// it later reads no file. A value type: copies share the frames.
class AnimatedImage {
public:
    // The decoded frames an animation keeps: a file of a few bytes can describe hundreds of
    // frames of a large canvas, so the frames past this are dropped (the first is always kept).
    static constexpr qsizetype kMaxDecodedBytes = 64 * 1024 * 1024;

    AnimatedImage() = default;

    // The picture in the file; a null image when the file is missing or does not decode.
    static AnimatedImage fromFile(const QString& path);
    // The same, decoded on the first read of it (any of the members below, from any thread), so
    // that a table of many pictures holds only those drawn. Artwork made at double scale
    // (`devicePixelRatio` 2) shows at half its pixel size.
    static AnimatedImage fromFileWhenUsed(const QString& path, qreal devicePixelRatio = 1);
    static AnimatedImage fromData(const QByteArray& data);
    // A still picture of one frame.
    static AnimatedImage fromFrame(const QImage& frame);

    bool isNull() const { return frames().isEmpty(); }
    bool isAnimated() const { return frames().size() > 1; }
    // In points: the first frame's size over its device-pixel ratio; empty when null.
    QSizeF size() const { return isNull() ? QSizeF() : frames().first().deviceIndependentSize(); }
    const QList<QImage>& frames() const { return decoded().images; }
    // Milliseconds each frame stays, in frame order.
    const QList<int>& frameDurations() const { return decoded().durations; }
    // What a still view shows: the first frame.
    QImage firstFrame() const { return isNull() ? QImage() : frames().first(); }

private:
    struct Frames {
        QList<QImage> images;
        QList<int> durations;
    };
    // A file not decoded yet; shared by the copies, so that it is decoded once.
    struct PendingFile {
        QString path;
        qreal devicePixelRatio = 1;
        std::once_flag decodeOnce;
        Frames frames;
    };

    static Frames decode(const QByteArray& data);
    const Frames& decoded() const;

    Frames m_frames;
    std::shared_ptr<PendingFile> m_pendingFile; // set only by fromFileWhenUsed
};
