#include "devserver/im/detail/WireWriter.h"

#include "platform/SoftAssert.h"

#include <QtEndian>

namespace devserver::im::detail {

namespace {

template<typename T>
void appendBigEndian(QByteArray& out, T value)
{
    char bytes[sizeof(T)];
    qToBigEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

} // namespace

WireWriter& WireWriter::u8(quint8 value)
{
    m_out.append(static_cast<char>(value));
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
    if (!TV_ASSERT(value.size() <= kMaxStringBytes))
        value = value.first(kMaxStringBytes);
    u16(static_cast<quint16>(value.size()));
    m_out.append(value);
    return *this;
}

WireWriter& WireWriter::text(const QString& value)
{
    return bytes(value.toUtf8());
}

WireWriter& WireWriter::raw(QByteArrayView value)
{
    m_out.append(value);
    return *this;
}

} // namespace devserver::im::detail
