#include "foundation/audio/WavFile.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <array>

struct WavReader {
    QFile file;
    std::uint32_t dataLeft = 0;
    std::uint32_t dataLength = 0;
    qint64 dataOffset = -1;
    int format = 0;
    int channels = 0;
    int sampleRate = 0;
    int byteRate = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
};

struct WavWriter {
    QFile file;
    std::uint32_t dataLength = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int channels = 0;
};

namespace {

constexpr int kHeaderSize = 44;
constexpr std::uint32_t kFmtLength = 16;
constexpr std::uint32_t kChunkHeaderSize = 8;

bool readTag(QFile& file, std::array<char, 4>& tag)
{
    return file.read(tag.data(), 4) == 4;
}

bool readUInt32(QFile& file, std::uint32_t& value)
{
    uchar bytes[4];
    if (file.read(reinterpret_cast<char*>(bytes), 4) != 4)
        return false;
    value = qFromLittleEndian<quint32>(bytes);
    return true;
}

bool tagIs(const std::array<char, 4>& tag, const char (&name)[5])
{
    return std::equal(tag.begin(), tag.end(), name);
}

void skip(QFile& file, qint64 count)
{
    file.seek(file.pos() + count);
}

// A RIFF chunk's body is followed by a pad byte when its length is odd.
std::uint32_t paddedLength(std::uint32_t length)
{
    return length + (length & 1U);
}

void readFormat(WavReader& reader, const uchar* fmt)
{
    reader.format = qFromLittleEndian<quint16>(fmt);
    reader.channels = qFromLittleEndian<quint16>(fmt + 2);
    reader.sampleRate = static_cast<int>(qFromLittleEndian<quint32>(fmt + 4));
    reader.byteRate = static_cast<int>(qFromLittleEndian<quint32>(fmt + 8));
    reader.blockAlign = qFromLittleEndian<quint16>(fmt + 12);
    reader.bitsPerSample = qFromLittleEndian<quint16>(fmt + 14);
}

// Walks the sub-chunks of one "WAVE" chunk whose body has `remaining` bytes after the form
// type; remembers the format and where the samples start.
void walkWave(WavReader& reader, std::uint32_t remaining, qint64& dataPosition)
{
    QFile& file = reader.file;
    while (remaining >= kChunkHeaderSize) {
        std::array<char, 4> tag{};
        std::uint32_t length = 0;
        if (!readTag(file, tag) || !readUInt32(file, length))
            break;
        remaining -= kChunkHeaderSize;
        if (length > remaining)
            break;
        if (tagIs(tag, "fmt ")) {
            if (length < kFmtLength)
                break;
            uchar fmt[kFmtLength];
            if (file.read(reinterpret_cast<char*>(fmt), kFmtLength) != kFmtLength)
                break;
            readFormat(reader, fmt);
            skip(file, paddedLength(length) - kFmtLength);
        } else if (tagIs(tag, "data")) {
            dataPosition = file.pos();
            reader.dataLength = length;
            skip(file, paddedLength(length));
        } else {
            skip(file, paddedLength(length));
        }
        remaining -= std::min(remaining, paddedLength(length));
    }
    skip(file, remaining);
}

QByteArray header(const WavWriter& writer)
{
    QByteArray bytes(kHeaderSize, '\0');
    auto* out = reinterpret_cast<uchar*>(bytes.data());
    const int bytesPerFrame = writer.bitsPerSample / 8 * writer.channels;
    std::copy_n("RIFF", 4, bytes.data());
    qToLittleEndian<quint32>(36 + writer.dataLength, out + 4);
    std::copy_n("WAVEfmt ", 8, bytes.data() + 8);
    qToLittleEndian<quint32>(kFmtLength, out + 16);
    qToLittleEndian<quint16>(1, out + 20);
    qToLittleEndian<quint16>(static_cast<quint16>(writer.channels), out + 22);
    qToLittleEndian<quint32>(static_cast<quint32>(writer.sampleRate), out + 24);
    qToLittleEndian<quint32>(static_cast<quint32>(bytesPerFrame * writer.sampleRate), out + 28);
    qToLittleEndian<quint16>(static_cast<quint16>(bytesPerFrame), out + 32);
    qToLittleEndian<quint16>(static_cast<quint16>(writer.bitsPerSample), out + 34);
    std::copy_n("data", 4, bytes.data() + 36);
    qToLittleEndian<quint32>(writer.dataLength, out + 40);
    return bytes;
}

} // namespace

