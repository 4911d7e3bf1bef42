// Application messages: the (application id, code) -> type table, their one-line texts and HTML,
// lottery sentences, and the contents of the per-application message screen.
#include "message/AppMsg.h"
#include "message/ChatMsg.h"
#include "message/ChatMsgProcess.h"
#include "message/content/MessageContentAppCard.h"
#include "message/content/MessageContentAppMsg.h"
#include "message/content/MessageContentBirthdayRemind.h"
#include "message/content/MessageContentCommunity.h"
#include "message/content/MessageContentExistItem.h"

#include "foundation/category/HtmlExt.h"
#include "message/content/MessageContentRanking.h"
#include "message/content/MessageContentSecretLove.h"
#include "message/content/MessageContentSendFlower.h"
#include "message/content/MessageContentSendFlowerNormal.h"
#include "message/content/MessageContentTeamCreate.h"
#include "message/detail/HtmlEscape.h"
#include "message/detail/MessageStrings.h"
#include "message/detail/XmlDocument.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/category/SafeDictionary.h"

#include "platform/Format.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace ChatMsgProcess {

namespace app_msg_detail {

struct AppTypeRow {
    qint64 appId;
    const char16_t* appCode;
    quint32 type;
};

// The first row whose id and code both match gives the type.
constexpr AppTypeRow kAppTypes[] = {
    {45, u"4514", 10},    {1064, u"4514", 10},  {45, u"4513", 11},   {1064, u"4513", 11}, {11, u"1111", 12},
    {11, u"1110", 13},    {45, u"1001", 14},    {1064, u"1001", 14}, {1064, u"9180", 15}, {9122, u"9180", 15},
    {45, u"4510", 16},    {1067, u"1001", 16},  {9112, u"2102", 17}, {1062, u"A001", 18}, {10103, u"A001", 18},
    {1064, u"4515", 19},  {1072, u"B020", 20},  {11, u"1112", 21},   {9106, u"2097", 23}, {11, u"1113", 25},
    {45, u"5061", 26},    {62, u"6202", 27},
};

enum AppType : quint32 {
    GeneralType = 0,
    RankingType = 10,
    FlowerType = 11,
    BirthdayType = 12,
    LotteryType = 15,
    SecretLoveType = 16,
    ExistItemType = 19,
    FriendRecommendType = 21,
    CommunityType = 25,
    TeamCreateType = 26,
    JuniorRequestType = 27,
};

const QString kLineBreakTag = QStringLiteral("<br/>");

// Plain application text -> HTML: escaped, blanks kept, links, line breaks as "<br/>".
QString appTextToHtml(const QString& text)
{
    return string2HTML(message_html::escapeForHtml(text)).replace(u'\n', kLineBreakTag);
}

// Undoes appTextToHtml() exactly: its tags are the only raw "<" in the text (the escaping
// turned every typed one into "&lt;"), and "&amp;" goes back last.
QString appHtmlToText(QString html)
{
    static const QRegularExpression link(QStringLiteral("<a href=\"[^\"]*\">(.*?)</a>"));
    html.replace(kLineBreakTag, QStringLiteral("\n"));
    html.replace(link, QStringLiteral("\\1"));
    html.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    html.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    html.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    html.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    html.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return html;
}

std::optional<QVariantMap> objectOf(const QByteArray& json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object().toVariantMap();
}

QString lotteryRankKey(const QVariant& rank)
{
    static const char* const kRanks[] = {"special", "first",   "second", "third", "fourth", "fifth",
                                         "sixth",   "seventh", "eighth", "ninth", "tenth"};
    bool isNumber = false;
    const qint64 value = rank.toLongLong(&isNumber);
    if (!rank.isValid() || !isNumber || value < 0 || value > 10)
        return QStringLiteral("LotteryPrizeView_lb_Text_mementoAward_NoString");
    return platform::format("LotteryTopView_lb_Text_%@Award_NoString", QString::fromLatin1(kRanks[value]));
}

} // namespace app_msg_detail

using namespace app_msg_detail;
using message_strings::localized;

quint32 appTypeFromAppid(qint64 appId, const QString& appCode)
{
    for (const AppTypeRow& row : kAppTypes) {
        if (row.appId == appId && appCode == QStringView(row.appCode))
            return row.type;
    }
    return 0;
}

