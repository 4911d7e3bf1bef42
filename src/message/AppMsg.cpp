#include "message/AppMsg.h"
#include "message/detail/XmlDocument.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Line ends become "<br/>" and tabs four blanks, as the bodies are shown.
QString withLineBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("<br/>"));
    text.replace(QLatin1Char('\r'), QStringLiteral("<br/>"));
    text.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    text.replace(QLatin1Char('\t'), QStringLiteral("    "));
    return text;
}

} // namespace

std::shared_ptr<AppMsg> AppMsg::parseAppMsgFromChatMsg(const QString& json)
{
    const QString text = withLineBreaks(json);
    if (text.isEmpty())
        return nullptr;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return nullptr;
    const QJsonObject object = document.object();
    auto message = std::make_shared<AppMsg>();
    message->dwAppId = static_cast<quint32>(object.value(QStringLiteral("appid")).toVariant().toLongLong());
    if (object.contains(QStringLiteral("type"))) {
        // Application 98 is shown as the application 18 with the code "1004".
        if (message->dwAppId == 98) {
            message->dwAppId = 18;
            message->sAppCode = QStringLiteral("1004");
        }
        message->sMsgBody = object.value(QStringLiteral("body")).toVariant().toString();
    } else {
        message->sAppCode = object.value(QStringLiteral("permcode")).toVariant().toString();
        message->sBussId = object.value(QStringLiteral("bussid")).toVariant().toString();
        message->sMsgBody = object.value(QStringLiteral("msgbody")).toVariant().toString();
    }
    return message->dwAppId != 0 ? message : nullptr;
}

std::shared_ptr<AppMsg> AppMsg::parseAppMsgFromChatXMLMsg(const QString& xml)
{
    if (withLineBreaks(xml).isEmpty())
        return nullptr;
    // The first <body> element anywhere in the document ("//body"). The bodies come from the
    // server and from peers: read without network access or entity expansion, and a malformed
    // document gives none.
    const message_xml::XmlElement body = message_xml::XmlDocument::parse(xml).firstElement("//body");
    if (body.isNull())
        return nullptr;
    auto message = std::make_shared<AppMsg>();
    message->dwAppId = body.attribute("appid").toUInt();
    if (message->dwAppId == 0)
        return nullptr;
    message->sAppCode = body.attribute("permcode");
    message->sBussId = body.attribute("bussid");
    message->msgType = body.attribute("type").toULongLong();
    message->fmt = body.attribute("fmt").toULongLong();
    return message;
}
