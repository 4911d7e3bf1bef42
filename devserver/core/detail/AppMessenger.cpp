#include "devserver/core/detail/AppMessenger.h"

#include "devserver/im/ImServer.h"

#include "platform/Log.h"

#include <QJsonDocument>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace devserver::detail {

namespace AppMessageBody {

QByteArray json(quint32 appid, const QString& permcode, const QString& bussid, const QString& msgbody)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("appid"), qint64(appid)},
                                     {QStringLiteral("permcode"), permcode},
                                     {QStringLiteral("bussid"), bussid},
                                     {QStringLiteral("msgbody"), msgbody}})
        .toJson(QJsonDocument::Compact);
}

QByteArray xml(quint32 appid, const QString& permcode, const QString& bussid, const QString& type,
               const QString& business, const QList<XmlChild>& children)
{
    QByteArray out;
    QXmlStreamWriter writer(&out);
    writer.writeStartElement(QStringLiteral("body"));
    writer.writeAttribute(QStringLiteral("appid"), QString::number(appid));
    writer.writeAttribute(QStringLiteral("permcode"), permcode);
    writer.writeAttribute(QStringLiteral("bussid"), bussid);
    writer.writeAttribute(QStringLiteral("type"), type);
    writer.writeAttribute(QStringLiteral("fmt"), QStringLiteral("xml"));
    writer.writeStartElement(QStringLiteral("app"));
    writer.writeAttribute(QStringLiteral("business"), business);
    for (const XmlChild& child : children) {
        writer.writeStartElement(child.name);
        for (const auto& [name, value] : child.attributes)
            writer.writeAttribute(name, value);
        for (const auto& [name, value] : child.elements)
            writer.writeTextElement(name, value);
        if (!child.text.isEmpty())
            writer.writeCharacters(child.text);
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndElement();
    return out;
}

std::optional<AppName> appOf(quint8 type, const QByteArray& body)
{
    AppName name;
    bool appidOk = false;
    if (type == AppMessage::kXml) {
        QXmlStreamReader reader(body);
        if (!reader.readNextStartElement() || reader.name() != QLatin1String("body"))
            return std::nullopt;
        name.appid = reader.attributes().value(QLatin1String("appid")).toUInt(&appidOk);
        name.code = reader.attributes().value(QLatin1String("permcode")).toString();
    } else {
        const QJsonObject object = QJsonDocument::fromJson(body).object();
        const QJsonValue appid = object.value(QLatin1String("appid"));
        appidOk = appid.isDouble() && appid.toDouble() >= 0 && appid.toDouble() <= 0xFFFFFFFFu;
        name.appid = appidOk ? quint32(appid.toInteger()) : 0;
        name.code = object.value(QLatin1String("permcode")).toString();
    }
    if (!appidOk || name.code.isEmpty())
        return std::nullopt;
    return name;
}

} // namespace AppMessageBody

void AppMessenger::attach(im::ImServer* im)
{
    m_im = im;
    if (!m_im)
        return;
    // Set before the waiting messages go, so the board hears of every one of them.
    m_im->setKeptMessageObserver(m_board);
    auto waiting = std::move(m_waiting);
    m_waiting.clear();
    for (const auto& [uid, message] : waiting)
        send(uid, message);
    auto posts = std::move(m_waitingPosts);
    m_waitingPosts.clear();
    for (im::ImGroupMessage& message : posts)
        post(std::move(message));
    auto privates = std::move(m_waitingPrivate);
    m_waitingPrivate.clear();
    for (auto& [uid, packet] : privates)
        sendPrivate(uid, std::move(packet));
}

void AppMessenger::post(im::ImGroupMessage message)
{
    if (!m_im) {
        m_waitingPosts.push_back(std::move(message));
        return;
    }
    if (auto status = m_im->postGroupMessage(std::move(message)); !status)
        LOG_WARN(u"group application message not posted: %@", status.error().localizedDescription());
}

void AppMessenger::send(quint64 uid, const AppMessage& message)
{
    if (!m_im) {
        // Nobody is logged in before the IM server starts: a live message reaches no one.
        if (!message.live)
            m_waiting.emplace_back(uid, message);
        return;
    }
    push(uid, message);
}

void AppMessenger::push(quint64 uid, const AppMessage& message)
{
    im::ImServerMessage pushed;
    pushed.type = message.type;
    pushed.sender = message.sender;
    pushed.content = message.body;
    pushed.live = message.live;
    if (!message.live) {
        if (const auto app = AppMessageBody::appOf(message.type, message.body))
            pushed.tag = m_board->name(uid, app->appid, app->code);
    }
    const quint64 tag = pushed.tag;
    if (auto status = m_im->pushServerMessage(uid, std::move(pushed)); !status) {
        if (tag)
            m_board->forget(tag);
        LOG_WARN(u"application message to %llu not sent: %@", uid, status.error().localizedDescription());
    }
}

void AppMessenger::copyToOtherPoints(quint64 uid, im::ImOwnMessageCopy copy)
{
    if (!m_im)
        return;
    if (auto status = m_im->pushOwnMessageCopy(uid, std::move(copy)); !status)
        LOG_WARN(u"own-message copy to %llu not sent: %@", uid, status.error().localizedDescription());
}

void AppMessenger::sendPrivate(quint64 uid, im::ImGroupPacket packet)
{
    if (!m_im) {
        m_waitingPrivate.emplace_back(uid, std::move(packet));
        return;
    }
    if (auto status = m_im->pushGroupPacket(uid, std::move(packet)); !status)
        LOG_WARN(u"private group message to %llu not sent: %@", uid, status.error().localizedDescription());
}

} // namespace devserver::detail
