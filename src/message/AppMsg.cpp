#include "message/AppMsg.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>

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

bool advanceToElement(QXmlStreamReader& reader, const QString& name)
{
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == name)
            return true;
    }
    return false;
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
    // The first <body> element anywhere in the document ("//body"); a malformed document ends
    // the reading before one is found.
    QXmlStreamReader reader(xml);
    if (!advanceToElement(reader, QStringLiteral("body")))
        return nullptr;
    const QXmlStreamAttributes attributes = reader.attributes();
    auto message = std::make_shared<AppMsg>();
    message->dwAppId = attributes.value(QStringLiteral("appid")).toUInt();
    if (message->dwAppId == 0)
        return nullptr;
    message->sAppCode = attributes.value(QStringLiteral("permcode")).toString();
    message->sBussId = attributes.value(QStringLiteral("bussid")).toString();
    message->msgType = attributes.value(QStringLiteral("type")).toULongLong();
    message->fmt = attributes.value(QStringLiteral("fmt")).toULongLong();
    return message;
}
