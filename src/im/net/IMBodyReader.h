#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace im {

// Reads the fields of a packet body (or of a block inside one) at a running position, checking
// every length against the bytes present. A read that would go past the end reads nothing,
// answers 0 or nothing, and marks the reader failed; once failed, every later read fails too,
// so a layout can be read to its end and checked once with ok().
//
// The reader does not own the bytes: they must outlive it.
class IMBodyReader {
public:
    explicit IMBodyReader(QByteArrayView bytes) : m_bytes(bytes) {}

    quint8 readUInt8();
    quint16 readUInt16();
    quint32 readUInt32();
    quint64 readUInt64();

    // A u16 byte count and that many bytes, decoded whole by decodeText. No text only when the
    // bytes are not all there; a count of 0 gives an empty text.
    std::optional<QString> readString();
    // A u16 element count and that many u64 values.
    QList<quint64> readUInt64List();
    // A u16 byte count and that many bytes, cut out whole.
    QByteArrayView readBlock();
    // The next `length` bytes, cut out whole.
    QByteArrayView readBytes(qsizetype length);

    // Whether every read so far found its bytes.
    bool ok() const { return m_ok; }
    qsizetype position() const { return m_position; }
    qsizetype remaining() const { return m_ok ? m_bytes.size() - m_position : 0; }

    // UTF-8 decoding as strings use it, also for text that comes without a count of its own.
    // A peer's text is kept whole: each sequence that is not UTF-8 and each zero byte inside it
    // becomes U+FFFD, so what is shown and stored never loses the characters around it. Zero
    // bytes at the end are a sender's terminator or padding and are dropped.
    static QString decodeText(QByteArrayView bytes);

private:
    // Whether `length` more bytes are present; marks the reader failed when not.
    bool take(qsizetype length);

    QByteArrayView m_bytes;
    qsizetype m_position = 0;
    bool m_ok = true;
};

} // namespace im
