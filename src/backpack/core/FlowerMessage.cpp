#include "backpack/core/FlowerMessage.h"

#include "backpack/core/detail/ItemReplyFields.h"

#include "foundation/audio/VoiceFilePaths.h"
#include "foundation/category/HtmlExt.h"
#include "foundation/category/SafeDictionary.h"
#include "foundation/category/StringExt.h"

#include <QRegularExpression>
#include <QUrl>

using namespace backpack_detail;

namespace {

void setVoice(FlowerMessage& message, const QString& link, const QString& key)
{
    message.voiceurl = link;
    message.voiceNameKey = key;
    message.voicePath = key.isEmpty() ? QString() : AudioWavFilePathByKey(key);
}

bool isPlainVoiceKey(const QString& key)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return plain.match(key).hasMatch();
}

} // namespace

int FlowerMessage::wireType(std::int64_t messageType)
{
    return messageType == kGiverMessage ? 1 : 2;
}

FlowerMessage FlowerMessage::netReqFromJsonOfDict(const QVariantMap& reply, std::int64_t flowerType)
{
    FlowerMessage message;
    message.messageType = flowerType;
    message.textMessage = textField(reply, QStringLiteral("message"));
    const QString link = textField(reply, QStringLiteral("voiceurl"));
    if (!link.isEmpty())
        setVoice(message, link, md5String16(link));
    return message;
}

FlowerMessage FlowerMessage::instanceFromFlowerInfo(const FlowerInfo& info)
{
    FlowerMessage message;
    message.messageType = kGiverMessage;
    message.textMessage = info.textMessage;
    if (!info.voiceurl.isEmpty())
        setVoice(message, info.voiceurl, md5String16(info.voiceurl));
    return message;
}

FlowerMessage FlowerMessage::instanceFromJsonOfDict(const QVariantMap& dictionary)
{
    FlowerMessage message;
    if (dictionary.contains(QStringLiteral("to_message"))) {
        message.messageType = kGiverMessage;
        message.textMessage = decodeEscapedHtmlString(textField(dictionary, QStringLiteral("to_message")));
    }
    if (dictionary.contains(QStringLiteral("think_message"))) {
        message.messageType = kThankMessage;
        message.textMessage = decodeEscapedHtmlString(textField(dictionary, QStringLiteral("think_message")));
    }
    const QString link = textField(dictionary, QStringLiteral("voice_path"));
    if (link.isEmpty())
        return message;
    QString key = voiceKeyOfLink(link);
    if (!key.isEmpty() && !isPlainVoiceKey(key))
        key = md5String16(link);
    setVoice(message, link, key);
    return message;
}

QString FlowerMessage::voiceKeyOfLink(const QString& link)
{
    const qsizetype parameter = link.indexOf(QStringLiteral("&f="));
    if (parameter < 0)
        return QString();
    const QString value = QUrl::fromPercentEncoding(link.mid(parameter + 3).toUtf8());
    const qsizetype end = value.indexOf(QStringLiteral(".amr"));
    return end < 0 ? QString() : value.left(end);
}
