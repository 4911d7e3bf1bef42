#include "DevServerFixture.h"

#include <QCryptographicHash>
#include <QImage>

using namespace devserver_test;

namespace {

class JobNumberLoginTest : public DevServerTest {
protected:
    HttpResult login(QJsonObject body, const TestHttpClient::Headers& headers = {})
    {
        return http().postJson(QStringLiteral("/passport/login1"), body, headers);
    }

    static QJsonObject body(const QString& account, const QString& password)
    {
        return {{QStringLiteral("account"), account},
                {QStringLiteral("password"), password},
                {QStringLiteral("blowfish"), QStringLiteral("GUID-JOB")},
                {QStringLiteral("unitcode"), seed::kUnitCode},
                {QStringLiteral("clientinfo"), QJsonObject{{QStringLiteral("appid"), 1000132}}}};
    }
};

QString sha1(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

} // namespace

TEST_F(JobNumberLoginTest, StaffAndStudentsLogInWithTheirNumberInEachForm)
{
    QJsonObject withUnitInNumber = body(seed::kTeacherJobNumber + QStringLiteral("@1001"), seed::kTeacherPassword);
    withUnitInNumber.remove(QStringLiteral("unitcode"));
    QJsonObject lowerWithUnit = withUnitInNumber;
    lowerWithUnit.insert(QStringLiteral("account"), QString(seed::kTeacherJobNumber.toLower() + QStringLiteral("@1001")));
    QJsonObject hashed = body(seed::kStudentNumber, sha1(seed::kStudentPassword));
    hashed.insert(QStringLiteral("encrypt"), 1);
    const struct {
        const char* what;
        QJsonObject body;
        quint64 uid;
        int type;
        QJsonValue passAccount;
    } cases[] = {
        {"bare number and unit code", body(seed::kTeacherJobNumber, seed::kTeacherPassword), seed::kTeacherUid, 1,
         seed::kTeacherAccount},
        {"number@unit", withUnitInNumber, seed::kTeacherUid, 1, seed::kTeacherAccount},
        // The login screen lower-cases what is typed; the number is found in either case.
        {"lower-cased number", body(seed::kTeacherJobNumber.toLower(), seed::kTeacherPassword), seed::kTeacherUid, 1,
         seed::kTeacherAccount},
        {"lower-cased number@unit", lowerWithUnit, seed::kTeacherUid, 1, seed::kTeacherAccount},
        {"SHA-1 password", hashed, seed::kStudentUid, 2, seed::kStudentAccount},
        {"no pass account", body(QStringLiteral("T2005"), QStringLiteral("tv200005")), 200005, 1, QJsonValue::Null},
    };
    for (const auto& c : cases) {
        const HttpResult result = login(c.body);
        ASSERT_EQ(result.status, 200) << c.what << ": " << result.body.toStdString();
        const QJsonObject reply = result.json();
        EXPECT_EQ(reply.value(QStringLiteral("uid")).toInteger(), qint64(c.uid)) << c.what;
        EXPECT_EQ(reply.value(QStringLiteral("unitid")).toInteger(), seed::kUnitId) << c.what;
        EXPECT_EQ(reply.value(QStringLiteral("type")).toInt(), c.type) << c.what;
        EXPECT_EQ(reply.value(QStringLiteral("bind_wem_account")), c.passAccount) << c.what;
        EXPECT_FALSE(reply.value(QStringLiteral("sid")).toString().isEmpty()) << c.what;
        EXPECT_FALSE(reply.value(QStringLiteral("ticket")).toString().isEmpty()) << c.what;
    }
}

TEST_F(JobNumberLoginTest, FailuresAnswerTheStatusesTheClientClassifies)
{
    QJsonObject noPassword = body(seed::kTeacherJobNumber, {});
    noPassword.remove(QStringLiteral("password"));
    QJsonObject blankBlowfish = body(seed::kTeacherJobNumber, seed::kTeacherPassword);
    blankBlowfish.insert(QStringLiteral("blowfish"), QStringLiteral("  "));
    const struct {
        const char* what;
        QJsonObject body;
        int status;
    } cases[] = {
        {"wrong password", body(seed::kTeacherJobNumber, QStringLiteral("nope")), 403},
        {"unknown number", body(QStringLiteral("T9999"), QStringLiteral("x")), 404},
        {"another unit", body(seed::kTeacherJobNumber + QStringLiteral("@2002"), seed::kTeacherPassword), 404},
        {"locked user", body(seed::kLockedNumber, seed::kLockedPassword), 403},
        {"no password", noPassword, 405},
        {"blank blowfish", blankBlowfish, 410},
    };
    for (const auto& c : cases) {
        const HttpResult result = login(c.body);
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_TRUE(result.hasMessage()) << c.what << ": " << result.body.toStdString();
        EXPECT_FALSE(result.json().contains(QStringLiteral("sid"))) << c.what;
    }
}

TEST_F(JobNumberLoginTest, AfterThreeWrongPasswordsTheNumberNeedsTheCaptchaOfTheCheckcode)
{
    for (int attempt = 1; attempt <= 3; ++attempt) {
        const HttpResult result = login(body(seed::kStudentNumber, QStringLiteral("wrong")));
        EXPECT_EQ(result.status, 403);
        EXPECT_EQ(result.json().value(QStringLiteral("needchkcode")).toBool(), attempt == 3) << "attempt " << attempt;
    }
    const HttpResult withoutCaptcha = login(body(seed::kStudentNumber, seed::kStudentPassword));
    EXPECT_EQ(withoutCaptcha.status, 423);
    EXPECT_TRUE(withoutCaptcha.json().value(QStringLiteral("needchkcode")).toBool());

    const HttpResult checkcode = http().get(QStringLiteral("/passport/checkcode"));
    ASSERT_EQ(checkcode.status, 200);
    EXPECT_FALSE(QImage::fromData(checkcode.body, "PNG").isNull());
    const QByteArray setCookie = checkcode.header("Set-Cookie");
    ASSERT_TRUE(setCookie.startsWith("checkcode_id=")) << setCookie.toStdString();
    const QString id = QString::fromLatin1(setCookie.mid(13, setCookie.indexOf(';') - 13));
    const QString text = controls().get(QStringLiteral("/control/captchas")).json().value(QStringLiteral("checkcode"))
                             .toObject().value(id).toString();
    ASSERT_EQ(text.size(), 4);

    // The client sends the whole Set-Cookie text back in its "COOKIE" field.
    QJsonObject typed = body(seed::kStudentNumber, seed::kStudentPassword);
    typed.insert(QStringLiteral("imgcode"), text);
    const HttpResult good = login(typed, {{"COOKIE", setCookie}});
    EXPECT_EQ(good.status, 200) << good.body.toStdString();
    EXPECT_EQ(login(typed, {{"COOKIE", setCookie}}).status, 200) << "a good login clears the need for a captcha";
}

TEST_F(JobNumberLoginTest, ATicketLoginMustBringTheSamePair)
{
    const HttpResult first = login(body(seed::kTeacherJobNumber, seed::kTeacherPassword));
    ASSERT_EQ(first.status, 200);
    const QString ticket = first.json().value(QStringLiteral("ticket")).toString();
    const auto ticketLogin = [&](const QString& ticketText, const QString& blowfish,
                                 const QString& path = QStringLiteral("/passport/loginticket1")) {
        return http().postJson(path, {{QStringLiteral("ticket"), ticketText},
                                      {QStringLiteral("blowfish"), blowfish},
                                      {QStringLiteral("clientinfo"), QJsonObject()}});
    };
    for (const QString& path : {QStringLiteral("/passport/loginticket1"), QStringLiteral("/api/user/loginticket1")}) {
        const HttpResult renewed = ticketLogin(ticket, QStringLiteral("GUID-JOB"), path);
        ASSERT_EQ(renewed.status, 200) << renewed.body.toStdString();
        const QString sid = renewed.json().value(QStringLiteral("sid")).toString();
        EXPECT_NE(sid, first.json().value(QStringLiteral("sid")).toString());
        EXPECT_EQ(renewed.json().value(QStringLiteral("uid")).toInteger(), qint64(seed::kTeacherUid));
        EXPECT_EQ(http().get(QStringLiteral("/user/info?uid=1"), TestHttpClient::sessionCookie(sid)).status, 404)
            << "the new session works (an unknown uid is 404, not 401)";
    }
    EXPECT_EQ(ticketLogin(ticket, QStringLiteral("another")).status, 410);
    EXPECT_EQ(ticketLogin(QStringLiteral("no-such-ticket"), QStringLiteral("GUID-JOB")).status, 403);
    EXPECT_EQ(ticketLogin({}, QStringLiteral("GUID-JOB")).status, 405);
    // A pass account's ticket is no job-number ticket.
    const HttpResult account = accountLogin(seed::kTeacherAccount, seed::kTeacherPassword, QStringLiteral("GUID-ACC"));
    EXPECT_EQ(ticketLogin(account.json().value(QStringLiteral("ticket")).toString(), QStringLiteral("GUID-ACC")).status, 403);

    control(QStringLiteral("/control/sessions/expire"), {{QStringLiteral("tickets"), true}});
    const HttpResult revoked = ticketLogin(ticket, QStringLiteral("GUID-JOB"));
    EXPECT_EQ(revoked.status, 409);
    EXPECT_TRUE(revoked.hasMessage());
}
