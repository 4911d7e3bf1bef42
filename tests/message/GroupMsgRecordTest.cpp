// The records of group, system and application messages: the group JSON, headlines and their
// display conditions, approval texts, application bodies and the group record's decoding.
#include "MessageTestEnvironment.h"

#include "message/AppMsg.h"
#include "message/ChatMsgProcess.h"
#include "message/GroupMsg.h"
#include "message/content/MessageContentMedia.h"
#include "message/content/MessageContentText.h"

#include "org/core/OrgInterface.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A department record for the current user, as the organisation module will answer it.
class FakeOrgInterface : public OrgInterface {
public:
    DeptUserInfoPtr getDeptUserByUid(quint64 uid) override
    {
        if (deptId == 0)
            return nullptr;
        auto record = std::make_shared<DeptUserInfo>();
        record->qwUid = uid;
        record->dwDeptId = deptId;
        return record;
    }
    quint32 deptId = 0;
};

class GroupMsgRecordTest : public MessageTestEnvironment {
protected:
    void SetUp() override
    {
        MessageTestEnvironment::SetUp();
        CurUserInfo::instance().setDwUnitId(1001);
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kOrgInterface, [this] { return m_org; });
    }

    double nowSeconds() const { return static_cast<double>(clock->now().toMSecsSinceEpoch()) / 1000.0; }

    static QString headline(const QJsonArray& conditions, const QString& content)
    {
        return QString::fromUtf8(
            QJsonDocument(QJsonObject{{u"condition"_s, conditions}, {u"content"_s, content}}).toJson());
    }

    static QJsonObject condition(const QString& name, qint64 op, const QJsonArray& value)
    {
        return QJsonObject{{u"name"_s, name}, {u"op"_s, op}, {u"value"_s, value}};
    }

    std::shared_ptr<FakeOrgInterface> m_org = std::make_shared<FakeOrgInterface>();
};

const QString kSeparator = GroupMsg::kHeadLineSeparator;

TEST_F(GroupMsgRecordTest, TheGroupTextWrapsTheMarkupAndTheSender)
{
    const QString text = GroupMsg::makeChatMsg(u"你好"_s, 18014398509481985ULL);
    EXPECT_EQ(GroupMsg::chatUid(text), 18014398509481985ULL);
    EXPECT_EQ(GroupMsg::chatMsg(text), u"你好"_s);

    struct Case {
        const char* name;
        QString text;
        quint64 uid;
        std::optional<QString> message;
    };
    const Case cases[] = {
        {"no uid", u"{\"msg\":\"x\"}"_s, 0, u"x"_s},
        {"no msg", u"{\"uid\":5}"_s, 5, std::nullopt},
        {"no JSON", u"plain text"_s, 0, std::nullopt},
        {"a list", u"[1,2]"_s, 0, std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GroupMsg::chatUid(row.text), row.uid);
        EXPECT_EQ(GroupMsg::chatMsg(row.text), row.message);
    }
}