std::optional<QVariantMap> dictionaryWithAppMsg(const QString& json)
{
    if (json.isEmpty())
        return std::nullopt;
    if (auto object = objectOf(json.toUtf8()))
        return object;
    return objectOf(QString(json).remove(u'\\').toUtf8());
}

std::optional<QVariantMap> dictionaryWithBase64Msg(const QString& base64)
{
    const auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return objectOf(*decoded);
}

QString decodeAppMsg(const QString& body)
{
    if (body.isNull())
        return {};
    return QString(body).replace(kLineBreakTag, QStringLiteral("\n"));
}

QString decodeAppMsg(const ChatMsg& record, bool toHtml)
{
    const AppMsgPtr message = AppMsg::parseAppMsgFromChatMsg(record.text);
    if (!message || message->dispString().isNull())
        return {};
    QString body = message->dispString();
    if (appTypeFromAppid(message->dwAppId, message->sAppCode) == LotteryType)
        body = decodeLotteryMsgToHTML(record, body);
    if (body.isNull())
        return {};
    body = decodeAppMsg(body);
    return toHtml ? appTextToHtml(body) : body;
}

QString decodeAppMsgToHTML(const ChatMsg& record)
{
    return decodeAppMsg(record, true);
}

QString decodeAppMsgToPlainText(const ChatMsg& record)
{
    return decodeAppMsg(record, false);
}

