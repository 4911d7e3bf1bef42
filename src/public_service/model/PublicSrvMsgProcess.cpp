#include "public_service/model/PublicSrvMsgProcess.h"

#include "public_service/model/PublicSrvMsg.h"
#include "public_service/xml/PublicSrvParser.h"

#include "message/ChatMsgProcess.h"
#include "message/content/MessageContentMedia.h"
#include "message/content/MessageContentText.h"

#include "foundation/category/StringExt.h"
#include "richtext/ImageManager.h"

#include "platform/Bundle.h"
#include "platform/Log.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>

using namespace im;

namespace {

const QString kPictureScheme = QStringLiteral("sfsp://");
const QString kContentsText = QStringLiteral("ChatMsgProcess_Msg_Contents");

QString messageText(const QString& key)
{
    return platform::Bundle::mainBundle().localizedString(key, {}, QStringLiteral("Message"));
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

// The text parts in order; smiley tokens through `smiley` (left out when it answers nothing).
template <typename SmileyText>
QString joinTextParts(const PublicSrvMsgParts& parts, SmileyText smiley)
{
    QString joined;
    for (const PublicSrvMsgPart& part : parts) {
        const QString* text = std::get_if<QString>(&part);
        if (!text)
            continue;
        joined += isSmileyToken(*text) ? smiley(*text) : *text;
    }
    return joined;
}

QStringList textParts(const PublicSrvMsgParts& parts)
{
    QStringList texts;
    for (const PublicSrvMsgPart& part : parts) {
        if (const QString* text = std::get_if<QString>(&part))
            texts << *text;
    }
    return texts;
}

// The text parts joined, each smiley token as its name in brackets.
QString richText(const PublicSrvMsgParts& parts, const ImageManager& smileys)
{
    return joinTextParts(parts, [&smileys](const QString& token) -> QString {
        return u'[' + smileys.smileyNameForId(token.mid(2, token.size() - 4).toLongLong()) + u']';
    });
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
    return richText(decodePSPMsg(payload), smileys);
}

QString PublicSrvMsgProcess::decodeContentsMsgToString4Title(const QString& envelope)
{
    const PublicSrvMsgParts parts = decodePSPContentsMsg(envelope);
    if (!parts.isEmpty()) {
        if (const auto* article = std::get_if<IMGroupN2CPSPMsgContentsDesc>(&parts.first());
            article && article->title && !article->title->isEmpty())
            return *article->title;
    }
    return messageText(kContentsText);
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

// --- Records ---

bool PublicSrvMsgProcess::decodePublicMessageContent(const std::shared_ptr<PublicSrvMsg>& record)
{
    if (!record)
        return false;
    MessageContentPtr content;
    switch (record->subType) {
    case 5:
        content = MessageContentPublicSrvAudio::parserMessageContent(record->chatMsg().value_or(QString()));
        record->decodeText = messageText(ChatMsgProcess::kRecordText);
        break;
    case 1:
        if (isPlainPublicText(*record)) {
            const QString plain = decodePlainTextContentToString(*record);
            content = MessageContentPlainText::parserMessageContent(plain);
            record->decodeText = plain;
        } else {
            content = MessageContentRichText::parserMessageContent(textParts(record->msgdata));
            record->decodeText = decodeRichTextContentToString(*record);
        }
        break;
    case 3: {
        const QString* entry = record->msgdata.isEmpty() ? nullptr : std::get_if<QString>(&record->msgdata.last());
        content = MessageContentPublicSrvPicture::parserMessageContent(entry ? *entry : QString(), record->isSendByMe);
        record->decodeText = messageText(ChatMsgProcess::kImageText);
        break;
    }
    case 8: {
        const auto* first = record->msgdata.isEmpty() ? nullptr
                                                      : std::get_if<IMGroupN2CPSPMsgContentsDesc>(&record->msgdata.first());
        record->decodeText = first && first->title && !first->title->isEmpty()
                                 ? *first->title
                                 : messageText(kContentsText);
        break;
    }
    default:
        record->content.reset();
        return false;
    }
    if (content)
        content->setParentMessage(record);
    record->content = content;
    return true;
}

bool PublicSrvMsgProcess::isPlainPublicText(const PublicSrvMsg& record)
{
    for (const QString& text : textParts(record.msgdata)) {
        if (isSmileyToken(text) || ChatMsgProcess::isContainLink(text))
            return false;
    }
    return true;
}

QString PublicSrvMsgProcess::decodePlainTextContentToString(const PublicSrvMsg& record)
{
    return joinTextParts(record.msgdata, [](const QString&) { return QString(); });
}

QString PublicSrvMsgProcess::decodeRichTextContentToString(const PublicSrvMsg& record)
{
    return richText(record.msgdata, ImageManager::instance());
}

QString PublicSrvMsgProcess::decodePSPMsgToString(const PublicSrvMsg& record)
{
    switch (record.subType) {
    case 5:
        return messageText(ChatMsgProcess::kRecordText);
    case 3:
        return messageText(ChatMsgProcess::kImageText);
    case 4:
        return messageText(QStringLiteral("ChatMsgProcess_Msg_File"));
    case 7:
        return messageText(QStringLiteral("ChatMsgProcess_Msg_Folder"));
    case 8:
        return decodeContentsMsgToString4Title(record.text);
    default:
        return decodeStrMsgToString(record.chatMsg().value_or(QString()));
    }
}

QVariantList PublicSrvMsgProcess::decodeContentsMsgToHTML(const PublicSrvMsg& record)
{
    QVariantList articles;
    for (const PublicSrvMsgPart& part : decodePSPMsg(record.chatMsg().value_or(QString()))) {
        const auto* item = std::get_if<IMGroupN2CPSPMsgContentsDesc>(&part);
        if (!item)
            continue;
        QVariantMap article;
        const auto put = [&article](const char* key, const std::optional<QString>& value) {
            if (value)
                article.insert(QString::fromLatin1(key), *value);
        };
        put("href", item->href);
        put("title", item->title);
        put("src", item->src);
        put("summary", item->summary);
        article.insert(QStringLiteral("time"), QVariant::fromValue(item->time));
        articles << article;
    }
    return articles;
}

QString PublicSrvMsgProcess::decodePSPMsgToHTML(const PublicSrvMsg& record)
{
    const QStringList parts = textParts(record.msgdata);
    return parts.isEmpty() ? QStringLiteral("") : ChatMsgProcess::htmlFromArrData(parts);
}

QString PublicSrvMsgProcess::decodeMsgToHTML(const std::shared_ptr<MsgBase>& record)
{
    if (!record)
        return {};
    const auto message = std::dynamic_pointer_cast<PublicSrvMsg>(record);
    if (!message)
        return QStringLiteral("");
    if (ChatMsgProcess::isAudioMessage(message->subType))
        return messageText(ChatMsgProcess::kRecordText);
    return decodePSPMsgToHTML(*message);
}
