#include "DevServerFixture.h"

using namespace devserver_test;

namespace {

// Freshmen of class 2501 (devserver/seed/demo.json) and their legal identities.
struct Freshman {
    QString name;
    QString idCardNo;
    quint64 uid;
};
const Freshman kUnbound{QStringLiteral("林小雨"), QStringLiteral("420100200702040622"), 100031};
const Freshman kSpareAccountOwner{QStringLiteral("周子轩"), QStringLiteral("370200200703070656"), 100032};
const Freshman kTaken{QStringLiteral("许晴"), QStringLiteral("350200200704100665"), 100033};
const QString kSpareAccount = QStringLiteral("zhouzx.old");
const QString kSparePassword = QStringLiteral("tv100032");

class RegistrationTest : public DevServerTest {
protected:
    static QJsonObject identity(const Freshman& who, const QString& unitKey = QStringLiteral("unitid"))
    {
        return {{unitKey, qint64(seed::kUnitId)}, {QStringLiteral("username"), who.name}, {QStringLiteral("idcardno"), who.idCardNo}};
    }

    HttpResult registration(const QString& account, const QString& password)
    {
        QJsonObject body = identity(kUnbound);
        body.insert(QStringLiteral("wem_account"), account);
        body.insert(QStringLiteral("password"), password);
        body.insert(QStringLiteral("blowfish"), QStringLiteral("2B1F0C6A-UUID"));
        return http().postJson(QStringLiteral("/api/student/reg"), body);
    }

    QJsonObject registrationControl() { return controls().get(QStringLiteral("/control/registration")).json(); }
};

} // namespace

TEST_F(RegistrationTest, TheCheckTellsAFreeIdentityFromAMissingAndABoundOne)
{
    struct Case {
        const char* what;
        QJsonObject body;
        int status;
        int code;
        QString account;
    };
    QJsonObject wrongName = identity(kUnbound);
    wrongName.insert(QStringLiteral("username"), QStringLiteral("林小语"));
    QJsonObject wrongCheckDigit = identity(kUnbound);
    wrongCheckDigit.insert(QStringLiteral("idcardno"), QStringLiteral("420100200702040623"));
    QJsonObject otherUnit = identity(kUnbound);
    otherUnit.insert(QStringLiteral("unitid"), 9999);
    const QList<Case> cases{{"free", identity(kUnbound), 200, 200, {}},
                            {"a spare account does not bind", identity(kSpareAccountOwner), 200, 200, {}},
                            {"bound", identity(kTaken), 200, 418, QStringLiteral("xuqing.taken")},
                            {"wrong name", wrongName, 200, 417, {}},
                            {"another unit", otherUnit, 200, 417, {}},
                            {"no ID-card number", wrongCheckDigit, 400, 0, {}}};
    for (const Case& c : cases) {
        const HttpResult result = http().postJson(QStringLiteral("/api/student/check"), c.body);
        ASSERT_EQ(result.status, c.status) << c.what << ": " << result.body.toStdString();
        EXPECT_TRUE(result.hasMessage()) << c.what;
        if (c.status != 200)
            continue;
        EXPECT_EQ(result.json().value(QStringLiteral("code")).toInt(), c.code) << c.what;
        EXPECT_EQ(result.json().value(QStringLiteral("wem_account")).toString(), c.account) << c.what;
    }
}

