// The public-service message record: its envelope, the voice key's update, and the decoding of
// whole records into content models and display texts.
#include "public_service/core/PublicSrvUrlPlaceholders.h"
#include "public_service/model/PublicSrvMsg.h"
#include "public_service/model/PublicSrvMsgProcess.h"

#include "message/ChatMsgProcess.h"
#include "message/content/MessageContentMedia.h"
#include "message/content/MessageContentText.h"

#include "foundation/category/StringExt.h"
#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString messageDocument(int type, const QString& body)
{
    return u"<msg><time>9</time><type>%1</type><body>%2</body></msg>"_s.arg(type).arg(body);
}

TEST(PublicSrvMsgTest, EnvelopeMembers)
{
    const QString envelope = PublicSrvMsg::makeChatMsg(u"<msg/>"_s, 3000001);
    EXPECT_EQ(QJsonDocument::fromJson(envelope.toUtf8()).object(),
              (QJsonObject{{u"msg"_s, u"<msg/>"_s}, {u"uid"_s, 3000001}}));

    struct Case {
        const char* name;
        QString text;
        quint64 uid;
        std::optional<QString> msg;
    };
    const Case cases[] = {
        {"an envelope", envelope, 3000001, u"<msg/>"_s},
        {"empty text", QString(), 0, std::nullopt},
        {"no JSON", u"<msg/>"_s, 0, std::nullopt},
        {"no uid", u"{\"msg\":\"x\"}"_s, 0, u"x"_s},
        {"no msg", u"{\"uid\":5}"_s, 5, std::nullopt},
    };
    for (const Case& c : cases) {
        PublicSrvMsg record;
        record.text = c.text;
        EXPECT_EQ(record.chatUid(), c.uid) << c.name;
        EXPECT_EQ(record.chatMsg(), c.msg) << c.name;
        EXPECT_EQ(PublicSrvMsg::chatMsg(c.text), c.msg) << c.name;
    }
}

TEST(PublicSrvMsgTest, AReceivedEnvelopeNamesTheAccountAsASigned32BitNumber)
{
    struct Case {
        const char* pspid;
        quint64 uid;
    };
    const Case cases[] = {
        {"10086", 10086},
        {"2147483647", 2147483647},
        {"2147483648", PublicSrvMsg::kSaturatedAccountUid},
        {"18446744073709551615", PublicSrvMsg::kSaturatedAccountUid},
        {"-3", 0},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PublicSrvMsg::accountUid(QString::fromLatin1(c.pspid)), c.uid) << c.pspid;
}

TEST(PublicSrvMsgTest, AVoiceKeyRewritesThePayloadAndTheVoiceContent)
{
    const QString voice = PublicSrvMsgProcess::encodeSendPSPAudio(u"local"_s, 200001, 2, 512);

    auto record = std::make_shared<PublicSrvMsg>();
    record->subType = 5;
    record->setChatMsg(voice, 200001);
    record->content = MessageContentPublicSrvAudio::parserMessageContent(voice);
    record->updateKey(u"server-key"_s);
    EXPECT_EQ(record->chatUid(), 200001u);
    const QJsonObject payload = QJsonDocument::fromJson(record->chatMsg().value_or(QString()).toUtf8()).object();
    EXPECT_EQ(payload.value(u"key"_s), u"server-key"_s);
    EXPECT_EQ(payload.value(u"duration"_s), 2);
    EXPECT_EQ(std::dynamic_pointer_cast<MessageContentAudio>(record->content)->key, u"server-key"_s);

    // Any other content keeps its own fields; only the payload changes.
    auto text = std::make_shared<PublicSrvMsg>();
    text->setChatMsg(voice, 200001);
    text->content = MessageContentPlainText::parserMessageContent(u"hi"_s);
    text->updateKey(u"k2"_s);
    EXPECT_EQ(QJsonDocument::fromJson(text->chatMsg().value_or(QString()).toUtf8()).object().value(u"key"_s), u"k2"_s);
    EXPECT_EQ(std::static_pointer_cast<MessageContentPlainText>(text->content)->plainText, u"hi"_s);
}

class PublicSrvRecordDecodingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_SOURCE_DIR "/resources"));
        CurUserInfo::instance().setQwUid(kMe);
    }
    void TearDown() override
    {
        CurUserInfo::instance().setQwUid(0);
        platform::Bundle::setMainResourcePath({});
    }

    static std::shared_ptr<PublicSrvMsg> record(quint32 subType, const QString& payload, bool sentByMe = false)
    {
        auto message = std::make_shared<PublicSrvMsg>();
        message->subType = subType;
        message->isSendByMe = sentByMe;
        message->setChatMsg(payload, sentByMe ? kMe : 10086);
        message->msgdata = PublicSrvMsgProcess::decodePSPContentsMsg(message->text);
        return message;
    }
    static QString text(const char* key)
    {
        return platform::Bundle::mainBundle().localizedString(QString::fromLatin1(key), {}, u"Message"_s);
    }

    static constexpr quint64 kMe = 200001;
};

TEST_F(PublicSrvRecordDecodingTest, ContentAndDisplayTextOfEachKind)
{
    enum class Kind { None, Plain, Rich, Picture, Voice };
    struct Case {
        const char* name;
        std::shared_ptr<PublicSrvMsg> message;
        Kind kind;
        QString decodeText;
        QString oneLine;
    };
    const QString voice = PublicSrvMsgProcess::encodePSPAudio(u"https://v/1.amr"_s, 10086, 3, 100);
    const Case cases[] = {
        // Every view shows the document's text with its entities decoded once.
        {"plain text shows its entities decoded", record(1, messageDocument(1, u"<span>a &amp; b &amp;lt;</span>"_s)),
         Kind::Plain, u"a & b &lt;"_s, u"a & b &lt;"_s},
        {"a link makes rich text with its entities decoded",
         record(1, messageDocument(1, u"<span>see https://x.cn/a &amp; b</span>"_s)), Kind::Rich,
         u"see https://x.cn/a & b"_s, u"see https://x.cn/a & b"_s},
        {"a smiley makes rich text", record(1, messageDocument(1, u"<span>hi</span><mood type=\"s\"><s1/></mood>"_s)), Kind::Rich,
         u"hi[小猫]"_s, u"hi[小猫]"_s},
        {"received picture", record(3, messageDocument(2, u"<img src=\"https://p/1.jpg\"/>"_s)), Kind::Picture,
         text("ChatMsgProcess_Msg_Image"), text("ChatMsgProcess_Msg_Image")},
        {"voice", record(5, voice), Kind::Voice, text("ChatMsgProcess_Msg_RecordMsg"),
         text("ChatMsgProcess_Msg_RecordMsg")},
        {"articles with a title", record(8, messageDocument(5, u"<contents><item><title>迎新</title></item></contents>"_s)),
         Kind::None, u"迎新"_s, u"迎新"_s},
        {"articles without a title", record(8, messageDocument(5, u"<contents><item href=\"h\"/></contents>"_s)), Kind::None,
         text("ChatMsgProcess_Msg_Contents"), text("ChatMsgProcess_Msg_Contents")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(PublicSrvMsgProcess::decodePublicMessageContent(c.message));
        EXPECT_EQ(c.message->decodeText, c.decodeText);
        EXPECT_EQ(PublicSrvMsgProcess::decodePSPMsgToString(*c.message), c.oneLine);
        const MessageContentPtr& content = c.message->content;
        switch (c.kind) {
        case Kind::None:
            EXPECT_FALSE(content);
            break;
        case Kind::Plain:
            ASSERT_TRUE(std::dynamic_pointer_cast<MessageContentPlainText>(content));
            EXPECT_EQ(std::static_pointer_cast<MessageContentPlainText>(content)->plainText, c.decodeText);
            break;
        case Kind::Rich:
            EXPECT_TRUE(std::dynamic_pointer_cast<MessageContentRichText>(content));
            break;
        case Kind::Picture:
            EXPECT_TRUE(std::dynamic_pointer_cast<MessageContentPublicSrvPicture>(content));
            break;
        case Kind::Voice:
            EXPECT_TRUE(std::dynamic_pointer_cast<MessageContentPublicSrvAudio>(content));
            break;
        }
        if (content) {
            EXPECT_EQ(content->parentMessage(), c.message);
        }
    }

    auto event = record(2, messageDocument(6, QString()));
    event->decodeText = u"kept"_s;
    EXPECT_FALSE(PublicSrvMsgProcess::decodePublicMessageContent(event));
    EXPECT_EQ(event->decodeText, u"kept"_s);
}

TEST_F(PublicSrvRecordDecodingTest, PictureKeysOfReceivedAndSentPictures)
{
    const QString address = u"https://p/{uid}/1.jpg"_s;
    PublicSrvUrlPlaceholders::instance()->setSessionHosts(QList<QUrl>{QUrl(u"https://p"_s)});
    auto received = record(3, messageDocument(2, u"<img src=\"%1\"/>"_s.arg(address)));
    ASSERT_TRUE(PublicSrvMsgProcess::decodePublicMessageContent(received));
    const auto receivedPicture = std::static_pointer_cast<MessageContentPublicSrvPicture>(received->content);
    EXPECT_EQ(receivedPicture->pictureKey, md5String32(address));
    EXPECT_EQ(receivedPicture->pictureURL, u"https://p/200001/1.jpg"_s);
    EXPECT_EQ(receivedPicture->thumbPictureWebURL(), receivedPicture->pictureURL);
    PublicSrvUrlPlaceholders::instance()->setSessionHosts(std::nullopt);

    struct Case {
        QString entry;
        QString key;
    };
    for (const Case& c : {Case{u"sfsp://abc"_s, u"abc"_s}, Case{u"no-slashes"_s, QString()}}) {
        const auto sent = MessageContentPublicSrvPicture::parserMessageContent(c.entry, true);
        EXPECT_EQ(sent->pictureKey, c.key) << c.entry.toStdString();
        EXPECT_TRUE(sent->pictureURL.isEmpty());
    }
}

TEST_F(PublicSrvRecordDecodingTest, ArticleDictionariesAndBubbleHtml)
{
    const auto articles = record(8, messageDocument(5, u"<contents><item href=\"https://a/1\"><title>T</title><picurl>https://a/p.png</picurl></item>"
                                                 "<item><summary>S</summary></item></contents>"_s));
    const QVariantList dictionaries = PublicSrvMsgProcess::decodeContentsMsgToHTML(*articles);
    ASSERT_EQ(dictionaries.size(), 2);
    const QVariantMap first = dictionaries.at(0).toMap();
    EXPECT_EQ(first.value(u"href"_s), u"https://a/1"_s);
    EXPECT_EQ(first.value(u"title"_s), u"T"_s);
    EXPECT_EQ(first.value(u"src"_s), u"https://a/p.png"_s);
    EXPECT_EQ(first.value(u"time"_s).toULongLong(), 0u);
    EXPECT_FALSE(first.contains(u"summary"_s));
    EXPECT_EQ(dictionaries.at(1).toMap().keys(), (QStringList{u"summary"_s, u"time"_s}));

    const auto typed = record(1, messageDocument(1, u"<span>a>b</span><mood type=\"s\"><s1/></mood>"_s));
    const QString html = PublicSrvMsgProcess::decodePSPMsgToHTML(*typed);
    EXPECT_EQ(PublicSrvMsgProcess::decodeMsgToHTML(typed), html);
    // The text escaped once for the page, the smiley as its token.
    EXPECT_EQ(html, ChatMsgProcess::htmlFromArrData(QStringList{u"a>b"_s, u"<:1:>"_s}));
    EXPECT_TRUE(html.startsWith(u"a&gt;b"_s)) << html.toStdString();
    EXPECT_TRUE(html.contains(u"smiley://"_s)) << html.toStdString();
    EXPECT_EQ(PublicSrvMsgProcess::decodeMsgToHTML(record(5, QString())), text("ChatMsgProcess_Msg_RecordMsg"));
    EXPECT_TRUE(PublicSrvMsgProcess::decodeMsgToHTML(nullptr).isNull());
    EXPECT_EQ(PublicSrvMsgProcess::decodeMsgToHTML(std::make_shared<MsgBase>()), u""_s);
}

} // namespace
