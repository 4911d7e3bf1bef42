#include "devserver/im/detail/WireWriter.h"

#include "platform/SoftAssert.h"

#include <QtEndian>

#include <cstring>
#include <functional>

namespace devserver::im::detail {

namespace {

// Makes room for `count` more bytes at the end and answers where they go. Growing by resize()
// and writing in place costs a fraction of QByteArray::append, which goes through the general
// insert; a server writes every field of every packet this way.
char* grow(QByteArray& out, qsizetype count)
{
    const qsizetype at = out.size();
    out.resize(at + count);
    return out.data() + at;
}

template<typename T>
void appendBigEndian(QByteArray& out, T value)
{
    qToBigEndian(value, grow(out, sizeof(T)));
}

// Whether the bytes lie inside `out`, which may move as it grows.
bool isWithin(const QByteArray& out, QByteArrayView value)
{
    const std::less<const char*> before;
    return !before(value.data(), out.constBegin()) && before(value.data(), out.constEnd());
}

void appendRaw(QByteArray& out, QByteArrayView value)
{
    if (!value.isEmpty())
        std::memcpy(grow(out, value.size()), value.data(), size_t(value.size()));
}

} // namespace

WireWriter& WireWriter::u8(quint8 value)
{
    *grow(m_out, 1) = static_cast<char>(value);
    return *this;
}

WireWriter& WireWriter::u16(quint16 value)
{
    appendBigEndian(m_out, value);
    return *this;
}

WireWriter& WireWriter::u32(quint32 value)
{
    appendBigEndian(m_out, value);
    return *this;
}

WireWriter& WireWriter::u64(quint64 value)
{
    appendBigEndian(m_out, value);
    return *this;
}

WireWriter& WireWriter::bytes(QByteArrayView value)
{
    if (isWithin(m_out, value))
        return bytes(value.toByteArray());
    if (!TV_ASSERT(value.size() <= kMaxStringBytes))
        value = value.first(kMaxStringBytes);
    u16(static_cast<quint16>(value.size()));
    appendRaw(m_out, value);
    return *this;
}

WireWriter& WireWriter::text(const QString& value)
{
    return bytes(value.toUtf8());
}

WireWriter& WireWriter::raw(QByteArrayView value)
{
    if (isWithin(m_out, value))
        return raw(value.toByteArray());
    appendRaw(m_out, value);
    return *this;
}

} // namespace devserver::im::detail