QString decodeLotteryMsgToHTML(const ChatMsg& record, const QString& body)
{
    const std::optional<QVariantMap> lottery = objectOf(body.toUtf8());
    if (!lottery || !lottery->contains(QStringLiteral("type")))
        return {};
    switch (lottery->value(QStringLiteral("type")).toLongLong()) {
    case 1: {
        const qint64 count = lottery->value(QStringLiteral("count")).toLongLong();
        if (count <= 0)
            return {};
        return platform::format(localized(QStringLiteral("ChatMsgProcess_Msg_YourHasLottryChance")), count);
    }
    case 2: {
        const quint64 winner = lottery->value(QStringLiteral("uid")).toULongLong();
        if (!lottery->contains(QStringLiteral("uid")) || !CommonMethods::isMySelf(winner))
            return {};
        const QString date = QDateTime::fromSecsSinceEpoch(record.time()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QString rankKey = lotteryRankKey(lottery->value(QStringLiteral("rank")));
        const QString rank = localized(rankKey);
        const QString prize = lottery->value(QStringLiteral("prize_name"), QStringLiteral("")).toString();
        return platform::format(localized(QStringLiteral("ChatMsgProcess_Msg_YourHaveGotLottry")), date, rank, prize);
    }
    default:
        return {};
    }
}

QString displayStingWithAppid(quint32 appId, const QString& appCode, const QString& text, bool toHTML)
{
    const quint32 type = appTypeFromAppid(appId, appCode);
    // HTML made by decodeAppMsgToHTML() is read back to its text, so its JSON parses; the member
    // shown is made HTML again.
    const auto member = [&](const QString& key) -> std::optional<QString> {
        const std::optional<QVariantMap> body = dictionaryWithAppMsg(toHTML ? appHtmlToText(text) : text);
        if (!body || !body->contains(key) || isNullObject(body->value(key)))
            return std::nullopt;
        const QString value = body->value(key).toString();
        return toHTML ? appTextToHtml(value) : value;
    };
    switch (type) {
    case 10:
    case 12:
    case 14:
        return member(QStringLiteral("content")).value_or(text);
    case ExistItemType: {
        // The card colours the marked words; a line of text shows them without the mark.
        const std::optional<QVariantMap> body = dictionaryWithAppMsg(toHTML ? appHtmlToText(text) : text);
        if (!body || !body->contains(QStringLiteral("content")) || isNullObject(body->value(QStringLiteral("content"))))
            return text;
        QString shown = unescapeHTML(body->value(QStringLiteral("content")).toString());
        if (const std::optional<QStringList> mark = MessageContentExistItem::decodeColorForContent(shown); mark && mark->size() > 2)
            shown = mark->at(2);
        return toHTML ? appTextToHtml(shown) : shown;
    }
    case FlowerType: {
        const std::optional<QString> content = member(QStringLiteral("content"));
        if (!content)
            return text;
        return toHTML ? deCodeServerMsgSmiley(*content) : *content;
    }
    case JuniorRequestType: {
        // The body is the request itself: only its sentence is for people (the ids in it would
        // read as phone numbers).
        const std::optional<QVariantMap> body = dictionaryWithAppMsg(toHTML ? appHtmlToText(text) : text);
        const QVariant sentence = body ? body->value(QStringLiteral("msg_desc")) : QVariant();
        QString shown = sentence.typeId() == QMetaType::QString ? sentence.toString() : QString();
        if (shown.trimmed().isEmpty())
            shown = localized(QStringLiteral("ChatMsgProcess_Msg_JuniorRequest"));
        return toHTML ? appTextToHtml(shown) : shown;
    }
    case TeamCreateType: {
        const QString json = toHTML ? appHtmlToText(text) : text;
        const QString line = MessageContentTeamCreate(dictionaryWithAppMsg(json).value_or(QVariantMap())).rencentListString();
        return toHTML ? appTextToHtml(line) : line;
    }
    default:
        return text;
    }
}

QString displayStingWithXMLAppMsg(const QString& xml)
{
    const message_xml::XmlDocument document = message_xml::XmlDocument::parse(xml);
    const message_xml::XmlElement body = document.firstElement("//body");
    const quint32 type = appTypeFromAppid(body.attribute("appid").toLongLong(), body.attribute("permcode"));
    if (type == CommunityType) {
        const auto notice = communityNoticeWithApp(body.child("app"));
        return notice ? notice->rencentListString() : QStringLiteral("");
    }
    if (type == FriendRecommendType)
        return localized(QStringLiteral("ChatMsgProcess_Msg_FriendRecommend"));
    switch (body.attribute("fmt").toLongLong()) {
    case 3:
        return body.child("app").child("msg").text();
    case 2: {
        const QString text = body.child("hyperlink").child("msg").text();
        return text.isEmpty() ? QStringLiteral("") : text;
    }
    case 0:
        return body.child("span").text();
    default:
        return QStringLiteral("");
    }
}

void parseAppMsg(const std::shared_ptr<ChatMsg>& record, quint32 appType)
{
    if (!record)
        return;
    const AppMsgPtr message = AppMsg::parseAppMsgFromChatMsg(record->text);
    const QVariantMap body = dictionaryWithAppMsg(message ? message->dispString() : QString()).value_or(QVariantMap());
    const auto msgbody = [&] {
        return dictionaryWithAppMsg(record->text).value_or(QVariantMap()).value(QStringLiteral("msgbody")).toString();
    };
    MessageContentPtr content;
    switch (appType) {
    case GeneralType:
        if (!record->decodeText.isEmpty())
            content = MessageContentAppMsg::parserMessageWithContent(record->decodeText);
        else if (MessageContentAppCard::isAppCardMsg(record->text))
            content = MessageContentAppCard::parserMessageWithXMLContent(record->text);
        break;
    case RankingType:
        if (body.value(QStringLiteral("type")).toLongLong() == 1)
            content = MessageContentRanking::parserMessageContent(msgbody());
        else
            content = MessageContentAppMsg::parserMessageWithContent(record->decodeText);
        break;
    case FlowerType:
        if (body.value(QStringLiteral("uid")).toULongLong() != 0)
            content = MessageContentSendFlower::parserMessageWithContent(body);
        else
            content = MessageContentSendFlowerNormal::parserMessageWithContent(body);
        break;
    case BirthdayType:
        content = MessageContentBirthdayRemind::parserMessageContent(msgbody());
        break;
    case LotteryType:
        content = MessageContentAppMsg::parserMessageWithContent(record->decodeText);
        break;
    case SecretLoveType:
        content = MessageContentSecretLove::parserMessageWithContent(record->decodeText);
        break;
    case ExistItemType:
        content = MessageContentExistItem::parserMessageContent(body);
        break;
    case CommunityType:
        content = communityNoticeWithApp(message_xml::XmlDocument::parse(record->text).firstElement("//body").child("app"));
        break;
    case TeamCreateType:
        content = std::make_shared<MessageContentTeamCreate>(body);
        break;
    default:
        break;
    }
    if (content)
        content->setParentMessage(record);
    record->content = std::move(content);
}

} // namespace ChatMsgProcess
