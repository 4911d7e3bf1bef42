#include "DevServerFixture.h"

using namespace devserver_test;

namespace {

class SessionTest : public DevServerTest {
protected:
    HttpResult check(const QString& sid, const QString& path = QStringLiteral("/api/user/check"))
    {
        return http().postJson(path, {{QStringLiteral("wem_sid"), sid}, {QStringLiteral("clientinfo"), QJsonObject()}});
    }
    HttpResult info(const QString& sid) { return http().get(QStringLiteral("/user/info?uid=100001"), TestHttpClient::sessionCookie(sid)); }
};

} // namespace

TEST_F(SessionTest, CallsWithoutALiveSessionAnswer401)
{
    const QString sid = jobNumberLogin(seed::kStudentNumber, seed::kStudentPassword);
    ASSERT_FALSE(sid.isEmpty());
    EXPECT_EQ(info(sid).status, 200);
    const struct {
        const char* what;
        TestHttpClient::Headers headers;
    } cases[] = {
        {"no cookie", {}},
        {"unknown session", TestHttpClient::sessionCookie(QStringLiteral("not-a-session"))},
        {"other cookies only", {{"Cookie", "UID=100001"}}},
    };
    for (const auto& c : cases) {
        const HttpResult result = http().get(QStringLiteral("/user/info?uid=100001"), c.headers);
        EXPECT_EQ(result.status, 401) << c.what;
        EXPECT_TRUE(result.hasMessage()) << c.what;
    }
    // Either of the two cookie names carries the session.
    EXPECT_EQ(http().get(QStringLiteral("/user/info?uid=100001"), {{"Cookie", "PHPSESSID=" + sid.toLatin1()}}).status, 200);
    EXPECT_EQ(http().get(QStringLiteral("/user/info?uid=100001"), {{"Cookie", "KIVSID=" + sid.toLatin1()}}).status, 200);
}

TEST_F(SessionTest, ForcedExpiryAnswers401UntilATicketLoginRenewsTheSession)
{
    const HttpResult login = http().postJson(QStringLiteral("/passport/login1"),
                                             {{QStringLiteral("account"), seed::kTeacherJobNumber},
                                              {QStringLiteral("password"), seed::kTeacherPassword},
                                              {QStringLiteral("blowfish"), QStringLiteral("GUID-1")},
                                              {QStringLiteral("unitcode"), seed::kUnitCode}});
    ASSERT_EQ(login.status, 200);
    const QString sid = login.json().value(QStringLiteral("sid")).toString();
    const QString other = jobNumberLogin(seed::kStudentNumber, seed::kStudentPassword);
    EXPECT_EQ(check(sid).status, 200);
    EXPECT_EQ(check(sid, QStringLiteral("/passport/check?reset=1")).status, 200);

    // Expiring one session leaves the others alone.
    const HttpResult expired = controls().postJson(QStringLiteral("/control/sessions/expire"), {{QStringLiteral("sid"), sid}});
    EXPECT_EQ(expired.json().value(QStringLiteral("expired")).toInt(), 1);
    EXPECT_EQ(info(sid).status, 401);
    EXPECT_EQ(check(sid).status, 401);
    EXPECT_EQ(info(other).status, 200);

    const HttpResult renewed = http().postJson(QStringLiteral("/passport/loginticket1"),
                                               {{QStringLiteral("ticket"), login.json().value(QStringLiteral("ticket"))},
                                                {QStringLiteral("blowfish"), QStringLiteral("GUID-1")}});
    ASSERT_EQ(renewed.status, 200);
    const QString fresh = renewed.json().value(QStringLiteral("sid")).toString();
    EXPECT_EQ(info(fresh).status, 200);

    // Without a sid every session expires.
    control(QStringLiteral("/control/sessions/expire"), {});
    EXPECT_EQ(info(fresh).status, 401);
    EXPECT_EQ(info(other).status, 401);
}