TEST_F(RegistrationTest, RegistrationOpensABoundPassAccountThatLogsIn)
{
    struct Refusal {
        QString account;
        QString password;
        int code;
        int wemError;
    };
    for (const Refusal& r : {Refusal{seed::kStudentAccount, QStringLiteral("secret1"), 419, 0},
                             Refusal{QStringLiteral("lxy"), QStringLiteral("secret1"), 420, 50000},
                             Refusal{QStringLiteral("Lin Xiaoyu"), QStringLiteral("secret1"), 420, 50001},
                             Refusal{QStringLiteral("linxy.new"), QStringLiteral("12345"), 420, 50013}}) {
        const HttpResult refused = registration(r.account, r.password);
        ASSERT_EQ(refused.status, 200) << r.account.toStdString();
        EXPECT_EQ(refused.json().value(QStringLiteral("code")).toInt(), r.code) << r.account.toStdString();
        EXPECT_EQ(refused.json().value(QStringLiteral("wem_error")).toInt(), r.wemError) << r.account.toStdString();
    }
    EXPECT_TRUE(registrationControl().value(QStringLiteral("signUps")).toArray().isEmpty());

    const HttpResult registered = registration(QStringLiteral("linxy.new"), QStringLiteral("secret1"));
    ASSERT_EQ(registered.status, 200);
    const QJsonObject reply = registered.json();
    EXPECT_EQ(reply.value(QStringLiteral("code")).toInt(), 200);
    EXPECT_EQ(reply.value(QStringLiteral("kiv_uid")).toInteger(), qint64(kUnbound.uid));
    EXPECT_GT(reply.value(QStringLiteral("wem_uid")).toInteger(), 0);
    EXPECT_FALSE(reply.value(QStringLiteral("ticket")).toString().isEmpty());
    const QString session = reply.value(QStringLiteral("wem_sid")).toString();
    ASSERT_FALSE(session.isEmpty());

    // The session is live, the identity now bound, and the account logs in with its password.
    EXPECT_EQ(http().get(QStringLiteral("/api/class/studentinfo?uid=%1").arg(kUnbound.uid), TestHttpClient::sessionCookie(session)).status, 200);
    const HttpResult check = http().postJson(QStringLiteral("/api/student/check"), identity(kUnbound));
    EXPECT_EQ(check.json().value(QStringLiteral("code")).toInt(), 418);
    EXPECT_EQ(check.json().value(QStringLiteral("wem_account")).toString(), QStringLiteral("linxy.new"));
    EXPECT_EQ(accountLogin(QStringLiteral("linxy.new"), QStringLiteral("secret1")).status, 200);
    EXPECT_EQ(registration(QStringLiteral("linxy.again"), QStringLiteral("secret1")).json().value(QStringLiteral("code")).toInt(), 418);
    const QJsonArray signUps = registrationControl().value(QStringLiteral("signUps")).toArray();
    ASSERT_EQ(signUps.size(), 1);
    EXPECT_EQ(signUps.at(0).toObject().value(QStringLiteral("wem_account")).toString(), QStringLiteral("linxy.new"));
}

TEST_F(RegistrationTest, BindingTakesThePassAccountOfTheCookieLoginsSession)
{
    const QString path = QStringLiteral("/api/student/bind");
    EXPECT_EQ(http().postJson(path, identity(kSpareAccountOwner)).status, 401);
    // A job-number session names no pass account.
    const QString jobSession = jobNumberLogin(QStringLiteral("2025110102"), kSparePassword);
    ASSERT_FALSE(jobSession.isEmpty());
    EXPECT_EQ(http().postJson(path, identity(kSpareAccountOwner), TestHttpClient::sessionCookie(jobSession)).status, 401);

    const HttpResult login = accountLogin(kSpareAccount, kSparePassword);
    ASSERT_EQ(login.status, 200);
    const auto cookie = TestHttpClient::sessionCookie(login.json().value(QStringLiteral("wem_sid")).toString());
    // Another person's identity is not this account's to bind.
    EXPECT_EQ(http().postJson(path, identity(kUnbound), cookie).status, 403);

    const HttpResult bound = http().postJson(path, identity(kSpareAccountOwner), cookie);
    ASSERT_EQ(bound.status, 200) << bound.body.toStdString();
    EXPECT_EQ(bound.json().value(QStringLiteral("code")).toInt(), 200);
    EXPECT_EQ(bound.json().value(QStringLiteral("kiv_uid")).toInteger(), qint64(kSpareAccountOwner.uid));
    EXPECT_EQ(bound.json().value(QStringLiteral("wem_uid")).toInteger(), login.json().value(QStringLiteral("wem_uid")).toInteger());
    const HttpResult again = http().postJson(path, identity(kSpareAccountOwner), cookie);
    EXPECT_EQ(again.status, 409);
    EXPECT_TRUE(again.hasMessage());
    EXPECT_EQ(http().postJson(QStringLiteral("/api/student/check"), identity(kSpareAccountOwner)).json().value(QStringLiteral("wem_account")).toString(),
              kSpareAccount);
}

