// Application messages: the (application id, code) -> type table, their display texts and HTML,
// lottery sentences, and the content each kind of body gives its message screen.
#include "ContentTestSupport.h"
#include "MessageTestEnvironment.h"

#include "message/ChatMsgProcess.h"
#include "message/content/MessageContentAppCard.h"
#include "message/content/MessageContentAppMsg.h"
#include "message/content/MessageContentBirthdayRemind.h"
#include "message/content/MessageContentCommunity.h"
#include "message/content/MessageContentExistItem.h"
#include "message/content/MessageContentRanking.h"
#include "message/content/MessageContentSecretLove.h"
#include "message/content/MessageContentSendFlower.h"
#include "message/content/MessageContentSendFlowerNormal.h"
#include "message/content/MessageContentTeamCreate.h"

#include "shell/core/InterfaceFactory.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <thread>

using namespace Qt::StringLiterals;
using namespace ChatMsgProcess;
using content_test::appMessageFixture;

namespace {

// A JSON application record of the application, whose "msgbody" is the given text.
ChatMsgPtr jsonRecord(quint32 appId, const QString& appCode, const QString& msgbody, quint32 time = 0)
{
    auto record = std::make_shared<ChatMsg>();
    record->type = 100;
    record->appId = appId;
    record->appCode = appCode;
    record->setTime(time);
    record->text = QString::fromUtf8(QJsonDocument(QJsonObject{{u"appid"_s, qint64(appId)},
                                                               {u"permcode"_s, appCode},
                                                               {u"msgbody"_s, msgbody}})
                                         .toJson(QJsonDocument::Compact));
    return record;
}

QString json(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

class AppMsgDecodeTest : public MessageTestEnvironment {
protected:
    void SetUp() override
    {
        MessageTestEnvironment::SetUp();
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kUserInterface, [] { return content_test::profileDirectory(); });
    }
};

TEST_F(AppMsgDecodeTest, TheApplicationAndItsCodeGiveTheType)
{
    const struct {
        qint64 appId;
        QString code;
        quint32 type;
    } cases[] = {
        {45, u"1001"_s, 14},  {1067, u"1001"_s, 16}, {11, u"1001"_s, 0},   {45, u"4510"_s, 16},
        {1064, u"4510"_s, 0}, {9122, u"4514"_s, 0},  {1064, u"4514"_s, 10}, {45, u"4513"_s, 11},
        {11, u"1111"_s, 12},  {11, u"1110"_s, 13},   {9122, u"9180"_s, 15}, {9112, u"2102"_s, 17},
        {10103, u"A001"_s, 18}, {1064, u"4515"_s, 19}, {1072, u"B020"_s, 20}, {11, u"1112"_s, 21},
        {9106, u"2097"_s, 23}, {11, u"1113"_s, 25},  {45, u"5061"_s, 26},  {45, u"4514 "_s, 0},
        {45, u"a001"_s, 0},   {-45, u"4514"_s, 0},   {62, u"6202"_s, 27},   {62, u"6201"_s, 0},
        {45, u"6202"_s, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(appTypeFromAppid(c.appId, c.code), c.type) << c.appId << " " << c.code.toStdString();
}

TEST_F(AppMsgDecodeTest, BodiesParseAgainWithoutStrayBackslashes)
{
    EXPECT_EQ(dictionaryWithAppMsg(u"{\"a\":\"x\"}"_s)->value(u"a"_s), u"x"_s);
    EXPECT_EQ(dictionaryWithAppMsg(u"{\"a\":\"x\\y\"}"_s)->value(u"a"_s), u"xy"_s);
    EXPECT_FALSE(dictionaryWithAppMsg(u"[1]"_s));
    EXPECT_FALSE(dictionaryWithAppMsg(u""_s));
    EXPECT_FALSE(dictionaryWithAppMsg(u"not json"_s));
    EXPECT_EQ(dictionaryWithBase64Msg(QString::fromLatin1(QByteArray("{\"b\":2}").toBase64()))->value(u"b"_s), 2);
    EXPECT_FALSE(dictionaryWithBase64Msg(u"@@not base64@@"_s));

    EXPECT_EQ(decodeAppMsg(u"a<br/>b<br/>"_s), u"a\nb\n"_s);
    EXPECT_EQ(decodeAppMsg(u""_s), u""_s);
    EXPECT_TRUE(decodeAppMsg(QString()).isNull());
}

TEST_F(AppMsgDecodeTest, BodiesBecomeTextOrEscapedHtml)
{
    const struct {
        const char* name;
        QString body;
        QString plain;
        QString html;
    } cases[] = {
        {"markup characters", u"1 < 2 & \"3\" > 0"_s, u"1 < 2 & \"3\" > 0"_s,
         u"1&nbsp;&lt;&nbsp;2&nbsp;&amp;&nbsp;&quot;3&quot;&nbsp;&gt;&nbsp;0"_s},
        {"an entity typed as text", u"&lt;b&gt;"_s, u"&lt;b&gt;"_s, u"&amp;lt;b&amp;gt;"_s},
        {"line breaks", u"a<br/>b\nc"_s, u"a\nb\nc"_s, u"a<br/>b<br/>c"_s},
        {"a tag typed as text", u"<script>x</script>"_s, u"<script>x</script>"_s, u"&lt;script&gt;x&lt;/script&gt;"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChatMsgPtr record = jsonRecord(9001, u"X1"_s, c.body);
        EXPECT_EQ(decodeAppMsgToPlainText(*record), c.plain);
        EXPECT_EQ(decodeAppMsgToHTML(*record), c.html);
    }
    auto nameless = std::make_shared<ChatMsg>();
    nameless->text = u"{\"msgbody\":\"x\"}"_s;
    EXPECT_TRUE(decodeAppMsgToHTML(*nameless).isNull());
}

TEST_F(AppMsgDecodeTest, LotteryBodiesSaySomethingOnlyToTheirWinner)
{
    const quint32 noon = quint32(shanghai(2026, 3, 1, 12, 30, 5).toSecsSinceEpoch());
    const QString date = u"2026-03-01 12:30:05"_s;
    const struct {
        const char* name;
        QJsonObject body;
        QString text; // null: nothing
    } cases[] = {
        {"three draws", {{u"type"_s, 1}, {u"count"_s, 3}}, u"你有 3 次抽奖机会，快去抽奖吧！"_s},
        {"no draws left", {{u"type"_s, 1}, {u"count"_s, 0}}, QString()},
        {"draws not counted", {{u"type"_s, 1}}, QString()},
        {"a first prize",
         {{u"type"_s, 2}, {u"uid"_s, qint64(kMe)}, {u"rank"_s, 1}, {u"prize_name"_s, u"台灯"_s}},
         u"恭喜你在 "_s + date + u" 的抽奖中获得一等奖：台灯"_s},
        {"a prize without a rank", {{u"type"_s, 2}, {u"uid"_s, qint64(kMe)}, {u"prize_name"_s, u"书签"_s}},
         u"恭喜你在 "_s + date + u" 的抽奖中获得纪念奖：书签"_s},
        {"a rank beyond ten", {{u"type"_s, 2}, {u"uid"_s, qint64(kMe)}, {u"rank"_s, 11}, {u"prize_name"_s, u"笔"_s}},
         u"恭喜你在 "_s + date + u" 的抽奖中获得纪念奖：笔"_s},
        {"a prize without a name", {{u"type"_s, 2}, {u"uid"_s, qint64(kMe)}, {u"rank"_s, 0}},
         u"恭喜你在 "_s + date + u" 的抽奖中获得特等奖："_s},
        {"another user's prize", {{u"type"_s, 2}, {u"uid"_s, qint64(kFriend)}, {u"rank"_s, 1}}, QString()},
        {"another kind", {{u"type"_s, 3}, {u"count"_s, 3}}, QString()},
        {"no kind", {{u"count"_s, 3}}, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChatMsgPtr record = jsonRecord(9122, u"9180"_s, json(c.body), noon);
        const QString text = decodeAppMsgToPlainText(*record);
        EXPECT_EQ(text.isNull(), c.text.isNull());
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(AppMsgDecodeTest, DisplayTextsComeFromTheBodyByType)
{
    const QString ranking = json({{u"type"_s, 1}, {u"content"_s, u"第 \"3\" 名 <升>"_s}});
    const QString flower = json({{u"content"_s, u"送你[小猫]"_s}});
    const QString team = json({{u"name"_s, u"摄影组"_s}, {u"approval_action"_s, 1}});
    const struct {
        const char* name;
        quint32 appId;
        QString code;
        QString body;
        QString plain;
        QString html;
    } cases[] = {
        {"ranking content", 45, u"4514"_s, ranking, u"第 \"3\" 名 <升>"_s,
         u"第&nbsp;&quot;3&quot;&nbsp;名&nbsp;&lt;升&gt;"_s},
        {"ranking without content", 45, u"4514"_s, u"{\"type\":1}"_s, u"{\"type\":1}"_s,
         u"{&quot;type&quot;:1}"_s},
        {"birthday", 11, u"1111"_s, json({{u"content"_s, u"生日快乐"_s}}), u"生日快乐"_s, u"生日快乐"_s},
        {"flower with a smiley", 45, u"4513"_s, flower, u"送你[小猫]"_s,
         u"送你<img src=\"smiley://<:1:>\"/>"_s},
        {"team approved", 45, u"5061"_s, team, u"您创建的小组 摄影组 已通过审核，快去邀请小伙伴加入吧！"_s,
         u"您创建的小组&nbsp;摄影组&nbsp;已通过审核，快去邀请小伙伴加入吧！"_s},
        {"another application", 9001, u"X1"_s, u"课表 <已> 更新"_s, u"课表 <已> 更新"_s,
         u"课表&nbsp;&lt;已&gt;&nbsp;更新"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChatMsgPtr record = jsonRecord(c.appId, c.code, c.body);
        ASSERT_TRUE(decodeMessageContent(record));
        EXPECT_EQ(record->decodeText, c.plain);
        EXPECT_EQ(decodeMsgToString(record), c.plain);
        const auto content = std::dynamic_pointer_cast<MessageContentRichText>(record->content);
        ASSERT_TRUE(content);
        EXPECT_EQ(content->decodeHtmlText, c.html);
        EXPECT_EQ(content->parentMessage(), record);
    }
}

TEST_F(AppMsgDecodeTest, AnItemNoticeReadsAsItsSentenceWithoutTheColourMark)
{
    const struct {
        const char* name;
        QString content;
        QString shown;
    } cases[] = {
        {"marked words", u"升级奖励，获得[#339900|抽奖券 x1#]"_s, u"升级奖励，获得抽奖券 x1"_s},
        {"an escaped title", u"获得[#339900|&lt;书&gt; x2#]，快去看看"_s, u"获得<书> x2，快去看看"_s},
        {"no mark", u"你的背包满了"_s, u"你的背包满了"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChatMsgPtr record = jsonRecord(1064, u"4515"_s, json({{u"type"_s, 0}, {u"content"_s, c.content}}));
        ASSERT_TRUE(decodeMessageContent(record));
        EXPECT_EQ(record->decodeText, c.shown) << "the line the conversation list shows";
        EXPECT_EQ(decodeMsgToString(record), c.shown);
    }
}

TEST_F(AppMsgDecodeTest, AJuniorsRequestShowsItsSentenceAndNoneOfItsIds)
{
    const QString request = json({{u"msg_desc"_s, u"许晴 申请你做他的学长"_s},
                                  {u"newer_uuid"_s, u"100033"_s},
                                  {u"older_uuid"_s, u"100001"_s},
                                  {u"username"_s, u"许晴"_s}});
    const QString fallback = u"[新生请求]"_s;
    const struct {
        const char* name;
        QString body;
        QString plain;
        QString html;
    } cases[] = {
        {"the sentence", request, u"许晴 申请你做他的学长"_s, u"许晴&nbsp;申请你做他的学长"_s},
        {"markup in the sentence", json({{u"msg_desc"_s, u"<b>许晴</b>"_s}, {u"newer_uuid"_s, u"100033"_s}}),
         u"<b>许晴</b>"_s, u"&lt;b&gt;许晴&lt;/b&gt;"_s},
        {"no sentence", json({{u"newer_uuid"_s, u"100033"_s}, {u"older_uuid"_s, u"100001"_s}}), fallback, fallback},
        {"a blank sentence", json({{u"msg_desc"_s, u"  "_s}, {u"newer_uuid"_s, u"100033"_s}}), fallback, fallback},
        {"a sentence that is no text", json({{u"msg_desc"_s, QJsonValue::Null}, {u"newer_uuid"_s, u"100033"_s}}), fallback,
         fallback},
        {"a body that is no JSON", u"newer 100033 older 100001"_s, fallback, fallback},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChatMsgPtr record = jsonRecord(62, u"6202"_s, c.body);
        ASSERT_TRUE(decodeMessageContent(record));
        EXPECT_EQ(record->decodeText, c.plain);
        EXPECT_EQ(decodeMsgToString(record), c.plain);
        EXPECT_FALSE(record->decodeText.contains(u"10003"_s));
        const auto content = std::dynamic_pointer_cast<MessageContentRichText>(record->content);
        ASSERT_TRUE(content);
        EXPECT_EQ(content->decodeHtmlText, c.html);
        EXPECT_FALSE(content->decodeHtmlText.contains(u"href"_s)) << "no link in the sentence";
    }
}

TEST_F(AppMsgDecodeTest, XmlBodiesShowTheirFormatsLine)
{
    const auto body = [](const QString& attributes, const QString& inner) -> QString {
        return u"<msg><body "_s + attributes + u">"_s + inner + u"</body></msg>"_s;
    };
    const struct {
        const char* name;
        QString xml;
        QString line;
    } cases[] = {
        {"an app message", body(u"appid=\"9001\" permcode=\"X\" fmt=\"3\""_s, u"<app><msg>上课提醒</msg></app>"_s),
         u"上课提醒"_s},
        {"a hyperlink", body(u"appid=\"9001\" fmt=\"2\""_s, u"<hyperlink><msg>点此查看</msg></hyperlink>"_s),
         u"点此查看"_s},
        {"an empty hyperlink", body(u"appid=\"9001\" fmt=\"2\""_s, u"<hyperlink><msg></msg></hyperlink>"_s), u""_s},
        {"a span", body(u"appid=\"9001\" fmt=\"0\""_s, u"<span>通知</span>"_s), u"通知"_s},
        {"another format", body(u"appid=\"9001\" fmt=\"5\""_s, u"<span>通知</span>"_s), u""_s},
        {"a friend recommendation", body(u"appid=\"11\" permcode=\"1112\" fmt=\"3\""_s, u"<app><msg>x</msg></app>"_s),
         u"[好友推荐]"_s},
        {"a join request", appMessageFixture(u"community_approve.xml"_s), u"李四申请加入社团 摄影社"_s},
        {"another life business",
         body(u"appid=\"11\" permcode=\"1113\" fmt=\"3\""_s, u"<app business=\"LIFE_X\"><msg>x</msg></app>"_s), u""_s},
        {"no XML", u"<msg><body"_s, u""_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(displayStingWithXMLAppMsg(c.xml), c.line);
        auto record = std::make_shared<ChatMsg>();
        record->type = 101;
        record->text = c.xml;
        ASSERT_TRUE(decodeMessageContent(record));
        EXPECT_EQ(record->decodeText, c.line);
        EXPECT_EQ(decodeMsgToString(record), c.line);
        ASSERT_TRUE(std::dynamic_pointer_cast<MessageContentRichText>(record->content));
    }
}

// Which kind a content is, for the table below.
template <typename Kind>
bool isKind(const MessageContentPtr& content)
{
    if (!content)
        return false;
    const MessageContent& made = *content;
    return typeid(made) == typeid(Kind);
}

// A check that the content is exactly of the rich kind and shows these elements.
template <typename Kind>
std::function<bool(const MessageContentPtr&)> showing(const QString& elements)
{
    return [elements](const MessageContentPtr& c) {
        return isKind<Kind>(c) && content_test::describe(std::static_pointer_cast<Kind>(c)->document) == elements;
    };
}

TEST_F(AppMsgDecodeTest, EveryKindOfBodyGivesItsContent)
{
    const struct {
        const char* name;
        QString fixture;
        quint32 appId;
        QString code;
        std::function<bool(const MessageContentPtr&)> check;
    } cases[] = {
        {"ranking", u"ranking.json"_s, 45, u"4514"_s,
         [](const MessageContentPtr& c) {
             return isKind<MessageContentRanking>(c)
                    && std::static_pointer_cast<MessageContentRanking>(c)->strAppMsg.contains(u"第 3 名"_s);
         }},
        {"ranking of another kind", u"ranking_general.json"_s, 1064, u"4514"_s,
         showing<MessageContentAppMsg>(u"T:排行榜更新了"_s)},
        {"named flower", u"flower_named.json"_s, 45, u"4513"_s,
         [](const MessageContentPtr& c) {
             const auto flower = std::dynamic_pointer_cast<MessageContentSendFlower>(c);
             return flower && flower->senderUid == content_test::ProfileDirectory::kZhang && flower->type == 2;
         }},
        {"flower", u"flower.json"_s, 1064, u"4513"_s,
         [](const MessageContentPtr& c) {
             const auto flower = std::dynamic_pointer_cast<MessageContentSendFlowerNormal>(c);
             return flower && flower->type == 1 && content_test::describe(flower->document) == u"T:有人送你一朵花|F:1"_s;
         }},
        {"birthday", u"birthday.json"_s, 11, u"1111"_s,
         [](const MessageContentPtr& c) {
             const auto birthday = std::dynamic_pointer_cast<MessageContentBirthdayRemind>(c);
             return birthday && birthday->uid == content_test::ProfileDirectory::kLi && birthday->name == u"李四"_s
                    && birthday->content == u"今天是李四的生日"_s;
         }},
        {"lottery", u"lottery.json"_s, 9122, u"9180"_s,
         showing<MessageContentAppMsg>(u"T:你有 3 次抽奖机会，快去抽奖吧！"_s)},
        {"secret love", u"secret_love.json"_s, 1067, u"1001"_s,
         showing<MessageContentSecretLove>(u"T:有人暗恋你，猜猜是谁|I:set_secretLove_demo.png"_s)},
        {"backpack item", u"item.json"_s, 1064, u"4515"_s,
         [](const MessageContentPtr& c) {
             const auto item = std::dynamic_pointer_cast<MessageContentExistItem>(c);
             return item && item->content == u"你获得了鲜花。快去送给好友吧"_s && item->count == 2;
         }},
        {"team", u"team.json"_s, 45, u"5061"_s,
         [](const MessageContentPtr& c) {
             const auto team = std::dynamic_pointer_cast<MessageContentTeamCreate>(c);
             return team && !team->success && team->objectId == 7;
         }},
        {"another application", u"general.json"_s, 9001, u"X1"_s,
         showing<MessageContentAppMsg>(u"T:课表已更新"_s)},
        {"application card", u"card.xml"_s, 9001, u"C1"_s,
         [](const MessageContentPtr& c) {
             const auto card = std::dynamic_pointer_cast<MessageContentAppCard>(c);
             return card && card->title == u"新生指南"_s && card->summary == u"报到流程一览"_s;
         }},
        {"community created", u"community_create.xml"_s, 11, u"1113"_s,
         [](const MessageContentPtr& c) { return isKind<MessageContentCommunityCreate>(c); }},
        {"join answered", u"community_apply.xml"_s, 11, u"1113"_s,
         [](const MessageContentPtr& c) { return isKind<MessageContentJoinCommunityResult>(c); }},
        {"join asked", u"community_approve.xml"_s, 11, u"1113"_s,
         [](const MessageContentPtr& c) { return isKind<MessageContentJoinCommunityApprove>(c); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = std::make_shared<ChatMsg>();
        record->text = appMessageFixture(c.fixture);
        ASSERT_FALSE(record->text.isEmpty());
        record->type = c.fixture.endsWith(u".xml"_s) ? 101 : 100;
        record->appId = c.appId;
        record->appCode = c.code;
        record->isRead = true;
        // As the application's message screen does: decoded first, on a background queue.
        std::thread([&] {
            decodeMessageContent(record);
            parseAppMsg(record, appTypeFromAppid(c.appId, c.code));
        }).join();
        EXPECT_TRUE(c.check(record->content));
        ASSERT_TRUE(record->content);
        EXPECT_EQ(record->content->parentMessage(), record);
    }
}

TEST_F(AppMsgDecodeTest, TypesWithoutAContentLeaveNone)
{
    for (const quint32 type : {13u, 14u, 17u, 18u, 20u, 21u, 23u, 99u}) {
        const ChatMsgPtr record = jsonRecord(45, u"1001"_s, u"x"_s);
        decodeMessageContent(record);
        ASSERT_TRUE(record->content);
        parseAppMsg(record, type);
        EXPECT_EQ(record->content, nullptr) << type;
    }
}

} // namespace
