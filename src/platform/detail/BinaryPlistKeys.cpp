#include "platform/detail/BinaryPlistKeys.h"

#include <QSet>

#include <optional>

namespace platform::detail {

namespace {

constexpr qsizetype kHeaderSize = 8;
constexpr qsizetype kTrailerSize = 32;
constexpr quint8 kAsciiStringMarker = 0x5;
constexpr quint8 kUtf16StringMarker = 0x6;
constexpr quint8 kDictMarker = 0xD;
constexpr quint8 kIntegerMarker = 0x1;
constexpr quint8 kCountFollows = 0xF;

// Reads the file's big-endian fields, each checked against its end.
class Reader {
public:
    explicit Reader(const QByteArray& data)
        : m_data(data)
    {
    }

    std::optional<quint64> unsignedAt(qsizetype at, qsizetype width) const
    {
        if (width < 1 || width > 8 || at < 0 || at > m_data.size() - width)
            return std::nullopt;
        quint64 value = 0;
        for (qsizetype i = 0; i < width; ++i)
            value = (value << 8) | quint8(m_data[at + i]);
        return value;
    }

    qsizetype size() const { return m_data.size(); }
    char at(qsizetype index) const { return m_data[index]; }

private:
    const QByteArray& m_data;
};

struct Trailer {
    qsizetype offsetSize = 0;
    qsizetype referenceSize = 0;
    quint64 objectCount = 0;
    qsizetype offsetTable = 0;
};

std::optional<Trailer> readTrailer(const Reader& reader)
{
    const qsizetype at = reader.size() - kTrailerSize;
    const auto offsetSize = reader.unsignedAt(at + 6, 1);
    const auto referenceSize = reader.unsignedAt(at + 7, 1);
    const auto objectCount = reader.unsignedAt(at + 8, 8);
    const auto offsetTable = reader.unsignedAt(at + 24, 8);
    const auto isWidth = [](std::optional<quint64> width) { return width && *width >= 1 && *width <= 8; };
    if (!isWidth(offsetSize) || !isWidth(referenceSize) || !objectCount || !offsetTable
        || *offsetTable >= quint64(reader.size()))
        return std::nullopt;
    return Trailer{qsizetype(*offsetSize), qsizetype(*referenceSize), *objectCount, qsizetype(*offsetTable)};
}

// Where the object of a reference starts.
std::optional<qsizetype> objectOffset(const Reader& reader, const Trailer& trailer, quint64 reference)
{
    if (reference >= trailer.objectCount || reference > quint64(reader.size()))
        return std::nullopt;
    const auto offset = reader.unsignedAt(trailer.offsetTable + qsizetype(reference) * trailer.offsetSize, trailer.offsetSize);
    if (!offset || *offset >= quint64(reader.size()))
        return std::nullopt;
    return qsizetype(*offset);
}

// An object's count and where its contents start: the marker's low nibble, or the integer after it.
std::optional<std::pair<quint64, qsizetype>> countAndContents(const Reader& reader, qsizetype at)
{
    const quint8 low = quint8(reader.at(at)) & 0x0F;
    if (low != kCountFollows)
        return std::pair{quint64(low), at + 1};
    const auto marker = reader.unsignedAt(at + 1, 1);
    if (!marker || (*marker >> 4) != kIntegerMarker)
        return std::nullopt;
    const qsizetype width = qsizetype(1) << (*marker & 0x0F);
    const auto count = reader.unsignedAt(at + 2, width);
    if (!count)
        return std::nullopt;
    return std::pair{*count, at + 2 + width};
}

bool stringHoldsNul(const Reader& reader, qsizetype at)
{
    const quint8 type = quint8(reader.at(at)) >> 4;
    if (type != kAsciiStringMarker && type != kUtf16StringMarker)
        return false;
    const auto counted = countAndContents(reader, at);
    if (!counted)
        return false;
    const auto [count, start] = *counted;
    const qsizetype unit = type == kUtf16StringMarker ? 2 : 1;
    if (count > quint64(reader.size() - start) / quint64(unit))
        return false;
    for (qsizetype i = 0; i < qsizetype(count); ++i) {
        if (reader.unsignedAt(start + i * unit, unit) == quint64(0))
            return true;
    }
    return false;
}

// Each key object is looked at once, however many dictionaries name it.
bool dictHasKeyWithNul(const Reader& reader, const Trailer& trailer, qsizetype at, QSet<qsizetype>& keysSeen)
{
    const auto counted = countAndContents(reader, at);
    if (!counted)
        return false;
    const auto [count, start] = *counted;
    if (count > quint64(reader.size()) / quint64(trailer.referenceSize))
        return false;
    for (qsizetype i = 0; i < qsizetype(count); ++i) {
        const auto reference = reader.unsignedAt(start + i * trailer.referenceSize, trailer.referenceSize);
        if (!reference)
            return false;
        const auto key = objectOffset(reader, trailer, *reference);
        if (!key || keysSeen.contains(*key))
            continue;
        keysSeen.insert(*key);
        if (stringHoldsNul(reader, *key))
            return true;
    }
    return false;
}

} // namespace

bool binaryPlistHasKeyWithNul(const QByteArray& data)
{
    if (!data.startsWith("bplist00") || data.size() < kHeaderSize + kTrailerSize)
        return false;
    const Reader reader(data);
    const std::optional<Trailer> trailer = readTrailer(reader);
    if (!trailer)
        return false;
    QSet<qsizetype> keysSeen;
    for (quint64 reference = 0; reference < trailer->objectCount; ++reference) {
        const auto at = objectOffset(reader, *trailer, reference);
        if (!at)
            return false;
        if ((quint8(reader.at(*at)) >> 4) == kDictMarker && dictHasKeyWithNul(reader, *trailer, *at, keysSeen))
            return true;
    }
    return false;
}

} // namespace platform::detail
