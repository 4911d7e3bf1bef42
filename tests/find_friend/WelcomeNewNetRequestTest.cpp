// The welcome-new client against the stand-in backend: what each call sends (path, body, the
// session cookie), and how replies and refusals reach its blocks.
#include "WelcomeBackendTest.h"

#include "find_friend/junior_and_senior/net/WelcomeNewNetRequest.h"
#include "find_friend/junior_and_senior/net/WelcomeNewRequestOperationManager.h"

#include "platform/Bundle.h"

#include "testsupport/Wait.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// What one call's blocks were told.
struct Answer {
    bool called = false;
    bool success = false;
    QString error;
    QList<quint64> uids;
    qint64 count = -1;
    std::optional<bool> flag;
};

QString connectionError()
{
    return platform::localizedString(u"YbCmObjKivBase_Msg_ConnentError"_s);
}

class WelcomeNewNetRequestTest : public WelcomeBackendTest {
protected:
    WelcomeNewNetRequest::SeniorListBlock seniorsInto(Answer& answer)
    {
        return [&answer](const auto&, const QString& error, bool success, const SeniorInfoList& seniors) {
            answer = {true, success, error, {}, -1, std::nullopt};
            for (const auto& senior : seniors)
                answer.uids.append(senior->uid);
        };
    }
    WelcomeNewNetRequest::JuniorListBlock juniorsInto(Answer& answer)
    {
        return [&answer](const auto&, const QString& error, bool success, const JuniorInfoList& juniors) {
            answer = {true, success, error, {}, -1, std::nullopt};
            for (const auto& junior : juniors)
                answer.uids.append(junior->uid);
        };
    }
    static WelcomeNewNetRequest::FailureBlock failureInto(Answer& answer)
    {
        return [&answer](const QString& error) { answer = {true, false, error, {}, -1, std::nullopt}; };
    }
    static WelcomeNewNetRequest::SuccessBlock successInto(Answer& answer)
    {
        return [&answer] { answer = {true, true, {}, {}, -1, std::nullopt}; };
    }
    static WelcomeNewNetRequest::CountBlock countInto(Answer& answer)
    {
        return [&answer](qint64 count) { answer = {true, true, {}, {}, count, std::nullopt}; };
    }
    static bool answered(const Answer& answer)
    {
        return testsupport::waitUntil([&] { return answer.called; }, testsupport::kBackendPatience);
    }
    // The session cookie the request carried.
    QString sessionOf(const loopback_http::HttpRequest& request)
    {
        return QString::fromUtf8(request.cookieValue("KIVSID"));
    }
    static QString pagePath(const char* list, quint64 uid, int page)
    {
        return u"/pwlqs/%1/%2/page_no/%3/page_size/10"_s.arg(QString::fromLatin1(list)).arg(uid).arg(page);
    }
};

} // namespace

TEST_F(WelcomeNewNetRequestTest, EachListAsksItsPathWithTheSessionAndDecodesThePage)
{
    Answer open;
    WelcomeNewNetRequest::netReqSeniorsCanApplyListWithUserID(kJunior, 1, 10, seniorsInto(open));
    ASSERT_TRUE(answered(open));
    EXPECT_TRUE(open.success);
    EXPECT_EQ(open.error, u""_s);
    EXPECT_EQ(open.uids.size(), 10);
    EXPECT_EQ(open.uids.value(0), kTutor);
    const auto request = lastRequest(pagePath("newer/viewCanApplyOlders", kJunior, 1));
    EXPECT_EQ(request.method(), "GET");
    EXPECT_EQ(sessionOf(request), m_sid);

    Answer mine;
    WelcomeNewNetRequest::netReqMySeniorsListWithUserID(kJunior, 3, 10, seniorsInto(mine));
    ASSERT_TRUE(answered(mine));
    EXPECT_TRUE(mine.success) << "nobody tutors this junior yet: an empty page";
    EXPECT_TRUE(mine.uids.isEmpty());
    EXPECT_EQ(sessionOf(lastRequest(pagePath("newer/viewCoachedOlders", kJunior, 3))), m_sid);

    signIn(kTutor, u"2021110101"_s);
    Answer juniors;
    WelcomeNewNetRequest::netReqMyJuniorsListWithUserID(kTutor, 1, 10, juniorsInto(juniors));
    ASSERT_TRUE(answered(juniors));
    EXPECT_EQ(juniors.uids.size(), 3);
    Answer requests;
    WelcomeNewNetRequest::netReqApplyingJuniorsListWithUserID(kTutor, 2, 10, juniorsInto(requests));
    ASSERT_TRUE(answered(requests));
    EXPECT_EQ(requests.uids, (QList<quint64>{100046, 100047})) << "the second page of 12";
    EXPECT_EQ(sessionOf(lastRequest(pagePath("older/viewApplyNewerStudents", kTutor, 2))), m_sid);
}