TEST_F(RegistrationTest, AppealsOfBothTypesAreKeptForReview)
{
    QJsonObject review = identity(kUnbound, QStringLiteral("unit_id"));
    review.insert(QStringLiteral("type"), 1);
    review.insert(QStringLiteral("mobilephone"), QStringLiteral("13800000131"));
    QJsonObject owner = identity(kTaken, QStringLiteral("unit_id"));
    owner.insert(QStringLiteral("type"), 2);
    owner.insert(QStringLiteral("mobilephone"), QStringLiteral("13800000133"));
    owner.insert(QStringLiteral("specialty"), QString());
    QJsonObject unknownType = review;
    unknownType.insert(QStringLiteral("type"), 3);
    QJsonObject unitUnderTheWrongKey = identity(kUnbound);
    unitUnderTheWrongKey.insert(QStringLiteral("type"), 1);
    unitUnderTheWrongKey.insert(QStringLiteral("mobilephone"), QStringLiteral("13800000131"));

    const QString path = QStringLiteral("/api/student/appeal");
    EXPECT_EQ(http().postJson(path, unknownType).status, 400);
    EXPECT_EQ(http().postJson(path, unitUnderTheWrongKey).status, 400);
    EXPECT_EQ(http().postJson(path, review).status, 200);
    EXPECT_EQ(http().postJson(path, owner).status, 200);

    const QJsonArray appeals = registrationControl().value(QStringLiteral("appeals")).toArray();
    ASSERT_EQ(appeals.size(), 2);
    EXPECT_EQ(appeals.at(0).toObject().value(QStringLiteral("type")).toInt(), 1);
    EXPECT_FALSE(appeals.at(0).toObject().contains(QStringLiteral("specialty")));
    EXPECT_EQ(appeals.at(1).toObject().value(QStringLiteral("username")).toString(), kTaken.name);
    EXPECT_TRUE(appeals.at(1).toObject().contains(QStringLiteral("specialty")));
}

TEST_F(RegistrationTest, TheSecurityMobileBindsOnTheRightSmsCodeOnly)
{
    const HttpResult login = accountLogin(kSpareAccount, kSparePassword);
    ASSERT_EQ(login.status, 200);
    const qint64 wemUid = login.json().value(QStringLiteral("wem_uid")).toInteger();
    // The account platform reads "PHPSESSID" alone.
    const TestHttpClient::Headers cookie{{"Cookie", "PHPSESSID=" + login.json().value(QStringLiteral("wem_sid")).toString().toLatin1()}};
    const QString phone = QStringLiteral("13900000132");
    EXPECT_EQ(http().get(QStringLiteral("/zqsoap/getsecphone/%1").arg(wemUid), cookie).status, 204);

    EXPECT_EQ(http().postJson(QStringLiteral("/zqsoap/sendcode"), {{QStringLiteral("phone"), phone}, {QStringLiteral("type"), QStringLiteral("2")}}).status,
              401);
    EXPECT_EQ(http().postJson(QStringLiteral("/zqsoap/sendcode"), {{QStringLiteral("phone"), QStringLiteral("12")}, {QStringLiteral("type"), QStringLiteral("2")}},
                              cookie)
                  .status,
              400);
    // Both spellings of the account platform serve it.
    const HttpResult sent = http().postJson(QStringLiteral("/zqskiv/sendcode"),
                                            {{QStringLiteral("phone"), phone}, {QStringLiteral("type"), QStringLiteral("2")}}, cookie);
    ASSERT_EQ(sent.status, 200);
    EXPECT_TRUE(sent.hasMessage());
    const QString code = registrationControl().value(QStringLiteral("smsCodes")).toObject().value(phone).toString();
    ASSERT_EQ(code.size(), 6);
    EXPECT_FALSE(sent.body.contains(code.toLatin1()));

    const auto bind = [&](qint64 uid, const QString& verifycode) {
        return http().postJson(QStringLiteral("/zqsoap/bindsecphone"),
                               {{QStringLiteral("uid"), uid}, {QStringLiteral("secphone"), phone}, {QStringLiteral("verifycode"), verifycode}},
                               cookie);
    };
    const QString wrong = code == QStringLiteral("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
    EXPECT_EQ(bind(wemUid, wrong).status, 400);
    EXPECT_EQ(bind(qint64(seed::kTeacherWemUid), code).status, 403);
    EXPECT_EQ(http().get(QStringLiteral("/zqskiv/getsecphone/%1").arg(wemUid), cookie).status, 204);
    const HttpResult bound = bind(wemUid, code);
    ASSERT_EQ(bound.status, 200) << bound.body.toStdString();
    const HttpResult secphone = http().get(QStringLiteral("/zqsoap/getsecphone/%1").arg(wemUid), cookie);
    EXPECT_EQ(secphone.status, 200);
    EXPECT_EQ(secphone.json().value(QStringLiteral("secphone")).toString(), QStringLiteral("139****0132"));
    // A code is good once.
    EXPECT_EQ(bind(wemUid, code).status, 400);
}

TEST_F(RegistrationTest, TheUserAgreementIsAPage)
{
    const HttpResult page = http().get(QStringLiteral("/feedback/protocol"));
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(page.header("Content-Type").startsWith("text/html"));
    EXPECT_TRUE(QString::fromUtf8(page.body).contains(QStringLiteral("用户协议")));
}
