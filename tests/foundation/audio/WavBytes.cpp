#include "WavBytes.h"

#include "foundation/audio/WavFile.h"

#include <QFile>
#include <QtEndian>

#include <cmath>
#include <numbers>

namespace wavbytes {

namespace {

QByteArray le32(std::uint32_t value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(value, bytes.data());
    return bytes;
}

QByteArray le16(std::uint16_t value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian<quint16>(value, bytes.data());
    return bytes;
}

QByteArray chunk(const QByteArray& tag, const QByteArray& body)
{
    QByteArray bytes = tag + le32(static_cast<std::uint32_t>(body.size())) + body;
    if (body.size() % 2)
        bytes += '\0';
    return bytes;
}

} // namespace

QByteArray riff(const Layout& layout, const QByteArray& data)
{
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(layout.bitsPerSample / 8 * layout.channels);
    const QByteArray fmt = le16(layout.format) + le16(layout.channels) + le32(layout.sampleRate)
        + le32(blockAlign * layout.sampleRate) + le16(blockAlign) + le16(layout.bitsPerSample) + layout.fmtExtension;
    QByteArray body = "WAVE" + chunk("fmt ", fmt);
    for (const Chunk& c : layout.before)
        body += chunk(c.tag, c.body);
    if (layout.withData)
        body += chunk("data", data);
    for (const Chunk& c : layout.after)
        body += chunk(c.tag, c.body);
    return "RIFF" + le32(static_cast<std::uint32_t>(body.size())) + body;
}

QByteArray tone(int count, double hertz, double amplitude)
{
    QByteArray bytes(qsizetype(count) * 2, '\0');
    for (int i = 0; i < count; ++i) {
        const double value = amplitude * std::sin(2 * std::numbers::pi * hertz * i / 8000.0);
        qToLittleEndian<qint16>(static_cast<qint16>(std::lround(value)), bytes.data() + qsizetype(i) * 2);
    }
    return bytes;
}

QByteArray interleave(const QByteArray& left, const QByteArray& right)
{
    QByteArray bytes;
    for (qsizetype i = 0; i + 1 < left.size(); i += 2)
        bytes += left.mid(i, 2) + right.mid(i, 2);
    return bytes;
}

bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray samples(const QString& wavPath)
{
    WavReaderPtr reader = WavReaderOpen(wavPath);
    if (!reader)
        return {};
    std::uint32_t length = 0;
    (void)WavReaderGetHeader(*reader, nullptr, nullptr, nullptr, nullptr, &length);
    QByteArray bytes(length, '\0');
    bytes.resize(std::max<std::int64_t>(0, WavReaderReadData(reader.get(), bytes.data(), length)));
    return bytes;
}

} // namespace wavbytes