TEST_F(SessionTest, LogoutEndsTheSession)
{
    for (const QString& path : {QStringLiteral("/api/user/logout"), QStringLiteral("/passport/logout")}) {
        const QString sid = jobNumberLogin(seed::kStudentNumber, seed::kStudentPassword);
        const HttpResult out = http().post(path, "{}", "application/json", TestHttpClient::sessionCookie(sid));
        EXPECT_EQ(out.status, 200) << path.toStdString();
        EXPECT_EQ(info(sid).status, 401) << path.toStdString();
        EXPECT_EQ(http().post(path, "{}", "application/json", TestHttpClient::sessionCookie(sid)).status, 401);
    }
}

TEST_F(SessionTest, IdentitiesAreListedAndTheSessionMovesBetweenThem)
{
    const QString sid = jobNumberLogin(seed::kTeacherJobNumber, seed::kTeacherPassword);
    const auto cookie = TestHttpClient::sessionCookie(sid);
    const HttpResult list = http().get(QStringLiteral("/user/list?unitid=0"), cookie);
    ASSERT_EQ(list.status, 200);
    const QJsonArray roles = list.json().value(QStringLiteral("bind_users")).toArray();
    ASSERT_EQ(roles.size(), 2);
    EXPECT_EQ(roles.at(0).toObject().value(QStringLiteral("uid")).toInteger(), qint64(seed::kTeacherUid));
    EXPECT_EQ(roles.at(1).toObject().value(QStringLiteral("type")).toInt(), 3);
    for (const char* key : {"username", "unitid", "unitname", "unittype", "sysavatar", "workid"})
        EXPECT_TRUE(roles.at(0).toObject().contains(QLatin1String(key))) << key;
    EXPECT_EQ(http().get(QStringLiteral("/user/list?unitid=5"), cookie).json().value(QStringLiteral("bind_users")).toArray().size(), 0);

    const auto change = [&](quint64 uid, quint64 unitId) {
        return http().postJson(QStringLiteral("/passport/changeuser"),
                               {{QStringLiteral("uid"), qint64(uid)}, {QStringLiteral("unitid"), qint64(unitId)}}, cookie);
    };
    EXPECT_EQ(change(seed::kStudentUid, seed::kUnitId).status, 403);
    EXPECT_EQ(change(seed::kTeacherAsParentUid, 7).status, 403);
    EXPECT_EQ(change(seed::kTeacherAsParentUid, seed::kUnitId).status, 200);
    // The session now works as the parent: its profile changes are the parent identity's.
    EXPECT_EQ(http().postJson(QStringLiteral("/user/modi"),
                              {{QStringLiteral("uid"), qint64(seed::kTeacherAsParentUid)},
                               {QStringLiteral("signature"), QStringLiteral("家长")}},
                              cookie)
                  .status,
              200);
}

TEST_F(SessionTest, PasswordChangeAnswersItsCodes)
{
    const QString sid = jobNumberLogin(seed::kStudentNumber, seed::kStudentPassword);
    const auto change = [&](const QJsonObject& body) {
        return http().postJson(QStringLiteral("/api/user/password"), body, TestHttpClient::sessionCookie(sid));
    };
    EXPECT_EQ(change({{QStringLiteral("curr_password"), QStringLiteral("wrong")}, {QStringLiteral("new_password"), QStringLiteral("n")}}).status, 403);
    EXPECT_EQ(change({{QStringLiteral("curr_password"), seed::kStudentPassword}}).status, 415);
    const HttpResult changed = change({{QStringLiteral("curr_password"), seed::kStudentPassword},
                                       {QStringLiteral("new_password"), QStringLiteral("new-secret")}});
    EXPECT_EQ(changed.status, 200);
    EXPECT_TRUE(changed.hasMessage());
    EXPECT_TRUE(jobNumberLogin(seed::kStudentNumber, seed::kStudentPassword).isEmpty());
    EXPECT_FALSE(jobNumberLogin(seed::kStudentNumber, QStringLiteral("new-secret")).isEmpty());
    EXPECT_EQ(http().postJson(QStringLiteral("/api/user/password"), {}).status, 401);
}
