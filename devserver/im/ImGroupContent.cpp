#include "devserver/im/ImGroupContent.h"

#include "devserver/im/detail/WireWriter.h"

namespace devserver::im::ImGroupContent {

namespace {

using detail::WireWriter;

void writeUidList(WireWriter& writer, const QList<quint64>& uids)
{
    const qsizetype count = qMin<qsizetype>(uids.size(), 0xFFFF);
    writer.u16(static_cast<quint16>(count));
    for (qsizetype i = 0; i < count; ++i)
        writer.u64(uids[i]);
}

} // namespace

QByteArray chat(quint64 sender, quint64 senderPoint, QByteArrayView senderDescription, QByteArrayView text)
{
    QByteArray block;
    WireWriter(block).u64(sender).u64(senderPoint).bytes(senderDescription).bytes(text);
    return block;
}

QByteArray groupTransferred(quint64 from, quint64 to)
{
    QByteArray block;
    WireWriter(block).u64(from).u64(to);
    return block;
}

QByteArray groupInfoChanged(QByteArrayView text)
{
    return text.toByteArray();
}

QByteArray usersQuit(const QList<quint64>& uids)
{
    QByteArray block;
    WireWriter writer(block);
    writeUidList(writer, uids);
    return block;
}

QByteArray usersAdded(quint64 operatorUid, const QList<quint64>& uids)
{
    QByteArray block;
    WireWriter writer(block);
    writer.u64(operatorUid);
    writeUidList(writer, uids);
    return block;
}

QByteArray toApprove(quint16 approvalType, QByteArrayView message, const QList<quint64>& uids)
{
    QByteArray block;
    WireWriter writer(block);
    writer.u16(approvalType).bytes(message);
    writeUidList(writer, uids);
    return block;
}

QByteArray approved(quint16 approvalType, quint8 result, QByteArrayView reason, const QList<quint64>& uids)
{
    QByteArray block;
    WireWriter writer(block);
    writer.u16(approvalType).u8(result).bytes(reason);
    writeUidList(writer, uids);
    return block;
}

QByteArray rolesUpdated(quint64 operatorUid, const QList<RoleChange>& roles)
{
    QByteArray block;
    WireWriter writer(block);
    writer.u64(operatorUid);
    const qsizetype count = qMin<qsizetype>(roles.size(), 0xFFFF);
    writer.u16(static_cast<quint16>(count));
    for (qsizetype i = 0; i < count; ++i) {
        writer.u16(roles[i].role);
        writeUidList(writer, roles[i].uids);
    }
    return block;
}

} // namespace devserver::im::ImGroupContent
