#include "devserver/im/detail/LookupPacket.h"

#include <QtEndian>

namespace devserver::im::detail {

namespace {

template<typename T>
void appendLittleEndian(QByteArray& out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

} // namespace

LookupHeader LookupHeader::read(const char* bytes)
{
    LookupHeader header;
    header.flag = qFromLittleEndian<quint32>(bytes);
    header.version = qFromLittleEndian<quint16>(bytes + 4);
    header.reserved = qFromLittleEndian<quint32>(bytes + 6);
    header.command = qFromLittleEndian<quint16>(bytes + 10);
    header.sequence = qFromLittleEndian<quint32>(bytes + 12);
    header.bodyLength = qFromLittleEndian<quint32>(bytes + 16);
    return header;
}

void LookupHeader::appendTo(QByteArray& out) const
{
    appendLittleEndian(out, flag);
    appendLittleEndian(out, version);
    appendLittleEndian(out, reserved);
    appendLittleEndian(out, command);
    appendLittleEndian(out, sequence);
    appendLittleEndian(out, bodyLength);
}

QByteArray LookupReply::body() const
{
    QByteArray body;
    appendLittleEndian(body, imAddress);
    appendLittleEndian(body, imPort);
    appendLittleEndian(body, stunAddress);
    appendLittleEndian(body, stunPort);
    appendLittleEndian(body, turnAddress);
    appendLittleEndian(body, turnPort);
    body.append(text);
    return body;
}

QByteArray LookupReply::encode(quint32 sequence) const
{
    const QByteArray replyBody = body();
    LookupHeader header;
    header.sequence = sequence;
    header.bodyLength = static_cast<quint32>(replyBody.size());
    QByteArray reply;
    header.appendTo(reply);
    reply.append(replyBody);
    return reply;
}

} // namespace devserver::im::detail