void WavReaderDeleter::operator()(WavReader* reader) const
{
    delete reader;
}

void WavWriterDeleter::operator()(WavWriter* writer) const
{
    if (writer->file.isOpen() && writer->file.seek(0))
        writer->file.write(header(*writer));
    delete writer;
}

WavReaderPtr WavReaderOpen(const QString& path)
{
    if (path.isEmpty())
        return nullptr;
    WavReaderPtr reader(new WavReader);
    QFile& file = reader->file;
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;

    qint64 dataPosition = 0;
    for (;;) {
        std::array<char, 4> tag{};
        std::uint32_t length = 0;
        if (!readTag(file, tag) || !readUInt32(file, length))
            break;
        if (!tagIs(tag, "RIFF") || length < 4) {
            skip(file, paddedLength(length));
            continue;
        }
        std::array<char, 4> form{};
        if (!readTag(file, form))
            break;
        if (!tagIs(form, "WAVE")) {
            skip(file, paddedLength(length) - 4);
            continue;
        }
        walkWave(*reader, length - 4, dataPosition);
    }
    file.seek(dataPosition);
    reader->dataOffset = dataPosition > 0 ? dataPosition : -1;
    reader->dataLeft = reader->dataLength;
    return reader;
}

bool WavReaderGetHeader(const WavReader& reader, int* format, int* channels, int* sampleRate,
                        int* bitsPerSample, std::uint32_t* dataLength)
{
    if (format)
        *format = reader.format;
    if (channels)
        *channels = reader.channels;
    if (sampleRate)
        *sampleRate = reader.sampleRate;
    if (bitsPerSample)
        *bitsPerSample = reader.bitsPerSample;
    if (dataLength)
        *dataLength = reader.dataLength;
    return reader.format != 0 && reader.sampleRate != 0;
}

std::int64_t WavReaderDataOffset(const WavReader& reader)
{
    return reader.dataOffset;
}

std::int64_t WavReaderReadData(WavReader* reader, char* buffer, std::int64_t count)
{
    if (!reader || !reader->file.isOpen())
        return -1;
    const std::int64_t wanted = std::clamp<std::int64_t>(count, 0, reader->dataLeft);
    const qint64 read = reader->file.read(buffer, wanted);
    reader->dataLeft -= static_cast<std::uint32_t>(wanted);
    return std::max<qint64>(read, 0);
}

void WavReaderClose(WavReaderPtr reader)
{
    reader.reset();
}

WavWriterPtr WavWriterOpen(const QString& path, int sampleRate, int bitsPerSample, int channels)
{
    if (path.isEmpty())
        return nullptr;
    WavWriterPtr writer(new WavWriter);
    writer->sampleRate = sampleRate;
    writer->bitsPerSample = bitsPerSample;
    writer->channels = channels;
    writer->file.setFileName(path);
    if (!writer->file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || writer->file.write(header(*writer)) != kHeaderSize) {
        writer->file.close();
        return nullptr;
    }
    return writer;
}

bool WavWriterWriteData(WavWriter* writer, const char* data, std::int64_t count)
{
    const qint64 written = writer->file.write(data, count);
    writer->dataLength += static_cast<std::uint32_t>(std::max<qint64>(written, 0));
    return written == count;
}

bool WavWriterClose(WavWriterPtr writer)
{
    QFile& file = writer->file;
    const bool completed = file.seek(0) && file.write(header(*writer)) == kHeaderSize && file.flush();
    file.close();
    writer.reset();
    return completed;
}
