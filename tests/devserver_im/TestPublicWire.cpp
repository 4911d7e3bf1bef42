#include "TestPublicWire.h"

#include "ImServerFixture.h"

namespace pspwire {

QByteArray key(const QString& pspid, quint16 type)
{
    return testwire::Body().str(pspid).u16(type);
}

QByteArray start(const QString& pspid, quint16 count)
{
    return testwire::Body().str(pspid).u16(kAccountType).u16(count);
}

QByteArray reply(const QString& pspid, const QByteArray& document)
{
    return testwire::Body().str(pspid).u16(kAccountType).str(document);
}

QByteArray ack(const QString& pspid, quint64 msgId)
{
    return testwire::Body().str(pspid).u16(kAccountType).u64(msgId);
}

QByteArray menuEvent(const QString& eventKey)
{
    return "<msg><time>1765000000</time><type>6</type><body fmt=\"3\"><app business=\"PSP_EVENT\"><event>click</event>"
           "<eventkey>"
           + eventKey.toUtf8() + "</eventkey></app></body></msg>";
}

std::optional<QList<Message>> readMessages(const TestPacket& packet)
{
    if (packet.command != cmd::PspAppMsg && packet.command != cmd::PspUserMsg)
        return std::nullopt;
    testwire::Reader reader(packet.body);
    const QString pspid = QString::fromUtf8(reader.str());
    if (reader.u16() != kAccountType)
        return std::nullopt;
    const quint16 count = reader.u16();
    QList<Message> messages;
    for (quint16 i = 0; i < count; ++i) {
        Message message;
        message.command = packet.command;
        message.pspid = pspid;
        message.id = reader.u64();
        message.time = reader.u32();
        message.document = reader.str();
        messages.append(message);
    }
    if (!reader.ok() || !reader.atEnd())
        return std::nullopt;
    return messages;
}

QList<Message> receive(ImTestClient& client, int count)
{
    QList<Message> messages;
    while (messages.size() < count) {
        const auto packet = client.next();
        if (!packet)
            break;
        if (const auto read = readMessages(*packet))
            messages += *read;
    }
    return messages;
}

std::optional<Marks> readStartAnswer(const QByteArray& body)
{
    testwire::Reader reader(body);
    reader.str();
    reader.u16();
    Marks marks{reader.u64(), reader.u64(), reader.u64(), reader.u64()};
    return reader.ok() && reader.atEnd() ? std::optional(marks) : std::nullopt;
}

std::optional<quint64> readReplyAnswer(const QByteArray& body)
{
    testwire::Reader reader(body);
    reader.str();
    reader.u16();
    const quint64 id = reader.u64();
    return reader.ok() && reader.atEnd() ? std::optional(id) : std::nullopt;
}

std::optional<QString> readKey(const QByteArray& body)
{
    testwire::Reader reader(body);
    const QString pspid = QString::fromUtf8(reader.str());
    return reader.u16() == kAccountType && reader.ok() && reader.atEnd() ? std::optional(pspid) : std::nullopt;
}

} // namespace pspwire