TEST_F(WelcomeNewNetRequestTest, AListReplyCountsOnlyAsHttp200WithJsonHoldingAList)
{
    const struct {
        const char* what;
        int status;
        QJsonValue body;
        bool success;
        QString error;
    } cases[] = {
        {"an empty list", 200, QJsonObject{{u"list"_s, QJsonArray()}}, true, u""_s},
        {"no list", 200, QJsonObject{{u"total"_s, 3}}, false, u""_s},
        {"an empty body", 200, u""_s, false, connectionError()},
        {"201 with a message", 201, QJsonObject{{u"msg"_s, u"名额已满"_s}}, false, u"名额已满"_s},
        {"201 with a blank message", 201, QJsonObject{{u"msg"_s, u"  "_s}}, false, connectionError()},
        {"201 without a message", 201, QJsonObject(), false, connectionError()},
        {"401", 401, QJsonObject{{u"msg"_s, u"未登录"_s}}, false, u""_s},
        {"500 with a message", 500, QJsonObject{{u"msg"_s, u"服务器忙"_s}}, false, u"服务器忙"_s},
    };
    for (const auto& c : cases) {
        script(pagePath("newer/viewCanApplyOlders", kJunior, 1), c.status, c.body);
        Answer answer;
        WelcomeNewNetRequest::netReqSeniorsCanApplyListWithUserID(kJunior, 1, 10, seniorsInto(answer));
        ASSERT_TRUE(answered(answer)) << c.what;
        EXPECT_EQ(answer.success, c.success) << c.what;
        EXPECT_EQ(answer.error, c.error) << c.what;
        EXPECT_TRUE(answer.uids.isEmpty()) << c.what;
    }
}

TEST_F(WelcomeNewNetRequestTest, TheTutorFlagIsIsOlderAboveZeroAndCountsReadTheirObjectAsItIs)
{
    const struct {
        QJsonObject body;
        bool tutor;
    } flags[] = {
        {{{u"isOlder"_s, u"1"_s}}, true},
        {{{u"isOlder"_s, 0}}, false},
        {{}, false},
    };
    const QString judge = u"/pwlqs/older/judgeOlder/%1"_s.arg(kJunior);
    for (const auto& c : flags) {
        script(judge, 200, c.body);
        Answer answer;
        WelcomeNewNetRequest::netReqJudgeIsAppliedForSeniorWithUserID(
            kJunior, [&answer](bool flag) { answer = {true, true, {}, {}, -1, flag}; }, failureInto(answer));
        ASSERT_TRUE(answered(answer));
        EXPECT_EQ(answer.flag, std::optional<bool>(c.tutor)) << QJsonDocument(c.body).toJson().toStdString();
    }
    EXPECT_EQ(sessionOf(lastRequest(judge)), m_sid);

    const QString applied = u"/pwlqs/newer/judgeApplyCoach/newer_uuid/%1/older_uuid/%2"_s.arg(kJunior).arg(kTutor);
    script(applied, 200, QJsonObject());
    Answer empty;
    WelcomeNewNetRequest::netReqJudgeJuniorIsAppliedToSeniorTutorByJuniorID(kJunior, kTutor, countInto(empty),
                                                                            failureInto(empty));
    ASSERT_TRUE(answered(empty));
    EXPECT_TRUE(empty.success);
    EXPECT_EQ(empty.count, 0) << "a count reply {} is 0";

    Answer refused;
    WelcomeNewNetRequest::netReqJuniorApplyForTutorCountBySeniorID(kTutor, countInto(refused), failureInto(refused));
    ASSERT_TRUE(answered(refused));
    EXPECT_FALSE(refused.success) << "another user's count";
    EXPECT_FALSE(refused.error.isEmpty());
}

TEST_F(WelcomeNewNetRequestTest, TheSynchronousEnrolmentDateIsZeroForEveryFailure)
{
    const QString path = u"/pwlqs/newer/getEnrolDate/%1"_s.arg(kUnit);
    quint64 date = 0;
    inBackground([&] { date = WelcomeNewNetRequest::getTheSchoolEntranceTimeByUnitID(kUnit); });
    EXPECT_EQ(date, quint64(1756656000000)) << "1 September 2025, midnight in China";
    EXPECT_EQ(sessionOf(lastRequest(path)), m_sid);

    const struct {
        const char* what;
        std::function<void()> arrange;
    } failures[] = {
        // The network layer sends a GET again when the connection drops; the next script replaces this one.
        {"a network error", [&] {
             control(u"/control/script"_s,
                     {{u"path"_s, path}, {u"fault"_s, u"reset"_s}, {u"body"_s, u""_s}, {u"times"_s, 10}});
         }},
        {"a 404", [&] { script(path, 404, QJsonObject{{u"enrolDate"_s, 1}}); }},
        {"an empty object", [&] { script(path, 200, QJsonObject()); }},
    };
    for (const auto& c : failures) {
        c.arrange();
        date = 1;
        inBackground([&] { date = WelcomeNewNetRequest::getTheSchoolEntranceTimeByUnitID(kUnit); });
        EXPECT_EQ(date, 0u) << c.what;
    }
}

