#include "devserver/core/detail/AppMessenger.h"

#include "devserver/im/ImServer.h"

#include "platform/Log.h"

#include <QJsonDocument>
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

} // namespace AppMessageBody

void AppMessenger::attach(im::ImServer* im)
{
    m_im = im;
    if (!m_im)
        return;
    auto waiting = std::move(m_waiting);
    m_waiting.clear();
    for (const auto& [uid, message] : waiting)
        send(uid, message);
    auto posts = std::move(m_waitingPosts);
    m_waitingPosts.clear();
    for (im::ImGroupMessage& message : posts)
        post(std::move(message));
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
        m_waiting.emplace_back(uid, message);
        return;
    }
    im::ImServerMessage pushed;
    pushed.type = message.type;
    pushed.sender = message.sender;
    pushed.content = message.body;
    if (auto status = m_im->pushServerMessage(uid, std::move(pushed)); !status)
        LOG_WARN(u"application message to %llu not sent: %@", uid, status.error().localizedDescription());
}

} // namespace devserver::detail
