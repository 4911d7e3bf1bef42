#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace devserver::im::detail {

// Appends the fields of an IM packet body to a buffer: unsigned integers big-endian, strings
// as a u16 byte count followed by that many bytes.
class WireWriter {
public:
    // The largest string the u16 count can announce.
    static constexpr qsizetype kMaxStringBytes = 0xFFFF;

    explicit WireWriter(QByteArray& out) : m_out(out) {}

    WireWriter& u8(quint8 value);
    WireWriter& u16(quint16 value);
    WireWriter& u32(quint32 value);
    WireWriter& u64(quint64 value);
    // A counted string of raw bytes. Callers keep it within kMaxStringBytes; a longer one is a
    // broken invariant and is cut there.
    WireWriter& bytes(QByteArrayView value);
    // A counted string of the text's UTF-8 form.
    WireWriter& text(const QString& value);
    // Bytes as they are, without a count.
    WireWriter& raw(QByteArrayView value);

private:
    QByteArray& m_out; // not owned, outlives this
};

} // namespace devserver::im::detail
