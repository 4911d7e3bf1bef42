#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QString>

// The test side's own reading of the IM wire, kept apart from the server's codec so that a
// mistake in one is not repeated by the other: QDataStream's big-endian integers, strings as a
// u16 byte count and UTF-8 bytes.
namespace testwire {

class Body {
public:
    Body();
    Body& u8(quint8 value) { return put(value); }
    Body& u16(quint16 value) { return put(value); }
    Body& u32(quint32 value) { return put(value); }
    Body& u64(quint64 value) { return put(value); }
    Body& str(const QByteArray& utf8);
    Body& str(const QString& text) { return str(text.toUtf8()); }
    Body& raw(const QByteArray& bytes);
    const QByteArray& bytes() const { return m_bytes; }
    operator QByteArray() const { return m_bytes; }

private:
    template<typename Integer>
    Body& put(Integer value)
    {
        m_stream << value;
        return *this;
    }

    QByteArray m_bytes;
    QDataStream m_stream;
};

class Reader {
public:
    explicit Reader(const QByteArray& bytes);
    quint8 u8() { return take<quint8>(); }
    quint16 u16() { return take<quint16>(); }
    quint32 u32() { return take<quint32>(); }
    quint64 u64() { return take<quint64>(); }
    QByteArray str();
    QByteArray raw(int count);
    bool ok() const { return m_stream.status() == QDataStream::Ok; }
    bool atEnd() const { return m_stream.atEnd(); }

private:
    // An integer as QDataStream reads it: 0, with the stream failed, past the end.
    template<typename Integer>
    Integer take()
    {
        Integer value = 0;
        m_stream >> value;
        return value;
    }

    QByteArray m_bytes;
    QDataStream m_stream;
};

// A whole packet: the 28-byte header (mark 0xD438, status, uin, session 0, command,
// sequence, body length) and the body.
QByteArray packet(quint16 command, quint32 sequence, quint64 uin, const QByteArray& body, quint32 flag = 0xD438);

} // namespace testwire
