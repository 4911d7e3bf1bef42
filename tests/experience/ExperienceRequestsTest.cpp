// The points requests as a recording server receives them (verb, path, body, session cookie)
// and the four ways their replies become results: records, plain replies, item lists and the
// month list; the failures of the transport and the replies that do not read.
#include "experience/core/ExperienceRequestOperationManager.h"
#include "experience/core/IntegralItem2.h"
#include "experience/core/RecevieScoreInfo.h"
#include "experience/core/SignInInfo.h"
#include "experience/core/UserLevelInfo.h"

#include "loopback_http/LoopbackHttpServer.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/RecordingAnalytics.h"
#include "testsupport/TempSandbox.h"
#include "user/core/CurUserInfo.h"

#include "platform/Services.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

using Operation = std::function<std::shared_ptr<RequestResult>(ExperienceRequestOperationManager&, const QVariant&)>;

class ExperienceRequestsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(recorder.listen());
        answer(QJsonObject{{u"code"_s, 200}, {u"msg"_s, u"好"_s}});
        CurUserInfo::instance().setStrSid(u"sid-1"_s);
        platform::Services::setAnalytics(analytics);
        manager = std::make_unique<ExperienceRequestOperationManager>(recorder.baseUrl());
    }
    void TearDown() override { CurUserInfo::instance().setStrSid(QString()); }

    void answer(const QJsonObject& body, int status = 200)
    {
        recorder.setFallback([body, status](const HttpRequest&) { return HttpResponse::json(body, status); });
    }
    void answer(HttpResponse response)
    {
        recorder.setFallback([response](const HttpRequest&) { return response; });
    }

    std::shared_ptr<RequestResult> call(const Operation& operation, const QVariant& parameters = QVariant())
    {
        std::shared_ptr<RequestResult> result;
        testsupport::StandInBackendTest::inBackground([&] { result = operation(*manager, parameters); });
        return result;
    }

    HttpRequest lastRequest() const
    {
        const auto requests = recorder.requests();
        return requests.isEmpty() ? HttpRequest() : requests.last();
    }

    testsupport::TempSandbox sandbox;
    loopback_http::LoopbackHttpServer recorder;
    std::shared_ptr<testsupport::RecordingAnalytics> analytics = std::make_shared<testsupport::RecordingAnalytics>();
    std::unique_ptr<ExperienceRequestOperationManager> manager;
};

QVariantMap map(std::initializer_list<std::pair<QString, QVariant>> entries)
{
    QVariantMap result;
    for (const auto& [key, value] : entries)
        result.insert(key, value);
    return result;
}

QJsonObject bodyOf(const HttpRequest& request)
{
    return request.body().isEmpty() ? QJsonObject() : request.jsonBody().object();
}

const Operation execSignIn = &ExperienceRequestOperationManager::execSignIn;
const Operation todayStatus = &ExperienceRequestOperationManager::getSignInTodayStutas;
const Operation monthList = &ExperienceRequestOperationManager::getSignInList;
const Operation userInfo = &ExperienceRequestOperationManager::getSignInUserInfo;
const Operation itemList = &ExperienceRequestOperationManager::getItemList;
const Operation actionList = &ExperienceRequestOperationManager::getActionList;
const Operation receiveScore = &ExperienceRequestOperationManager::getReceiveScore;
const Operation initWizard = &ExperienceRequestOperationManager::getInitWizard;

} // namespace

