// Reading the chat markup into display texts, decoded parts and content models.
#include "message/ChatMsg.h"
#include "message/ChatMsgProcess.h"
#include "message/GroupMsg.h"
#include "message/SysMsg.h"
#include "message/content/MessageContentDynamic.h"
#include "message/content/MessageContentMedia.h"
#include "message/content/MessageContentText.h"
#include "message/detail/ChatMarkup.h"
#include "message/detail/MessageStrings.h"

#include "richtext/ImageManager.h"

#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"

#include <QFileInfo>

namespace ChatMsgProcess {

using message_strings::localized;

namespace {

// Kinds of item seen in a markup text; one item of a single picture or sticker kind is shown
// as that picture or sticker alone.
enum ItemFlag : unsigned {
    TextItem = 2,
    SmileyItem = 4,
    CatItem = 8,
    PictureItem = 16,
    GifItem = 64,
    CosItem = 128,
};

constexpr QSizeF kMaxPictureElementSize{120, 120};

bool isCat(qint64 id)
{
    return id >= 281 && id <= 296;
}

bool isCos(qint64 id)
{
    return id >= 1120 && id <= 1135;
}

QString pictureToken(const QString& key)
{
    return QStringLiteral("{:") + key + QStringLiteral(":}");
}

QString smileyToken(const QString& smileyId)
{
    return QStringLiteral("<:") + smileyId + QStringLiteral(":>");
}

// Everything one walk over a markup text collects.
struct Decoded {
    QStringList parts;
    QStringList displayParts;
    QStringList textPieces;
    QStringList pictureKeys;
    QString lastCat;
    QString lastCos;
    QList<STElementPtr> elements;
    unsigned flags = 0;
    int items = 0;
};

Decoded decodeMarkup(const chat_markup::Markup& markup)
{
    Decoded decoded;
    const ImageManager& smileys = ImageManager::instance();
    chat_markup::walk(
        markup,
        [&](const QString& text) {
            decoded.parts.append(text);
            decoded.displayParts.append(text);
            decoded.textPieces.append(text);
            decoded.elements.append(std::make_shared<STTextElement>(text));
            decoded.flags |= TextItem;
            ++decoded.items;
        },
        [&](const chat_markup::Entry& entry) {
            if (chat_markup::isPictureType(entry.type)) {
                decoded.parts.append(pictureToken(entry.value));
                decoded.displayParts.append(localized(kImageText));
                decoded.pictureKeys.append(entry.value);
                const bool isGif = QFileInfo(entry.value).suffix().compare(u"gif", Qt::CaseInsensitive) == 0;
                decoded.flags |= isGif ? GifItem : PictureItem;
                decoded.elements.append(STImageElement::elementWithKey(entry.value, isGif, kMaxPictureElementSize));
                ++decoded.items;
            } else if (entry.type == chat_markup::kSmiley) {
                bool isNumber = false;
                const qint64 smileyId = entry.value.toLongLong(&isNumber);
                const QString name = isNumber ? smileys.smileyNameForId(smileyId) : ImageManager::kUnnamedSmiley;
                decoded.parts.append(smileyToken(entry.value));
                decoded.displayParts.append(u'[' + name + u']');
                if (isCat(smileyId)) {
                    decoded.flags |= CatItem;
                    decoded.lastCat = entry.value;
                } else if (isCos(smileyId)) {
                    decoded.flags |= CosItem;
                    decoded.lastCos = entry.value;
                } else {
                    decoded.flags |= SmileyItem;
                }
                decoded.elements.append(STFaceElement::elementWithKey(entry.value, isSticker(smileyId)));
                ++decoded.items;
            }
        });
    return decoded;
}

MessageContentPtr contentOf(const Decoded& decoded, const QString& body)
{
    if (decoded.items == 1) {
        switch (decoded.flags) {
        case PictureItem:
            return MessageContentPicture::parserMessageContent(decoded.pictureKeys.last());
        case GifItem:
            return MessageContentGif::parserMessageContent(decoded.pictureKeys.last());
        case CatItem:
            return MessageContentCat::parserMessageContent(decoded.lastCat);
        case CosItem:
            return MessageContentCat::parserMessageContent(decoded.lastCos);
        default:
            break;
        }
    }
    if (decoded.flags == TextItem && !isContainLink(body) && !isContainPhoneNumber(body))
        return MessageContentPlainText::parserMessageContent(decoded.textPieces.join(QString()));
    auto rich = MessageContentRichText::parserMessageContent(decoded.parts);
    rich->pictures = decoded.pictureKeys;
    rich->decodeElements = decoded.elements;
    rich->document = std::make_shared<STDocument>(decoded.elements);
    return rich;
}

void setContent(MsgBase& record, const MsgBasePtr& parent, MessageContentPtr content)
{
    if (content)
        content->setParentMessage(parent);
    record.content = std::move(content);
}

} // namespace

bool isSticker(qint64 smileyId)
{
    return isCat(smileyId) || isCos(smileyId);
}

QString findMidString(const QString& text, const QString& first, const QString& last)
{
    return chat_markup::findMidString(text, first, last);
}

std::pair<QString, MessageContentPtr> parseContentText(const QString& markupText)
{
    const chat_markup::Markup markup = chat_markup::read(markupText);
    const Decoded decoded = decodeMarkup(markup);
    return {decoded.displayParts.join(QString()), contentOf(decoded, markup.body)};
}

namespace {

// The text of a group record: the "msg" member; a headline keeps the HTML body it was given
// as its content; a group-file notice is plain text.
void decodeGroupText(const std::shared_ptr<GroupMsg>& group)
{
    const QString inner = group->chatMsg().value_or(QString());
    if (isHeadLineMsg(group->strGid, CurUserInfo::instance().dwUnitId())) {
        auto headline = std::make_shared<MessageContentRichText>();
        headline->decodeHtmlText = group->decodeText;
        setContent(*group, group, headline);
        group->decodeText = inner;
        return;
    }
    if (inner.startsWith(QStringLiteral("上传群共享文件"))) {
        group->decodeText = inner;
        group->content = MessageContentPlainText::parserMessageContent(inner);
        return;
    }
    auto [display, content] = parseContentText(inner);
    group->decodeText = display;
    setContent(*group, group, std::move(content));
}

} // namespace

bool decodeMessageContent(const MsgBasePtr& record, NoticeGroupCache* groups)
{
    if (!record)
        return false;
    const auto chat = std::dynamic_pointer_cast<ChatMsg>(record);
    if (chat && chat->type == 100) {
        chat->decodeText = displayStingWithAppid(chat->appId, chat->appCode, decodeAppMsgToPlainText(*chat), false);
        setContent(*chat, chat,
                   MessageContentRichText::parseAppMsgWithAppid(chat->appId, chat->appCode, decodeAppMsgToHTML(*chat)));
        return true;
    }
    if (chat && chat->type == 101) {
        setContent(*chat, chat, MessageContentRichText::parserMessageContent(chat));
        chat->decodeText = displayStingWithXMLAppMsg(chat->text);
        return true;
    }
    if (const auto notice = std::dynamic_pointer_cast<SysMsg>(record)) {
        record->decodeText = decodeSysMsg(*notice, groups);
        record->content = MessageContentPlainText::parserMessageContent(record->decodeText);
        return true;
    }
    const auto group = std::dynamic_pointer_cast<GroupMsg>(record);
    if (isAudioMessage(record->subType)) {
        const QString voice = group ? group->chatMsg().value_or(QString()) : record->text;
        setContent(*record, record, MessageContentAudio::parserMessageContent(voice));
        record->decodeText = localized(kRecordText);
        return true;
    }
    if (isTextMessage(record->subType) && group) {
        decodeGroupText(group);
        return true;
    }
    if (isTextMessage(record->subType)) {
        if (record->text.isEmpty()) {
            record->decodeText.clear();
            record->content.reset();
            return true;
        }
        auto [display, content] = parseContentText(record->text);
        record->decodeText = display;
        setContent(*record, record, std::move(content));
        return true;
    }
    if (isFileMessage(record->subType)) {
        setContent(*record, record, MessageContentFile::parserMessageContent(record->text));
        record->decodeText = localized(record->subType == 4 ? kFileText : kFolderText);
        return true;
    }
    if (record->type == 195 && !isDynamicMsg(record->subType)) {
        record->decodeText = record->text;
        record->content.reset();
        return true;
    }
    if (isDynamicMsg(record->subType)) {
        setContent(*record, record, MessageContentDynamic::parserMessageContent(record->text));
        return true;
    }
    return false;
}

QStringList decodeMsg(const MsgBase& record)
{
    if (record.text.isEmpty())
        return {};
    return decodeMarkup(chat_markup::read(record.text)).parts;
}

QStringList decodeMsgPics(const QString& markupText)
{
    QStringList keys;
    chat_markup::walk(
        chat_markup::read(markupText, true), [](const QString&) {},
        [&](const chat_markup::Entry& entry) {
            if (chat_markup::isPictureType(entry.type))
                keys.append(entry.value);
        });
    return keys;
}

QStringList getImagesInfoFromMsg(const MsgBase& record)
{
    QStringList pictures;
    for (const chat_markup::Entry& entry : chat_markup::read(record.text).entries) {
        if (chat_markup::isPictureType(entry.type))
            pictures.append(entry.raw);
    }
    return pictures;
}

bool isExtSmileyForMsg(const MsgBase& record)
{
    const QList<chat_markup::Entry> entries = chat_markup::read(record.text).entries;
    return std::any_of(entries.cbegin(), entries.cend(), [](const chat_markup::Entry& entry) {
        return entry.type == chat_markup::kSmiley && isSticker(entry.value.toLongLong());
    });
}

bool isHeadLineMsg(const QString& groupId, qint64 unitId)
{
    return groupId == QStringLiteral("%1-u").arg(unitId);
}

} // namespace ChatMsgProcess
