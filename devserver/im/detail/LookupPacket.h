#pragma once

#include <QByteArray>

namespace devserver::im::detail {

// The server lookup's packets: a 20-byte header, every integer little-endian, and in the reply
// a body of at most 2,048 bytes.
struct LookupHeader {
    static constexpr quint32 kFlag = 0x1D2D3D4D;
    static constexpr qsizetype kLength = 20;
    static constexpr quint16 kVersion = 2;
    static constexpr quint16 kCommand = 7;

    quint32 flag = kFlag;
    quint16 version = kVersion;
    quint32 reserved = 0;
    quint16 command = kCommand;
    quint32 sequence = 0;
    quint32 bodyLength = 0; // 0 in a request

    // Reads the header from the first kLength bytes (the caller checks there are enough).
    static LookupHeader read(const char* bytes);
    void appendTo(QByteArray& out) const;
};

// What the reply names: IPv4 addresses as numbers whose most significant byte is the first of
// the dotted form, ports, and the "|"-separated name/value text.
struct LookupReply {
    static constexpr qsizetype kMaxBodyLength = 2048;
    // Addresses and ports before the text.
    static constexpr qsizetype kFixedLength = 18;

    quint32 imAddress = 0;
    quint16 imPort = 0;
    quint32 stunAddress = 0;
    quint16 stunPort = 0;
    quint32 turnAddress = 0;
    quint16 turnPort = 0;
    QByteArray text;

    QByteArray body() const;
    // The whole reply to a request with that sequence number.
    QByteArray encode(quint32 sequence) const;
};

} // namespace devserver::im::detail
