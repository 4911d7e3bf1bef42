#include "message/content/MessageContentMedia.h"

#include "message/net/AudioRequestNet.h"

#include <QJsonDocument>
#include <QJsonObject>

std::shared_ptr<MessageContentAudio> MessageContentAudio::parserMessageContent(const QString& voiceJson)
{
    auto content = std::make_shared<MessageContentAudio>();
    const QJsonObject voice = QJsonDocument::fromJson(voiceJson.toUtf8()).object();
    content->key = voice.value(QStringLiteral("key")).toString();
    content->owner = voice.value(QStringLiteral("owner")).toString();
    content->duration = static_cast<quint32>(voice.value(QStringLiteral("duration")).toInteger());
    content->length = static_cast<quint64>(voice.value(QStringLiteral("length")).toInteger());
    return content;
}

QString MessageContentAudio::amrFilePath() const
{
    return AudioRequestNet::instance().amrFileNameByKey(key);
}

QString MessageContentAudio::audioFilePath() const
{
    return AudioRequestNet::instance().wavFileNameByKey(key);
}
