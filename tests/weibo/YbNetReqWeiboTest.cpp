// The older microblog requests: the reply checks and their texts, the home summary record, the
// count helpers, and the personal requests and the sign-in as a recording server receives them.
#include "weibo/WeiboInterfaceInstance.h"
#include "weibo/core/WeiboHomePage.h"
#include "weibo/core/YbQXPeopleHomePageInfo.h"
#include "weibo/model/WeiboManager_help.h"
#include "weibo/net/NetRequest_basic.h"
#include "weibo/net/YbNetReqWeibo.h"

#include "WeiboTestConfig.h"

#include "loopback_http/LoopbackHttpServer.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"

#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"
#include "testsupport/Wait.h"

#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

QString tableText(const QString& key)
{
    return platform::localizedString(key);
}

std::optional<HTTPResponse> withStatus(int code)
{
    HTTPResponse response;
    response.statusCode = code;
    return response;
}

} // namespace

TEST(YbNetReqWeiboCheckTest, TheJsonInterfaceCheckAndItsTexts)
{
    const QString malformed = tableText(u"YbCmObjKivBase_Msg_ConnentError"_s);
    struct Case {
        const char* name;
        int status;
        QByteArray body;
        bool passes;
        QString text;
        QString basicText; // NetRequest_basic's
    } const cases[] = {
        {"200 with JSON", 200, R"({"a":1})", true, u""_s, u""_s},
        {"200 without JSON", 200, "<html>", false, malformed, malformed},
        {"405 without a text", 405, "{}", false, u"请求的方法不存在 "_s, u"网络连接失败"_s},
        {"500 without a body", 500, "", false, u"服务端错误"_s, u"网络连接失败"_s},
        {"404 without a text", 404, "not found", false, malformed, u"网络连接失败"_s},
        {"404 with msg", 404, R"({"msg":"tid指定的微博不存在"})", false, u"tid指定的微博不存在"_s,
         u"tid指定的微博不存在"_s},
        {"message before msg", 500, R"({"message":"m","msg":"x"})", false, u"m"_s, u"m"_s},
        {"no reply", 0, "", false, malformed, u"网络连接失败"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto response = c.status ? withStatus(c.status) : std::nullopt;
        QString text;
        EXPECT_EQ(YbNetReqWeibo::returnFromServerCorrectForV2ResponeHeader(response, c.body, &text), c.passes);
        EXPECT_EQ(text, c.text);
        QString basicText;
        EXPECT_EQ(NetRequest_basic::returnFromServerCorrectForResponeHeader(response, c.body, &basicText), c.passes);
        EXPECT_EQ(basicText, c.basicText);
    }
    QString statusOnly;
    EXPECT_TRUE(YbNetReqWeibo::returnFromServerCorrectForV2ResponeHeader(withStatus(200), &statusOnly));
    EXPECT_FALSE(YbNetReqWeibo::returnFromServerCorrectForV2ResponeHeader(withStatus(201), &statusOnly));
    EXPECT_EQ(statusOnly, tableText(u"YbCmObjKivBase_Msg_ConnentFailed"_s));
}

TEST(YbNetReqWeiboCheckTest, TheFormInterfaceCheckAndItsTexts)
{
    const QString failed = tableText(u"YbCmObjKivBase_Msg_ConnentFailed"_s);
    struct Case {
        const char* name;
        int status;
        QByteArray body;
        bool passes;
        QString text;
    } const cases[] = {
        {"200 with JSON", 200, R"({"result":{}})", true, u""_s},
        {"200 without JSON", 200, "x", false, tableText(u"YbCmObjKivBase_Msg_ConnentError"_s)},
        {"400 id is empty", 400, R"({"result":"id is empty"})", false, u"请求的内容为空"_s},
        {"400 content is empty", 400, R"({"result":"content is empty"})", false,
         tableText(u"YbQXCmObjEntpWbBase_errMsg_ContenCantEmpty"_s)},
        {"400 a deleted original", 400, R"({"result":"对不起,由于原始微博已删除,不能转发"})", false,
         tableText(u"YbQXEntpWeboOtherTopic_errMsg_WeiboAlreadyDelete"_s)},
        {"400 a server text as it is", 400, R"({"result":"今天已经签过到了"})", false, u"今天已经签过到了"_s},
        {"400 without result", 400, R"({"msg":"x"})", false, failed},
        {"400 without JSON", 400, "", false, failed},
        {"403", 403, "", false, tableText(u"YbQXCmObjEntpWbBase_errMsg_NoPermissionAccess"_s)},
        {"114, a key of its own", 114, "", false, tableText(u"LoginNet_notif_Msg_LoginFailed"_s)},
        {"139, not listed", 139, "", false, u""_s},
        {"405, not listed", 405, "", false, u""_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString text;
        EXPECT_EQ(YbNetReqWeibo::returnFromServerCorrectForResponeHeader(withStatus(c.status), c.body, &text), c.passes);
        EXPECT_EQ(text, c.text);
        QString interfText;
        EXPECT_EQ(YbNetReqWeibo::returnFromServerInterfCorrectForResponeHeader(withStatus(c.status), c.body, &interfText),
                  c.passes);
        EXPECT_EQ(interfText, c.text);
    }
}

TEST(YbNetReqWeiboCheckTest, EveryListedStatusHasAText)
{
    const QList<qint64> listed = {-6, -5, -4, 0, 1, 10, 11, 12, 13, 14, 15, 16, 100, 101, 102, 103, 104, 105, 106,
                                  107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122,
                                  123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138,
                                  142, 143, 144, 145, 146, 147, 148, 150, 151, 152, 153, 154, 155, 156, 157, 158,
                                  159, 160, 161, 162, 163, 164, 165, 166, 167, 168, 169, 402, 403};
    for (qint64 code : listed) {
        const QString text = YbNetReqWeibo::getErrMsgByCode(code);
        EXPECT_FALSE(text.isEmpty()) << code;
        EXPECT_FALSE(text.contains(u"errMsg"_s)) << code << ": the string table has the key";
    }
    for (qint64 code : {-1, 2, 139, 140, 141, 149, 170, 200, 404})
        EXPECT_EQ(YbNetReqWeibo::getErrMsgByCode(code), u""_s) << code;
    EXPECT_EQ(YbNetReqWeibo::getErrMsgByCode(126), YbNetReqWeibo::getErrMsgByCode(133));
    EXPECT_EQ(YbNetReqWeibo::getErrMsgByCode(163), tableText(u"FriendNet_notif_Msg_AddFailed"_s));
}

TEST(YbNetReqWeiboCheckTest, TheReplyFieldReads)
{
    EXPECT_EQ(YbNetReqWeibo::getCodeFromReturnJson_api({{u"code"_s, 12}}), u"12"_s);
    EXPECT_EQ(YbNetReqWeibo::getCodeFromReturnJson_api({{u"code"_s, u"12"_s}}), u""_s);
    EXPECT_EQ(YbNetReqWeibo::getCodeFromReturnJson_api({}), u""_s);
    EXPECT_EQ(YbNetReqWeibo::getCodeFromReturnJson_interf({{u"code"_s, 7}}), u"7"_s);
    EXPECT_EQ(YbNetReqWeibo::getCodeFromReturnJson_interf({}), u""_s);
    const QString malformed = tableText(u"YbCmObjKivBase_Msg_ConnentError"_s);
    EXPECT_EQ(YbNetReqWeibo::getErrMsgFromReturnJson_api({{u"msg"_s, u"m"_s}}), u"m"_s);
    EXPECT_EQ(YbNetReqWeibo::getErrMsgFromReturnJson_api({{u"message"_s, u""_s}}), malformed);
    EXPECT_EQ(YbNetReqWeibo::getErrMsgFromReturnJson_interf({{u"message"_s, u"m"_s}}), malformed);
}

TEST(YbQXPeopleHomePageInfoTest, ReadsTheSummary)
{
    const auto info = YbQXPeopleHomePageInfo::instanceFromJsonOfHomePageInfo(
        {{u"uid"_s, qulonglong(4294967301ULL)}, {u"nickname"_s, QVariant::fromValue(nullptr)}, {u"topics"_s, 12},
         {u"latest_tid"_s, 90}, {u"idols"_s, 3}, {u"fans"_s, u"4"_s}, {u"is_following"_s, 1}});
    EXPECT_EQ(info->_id, 4294967301ULL) << "the uid whole";
    EXPECT_EQ(info->nickName, u""_s);
    EXPECT_FALSE(info->nickName.isNull());
    EXPECT_EQ(info->topic_count, 12u);
    EXPECT_EQ(info->latest_tid, 90u);
    EXPECT_EQ(info->top_tid, 0u) << "missing gives 0";
    EXPECT_EQ(info->follow_count, 3u);
    EXPECT_EQ(info->fans_count, 4u);
    EXPECT_EQ(info->favs_count, 0u);
    EXPECT_EQ(info->is_following, 1u);

    const auto sign = YbQXPeopleSignResult::instanceFromJsonOfSignResult({{u"addcoin"_s, 5}, {u"alumnus_coin"_s, 105.5}});
    EXPECT_DOUBLE_EQ(sign->addcoin, 5);
    EXPECT_DOUBLE_EQ(sign->alumnus_coin, 105.5);
    EXPECT_DOUBLE_EQ(YbQXPeopleSignResult::instanceFromJsonOfSignResult({})->addcoin, 0);
}

TEST(WeiboManagerHelpTest, CountsAfterAForwardACommentAndAPraise)
{
    struct Case {
        const char* name;
        std::function<void(const YbQXEntpWeiboV2TopicPtr&)> change;
        qint64 forwards, replys, praises, praised;
    } const cases[] = {
        {"forward", [](auto& t) { WeiboManager_help::changeTopicForAddForward(false, t); }, 11, 20, 30, 0},
        {"forward, both-send", [](auto& t) { WeiboManager_help::changeTopicForAddForward(true, t); }, 11, 21, 30, 0},
        {"comment", [](auto& t) { WeiboManager_help::changeTopicForComment(false, t); }, 10, 21, 30, 0},
        {"comment, both-send", [](auto& t) { WeiboManager_help::changeTopicForComment(true, t); }, 11, 21, 30, 0},
        {"praise", [](auto& t) { WeiboManager_help::changeTopicForPraise(true, t); }, 10, 20, 31, 1},
        {"withdraw", [](auto& t) { WeiboManager_help::changeTopicForPraise(false, t); }, 10, 20, 29, 0},
        {"detail counts", [](auto& t) { WeiboManager_help::changeTopicForDetailForwards(1, 2, 3, 1, t); }, 1, 2, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto topic = std::make_shared<YbQXEntpWeiboV2Topic>();
        topic->forwards = 10;
        topic->replys = 20;
        topic->praises = 30;
        c.change(topic);
        EXPECT_EQ(topic->forwards, c.forwards);
        EXPECT_EQ(topic->replys, c.replys);
        EXPECT_EQ(topic->praises, c.praises);
        EXPECT_EQ(topic->praised, c.praised);
        c.change(nullptr); // nothing for no topic
    }
}

namespace {

struct RequestOutcome {
    bool done = false;
    QString message;
    bool success = false;
    QVariant result;
};

const QString kFormKey = u"0123456789abcdef0123456789abcdef"_s;
const QString kFormSecret = u"fedcba9876543210fedcba9876543210"_s;

// The personal requests and the sign-in against a recording server under the base path "api".
class YbNetReqWeiboRequestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(recorder.listen());
        recorder.setFallback([](const HttpRequest&) { return HttpResponse::json(QJsonObject{}); });
        ASSERT_TRUE(weibo_test::useMicroblogHost(
            configDir.path(), recorder.baseUrl().toString() + u"/api"_s,
            {{YbNetReqWeibo::kFormApiKeySetting, kFormKey}, {YbNetReqWeibo::kFormApiSecretSetting, kFormSecret}}));
        CurUserInfo::instance().setQwUid(100001);
        CurUserInfo::instance().setStrSid(u"sid-1"_s);
    }
    void TearDown() override { YbNetReqWeibo::deleteHomePersonalV2Manager(); }

    template<typename Start>
    RequestOutcome call(Start start)
    {
        auto outcome = std::make_shared<RequestOutcome>();
        const auto operation = start([outcome](const YbNetReqWeibo::OperationPtr&, const QString& message,
                                               bool success, const QVariant& result) {
            EXPECT_FALSE(outcome->done) << "a block runs once";
            *outcome = {true, message, success, result};
        });
        EXPECT_TRUE(operation);
        EXPECT_TRUE(testsupport::waitUntil([&] { return outcome->done; }));
        return *outcome;
    }

    HttpRequest lastRequest() const { return recorder.requests().constLast(); }

    testsupport::TempSandbox sandbox;
    testsupport::TempDir configDir;
    loopback_http::LoopbackHttpServer recorder;
};

using PersonalBlock = YbNetReqWeibo::OperationBlock;

} // namespace

TEST_F(YbNetReqWeiboRequestTest, TheHomeSummaryCarriesTheSessionOfTheMoment)
{
    recorder.route("GET", u"/api/user_api/tally/uid/7"_s, [](const HttpRequest&) {
        return HttpResponse::json(QJsonObject{{u"uid"_s, 7}, {u"nickname"_s, QJsonValue::Null}, {u"fans"_s, 2}});
    });
    const RequestOutcome first = call([](PersonalBlock b) { return YbNetReqWeibo::netReqEntpWbHomepageInfoWithUserID(7, b); });
    ASSERT_TRUE(first.success);
    EXPECT_EQ(first.message, u""_s);
    const auto info = first.result.value<YbQXPeopleHomePageInfoPtr>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->_id, 7u);
    EXPECT_EQ(info->fans_count, 2u);
    EXPECT_EQ(lastRequest().header("WEM-SID"), "sid-1");
    EXPECT_EQ(lastRequest().header("WEIBO-API-KEY"), "local-weibo-key");
    EXPECT_EQ(lastRequest().header("WEIBO-API-SECRET"), "local-weibo-secret");
    EXPECT_FALSE(lastRequest().header("CLOUD-ID").isEmpty());

    const auto manager = YbNetReqWeibo::getHomePersonalV2Manager();
    CurUserInfo::instance().setStrSid(u"sid-2"_s);
    EXPECT_TRUE(call([](PersonalBlock b) { return YbNetReqWeibo::netReqEntpWbHomepageInfoWithUserID(7, b); }).success);
    EXPECT_EQ(lastRequest().header("WEM-SID"), "sid-2") << "the same manager, the new session";
    EXPECT_EQ(YbNetReqWeibo::getHomePersonalV2Manager(), manager);

    YbNetReqWeibo::deleteHomePersonalV2Manager();
    CurUserInfo::instance().setStrSid(u"sid-3"_s);
    EXPECT_TRUE(call([](PersonalBlock b) { return YbNetReqWeibo::netReqEntpWbHomepageInfoWithUserID(7, b); }).success);
    EXPECT_NE(YbNetReqWeibo::getHomePersonalV2Manager(), manager) << "a new manager after the delete";
    EXPECT_EQ(lastRequest().header("WEM-SID"), "sid-3");
}