TEST_F(WelcomeNewNetRequestTest, TheChangesSendTheirBodiesAndSucceedOnAny2xx)
{
    Answer applied;
    WelcomeNewNetRequest::netReqJuniorApplyForSeniorToTutorWithJuniorID(kJunior, kTutor, kUnit, successInto(applied),
                                                                       failureInto(applied));
    ASSERT_TRUE(answered(applied));
    EXPECT_TRUE(applied.success);
    const auto request = lastRequest(u"/pwlqs/newer/applyCoach"_s);
    EXPECT_EQ(request.method(), "POST");
    EXPECT_EQ(sessionOf(request), m_sid);
    const QJsonObject body = request.jsonBody().object();
    EXPECT_EQ(body.value(u"newer_uuid"_s).toInteger(), qint64(kJunior));
    EXPECT_EQ(body.value(u"older_uuid"_s).toInteger(), qint64(kTutor));
    EXPECT_EQ(body.value(u"newer_unitID"_s).toInteger(), qint64(kUnit));

    Answer twice;
    WelcomeNewNetRequest::netReqJuniorApplyForSeniorToTutorWithJuniorID(kJunior, kTutor, kUnit, successInto(twice),
                                                                       failureInto(twice));
    ASSERT_TRUE(answered(twice));
    EXPECT_FALSE(twice.success) << "409 twice";
    EXPECT_FALSE(twice.error.isEmpty());

    signIn(kTutor, u"2021110101"_s);
    script(u"/pwlqs/older/clearApplyCoach"_s, 202, u"cleared"_s);
    Answer cleared;
    WelcomeNewNetRequest::netReqClearJuniorsApplyListBySeniorID(kTutor, successInto(cleared), failureInto(cleared));
    ASSERT_TRUE(answered(cleared));
    EXPECT_TRUE(cleared.success) << "a 2xx whose body is no JSON";
    EXPECT_EQ(lastRequest(u"/pwlqs/older/clearApplyCoach"_s).jsonBody().object(),
              (QJsonObject{{u"older_uuid"_s, qint64(kTutor)}}));

    Answer agreed;
    WelcomeNewNetRequest::netReqSeniorAgreeToTutorJuniorBySeniorID(kTutor, kJunior, successInto(agreed),
                                                                  failureInto(agreed));
    ASSERT_TRUE(answered(agreed));
    EXPECT_TRUE(agreed.success) << "the junior's request above";
    EXPECT_EQ(lastRequest(u"/pwlqs/older/agreeApplyCoach"_s).jsonBody().object(),
              (QJsonObject{{u"older_uuid"_s, qint64(kTutor)}, {u"newer_uuid"_s, qint64(kJunior)}}));

    script(u"/pwlqs/older/agreeApplyCoach"_s, 401, QJsonObject{{u"msg"_s, u"未登录"_s}});
    Answer unauthorised;
    WelcomeNewNetRequest::netReqSeniorAgreeToTutorJuniorBySeniorID(kTutor, kJunior, successInto(unauthorised),
                                                                  failureInto(unauthorised));
    ASSERT_TRUE(answered(unauthorised));
    EXPECT_FALSE(unauthorised.success);
    EXPECT_EQ(unauthorised.error, u""_s) << "401 gives an empty text";
}

TEST_F(WelcomeNewNetRequestTest, TheServerRefusesAPathUidThatIsNotTheSessions)
{
    Answer answer;
    WelcomeNewNetRequest::netReqSeniorsCanApplyListWithUserID(100032, 1, 10, seniorsInto(answer));
    ASSERT_TRUE(answered(answer));
    EXPECT_FALSE(answer.success);
    EXPECT_FALSE(answer.error.isEmpty());
}

TEST_F(WelcomeNewNetRequestTest, ARequestRunningWhenTheManagerIsDroppedStillCompletes)
{
    Answer answer;
    WelcomeNewNetRequest::netReqSeniorsCanApplyListWithUserID(kJunior, 1, 10, seniorsInto(answer));
    const std::weak_ptr<WelcomeNewRequestOperationManager> queuedOn = WelcomeNewRequestOperationManager::instance();
    WelcomeNewRequestOperationManager::destoryNetManager();
    EXPECT_FALSE(queuedOn.expired()) << "the running request holds the manager it was queued on";
    ASSERT_TRUE(answered(answer));
    EXPECT_TRUE(answer.success);
    EXPECT_EQ(answer.uids.size(), 10);
}