TEST_F(ExperienceRequestsTest, EachOperationSendsItsVerbPathBodyAndTheSessionCookie)
{
    struct Case {
        const char* name;
        Operation operation;
        QVariant parameters;
        QByteArray method;
        QString target;
        QJsonObject body;
    } const cases[] = {
        {"sign-in", execSignIn, QVariant(), "POST", u"/ajax/sign/usersign"_s, {}},
        {"today's status", todayStatus, QVariant(), "POST", u"/ajax/sign/gettodaystatus"_s, {}},
        {"a month, only its key", monthList, map({{u"signmonth"_s, u"2026-11"_s}, {u"other"_s, 1}}), "POST",
         u"/ajax/sign/getsignlist"_s, QJsonObject{{u"signmonth"_s, u"2026-11"_s}}},
        {"own points", userInfo, QVariant(), "GET", u"/ajax/score/info"_s, {}},
        {"someone's points", userInfo, map({{u"uid"_s, QVariant::fromValue<quint64>(9007199254740993ull)}}), "GET",
         u"/ajax/score/info?uid=9007199254740993"_s, {}},
        {"items", itemList, QVariant(), "GET", u"/ajax/score/getitemlist"_s, {}},
        {"ways", actionList, QVariant(), "GET", u"/ajax/score/getactionlist"_s, {}},
        {"claim, code and id", receiveScore, map({{u"itemcode"_s, u"PHOTO"_s}, {u"actionid"_s, 7u}, {u"x"_s, 1}}), "POST",
         u"/ajax/score/receivescore"_s, QJsonObject{{u"itemcode"_s, u"PHOTO"_s}, {u"actionid"_s, 7}}},
        {"claim, code only", receiveScore, map({{u"itemcode"_s, u"SIGNIN"_s}}), "POST", u"/ajax/score/receivescore"_s,
         QJsonObject{{u"itemcode"_s, u"SIGNIN"_s}}},
        {"claim, id only", receiveScore, map({{u"actionid"_s, 9u}}), "POST", u"/ajax/score/receivescore"_s,
         QJsonObject{{u"actionid"_s, 9}}},
        {"wizard", initWizard, QVariant(), "POST", u"/ajax/score/initwizard"_s, {}},
    };
    for (const Case& c : cases) {
        recorder.clearRequestLog();
        const auto result = call(c.operation, c.parameters);
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(result->dwRetCode(), 200) << c.name;
        const HttpRequest request = lastRequest();
        EXPECT_EQ(request.method(), c.method) << c.name;
        EXPECT_EQ(request.target(), c.target.toUtf8()) << c.name;
        EXPECT_EQ(bodyOf(request), c.body) << c.name;
        EXPECT_EQ(request.header("Cookie"), QByteArray("KIVSID=sid-1; PHPSESSID=sid-1")) << c.name;
    }
}

TEST_F(ExperienceRequestsTest, RecordRepliesGiveTheRecordItsCodeAndItsMessage)
{
    answer(QJsonObject{{u"code"_s, 201}, {u"msg"_s, u"今天已签到"_s}, {u"signday"_s, u"2026-12-19"_s}});
    const auto signIn = call(execSignIn);
    EXPECT_EQ(signIn->dwRetCode(), 201);
    EXPECT_EQ(signIn->hintMessage(), u"今天已签到"_s);
    EXPECT_EQ(signIn->extendObject().value<SignInInfo>().strDate, u"2026-12-19"_s);

    answer(QJsonObject{{u"code"_s, 200}, {u"score"_s, QJsonObject{{u"totalexp"_s, 305}}}});
    const auto info = call(userInfo);
    EXPECT_EQ(info->dwRetCode(), 200);
    EXPECT_EQ(info->hintMessage(), u""_s) << "a record's message is the empty text without \"msg\"";
    EXPECT_EQ(info->extendObject().value<UserLevelInfo>().qwTotalExp, 305u);

    answer(QJsonObject{{u"msg"_s, u"x"_s}, {u"exp"_s, 20}});
    const auto claim = call(receiveScore, map({{u"itemcode"_s, u"PHOTO"_s}}));
    EXPECT_EQ(claim->dwRetCode(), 0) << "no \"code\": 0, which callers take as failure";
    EXPECT_EQ(claim->extendObject().value<RecevieScoreInfo>().qwExp, 20u);
}

