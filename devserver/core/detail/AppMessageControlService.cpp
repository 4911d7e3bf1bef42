#include "devserver/core/detail/AppMessageControlService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"
#include "devserver/im/ImGroupContent.h"

#include <QJsonDocument>

namespace devserver::detail {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

constexpr quint64 kSeedStudent = 100001;  // 张磊
constexpr quint64 kSeedTeacher = 200001;  // 张子涵
constexpr quint64 kSeedFollower = 100002; // 王刚

QString compactJson(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

void AppMessageControlService::addRoutes(ServiceRouter& router)
{
    router.add("POST", QStringLiteral("/control/appmsg"), [this](const HttpRequest& request) { return push(request); });
}

HttpResponse AppMessageControlService::push(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const auto uid = reader.optionalUnsigned(QStringLiteral("uid"));
    const QString gid = reader.optionalText(QStringLiteral("gid"));
    const quint64 groupType = reader.optionalUnsigned(QStringLiteral("groupType")).value_or(0);
    const quint64 appid = reader.optionalUnsigned(QStringLiteral("appid")).value_or(0);
    const QString code = reader.optionalText(QStringLiteral("code"));
    const quint64 type = reader.optionalUnsigned(QStringLiteral("type")).value_or(AppMessage::kJson);
    const QString text = reader.optionalText(QStringLiteral("body"));
    const QString msgbody = reader.optionalText(QStringLiteral("msgbody"));
    const QString bussid = reader.optionalText(QStringLiteral("bussid"));
    const quint64 sender = reader.optionalUnsigned(QStringLiteral("sender")).value_or(0);
    const quint64 count = reader.optionalUnsigned(QStringLiteral("count")).value_or(1);
    const quint64 command = reader.optionalUnsigned(QStringLiteral("command")).value_or(gid.isEmpty() ? kServerMessage : kGroupMessage);
    const bool live = reader.boolean(QStringLiteral("live"), false);
    const quint64 point = reader.optionalUnsigned(QStringLiteral("point")).value_or(0);
    const auto receiver = reader.optionalUnsigned(QStringLiteral("receiver"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    // Which of uid and gid each command needs.
    switch (command) {
    case kServerMessage:
    case kOwnMessageCopy:
        if (!uid || !gid.isEmpty())
            return errorReply(400, QStringLiteral("命令 %1 需要 uid，不带 gid").arg(command));
        break;
    case kGroupMessage:
        if (uid || gid.isEmpty())
            return errorReply(400, QStringLiteral("命令 65344 需要 gid，不带 uid"));
        break;
    case kPrivateGroupMessage:
        if (!uid || gid.isEmpty())
            return errorReply(400, QStringLiteral("命令 65348 需要 uid 与 gid"));
        break;
    default:
        return errorReply(400, QStringLiteral("command 只能是 31、36868、65344 或 65348"));
    }
    if (live && command != kServerMessage)
        return errorReply(400, QStringLiteral("只有命令 31 可以只推送在线"));
    if (type != AppMessage::kJson && type != AppMessage::kXml && type != AppMessage::kJsonAlike)
        return errorReply(400, QStringLiteral("type 只能是 100、101 或 200"));
    if ((command == kGroupMessage || command == kPrivateGroupMessage) && type != AppMessage::kJson)
        return errorReply(400, QStringLiteral("群里的应用消息只能是类型 100"));
    if (count == 0 || count > kMostAtOnce || groupType > 0xFFFF || appid > 0xFFFFFFFFu)
        return errorReply(400, QStringLiteral("count 应在 1 到 1000 之间"));
    if (text.isEmpty() && (appid == 0 || code.isEmpty()))
        return errorReply(400, QStringLiteral("没有 body 时需要 appid 与 code"));
    if (uid && !m_directory.findUid(*uid))
        return errorReply(404, QStringLiteral("没有这个用户"));

    for (quint64 i = 1; i <= count; ++i) {
        const QString numbered = count > 1 ? QStringLiteral(" #%1").arg(i) : QString();
        const QByteArray content = !text.isEmpty()
                                       ? (text + numbered).toUtf8()
                                       : AppMessageBody::json(quint32(appid), code, bussid, msgbody + numbered);
        const quint64 groupSender = sender ? sender : AppMessenger::kPlatformSender;
        switch (command) {
        case kServerMessage:
            m_messenger.send(*uid, AppMessage{quint8(type), sender, content, live});
            break;
        case kOwnMessageCopy:
            m_messenger.copyToOtherPoints(*uid, im::ImOwnMessageCopy{quint8(type), receiver.value_or(*uid), point, {}, content});
            break;
        case kPrivateGroupMessage: {
            im::ImGroupPacket packet;
            packet.command = im::ImGroupPacket::kPrivateMessage;
            packet.gid = gid;
            packet.groupType = quint16(groupType);
            packet.msgType = quint16(AppMessage::kJson);
            packet.content = im::ImGroupContent::chat(groupSender, 0, {}, content);
            m_messenger.sendPrivate(*uid, std::move(packet));
            break;
        }
        default: {
            im::ImGroupMessage message;
            message.gid = gid;
            message.groupType = quint16(groupType);
            message.msgType = quint16(AppMessage::kJson);
            message.sender = groupSender;
            message.text = content;
            m_messenger.post(std::move(message));
            break;
        }
        }
    }
    return jsonReply(QJsonObject{{QStringLiteral("sent"), qint64(count)}});
}

void AppMessageControlService::seed(quint64 communityGroup)
{
    if (!m_directory.findUid(kSeedStudent) || !m_directory.findUid(kSeedTeacher))
        return;
    const auto json = [](quint32 appid, const QString& code, const QString& bussid, const QString& body) {
        return AppMessage{AppMessage::kJson, 0, AppMessageBody::json(appid, code, bussid, body)};
    };
    const QString follower = QString::number(kSeedFollower);
    const std::vector<AppMessage> messages{
        json(61, QStringLiteral("6101"), QStringLiteral("B1001"), QStringLiteral("期末考试安排已发布<br/>请按时查看考场")),
        json(61, QStringLiteral("6101"), QString(), QStringLiteral("下周一停课一天")),
        AppMessage{AppMessage::kXml, 0,
                   AppMessageBody::xml(60, QStringLiteral("6001"), QStringLiteral("C2001"), QStringLiteral("1"), QStringLiteral("APP_CARD"),
                                       {{QStringLiteral("title"), QStringLiteral("校园卡充值成功")},
                                        {QStringLiteral("summary"), QStringLiteral("已充值 50.00 元")},
                                        {QStringLiteral("url"), QStringLiteral("{base}/webapp/60?sid={SID}")}})},
        json(9123, QStringLiteral("9191"), QString(), QStringLiteral("系统消息")),
        json(9112, QStringLiteral("2102"), QString(), QStringLiteral("系统提醒")),
        json(9301, QStringLiteral("9301"), QString(), QStringLiteral("平台消息")),
        AppMessage{AppMessage::kJsonAlike, 0, AppMessageBody::json(61, QStringLiteral("6101"), QString(), QStringLiteral("类型 200 的通知"))},
        AppMessage{AppMessage::kJson, kSeedFollower,
                   AppMessageBody::json(61, QStringLiteral("6101"), QString(), QStringLiteral("老师好<br/>我交了作业"))},
        json(45, QStringLiteral("5060"), follower,
             compactJson({{QStringLiteral("fans_uid"), qint64(kSeedFollower)}, {QStringLiteral("msg_desc"), QStringLiteral("followed")}})),
        json(45, QStringLiteral("5060"), follower,
             compactJson({{QStringLiteral("fans_uid"), qint64(kSeedFollower)}, {QStringLiteral("msg_desc"), QStringLiteral("unfollowed")}})),
    };
    for (quint64 uid : {kSeedStudent, kSeedTeacher})
        for (const AppMessage& message : messages)
            m_messenger.send(uid, message);

    const QByteArray groupBody = AppMessageBody::json(61, QStringLiteral("6101"), QStringLiteral("G3001"), QStringLiteral("社团活动通知"));
    if (communityGroup) {
        im::ImGroupMessage message;
        message.gid = QString::number(communityGroup);
        message.groupType = 0;
        message.sender = AppMessenger::kPlatformSender;
        message.text = groupBody;
        m_messenger.post(message);
    }
    im::ImGroupMessage unitWide;
    unitWide.gid = QStringLiteral("%1-u").arg(m_directory.unit().id);
    unitWide.groupType = 20;
    unitWide.sender = AppMessenger::kPlatformSender;
    unitWide.text = AppMessageBody::json(61, QStringLiteral("6101"), QStringLiteral("G3002"), QStringLiteral("全校通知：明天停电"));
    m_messenger.post(unitWide);
}

} // namespace devserver::detail
