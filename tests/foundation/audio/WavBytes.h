#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

// WAV files built byte by byte for the voice tests, in layouts our writer never makes.
namespace wavbytes {

struct Chunk {
    QByteArray tag; // four letters
    QByteArray body;
};

struct Layout {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 8000;
    std::uint16_t bitsPerSample = 16;
    // Bytes of the "fmt " chunk beyond its 16 (an extension size and more).
    QByteArray fmtExtension;
    QList<Chunk> before; // between "fmt " and "data"
    QList<Chunk> after;
    bool withData = true;
};

// A RIFF file: "fmt ", the chunks before, "data", the chunks after; each chunk of odd length
// followed by its pad byte.
QByteArray riff(const Layout& layout, const QByteArray& data);

// 16-bit little-endian samples of a sine of `hertz` at 8,000 Hz, `count` of them.
QByteArray tone(int count, double hertz, double amplitude = 8000);
// Frames of two channels: the left and right samples interleaved (both the same length).
QByteArray interleave(const QByteArray& left, const QByteArray& right);

// Writes the bytes to the file; false when it can't.
bool write(const QString& path, const QByteArray& bytes);
QByteArray read(const QString& path);
// The sample data of a WAV file, as our reader finds it; empty when it can't be read.
QByteArray samples(const QString& wavPath);

} // namespace wavbytes