TEST_F(ExperienceRequestsTest, ACodeOfMinusOneIsUnsignedForRecordsOnly)
{
    answer(QJsonObject{{u"code"_s, -1}, {u"msg"_s, u"坏"_s}, {u"items"_s, QJsonArray{QJsonObject{}}},
                       {u"action"_s, QJsonArray{QJsonObject{}}}, {u"signdata"_s, QJsonArray{}}});
    struct Case {
        const char* name;
        Operation operation;
        qint64 code;
    } const cases[] = {
        {"sign-in", execSignIn, 65535},     {"points", userInfo, 65535},  {"claim", receiveScore, 65535},
        {"status", todayStatus, -1},        {"month", monthList, -1},     {"items", itemList, -1},
        {"ways", actionList, -1},           {"wizard", initWizard, -1},
    };
    for (const Case& c : cases) {
        const auto result = call(c.operation, map({{u"signmonth"_s, u"2026-12"_s}, {u"itemcode"_s, u"A"_s}}));
        EXPECT_EQ(result->dwRetCode(), c.code) << c.name;
        EXPECT_EQ(result->hintMessage(), u"坏"_s) << c.name;
        EXPECT_TRUE(result->extendObject().isValid()) << c.name << ": the reply is still mapped";
    }
}

TEST_F(ExperienceRequestsTest, PlainRepliesAreTheReplyItself)
{
    answer(QJsonObject{{u"code"_s, 200}, {u"status"_s, 1}});
    const auto status = call(todayStatus);
    EXPECT_EQ(status->dwRetCode(), 200);
    EXPECT_TRUE(status->hintMessage().isNull()) << "nothing without \"msg\"";
    EXPECT_EQ(status->extendObject().toMap().value(u"status"_s).toInt(), 1);
}

TEST_F(ExperienceRequestsTest, ItemListsBuildTheirRowsAndNothingForAnEmptyList)
{
    answer(QJsonObject{{u"code"_s, 200}, {u"msg"_s, u""_s},
                       {u"items"_s, QJsonArray{QJsonObject{{u"itemcode"_s, u"SIGNIN"_s}}, QJsonObject{{u"itemcode"_s, u"VOTE"_s}}}},
                       {u"action"_s, QJsonArray{QJsonObject{{u"actionid"_s, 3}}}}});
    const auto items = call(itemList)->extendObject().value<QList<ActionItemExt>>();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[1].strItemCode, u"VOTE"_s);
    const auto ways = call(actionList)->extendObject().value<QList<ActionItem>>();
    ASSERT_EQ(ways.size(), 1);
    EXPECT_EQ(ways[0].swActionId, 3u);

    for (const QJsonObject& body : {QJsonObject{{u"code"_s, 200}, {u"items"_s, QJsonArray{}}}, QJsonObject{{u"code"_s, 200}}}) {
        answer(body);
        const auto empty = call(itemList);
        EXPECT_EQ(empty->dwRetCode(), 200);
        EXPECT_FALSE(empty->extendObject().isValid());
    }
    EXPECT_TRUE(analytics->errors().empty());
}

TEST_F(ExperienceRequestsTest, TheMonthListTakesTheTopLevelUserAndNeedsItsList)
{
    const QJsonArray days{QJsonObject{{u"signday"_s, u"2026-12-01"_s}, {u"uid"_s, 5}, {u"unitid"_s, 6}},
                          QJsonObject{{u"signday"_s, u"2026-12-03"_s}}};
    answer(QJsonObject{{u"code"_s, 200}, {u"msg"_s, u"m"_s}, {u"uid"_s, u"9007199254740993"_s}, {u"unitid"_s, 1001},
                       {u"signdata"_s, days}});
    auto list = call(monthList, map({{u"signmonth"_s, u"2026-12"_s}}))->extendObject().value<QList<SignInInfo>>();
    ASSERT_EQ(list.size(), 2);
    for (const SignInInfo& day : list) {
        EXPECT_EQ(day.qwUid, 9007199254740993u) << "the list's own user replaces the entry's";
        EXPECT_EQ(day.qwUnitId, 1001u);
    }
    EXPECT_EQ(list[1].strDate, u"2026-12-03"_s);

    answer(QJsonObject{{u"code"_s, 200}, {u"signdata"_s, days}});
    list = call(monthList, map({{u"signmonth"_s, u"2026-12"_s}}))->extendObject().value<QList<SignInInfo>>();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].qwUid, 0u) << "no top-level user: 0";
    EXPECT_EQ(list[0].qwUnitId, 0u);

    answer(QJsonObject{{u"code"_s, 200}, {u"signdata"_s, QJsonArray{}}});
    const auto none = call(monthList, map({{u"signmonth"_s, u"2026-12"_s}}));
    EXPECT_TRUE(none->extendObject().isValid()) << "an empty month is a list";
    EXPECT_TRUE(none->extendObject().value<QList<SignInInfo>>().isEmpty());

    answer(QJsonObject{{u"code"_s, 500}, {u"msg"_s, u"x"_s}}, 202);
    const auto missing = call(monthList, map({{u"signmonth"_s, u"2026-12"_s}}));
    EXPECT_EQ(missing->dwRetCode(), 202) << "without \"signdata\" the HTTP status stays";
    EXPECT_EQ(missing->hintMessage(), RequestResult::kDefaultHintMessage);
    EXPECT_FALSE(missing->extendObject().isValid());
}