TEST_F(GroupMsgRecordTest, HeadlineConditionsDecideWhetherItIsKept)
{
    m_org->deptId = 7;
    const double now = nowSeconds();
    struct Case {
        const char* name;
        QJsonArray conditions;
        bool shown;
    };
    const Case cases[] = {
        {"time op 2 before the limit", {condition(u"time"_s, 2, {now + 60})}, true},
        {"time op 2 after the limit", {condition(u"time"_s, 2, {now - 60})}, false},
        {"time op 2 exactly at the limit", {condition(u"time"_s, 2, {now})}, false},
        {"time op 1 exactly at the limit", {condition(u"time"_s, 1, {now})}, true},
        {"time op 4 after", {condition(u"time"_s, 4, {now - 1})}, true},
        {"time with an unknown op", {condition(u"time"_s, 9, {now + 60})}, false},
        {"time without a value", {condition(u"time"_s, 2, {})}, false},
        {"an unknown name", {condition(u"planet"_s, 0, {})}, true},
        {"seat whatever its value", {condition(u"seat"_s, 0, {})}, true},
        {"my department", {condition(u"department"_s, 0, {u"3-d7-u"_s, u"7-d1001-u"_s})}, true},
        {"another department", {condition(u"department"_s, 0, {u"8-d1001-u"_s})}, false},
        {"department without a list", {condition(u"department"_s, 0, {})}, false},
        {"one of two holds", {condition(u"time"_s, 2, {now - 60}), condition(u"sex"_s, 0, {})}, true},
        {"an empty list of conditions", {}, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        GroupMsg message;
        EXPECT_EQ(message.setHeadLine(headline(row.conditions, u"摘要"_s + kSeparator + u"<p>正文</p>"_s), 42), row.shown);
        if (row.shown) {
            EXPECT_EQ(message.chatMsg(), u"摘要"_s);
            EXPECT_EQ(message.chatUid(), 42u);
            EXPECT_EQ(message.decodeText, u"<p>正文</p>"_s);
        }
    }
}

TEST_F(GroupMsgRecordTest, AHeadlineNeedsItsSummaryAndLosesEmptyParagraphs)
{
    const QJsonArray always{condition(u"seat"_s, 0, {})};
    const QVariantMap withSeparator =
        GroupMsg::makeHeadLineMsg(headline(always, u"摘要"_s + kSeparator + u"<p>a</p><p>\r\n\t&nbsp;\r\n</p><p>b</p>"_s));
    EXPECT_EQ(withSeparator.value(u"decodeMsg"_s), u"<p>a</p><p>b</p>"_s);
    EXPECT_EQ(withSeparator.value(u"content"_s), u"摘要"_s);

    // Without the separator the whole text is the body: displayable, but not kept.
    const QVariantMap bodyOnly = GroupMsg::makeHeadLineMsg(headline(always, u"<p>只有正文</p>"_s));
    EXPECT_TRUE(bodyOnly.value(u"needDisplay"_s).toBool());
    EXPECT_FALSE(bodyOnly.contains(u"content"_s));
    GroupMsg message;
    EXPECT_FALSE(message.setHeadLine(headline(always, u"<p>只有正文</p>"_s), 1));
    EXPECT_TRUE(GroupMsg::makeHeadLineMsg(u"not json"_s).isEmpty());
}

TEST_F(GroupMsgRecordTest, ApprovalTextsReadBackAndDefaultToZero)
{
    const QVariantList users{QVariant::fromValue<qint64>(100001), QVariant::fromValue<qint64>(100002)};
    const QString request = GroupMsg::makeApproveMsg(u"我是张三"_s, 1, users);
    EXPECT_EQ(GroupMsg::typeForApproveMsg(request), 1);
    EXPECT_EQ(GroupMsg::approveMsg(request), u"我是张三"_s);
    EXPECT_EQ(GroupMsg::resultForApproveMsg(request), 0);
    ASSERT_TRUE(GroupMsg::userForApproveMsg(request));
    EXPECT_EQ(GroupMsg::userForApproveMsg(request)->first().toLongLong(), 100001);

    const QString answer = GroupMsg::makeApproveMsg(u""_s, 2, users, 1);
    EXPECT_EQ(GroupMsg::typeForApproveMsg(answer), 2);
    EXPECT_EQ(GroupMsg::resultForApproveMsg(answer), 1);

    EXPECT_EQ(GroupMsg::typeForApproveMsg(u"{}"_s), 0);
    EXPECT_FALSE(GroupMsg::userForApproveMsg(u"{\"user\":3}"_s));
    EXPECT_FALSE(GroupMsg::approveMsg(u"garbage"_s));
}

TEST_F(GroupMsgRecordTest, ApplicationBodiesNameTheirApplication)
{
    struct Case {
        const char* name;
        QString json;
        quint32 appId;
        QString appCode;
        QString body;
    };
    const Case cases[] = {
        {"98 with a type", u"{\"appid\":98,\"type\":1,\"body\":\"a\nb\"}"_s, 18, u"1004"_s, u"a<br/>b"_s},
        {"permcode and msgbody", u"{\"appid\":11,\"permcode\":\"1110\",\"bussid\":\"b1\",\"msgbody\":\"x\ty\"}"_s, 11,
         u"1110"_s, u"x    y"_s},
        {"appid 0", u"{\"appid\":0,\"msgbody\":\"x\"}"_s, 0, {}, {}},
        {"no appid", u"{\"msgbody\":\"x\"}"_s, 0, {}, {}},
        {"no object", u"[1]"_s, 0, {}, {}},
        {"empty", u""_s, 0, {}, {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const AppMsgPtr message = AppMsg::parseAppMsgFromChatMsg(row.json);
        if (row.appId == 0) {
            EXPECT_EQ(message, nullptr);
            continue;
        }
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->dwAppId, row.appId);
        EXPECT_EQ(message->sAppCode, row.appCode);
        EXPECT_EQ(message->dispString(), row.body);
        EXPECT_TRUE(message->isAppMsgWithAppId(row.appId, row.appCode));
    }

    const AppMsgPtr xml = AppMsg::parseAppMsgFromChatXMLMsg(
        u"<msg><head/><body appid=\"12\" permcode=\"2001\" bussid=\"b\" type=\"3\" fmt=\"1\">x</body></msg>"_s);
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->dwAppId, 12u);
    EXPECT_EQ(xml->sAppCode, u"2001"_s);
    EXPECT_EQ(xml->msgType, 3u);
    EXPECT_EQ(xml->fmt, 1u);
    EXPECT_EQ(AppMsg::parseAppMsgFromChatXMLMsg(u"<msg><body appid=\"0\"/></msg>"_s), nullptr);
    EXPECT_EQ(AppMsg::parseAppMsgFromChatXMLMsg(u"<msg><head/></msg>"_s), nullptr);
    EXPECT_EQ(AppMsg::parseAppMsgFromChatXMLMsg(u"<msg><bo"_s), nullptr);
}

TEST_F(GroupMsgRecordTest, GroupRecordsDecodeTheirInnerText)
{
    auto text = std::make_shared<GroupMsg>();
    text->strGid = u"500001"_s;
    text->setChatMsg(ChatMsgProcess::encodeMsg(u"大家好"_s), kFriend);
    ASSERT_TRUE(ChatMsgProcess::decodeMessageContent(text));
    EXPECT_EQ(text->decodeText, u"大家好"_s);

    auto voice = std::make_shared<GroupMsg>();
    voice->subType = 5;
    voice->setChatMsg(ChatMsgProcess::encodeAudio(u"k1"_s, kFriend, 3, 900), kFriend);
    ASSERT_TRUE(ChatMsgProcess::decodeMessageContent(voice));
    const auto audio = std::dynamic_pointer_cast<MessageContentAudio>(voice->content);
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->key, u"k1"_s);
    voice->updateKey(u"k2"_s);
    EXPECT_EQ(audio->key, u"k2"_s);
    EXPECT_TRUE(voice->chatMsg()->contains(u"k2"_s));
    EXPECT_EQ(voice->chatUid(), kFriend);

    auto headline = std::make_shared<GroupMsg>();
    headline->strGid = u"1001-u"_s;
    headline->decodeText = u"<p>正文</p>"_s;
    headline->setChatMsg(u"摘要"_s, 1);
    ASSERT_TRUE(ChatMsgProcess::decodeMessageContent(headline));
    EXPECT_TRUE(headline->isSystemAnnouncementMessage());
    EXPECT_EQ(headline->decodeText, u"摘要"_s);
    const auto rich = std::dynamic_pointer_cast<MessageContentRichText>(headline->content);
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(rich->decodeHtmlText, u"<p>正文</p>"_s);
}

} // namespace
