#pragma once

#include "message/MsgBase.h"

#include "richtext/STElement.h"

#include <QHash>
#include <QList>
#include <QImage>
#include <QVariantMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

class ChatMsg;
class GroupInfo;
class SysMsg;
class UITextView;

// The codec of the chat markup that message rows and IM packets carry: the typed text with one
// placeholder character per smiley or picture, then "&<img>*TYPE:POS:VALUE...<img>&" listing
// them (256 picture key, 257 smiley id) and the fixed "&<fmt>...<fmt>&" segment. Voice
// messages carry a small JSON object instead. No state: every operation may run on any thread
// (except the text-view one, which runs on the main thread).
namespace ChatMsgProcess {

inline const QString kFormatSegment = QStringLiteral("&<fmt>4278190079:67108864:9:0:Tahoma<fmt>&");
inline const QString kExtSmileyRequest = QStringLiteral("extsmiley:");
// The string table of the message texts and its keys.
inline const QString kStringTable = QStringLiteral("Message");
inline const QString kImageText = QStringLiteral("ChatMsgProcess_Msg_Image");
inline const QString kRecordText = QStringLiteral("ChatMsgProcess_Msg_RecordMsg");
inline const QString kFileText = QStringLiteral("ChatMsgProcess_Msg_File");
inline const QString kFolderText = QStringLiteral("ChatMsgProcess_Msg_Folder");

// --- Encoding ---

// Typed text with smileys as "[name]" (or "extsmiley:ID" from a composer) -> chat markup.
QString encodeMsg(const QString& typed);
// A pasted chat copy as typed, with its pasted picture entries ("TYPE:POS:KEY"): each picture
// placeholder becomes one blank and the text is encoded; the pasted entries go in front of the
// smileys' entries, sorted by position (stable), or into a new picture segment before the
// format segment when the text had no smiley.
QString encodeMsgWithPastedPictures(const QString& typed, const QStringList& pastedEntries);
// A picture message: one blank and one picture entry at 0.
QString encodeImg(const QString& pictureKey);
// The picture key of a picture message, or nothing.
std::optional<QString> decodeImgName(const QString& markup);
// Writes a picture being sent (JPEG, quality 0.75) and its chat thumbnail into the picture
// folders under the key "_Vexo_ip_<MD5 of the JPEG>.jpg"; the same picture again gives the same
// key and writes nothing. None (logged) when the picture file is not there afterwards.
// Background threads: it encodes the picture.
std::optional<QString> writeSendingPictureFile(const QImage& picture);
QString encodeAudio(const QString& key, quint64 owner, quint32 duration, quint64 fileSize);
// The voice JSON with one member replaced; nothing when the text is not a JSON object.
std::optional<QString> updateAudioMsgOfKey(const QString& voiceJson, const QString& key);
std::optional<QString> updateAudioMsgOfDuration(const QString& voiceJson, quint32 duration);
std::optional<QString> updateAudioMsgOfLength(const QString& voiceJson, quint64 length);

// The groups one pass over system notices has looked up (its name, or the id when the look-up
// failed, and the record), so a page of notices asks the server once per group. One pass, one
// thread.
struct NoticeGroupCache {
    struct Entry {
        QString name;
        std::shared_ptr<GroupInfo> group;
    };
    QHash<QString, Entry> groups;
};

// --- Decoding ---

// Sets the record's display text and content from its raw text; false (record unchanged)
// for kinds it does not know. A system notice's sentence may ask the server for its group
// (background threads only); `groups`, when given, keeps those answers for the next notices.
bool decodeMessageContent(const MsgBasePtr& record, NoticeGroupCache* groups = nullptr);
// Chat markup -> its display text and content.
std::pair<QString, MessageContentPtr> parseContentText(const QString& markup);
QString findMidString(const QString& text, const QString& first, const QString& last);
// The decoded parts of a record's text: text pieces, "{:key:}" pictures and "<:id:>" smileys.
QStringList decodeMsg(const MsgBase& record);
// The picture keys of a markup text, in order.
QStringList decodeMsgPics(const QString& markup);
// The raw "TYPE:POS:KEY" texts of a record's picture entries.
QStringList getImagesInfoFromMsg(const MsgBase& record);
// Whether a smiley entry of the record's text is a sticker of the extended sets.
bool isExtSmileyForMsg(const MsgBase& record);

// --- One-line summaries and bubble HTML ---

// The one-line text of any record: chat markup as its display text, voice, files and folders
// as their localized names, a notice as its sentence. A null text for no record.
QString decodeMsgToString(const MsgBasePtr& record);
// The display text of chat markup: text, "[图片]" per picture, "[name]" per smiley.
QString decodeStrMsgToString(const QString& markup);
QString getStringFromArray(const QStringList& items);
// The bubble text of a one-to-one or application record, HTML for chat markup; empty for other
// kinds, a null text for no record.
QString decodeMsgToHTML(const MsgBasePtr& record);
QString decodeChatMsgToHTML(const MsgBase& record);
// The HTML of decoded parts: smileys and pictures as image links, text escaped ("&" first,
// then "<", ">" and '"', also inside the links' attributes) with blanks as "&nbsp;" and URLs as
// links. No list logs an error and gives the empty text.
QString htmlFromArrData(const std::optional<QStringList>& parts);
QString string2HTML(const QString& text);
// Every blank as "&nbsp;"; a null text for the empty text.
QString addHTMLSpaceLinkTag(const QString& text);
QString addHTMLUrlLinkTag(const QString& text);
// Plain text with "[name]" server smileys -> HTML with smiley image links, the rest copied;
// a null text for no text.
QString deCodeServerMsgSmiley(const QString& text);

// --- Notice sentences (they may ask the server: background threads only) ---

// The sentence of a friend or group notice; empty for other kinds.
QString decodeSysMsg(const SysMsg& message, NoticeGroupCache* groups = nullptr);
QString decodeChatSysMsg(const SysMsg& message);
QString decodeGroupSysMsg(const SysMsg& message, NoticeGroupCache* groups = nullptr);

// --- Application messages (one-to-one records of type 100 with a JSON body, 101 with XML) ---

// The internal type of an (application id, code) pair: 10 rankings, 11 flowers, 12 birthdays,
// 13, 14 and 17 to 20, 23 without a content, 15 lotteries, 16 secret love, 19 backpack items,
// 21 friend recommendations, 25 community notices, 26 team notices; 0 for any other pair.
quint32 appTypeFromAppid(qint64 appId, const QString& appCode);
// The JSON object of a body, read again without any backslash when it does not parse; nothing for no
// text or no object.
std::optional<QVariantMap> dictionaryWithAppMsg(const QString& json);
std::optional<QVariantMap> dictionaryWithBase64Msg(const QString& base64);
// The body with every "<br/>" as a line break; a null text for a null one.
QString decodeAppMsg(const QString& body);
// The text of a JSON application record: its body (a lottery body as its sentence), as HTML
// when asked ("&" first, then "<", ">" and '"' escaped, blanks, links, "<br/>" line breaks). A
// null text when the record names no application, has no body or is a lottery for no one.
QString decodeAppMsg(const ChatMsg& record, bool toHtml);
QString decodeAppMsgToHTML(const ChatMsg& record);
QString decodeAppMsgToPlainText(const ChatMsg& record);
// The sentence of a lottery body: a draw chance, or a prize of the current user; a null text
// otherwise.
QString decodeLotteryMsgToHTML(const ChatMsg& record, const QString& body);
// The one line of a JSON application message: the body's "content" for the types that carry
// one (flowers with their smileys as HTML when asked), a team notice's sentence, else the text.
// With `toHTML` the text is the HTML decodeAppMsgToHTML() made, and so is the answer.
QString displayStingWithAppid(quint32 appId, const QString& appCode, const QString& text, bool toHTML);
// The one line of an XML application message; empty when the body says nothing showable.
QString displayStingWithXMLAppMsg(const QString& xml);
// Makes the content that the application's message screen draws and gives it to the record
// (none for the types without one).
void parseAppMsg(const std::shared_ptr<ChatMsg>& record, quint32 appType);

// --- Smileys in typed text ---

// Text with "[name]" smileys -> text and smiley elements.
QList<STElementPtr> separateFaceElements(const QString& text);
// After an edit that deleted the "]" of a smiley token, removes the whole token.
void processDeleteSmilelyToTextView(UITextView& textView, const QString& backup);
// The nearest `character` at or before `start`, searching backwards: (location, 1), or (-1, 0).
std::pair<qsizetype, qsizetype> findChar(QChar character, const QString& text, qsizetype start);
bool isContainLink(const QString& text);
bool isContainPhoneNumber(const QString& text);
bool isSticker(qint64 smileyId);

// --- Predicates ---

inline bool isTextMessage(quint32 subType) { return subType == 1; }
inline bool isAudioMessage(quint32 subType) { return subType == 5; }
inline bool isFileMessage(quint32 subType) { return subType == 4 || subType == 7; }
inline bool isDynamicMsg(quint32 subType) { return subType == 11; }
inline bool isSysMsg(quint32 type) { return type == 1 || type == 3 || type == 4 || type == 65; }
inline bool isGroupSysMsg(quint32 type) { return type >= 10001 && type <= 10009; }
inline bool isAppMsg(quint32 type) { return type == 100 || type == 101; }
bool isHeadLineMsg(const QString& groupId, qint64 unitId);

} // namespace ChatMsgProcess