TEST_F(ExperienceRequestsTest, AListThatIsNoListIsReportedOnce)
{
    struct Case {
        const char* name;
        Operation operation;
        QJsonObject reply;
        const char* operationName;
    } const cases[] = {
        {"signdata {}", monthList, QJsonObject{{u"code"_s, 200}, {u"signdata"_s, QJsonObject{}}}, "getSignInList"},
        {"an entry that is no object", monthList, QJsonObject{{u"code"_s, 200}, {u"signdata"_s, QJsonArray{1}}},
         "getSignInList"},
        {"items a text", itemList, QJsonObject{{u"code"_s, 200}, {u"items"_s, u"x"_s}}, "getItemList"},
        {"action a number", actionList, QJsonObject{{u"code"_s, 200}, {u"action"_s, 4}}, "getActionList"},
    };
    std::size_t reports = 0;
    for (const Case& c : cases) {
        answer(c.reply);
        const auto result = call(c.operation, map({{u"signmonth"_s, u"2026-12"_s}}));
        EXPECT_EQ(result->hintMessage(), u"返回数据出现错误"_s) << c.name;
        EXPECT_FALSE(result->extendObject().isValid()) << c.name;
        const auto errors = analytics->errors();
        ASSERT_EQ(errors.size(), ++reports) << c.name;
        EXPECT_EQ(errors.back().message, QString::fromLatin1(c.operationName)) << c.name;
        EXPECT_TRUE(errors.back().identifier.startsWith(u"ExperienceRequestOperationManager.cpp_"_s + errors.back().message + u'_'))
            << errors.back().identifier.toStdString();
    }
}

TEST_F(ExperienceRequestsTest, TransportFailuresGiveTheErrorsTextAndNoObject)
{
    struct Case {
        const char* name;
        HttpResponse response;
        qint64 status;
    } const cases[] = {
        {"404", HttpResponse::json(QJsonObject{{u"code"_s, 404}}, 404), 404},
        {"500", HttpResponse::text(u"down"_s, 500), 500},
        {"a reset", HttpResponse::fault(HttpResponse::Fault::ResetConnection), 0},
        {"a stall past the time-out",
         HttpResponse::json(QJsonObject{{u"code"_s, 200}}).setDelay(std::chrono::seconds(5), HttpResponse::DelayClock::RealTime), 0},
    };
    manager->requestSerializer().setTimeoutInterval(0.5);
    for (const Case& c : cases) {
        answer(c.response);
        const auto result = call(execSignIn);
        EXPECT_EQ(result->dwRetCode(), c.status) << c.name;
        EXPECT_FALSE(result->hintMessage().isEmpty()) << c.name;
        EXPECT_NE(result->hintMessage(), RequestResult::kDefaultHintMessage) << c.name << ": the error's own text";
        EXPECT_FALSE(result->extendObject().isValid()) << c.name;
    }
}

TEST(ExperienceBaseURLTest, HttpsGoesOnlyBeforeAHostWithoutAScheme)
{
    struct Case {
        const char* host;
        const char* url;
    } const cases[] = {
        {"h", "https://h/"},
        {"h:8443/oa", "https://h:8443/oa/"},
        {"http://h", "http://h/"},
        {"https://h", "https://h/"},
        {"https://h/oa/", "https://h/oa/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExperienceRequestOperationManager::baseURLOfHost(QString::fromLatin1(c.host)).toString(),
                  QString::fromLatin1(c.url))
            << c.host;
}