TEST_F(YbNetReqWeiboRequestTest, TheRelationAndTheVisitMark)
{
    recorder.route("GET", u"/api/relation_api/status/other_uid/9"_s,
                   [](const HttpRequest&) { return HttpResponse::json(QJsonObject{{u"status"_s, 3}}); });
    const RequestOutcome relation = call([](PersonalBlock b) { return YbNetReqWeibo::netReqEntpWbStatusWithUserID(9, b); });
    ASSERT_TRUE(relation.success);
    EXPECT_EQ(relation.result.toLongLong(), 3);

    const RequestOutcome visit = call([](PersonalBlock b) { return YbNetReqWeibo::netReqEntpWbMarkVisitHomepageWithUserID(9, b); });
    EXPECT_TRUE(visit.success);
    EXPECT_EQ(lastRequest().method(), "POST");
    EXPECT_EQ(lastRequest().path(), u"/api/user_api/homevistor/"_s);
    EXPECT_EQ(lastRequest().jsonBody().object(), (QJsonObject{{u"fid"_s, u"9"_s}}));
}

TEST_F(YbNetReqWeiboRequestTest, AFailedPersonalRequestGivesTheReplysText)
{
    recorder.route("GET", u"/api/user_api/tally/uid/1"_s, [](const HttpRequest&) {
        return HttpResponse::json(QJsonObject{{u"msg"_s, u"用户不存在"_s}}, 404);
    });
    const RequestOutcome missing = call([](PersonalBlock b) { return YbNetReqWeibo::netReqEntpWbHomepageInfoWithUserID(1, b); });
    EXPECT_FALSE(missing.success);
    EXPECT_EQ(missing.message, u"用户不存在"_s);
    EXPECT_FALSE(missing.result.isValid());
}

