#include "devserver/im/detail/ServerBodies.h"

#include "devserver/im/ImGroupContent.h"
#include "devserver/im/detail/WireWriter.h"

namespace devserver::im::detail::ServerBodies {

namespace {

void writeSender(WireWriter& writer, const Sender& sender)
{
    writer.u64(sender.uid).u64(sender.point).bytes(sender.description);
}

void writeOffer(WireWriter& writer, const FileOffer& offer)
{
    writer.bytes(offer.session)
        .u8(offer.fileType)
        .u8(offer.compression)
        .bytes(offer.fileName)
        .u64(offer.fileSize)
        .bytes(offer.fileHash)
        .bytes(offer.fileOwner)
        .bytes(offer.fileKey)
        .bytes(offer.info);
}

quint16 countOf(qsizetype size)
{
    return static_cast<quint16>(qMin<qsizetype>(size, 0xFFFF));
}

} // namespace

QByteArray verifyCheckCodeAnswer(quint32 serverVersion)
{
    QByteArray body;
    WireWriter(body).u32(serverVersion);
    return body;
}

QByteArray multpointLoginAnswer(const QList<PointSummary>& points, quint64 myPoint)
{
    QByteArray body;
    WireWriter writer(body);
    writer.u16(countOf(points.size()));
    for (const auto& point : points)
        writer.u64(point.id).bytes(point.description);
    writer.u64(myPoint);
    return body;
}

QByteArray loginInfoAnswer(quint64 uid, const QString& address, quint32 loginTime, quint32 serverTime)
{
    QByteArray body;
    WireWriter(body).u64(uid).text(address).u32(loginTime).u32(serverTime);
    return body;
}

QByteArray messageAnswer(quint32 time, quint64 msgId)
{
    QByteArray body;
    body.reserve(12);
    WireWriter(body).u32(time).u64(msgId);
    return body;
}

QByteArray srvMsg(quint8 type, const Sender& sender, quint32 time, quint64 ackId, QByteArrayView content)
{
    QByteArray body;
    body.reserve(33 + content.size() + sender.description.size());
    WireWriter(body)
        .u8(type)
        .u64(sender.uid)
        .u64(sender.point)
        .u32(time)
        .u64(ackId)
        .bytes(content)
        .bytes(sender.description);
    return body;
}

QByteArray multpointOwnMsg(quint8 type, const Sender& sender, quint64 receiver, quint32 time,
                           QByteArrayView content, quint64 msgId)
{
    QByteArray body;
    body.reserve(33 + content.size() + sender.description.size());
    WireWriter(body)
        .u8(type)
        .u64(sender.point)
        .u64(receiver)
        .u32(time)
        .bytes(content)
        .bytes(sender.description)
        .u64(msgId);
    return body;
}

QByteArray messageArrive(quint64 msgId, quint32 time, const Sender& sender, quint8 method, const FileOffer& offer)
{
    QByteArray body;
    WireWriter writer(body);
    writer.u64(msgId).u32(time);
    writeSender(writer, sender);
    writer.u16(FileMessageRequest::kOfflineFile).u8(method);
    writeOffer(writer, offer);
    // The compressed size, which the sender's file message does not carry.
    writer.u64(0);
    return body;
}

QByteArray offlinePage(const QList<StoredPacket>& items)
{
    QByteArray body;
    WireWriter writer(body);
    writer.u16(countOf(items.size()));
    for (const auto& item : items)
        writer.u64(item.omsId).u16(item.command).u16(static_cast<quint16>(item.body.size())).raw(item.body);
    return body;
}

QByteArray contactPage(const QList<RecentContacts::Entry>& contacts)
{
    QByteArray body;
    WireWriter writer(body);
    writer.u16(countOf(contacts.size()));
    for (const auto& contact : contacts)
        writer.u64(contact.uid).u32(contact.time);
    return body;
}

QByteArray statusChanged(quint64 uid, quint16 status, QByteArrayView statusName)
{
    QByteArray body;
    WireWriter(body).u64(uid).u16(status).bytes(statusName);
    return body;
}

QByteArray presenceRecords(const QList<PresenceRecord>& records)
{
    QByteArray body;
    WireWriter writer(body);
    writer.u16(countOf(records.size()));
    for (const auto& record : records) {
        writer.u64(record.uid).u16(record.status).bytes(record.statusName).u16(countOf(record.points.size()));
        for (const auto& point : record.points)
            writer.u64(point.id).bytes(point.description);
    }
    return body;
}

QByteArray groupKeyOnly(const GroupKey& key)
{
    QByteArray body;
    WireWriter writer(body);
    key.writeTo(writer);
    return body;
}

QByteArray groupStartReceivingAnswer(const GroupKey& key, quint64 lastMsgId, quint64 ackedMsgId)
{
    QByteArray body;
    WireWriter writer(body);
    key.writeTo(writer);
    // last, acknowledged and acknowledged from a mobile point, each for the group messages,
    // system messages, private messages and private system messages.
    writer.u64(lastMsgId).u64(0).u64(0).u64(0);
    writer.u64(ackedMsgId).u64(0).u64(0).u64(0);
    writer.u64(ackedMsgId).u64(0).u64(0).u64(0);
    return body;
}

QByteArray groupSendAnswer(const GroupKey& key, quint64 msgId, quint32 time)
{
    QByteArray body;
    WireWriter writer(body);
    key.writeTo(writer);
    writer.u64(msgId).u32(time);
    return body;
}

QByteArray groupMessages(const GroupKey& key, const QList<StoredGroupMessage>& messages)
{
    QByteArray body;
    WireWriter writer(body);
    key.writeTo(writer);
    writer.u16(countOf(messages.size()));
    for (const auto& message : messages)
        writer.u64(message.id).u16(message.msgType).u32(message.time).bytes(message.block);
    return body;
}

QByteArray groupNotice(const GroupKey& key, quint16 noticeType, quint32 time, QByteArrayView block)
{
    QByteArray body;
    WireWriter writer(body);
    key.writeTo(writer);
    writer.u16(1).u16(noticeType).u32(time).bytes(block);
    return body;
}

QByteArray outsiderMessage(const GroupKey& key, quint64 sender, quint64 senderPoint, quint64 ackId, quint16 msgType,
                           quint32 time, QByteArrayView block)
{
    QByteArray body;
    WireWriter writer(body);
    key.writeTo(writer);
    writer.u64(sender).u64(senderPoint).u64(ackId).u16(msgType).u32(time).bytes(block);
    return body;
}

QByteArray groupChatBlock(const Sender& sender, QByteArrayView content)
{
    return ImGroupContent::chat(sender.uid, sender.point, sender.description, content);
}

QByteArray groupFileBlock(const Sender& sender, const FileOffer& offer)
{
    QByteArray block;
    WireWriter writer(block);
    writeSender(writer, sender);
    writeOffer(writer, offer);
    return block;
}

} // namespace devserver::im::detail::ServerBodies
