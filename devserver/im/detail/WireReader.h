#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace devserver::im::detail {

// Reads the fields of an IM packet body in order (unsigned integers big-endian, strings as a
// u16 byte count and the bytes) and never past its end: a read that does not fit yields 0 or
// nothing and marks the reader failed, so a parser reads on and asks ok() once at the end.
class WireReader {
public:
    explicit WireReader(QByteArrayView data) : m_data(data) {}

    quint8 u8();
    quint16 u16();
    quint32 u32();
    quint64 u64();
    // A counted string, its bytes as they came.
    QByteArray bytes();
    // The same as a view of the data read, valid while that data is.
    QByteArrayView bytesView();
    // A counted string decoded as UTF-8.
    QString text();
    // The next `count` bytes, uncounted.
    QByteArrayView raw(qsizetype count);

    // No read so far ran past the end.
    bool ok() const { return !m_failed; }
    bool atEnd() const { return m_position >= m_data.size(); }
    qsizetype position() const { return m_position; }
    qsizetype remaining() const { return m_data.size() - m_position; }

private:
    // The next `count` bytes, or nothing (and failed) when fewer are left.
    const char* take(qsizetype count);

    QByteArrayView m_data;
    qsizetype m_position = 0;
    bool m_failed = false;
};

} // namespace devserver::im::detail
