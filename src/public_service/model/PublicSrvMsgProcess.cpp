#include "public_service/model/PublicSrvMsgProcess.h"

#include "public_service/xml/PublicSrvParser.h"

#include "foundation/category/StringExt.h"
#include "richtext/ImageManager.h"

#include "platform/Bundle.h"
#include "platform/Log.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace im;

namespace {

const QString kPictureScheme = QStringLiteral("sfsp://");

QString messageText(const char16_t* key)
{
    return platform::Bundle::mainBundle().localizedString(QString::fromUtf16(key), {}, QStringLiteral("Message"));
}

bool isSmileyToken(const QString& part)
{
    return part.startsWith(u"<:") && part.endsWith(u":>") && part.size() >= 4;
}

// Appends a run of typed text line by line.
void flushTypedRun(const QString& run, QStringList& parts)
{
    if (run.isEmpty())
        return;
    const QStringList lines = run.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        parts << (lines.at(i).isEmpty() ? QStringLiteral("\r") : lines.at(i));
        if (i + 1 < lines.size())
            parts << QStringLiteral("\r");
    }
}

QString voicePayload(QJsonObject voice, std::uint64_t owner, std::uint32_t duration, std::uint64_t fileSize)
{
    voice.insert(QStringLiteral("owner"), QString::number(owner));
    voice.insert(QStringLiteral("duration"), qint64(duration));
    voice.insert(QStringLiteral("length"), qint64(fileSize));
    return QString::fromUtf8(QJsonDocument(voice).toJson(QJsonDocument::Compact));
}

} // namespace

PublicSrvMsgParts PublicSrvMsgProcess::decodePSPMsg(const QString& payload)
{
    PublicSrvMsgParts parts;
    if (payload.isEmpty())
        return parts;
    const IMGroupN2CMsgContentPtr content = PublicSrvParser::parsePSPXml(payload);
    if (const auto text = std::dynamic_pointer_cast<IMGroupN2CPSPMsgText>(content)) {
        for (const QString& part : text->spanText)
            parts.append(part);
    } else if (const auto img = std::dynamic_pointer_cast<IMGroupN2CPSPMsgImg>(content)) {
        parts.append(img->picSrc.value_or(QString()));
    } else if (const auto audio = std::dynamic_pointer_cast<IMGroupN2CPSPMsgAudio>(content)) {
        parts.append(audio->audioArc.value_or(QString()));
    } else if (const auto contents = std::dynamic_pointer_cast<IMGroupN2CPSPMsgContents>(content)) {
        for (const IMGroupN2CPSPMsgContentsDesc& item : contents->items) {
            IMGroupN2CPSPMsgContentsDesc article;
            article.src = item.src;
            article.href = item.href;
            article.title = item.title;
            article.summary = item.summary;
            parts.append(article);
        }
    }
    return parts;
}

PublicSrvMsgParts PublicSrvMsgProcess::decodePSPContentsMsg(const QString& envelope)
{
    const QJsonValue msg = QJsonDocument::fromJson(envelope.toUtf8()).object().value(u"msg");
    return msg.isString() ? decodePSPMsg(msg.toString()) : PublicSrvMsgParts();
}

std::optional<QString> PublicSrvMsgProcess::decodePSPPicMsg(const QString& payload)
{
    const PublicSrvMsgParts parts = decodePSPMsg(payload);
    if (parts.isEmpty())
        return std::nullopt;
    const QString* src = std::get_if<QString>(&parts.first());
    const qsizetype at = src ? src->indexOf(kPictureScheme) : -1;
    if (at < 0) {
        LOG_ERROR("src is error");
        return std::nullopt;
    }
    return src->mid(at + kPictureScheme.size());
}

QString PublicSrvMsgProcess::decodeStrMsgToString(const QString& payload)
{
    return decodeStrMsgToString(payload, ImageManager::instance());
}

QString PublicSrvMsgProcess::decodeStrMsgToString(const QString& payload, const ImageManager& smileys)
{
    QString joined;
    for (const PublicSrvMsgPart& part : decodePSPMsg(payload)) {
        const QString* text = std::get_if<QString>(&part);
        if (!text)
            continue;
        if (isSmileyToken(*text))
            joined += u'[' + smileys.smileyNameForId(text->mid(2, text->size() - 4).toLongLong()) + u']';
        else
            joined += *text;
    }
    return joined;
}

QString PublicSrvMsgProcess::decodeContentsMsgToString4Title(const QString& envelope)
{
    const PublicSrvMsgParts parts = decodePSPContentsMsg(envelope);
    if (!parts.isEmpty()) {
        if (const auto* article = std::get_if<IMGroupN2CPSPMsgContentsDesc>(&parts.first());
            article && article->title && !article->title->isEmpty())
            return *article->title;
    }
    return messageText(u"ChatMsgProcess_Msg_Contents");
}

QString PublicSrvMsgProcess::encodePSPAudio(const QString& url, std::uint64_t owner, std::uint32_t duration,
                                            std::uint64_t fileSize)
{
    return voicePayload(QJsonObject{{QStringLiteral("url"), url}, {QStringLiteral("key"), md5String32(url)}}, owner, duration,
                        fileSize);
}

QString PublicSrvMsgProcess::encodeSendPSPAudio(const QString& key, std::uint64_t owner, std::uint32_t duration,
                                                std::uint64_t fileSize)
{
    return voicePayload(QJsonObject{{QStringLiteral("key"), key}}, owner, duration, fileSize);
}

QString PublicSrvMsgProcess::encodePSPMsg(const QString& payload, std::int64_t msgType, std::uint64_t time)
{
    return PublicSrvParser::creatXmlString(payload, msgType, time);
}

QStringList PublicSrvMsgProcess::smileyAndText4UIshow(const QString& text)
{
    return smileyAndText4UIshow(text, ImageManager::instance());
}

QStringList PublicSrvMsgProcess::smileyAndText4UIshow(const QString& text, const ImageManager& smileys)
{
    // The same cut as the written document's, shown as display parts.
    QStringList parts;
    for (const PublicSrvXmlElement& segment : PublicSrvParser::smileyAndText(text, smileys)) {
        if (segment.key == PublicSrvXmlElement::kSmiley)
            parts << QStringLiteral("<:%1:>").arg(segment.xmlString.mid(1));
        else
            flushTypedRun(segment.xmlString, parts);
    }
    return parts;
}
