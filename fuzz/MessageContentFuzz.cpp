// Fuzzes the chat markup and the message contents a peer's text becomes: the markup reader and
// its walk, the record decoder for every kind of one-to-one and group record (the first byte
// picks the kind), and each content parser fed the text directly. A typed text encoded, shown
// and encoded again must give the same markup.
#include "SourceResources.h"

#include "message/ChatMsg.h"
#include "message/ChatMsgProcess.h"
#include "message/GroupMsg.h"
#include "message/content/MessageContentAppMsg.h"
#include "message/content/MessageContentBirthdayRemind.h"
#include "message/content/MessageContentDynamic.h"
#include "message/content/MessageContentExistItem.h"
#include "message/content/MessageContentMedia.h"
#include "message/content/MessageContentRanking.h"
#include "message/content/MessageContentSecretLove.h"
#include "message/content/MessageContentSendFlower.h"
#include "message/content/MessageContentSendFlowerNormal.h"
#include "message/content/MessageContentText.h"
#include "message/detail/ChatMarkup.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// One (application id, code) pair per kind of application message, and one no kind knows.
struct AppKind {
    quint32 appId;
    const char16_t* appCode;
};
constexpr AppKind kAppKinds[] = {
    {45, u"4514"}, {45, u"4513"},  {11, u"1111"}, {11, u"1110"},  {1064, u"9180"}, {45, u"4510"},   {1062, u"A001"},
    {1064, u"4515"}, {11, u"1112"}, {11, u"1113"}, {45, u"5061"}, {9106, u"2097"}, {7, u"0000"},
};

// The records the selector byte stands for: its low bits the record's kind.
MsgBasePtr recordOf(quint8 selector, const QString& text)
{
    const auto chat = [&](quint32 type, quint32 subType) {
        auto record = std::make_shared<ChatMsg>();
        record->type = type;
        record->subType = subType;
        record->text = text;
        // Read, so a community answer asks nobody for its group chat.
        record->isRead = true;
        return record;
    };
    switch (selector % 10) {
    case 0:
        return chat(0, 1);
    case 1:
        return chat(0, 5);
    case 2:
        return chat(0, 4);
    case 3:
        return chat(0, 11);
    case 4:
        return chat(195, 1);
    case 5: {
        auto record = chat(100, 1);
        const AppKind& kind = kAppKinds[(selector / 10) % std::size(kAppKinds)];
        record->appId = kind.appId;
        record->appCode = QString::fromUtf16(kind.appCode);
        return record;
    }
    case 6:
        return chat(101, 1);
    default: {
        auto record = std::make_shared<GroupMsg>();
        record->subType = selector % 10 == 7 ? 1 : 5;
        record->strGid = selector % 10 == 9 ? QStringLiteral("0-u") : QStringLiteral("g1");
        record->text = selector % 10 == 9 ? text : GroupMsg::makeChatMsg(text, 1002);
        record->isRead = true;
        return record;
    }
    }
}

// Every entry the walk hands out lies in the body, in order.
void checkWalk(const chat_markup::Markup& markup)
{
    qsizetype covered = 0;
    chat_markup::walk(
        markup, [&](const QString& piece) { covered += piece.size(); }, [&](const chat_markup::Entry&) { ++covered; });
    if (covered > markup.body.size())
        std::abort();
}

// A typed text without markup of its own, encoded, shown and encoded again, gives the same
// markup; without brackets it shows as typed. (A final line break joins the segments' "\n&<",
// which the reader takes as "&<", so such a text is left out.)
void checkEncodeRoundTrip(const QString& typed)
{
    if (typed.contains(u'&') || typed.contains(ChatMsgProcess::kExtSmileyRequest) || typed.endsWith(u'\n'))
        return;
    const QString encoded = ChatMsgProcess::encodeMsg(typed);
    const QString shown = ChatMsgProcess::decodeStrMsgToString(encoded);
    if (!typed.contains(u'[') && shown != typed)
        std::abort();
    if (ChatMsgProcess::encodeMsg(shown) != encoded)
        std::abort();
}

QVariantMap objectOf(const QString& text)
{
    return ChatMsgProcess::dictionaryWithAppMsg(text).value_or(QVariantMap());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startWithSourceResources();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<fuzz::SelectedText> input = fuzz::selectedText(data, size);
    if (!input)
        return 0;
    const QString& text = input->text;

    checkWalk(chat_markup::read(text));
    checkWalk(chat_markup::read(text, true));
    (void)ChatMsgProcess::decodeMsgPics(text);
    checkEncodeRoundTrip(text);

    const MsgBasePtr record = recordOf(input->selector, text);
    ChatMsgProcess::decodeMessageContent(record);
    (void)ChatMsgProcess::decodeMsgToString(record);
    (void)ChatMsgProcess::decodeMsgToHTML(record);

    (void)MessageContentAudio::parserMessageContent(text);
    (void)MessageContentPublicSrvAudio::parserMessageContent(text);
    (void)MessageContentFile::parserMessageContent(text);
    (void)MessageContentDynamic::parserMessageContent(text);
    (void)MessageContentBirthdayRemind::parserMessageContent(text);
    (void)MessageContentRanking::parserMessageContent(text);
    (void)MessageContentAppMsg::parserMessageWithContent(text);
    (void)MessageContentSecretLove::parserMessageWithContent(text);
    const QVariantMap body = objectOf(text);
    (void)MessageContentSendFlower::parserMessageWithContent(body);
    (void)MessageContentSendFlowerNormal::parserMessageWithContent(body);
    (void)MessageContentExistItem::parserMessageContent(body);
    (void)ChatMsgProcess::dictionaryWithBase64Msg(text);
    return 0;
}
