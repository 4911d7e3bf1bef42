// One-line summaries of records and the HTML of chat bubbles.
#include "message/ChatMsg.h"
#include "message/ChatMsgProcess.h"
#include "message/GroupMsg.h"
#include "message/SysMsg.h"
#include "message/detail/HtmlEscape.h"
#include "message/detail/MessageStrings.h"

#include "richtext/ImageManager.h"

#include "foundation/category/HtmlExt.h"

#include "platform/Format.h"
#include "platform/Log.h"

namespace ChatMsgProcess {

using message_html::escapeForHtml;
using message_strings::localized;

namespace {

// The localized name of a voice, file or folder message; nothing for other sub-types.
std::optional<QString> mediaText(quint32 subType)
{
    switch (subType) {
    case 5:
        return localized(kRecordText);
    case 4:
        return localized(kFileText);
    case 7:
        return localized(kFolderText);
    default:
        return std::nullopt;
    }
}

bool isToken(const QString& part, QStringView open, QStringView close)
{
    // The token has something between its markers.
    return part.size() > open.size() + close.size() && part.startsWith(open) && part.endsWith(close);
}

} // namespace

QString getStringFromArray(const QStringList& items)
{
    return items.join(QString());
}

QString decodeStrMsgToString(const QString& markup)
{
    if (markup.isEmpty())
        return QStringLiteral("");
    return parseContentText(markup).first;
}

QString decodeMsgToString(const MsgBasePtr& record)
{
    if (!record)
        return {};
    if (const auto chat = std::dynamic_pointer_cast<ChatMsg>(record)) {
        if (chat->type == 0)
            return mediaText(chat->subType).value_or(decodeStrMsgToString(chat->text));
        if (chat->type == 195)
            return chat->text;
        if (chat->type == 100)
            return displayStingWithAppid(chat->appId, chat->appCode, decodeAppMsgToPlainText(*chat), false);
        if (chat->type == 101)
            return displayStingWithXMLAppMsg(chat->text);
        return QStringLiteral("");
    }
    if (const auto group = std::dynamic_pointer_cast<GroupMsg>(record))
        return mediaText(group->subType).value_or(decodeStrMsgToString(group->chatMsg().value_or(QString())));
    if (const auto notice = std::dynamic_pointer_cast<SysMsg>(record))
        return decodeSysMsg(*notice);
    return QStringLiteral("");
}

QString decodeMsgToHTML(const MsgBasePtr& record)
{
    if (!record)
        return {};
    const auto chat = std::dynamic_pointer_cast<ChatMsg>(record);
    if (!chat)
        return QStringLiteral("");
    if (chat->type == 0)
        return mediaText(chat->subType).value_or(decodeChatMsgToHTML(*chat));
    if (chat->type == 195)
        return chat->text;
    if (isAppMsg(chat->type))
        return decodeAppMsgToHTML(*chat);
    return QStringLiteral("");
}

QString decodeChatMsgToHTML(const MsgBase& record)
{
    return htmlFromArrData(decodeMsg(record));
}

QString htmlFromArrData(const std::optional<QStringList>& parts)
{
    if (!parts) {
        LOG_ERROR("解析的数组为nil");
        return QStringLiteral("");
    }
    QString html = QStringLiteral("");
    for (const QString& part : *parts) {
        const QString token = escapeForHtml(part);
        if (isToken(part, u"<:", u":>"))
            html += QStringLiteral("<img src=\"smiley://") + token + QStringLiteral("\"/>");
        else if (isToken(part, u"{:", u":}"))
            html += QStringLiteral("<a href=\"") + token + QStringLiteral("\"><img src=\"image://") + token
                    + QStringLiteral("\"/></a>");
        else
            html += string2HTML(token);
    }
    return html;
}

QString string2HTML(const QString& text)
{
    return addHTMLUrlLinkTag(addHTMLSpaceLinkTag(text));
}

QString addHTMLSpaceLinkTag(const QString& text)
{
    if (text.isEmpty())
        return {};
    return QString(text).replace(u' ', QStringLiteral("&nbsp;"));
}

QString addHTMLUrlLinkTag(const QString& text)
{
    return zq_stringByAddHTMLUrlLinkTag(text);
}

QString deCodeServerMsgSmiley(const QString& text)
{
    if (text.isNull())
        return {};
    const ImageManager& smileys = ImageManager::instance();
    QString html = QStringLiteral("");
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf(u'[', at);
        const qsizetype close = open < 0 ? -1 : text.indexOf(u']', open + 1);
        if (close < 0) {
            html += text.mid(at);
            break;
        }
        html += text.mid(at, open - at);
        if (const std::optional<int> smileyId = smileys.smileyIdForName(text.mid(open + 1, close - open - 1))) {
            html += platform::format("%@%@%@", QStringLiteral("<img src=\"smiley://<:"), *smileyId,
                                     QStringLiteral(":>\"/>"));
            at = close + 1;
        } else {
            // A later "[" inside the brackets may still start a smiley.
            html += u'[';
            at = open + 1;
        }
    }
    return html;
}

} // namespace ChatMsgProcess
