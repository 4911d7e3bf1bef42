#include "devserver/core/detail/ImPushOrders.h"

#include "devserver/im/ImGroupContent.h"

#include <limits>

namespace devserver::detail::ImPushOrders {

namespace {

constexpr quint64 kServerMessageCommand = 31;

// An unsigned member that must fit `max` (255 for a u8, 65535 for a u16).
template<typename Narrow>
Narrow narrowMember(JsonReader& reader, const QString& key, std::optional<quint64> fallback = std::nullopt)
{
    const quint64 max = std::numeric_limits<Narrow>::max();
    const quint64 value = fallback && !reader.has(key) ? *fallback : reader.unsignedNumber(key);
    if (value > max) {
        reader.fail(QStringLiteral("成员 \"%1\" 应为 0 到 %2").arg(key).arg(max));
        return 0;
    }
    return static_cast<Narrow>(value);
}

QByteArray utf8Member(JsonReader& reader, const QString& key)
{
    return reader.text(key).toUtf8();
}

QList<quint64> uidList(JsonReader& reader, const QJsonArray& values, const QString& key)
{
    QList<quint64> uids;
    for (const QJsonValue& value : values) {
        const auto uid = JsonReader::toUnsigned(value);
        if (!uid) {
            reader.fail(QStringLiteral("成员 \"%1\" 应为用户编号的列表").arg(key));
            return {};
        }
        uids.append(*uid);
    }
    return uids;
}

QList<quint64> uidsMember(JsonReader& reader, const QString& key = QStringLiteral("uids"))
{
    return uidList(reader, reader.array(key), key);
}

QList<im::ImGroupContent::RoleChange> roleChanges(JsonReader& reader)
{
    QList<im::ImGroupContent::RoleChange> roles;
    for (const QJsonValue& value : reader.array(QStringLiteral("roles"))) {
        JsonReader role(value.toObject(), QStringLiteral("role"));
        roles.append({narrowMember<quint16>(role, QStringLiteral("role")), uidsMember(role)});
        if (!role.ok()) {
            reader.fail(role.problem());
            return {};
        }
    }
    return roles;
}

// The content block of a group message type, from the members of "content".
QByteArray contentOf(quint16 msgType, JsonReader& content)
{
    namespace blocks = im::ImGroupContent;
    switch (msgType) {
    case 0:
    case 2:
    case 97: // an upload finished: its JSON as the text
    case 100:
        return blocks::chat(content.unsignedNumber(QStringLiteral("sender")),
                            content.optionalUnsigned(QStringLiteral("senderPoint")).value_or(0),
                            content.optionalText(QStringLiteral("senderDescription")).toUtf8(),
                            utf8Member(content, QStringLiteral("text")));
    case 10001:
        return {};
    case 10002:
        return blocks::groupTransferred(content.unsignedNumber(QStringLiteral("from")),
                                        content.unsignedNumber(QStringLiteral("to")));
    case 10003:
        return blocks::groupInfoChanged(utf8Member(content, QStringLiteral("text")));
    case 10004:
        return blocks::usersQuit(uidsMember(content));
    case 10005:
    case 10006:
        return blocks::usersAdded(content.unsignedNumber(QStringLiteral("operator")), uidsMember(content));
    case 10007:
        return blocks::toApprove(narrowMember<quint16>(content, QStringLiteral("approvalType"), 0),
                                 content.optionalText(QStringLiteral("message")).toUtf8(), uidsMember(content));
    case 10008:
        return blocks::approved(narrowMember<quint16>(content, QStringLiteral("approvalType"), 0),
                                narrowMember<quint8>(content, QStringLiteral("result")),
                                content.optionalText(QStringLiteral("reason")).toUtf8(), uidsMember(content));
    case 10009:
        return blocks::rolesUpdated(content.unsignedNumber(QStringLiteral("operator")), roleChanges(content));
    default:
        content.fail(QStringLiteral("消息类型 %1 在这里没有内容格式，请以 \"block\"（base64）给出其内容块")
                         .arg(msgType));
        return {};
    }
}

im::ImServerMessage readServerMessage(JsonReader& reader)
{
    im::ImServerMessage message;
    message.type = narrowMember<quint8>(reader, QStringLiteral("type"));
    message.sender = reader.optionalUnsigned(QStringLiteral("sender")).value_or(0);
    message.senderPoint = reader.optionalUnsigned(QStringLiteral("senderPoint")).value_or(0);
    message.senderDescription = reader.optionalText(QStringLiteral("senderDescription")).toUtf8();
    message.content = utf8Member(reader, QStringLiteral("content"));
    return message;
}

im::ImGroupPacket readGroupPacket(quint16 command, JsonReader& reader)
{
    im::ImGroupPacket packet;
    packet.command = command;
    packet.gid = reader.text(QStringLiteral("gid"));
    packet.groupType = narrowMember<quint16>(reader, QStringLiteral("groupType"), 0);
    packet.msgType = narrowMember<quint16>(reader, QStringLiteral("msgType"));
    packet.sender = reader.optionalUnsigned(QStringLiteral("sender")).value_or(0);
    packet.senderPoint = reader.optionalUnsigned(QStringLiteral("senderPoint")).value_or(0);
    if (!reader.ok())
        return packet;
    const QString blockKey = QStringLiteral("block");
    if (reader.has(blockKey)) {
        const auto decoded =
            QByteArray::fromBase64Encoding(reader.text(blockKey).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            reader.fail(QStringLiteral("成员 \"block\" 应为 base64"));
        packet.content = decoded.decoded;
        return packet;
    }
    JsonReader content(reader.has(QStringLiteral("content")) ? reader.childObject(QStringLiteral("content"))
                                                             : QJsonObject(),
                       QStringLiteral("content"));
    packet.content = contentOf(packet.msgType, content);
    if (!content.ok())
        reader.fail(content.problem());
    return packet;
}

} // namespace

Push readPush(JsonReader& reader)
{
    Push push;
    push.uid = reader.unsignedNumber(QStringLiteral("uid"));
    const quint64 command = reader.unsignedNumber(QStringLiteral("command"));
    if (!reader.ok())
        return push;
    if (command == kServerMessageCommand)
        push.packet = readServerMessage(reader);
    else if (command <= 0xFFFF && im::ImGroupPacket::isPushedCommand(static_cast<quint16>(command)))
        push.packet = readGroupPacket(static_cast<quint16>(command), reader);
    else
        reader.fail(QStringLiteral("command 应为 31、65346、65348、65350、65352 或 65360"));
    return push;
}

im::ImGroupMessage readPost(JsonReader& reader)
{
    im::ImGroupMessage message;
    message.gid = reader.text(QStringLiteral("gid"));
    message.groupType = narrowMember<quint16>(reader, QStringLiteral("groupType"), 0);
    message.msgType = narrowMember<quint16>(reader, QStringLiteral("msgType"), 0);
    message.sender = reader.unsignedNumber(QStringLiteral("sender"));
    message.text = utf8Member(reader, QStringLiteral("text"));
    if (reader.ok() && message.msgType != 0 && message.msgType != 2)
        reader.fail(QStringLiteral("msgType 只能是 0（聊天）或 2（公告）"));
    return message;
}

im::ImJoinRequest readJoinRequest(JsonReader& reader)
{
    im::ImJoinRequest request;
    request.applicant = reader.unsignedNumber(QStringLiteral("uid"));
    request.gid = reader.text(QStringLiteral("gid"));
    request.groupType = narrowMember<quint16>(reader, QStringLiteral("groupType"), 0);
    request.approvalType = narrowMember<quint16>(reader, QStringLiteral("approvalType"), 0);
    request.message = reader.optionalText(QStringLiteral("message")).toUtf8();
    return request;
}

} // namespace devserver::detail::ImPushOrders