TEST_F(YbNetReqWeiboRequestTest, TheSignInSendsTheFormAndMasksItsSecretsInTheFailureLine)
{
    recorder.route("POST", u"/api/api.php"_s, [](const HttpRequest& request) {
        if (request.query().queryItemValue(u"mod"_s) != u"alumnus_money"_s)
            return HttpResponse::json(QJsonObject{}, 404);
        return HttpResponse::json(QJsonObject{{u"result"_s, QJsonObject{{u"addcoin"_s, 5}, {u"alumnus_coin"_s, 105}}}});
    });
    const RequestOutcome signedIn = call([](PersonalBlock b) { return YbNetReqWeibo::netReqEntpWbSignWithOperationBlock(b); });
    ASSERT_TRUE(signedIn.success) << signedIn.message.toStdString();
    const auto result = signedIn.result.value<YbQXPeopleSignResultPtr>();
    ASSERT_TRUE(result);
    EXPECT_DOUBLE_EQ(result->addcoin, 5);
    EXPECT_DOUBLE_EQ(result->alumnus_coin, 105);
    const HttpRequest sent = lastRequest();
    EXPECT_EQ(sent.query().toString(), u"mod=alumnus_money&code=sign"_s);
    EXPECT_EQ(sent.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(QString::fromUtf8(sent.body()),
              u"mode=alumnus_money&code=sign&__API__[app_key]=%1&__API__[app_secret]=%2&__API__[sid]=sid-1"
              u"&__API__[uid]=100001&__API__[output]=json"_s.arg(kFormKey, kFormSecret));

    recorder.route("POST", u"/api/api.php"_s, [](const HttpRequest&) {
        return HttpResponse::json(QJsonObject{{u"result"_s, u"今天已经签过到了"_s}, {u"msg"_s, u"今天已经签过到了"_s}}, 400);
    });
    testsupport::LogRecorder log;
    const RequestOutcome again = call([](PersonalBlock b) { return YbNetReqWeibo::netReqEntpWbSignWithOperationBlock(b); });
    EXPECT_FALSE(again.success);
    EXPECT_EQ(again.message, u"今天已经签过到了"_s);
    const QString lines = log.messages().join(u'\n');
    EXPECT_TRUE(lines.contains(u"__API__[app_secret]=***"_s)) << lines.toStdString();
    EXPECT_TRUE(lines.contains(u"__API__[sid]=***"_s));
    EXPECT_FALSE(lines.contains(kFormSecret));
    EXPECT_FALSE(lines.contains(u"sid-1"_s));
}

TEST_F(YbNetReqWeiboRequestTest, TheHomePageReachesTheRequestsThroughTheModuleFace)
{
    recorder.route("GET", u"/api/relation_api/status/other_uid/9"_s,
                   [](const HttpRequest&) { return HttpResponse::json(QJsonObject{{u"status"_s, 2}}); });
    WeiboInterfaceInstance::registerInterface(InterfaceFactory::factory());
    const auto face = InterfaceFactory::factory().interfaceFor<WeiboHomePage>(InterfaceFactory::kWeiboInterface);
    ASSERT_TRUE(face);
    const RequestOutcome relation = call([&](PersonalBlock b) { return face->netReqEntpWbStatusWithUserID(9, b); });
    ASSERT_TRUE(relation.success);
    EXPECT_EQ(relation.result.toLongLong(), 2);
    const auto manager = YbNetReqWeibo::getHomePersonalV2Manager();
    face->deleteHomePersonalV2Manager();
    EXPECT_NE(YbNetReqWeibo::getHomePersonalV2Manager(), manager);
}
