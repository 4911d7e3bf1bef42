#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The test side's own writing of the IM wire, kept apart from the client's codec so that a
// mistake in one is not repeated by the other: big-endian integers put together byte by byte,
// strings as a u16 byte count and UTF-8, blocks as a u16 length and their bytes.
namespace imtest {

class Body {
public:
    Body& u8(quint8 value);
    Body& u16(quint16 value);
    Body& u32(quint32 value);
    Body& u64(quint64 value);
    Body& str(const QByteArray& utf8);
    Body& str(const char* utf8) { return str(QByteArray(utf8)); }
    Body& str(const QString& text) { return str(text.toUtf8()); }
    // A u16 count and the ids.
    Body& ids(const QList<quint64>& values);
    // A u16 length and the bytes.
    Body& block(const QByteArray& bytes);
    Body& raw(const QByteArray& bytes);
    operator QByteArray() const { return m_bytes; }
    const QByteArray& bytes() const { return m_bytes; }

private:
    Body& bigEndian(quint64 value, int width);
    QByteArray m_bytes;
};

struct Header {
    quint32 flag = 0xD438;
    quint16 status = 200;
    quint64 uin = 0;
    quint32 sid = 0;
    quint16 cmd = 0;
    quint32 seq = 0;
};

// A whole packet: the 28-byte header with the body's length, then the body.
QByteArray packet(const Header& header, const QByteArray& body);
QByteArray packet(quint16 cmd, quint32 seq, const QByteArray& body);

} // namespace imtest
