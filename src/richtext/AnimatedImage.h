#pragma once

#include <QImage>
#include <QList>
#include <QString>

// A picture decoded whole: every frame of an animated GIF with its duration, or the one frame of
// a still picture. Decoded once when loaded, so drawing it later reads no file. A value type:
// copies share the frames.
class AnimatedImage {
public:
    // The decoded frames an animation keeps: a file of a few bytes can describe hundreds of
    // frames of a large canvas, so the frames past this are dropped (the first is always kept).
    static constexpr qsizetype kMaxDecodedBytes = 64 * 1024 * 1024;

    AnimatedImage() = default;

    // The picture in the file; a null image when the file is missing or does not decode.
    static AnimatedImage fromFile(const QString& path);
    static AnimatedImage fromData(const QByteArray& data);
    // A still picture of one frame.
    static AnimatedImage fromFrame(const QImage& frame);

    // The same frames drawn `ratio` pixels to the point: artwork made at double scale shows at
    // half its pixel size.
    AnimatedImage withDevicePixelRatio(qreal ratio) const;

    bool isNull() const { return m_frames.isEmpty(); }
    bool isAnimated() const { return m_frames.size() > 1; }
    // In points: the first frame's size over its device-pixel ratio; empty when null.
    QSizeF size() const { return isNull() ? QSizeF() : m_frames.first().deviceIndependentSize(); }
    const QList<QImage>& frames() const { return m_frames; }
    // Milliseconds each frame stays, in frame order.
    const QList<int>& frameDurations() const { return m_durations; }
    // What a still view shows: the first frame.
    QImage firstFrame() const { return isNull() ? QImage() : m_frames.first(); }

private:
    QList<QImage> m_frames;
    QList<int> m_durations;
};
