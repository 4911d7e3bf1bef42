// The registration requests against the stand-in backend: what each sends, and what its block
// gets for the backend's answers, a scripted refusal, a dropped connection and a stall.
#include "RegisterBackendFixture.h"

#include "register/register_kiv/RegisterKivInterfaceInstance.h"
#include "register/register_kiv/net/VerifyKivIdentify.h"

#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include "testsupport/LogRecorder.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace register_test;

namespace {

class RegistrationRequestTest : public RegisterBackendTest {
protected:
    Outcome check(const QString& name, const QString& idCard)
    {
        return await([&](RegisterKivOperationBlock block) {
            VerifyKivIdentify::netPostCheckUserInfo(std::move(block), name, idCard);
        });
    }
    Outcome reg(const QString& name, const QString& idCard, const QString& account, const QString& password)
    {
        return await([&](RegisterKivOperationBlock block) {
            VerifyKivIdentify::netPostRegToPersonIdentify(std::move(block), name, idCard, account, password,
                                                          QStringLiteral("blowfish-1"));
        });
    }
    Outcome secretPhone(std::uint64_t wemUid)
    {
        return await([&](RegisterKivOperationBlock block) { module->getSecretPhoneWithUid(wemUid, std::move(block)); });
    }
    Outcome sendCode(const QString& phone)
    {
        return await([&](RegisterKivOperationBlock block) {
            VerifyKivIdentify::sendcodeWithPhoneNumber(phone, std::move(block));
        });
    }
};

TEST_F(RegistrationRequestTest, SingletonIsTheRegistrysInstance)
{
    EXPECT_EQ(module, InterfaceFactory::factory().interfaceFor<RegisterKivInterfaceInstance>(
                          InterfaceFactory::kRegisterKivInterface));
    EXPECT_EQ(module->regKivOperationMgr().baseURL().scheme(), QStringLiteral("https"));
    EXPECT_EQ(module->regWemOperationMgr().baseURL().scheme(), QStringLiteral("https"));
}

TEST_F(RegistrationRequestTest, CheckAnswersEachOutcomeOfTheIdentityWithTheReplyDictionary)
{
    struct Row {
        QString name;
        QString idCard;
        int code;
        QString wemAccount;
    };
    const QList<Row> rows = {
        {kFreeName, kFreeIdCard, 200, {}},
        {kBoundName, kBoundIdCard, 418, QStringLiteral("xuqing.taken")},
        {kFreeName, kSpareIdCard, 417, {}},
    };
    for (const Row& row : rows) {
        const Outcome outcome = check(row.name, row.idCard);
        EXPECT_TRUE(outcome.success) << row.code;
        EXPECT_FALSE(outcome.message.isEmpty()) << row.code;
        EXPECT_EQ(outcome.dictionary().value(QStringLiteral("code")).toInt(), row.code);
        EXPECT_EQ(outcome.dictionary().value(QStringLiteral("wem_account")).toString(), row.wemAccount);
    }
    const QJsonObject sent = bodies(QStringLiteral("/api/student/check")).first();
    EXPECT_EQ(sent.value(QStringLiteral("unitid")), QJsonValue(1001));
    EXPECT_EQ(sent.value(QStringLiteral("username")).toString(), kFreeName);
    EXPECT_EQ(sent.value(QStringLiteral("idcardno")).toString(), kFreeIdCard);
}

TEST_F(RegistrationRequestTest, CheckRefusedByStatusHandsOnTheStatusAndTheMessage)
{
    script(QStringLiteral("/api/student/check"),
           {{QStringLiteral("status"), 500}, {QStringLiteral("body"), QJsonObject{{QStringLiteral("msg"), QStringLiteral("服务器忙")}}}});
    const Outcome outcome = check(kFreeName, kFreeIdCard);
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.message, QStringLiteral("服务器忙"));
    EXPECT_EQ(outcome.result, QVariant(500));
}

TEST_F(RegistrationRequestTest, RequestWithoutResponseGetsTheTransportErrorsText)
{
    // The network layer sends a request again once after a dropped connection.
    script(QStringLiteral("/api/student/check"), {{QStringLiteral("fault"), QStringLiteral("reset")}, {QStringLiteral("times"), 5}});
    const Outcome outcome = check(kFreeName, kFreeIdCard);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.success);
    EXPECT_FALSE(outcome.message.isEmpty());
    EXPECT_FALSE(outcome.result.isValid());
}

TEST_F(RegistrationRequestTest, StallPastTheTimeOutGetsTheTimeOutText)
{
    module->regKivOperationMgr().requestSerializer().setTimeoutInterval(1);
    script(QStringLiteral("/api/student/check"), {{QStringLiteral("status"), 200}, {QStringLiteral("stallMs"), 4000},
                                                  {QStringLiteral("body"), QJsonObject{{QStringLiteral("code"), 200}}}});
    const Outcome outcome = check(kFreeName, kFreeIdCard);
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.message, HTTPRequestOperation::localizedStringForCode(-1001));
    EXPECT_FALSE(outcome.result.isValid());
}

TEST_F(RegistrationRequestTest, RegistrationAnswersTheBackendsCodes)
{
    struct Row {
        QString name;
        QString idCard;
        QString account;
        QString password;
        int code;
        int wemError;
    };
    const QList<Row> rows = {
        {kSpareName, kSpareIdCard, QStringLiteral("zhouzx.old"), QStringLiteral("secret12"), 419, 0},
        {kSpareName, kSpareIdCard, QStringLiteral("abc"), QStringLiteral("secret12"), 420, 50000},
        {kSpareName, kSpareIdCard, QStringLiteral("Bad!name"), QStringLiteral("secret12"), 420, 50001},
        {kSpareName, kSpareIdCard, QStringLiteral("zhouzx2025"), QStringLiteral("12345"), 420, 50013},
        {kFreeName, kFreeIdCard, QStringLiteral("linxy2025"), QStringLiteral("secret12"), 200, 0},
    };
    for (const Row& row : rows) {
        const Outcome outcome = reg(row.name, row.idCard, row.account, row.password);
        EXPECT_TRUE(outcome.success) << row.account.toStdString();
        const QVariantMap reply = outcome.dictionary();
        EXPECT_EQ(reply.value(QStringLiteral("code")).toInt(), row.code) << row.account.toStdString();
        EXPECT_EQ(reply.value(QStringLiteral("wem_error")).toInt(), row.wemError) << row.account.toStdString();
        if (row.code == 200) {
            EXPECT_EQ(reply.value(QStringLiteral("kiv_uid")).toULongLong(), 100031u);
            EXPECT_NE(reply.value(QStringLiteral("wem_uid")).toULongLong(), 0u);
            EXPECT_FALSE(reply.value(QStringLiteral("ticket")).toString().isEmpty());
            EXPECT_FALSE(reply.value(QStringLiteral("wem_sid")).toString().isEmpty());
        }
    }
    const QJsonObject sent = bodies(QStringLiteral("/api/student/reg")).last();
    EXPECT_EQ(sent.keys(), (QStringList{QStringLiteral("blowfish"), QStringLiteral("idcardno"), QStringLiteral("password"),
                                        QStringLiteral("unitid"), QStringLiteral("username"), QStringLiteral("wem_account")}));
    EXPECT_EQ(sent.value(QStringLiteral("password")).toString(), QStringLiteral("secret12"));
}

TEST_F(RegistrationRequestTest, AppealSendsTheSpecialityOnlyWhenGivenUnderTheUnderscoredUnitKey)
{
    const auto appeal = [this](int type, const std::optional<QString>& specialty) {
        return await([&](RegisterKivOperationBlock block) {
            VerifyKivIdentify::netPostStudentAppeal(std::move(block), type, kBoundName, kBoundIdCard,
                                                    QStringLiteral("15012345678"), specialty);
        });
    };
    const Outcome withoutSpecialty = appeal(2, std::nullopt);
    const Outcome emptySpecialty = appeal(1, QString());
    for (const Outcome& outcome : {withoutSpecialty, emptySpecialty}) {
        EXPECT_TRUE(outcome.success);
        EXPECT_TRUE(outcome.message.isNull());
        EXPECT_FALSE(outcome.result.isValid());
    }
    const QList<QJsonObject> sent = bodies(QStringLiteral("/api/student/appeal"));
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].keys(), (QStringList{QStringLiteral("idcardno"), QStringLiteral("mobilephone"), QStringLiteral("type"),
                                           QStringLiteral("unit_id"), QStringLiteral("username")}));
    EXPECT_EQ(sent[0].value(QStringLiteral("type")), QJsonValue(2));
    EXPECT_EQ(sent[0].value(QStringLiteral("unit_id")), QJsonValue(1001));
    EXPECT_EQ(sent[1].value(QStringLiteral("specialty")), QJsonValue(QStringLiteral("")));
    EXPECT_EQ(controlGet(QStringLiteral("/control/registration")).value(QStringLiteral("appeals")).toArray().size(), 2);

    script(QStringLiteral("/api/student/appeal"),
           {{QStringLiteral("status"), 400}, {QStringLiteral("body"), QJsonObject{{QStringLiteral("msg"), QStringLiteral("不受理")}}}});
    const Outcome refused = appeal(2, std::nullopt);
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.message, QStringLiteral("不受理"));
    EXPECT_FALSE(refused.result.isValid());
}

TEST_F(RegistrationRequestTest, BindCarriesTheSessionItIsGivenAsBothCookies)
{
    const Outcome withoutSession = await([&](RegisterKivOperationBlock block) {
        VerifyKivIdentify::netPostBindToPersonIdentify(std::move(block), 1001, kSpareName, kSpareIdCard, QString());
    });
    EXPECT_FALSE(withoutSession.success);
    EXPECT_FALSE(withoutSession.message.isEmpty());
    EXPECT_FALSE(withoutSession.result.isValid());

    const QString session = registerFreeIdentity().value(QStringLiteral("wem_sid")).toString();
    const Outcome bound = await([&](RegisterKivOperationBlock block) {
        VerifyKivIdentify::netPostBindToPersonIdentify(std::move(block), 1001, kFreeName, kFreeIdCard, session);
    });
    // The new account is bound to the identity already: the backend says so with 409.
    EXPECT_FALSE(bound.success);
    EXPECT_FALSE(bound.message.isEmpty());
    EXPECT_EQ(cookies(QStringLiteral("/api/student/bind")).last(),
              (QStringLiteral("KIVSID=") + session + QStringLiteral("; PHPSESSID=") + session).toUtf8());
    EXPECT_EQ(VerifyKivIdentify::host(), module->regKivOperationMgr().baseURL().authority());
}

TEST_F(RegistrationRequestTest, SecretPhoneIsFalseOn204AndTrueOnlyOn200AfterTheCodeBindsTheNumber)
{
    EXPECT_FALSE(secretPhone(1).success) << "no session: refused";

    const std::uint64_t wemUid = registerFreeIdentity().value(QStringLiteral("wem_uid")).toULongLong();
    const Outcome none = secretPhone(wemUid);
    EXPECT_TRUE(none.success);
    EXPECT_EQ(none.result, QVariant(false));

    const QString phone = QStringLiteral("15012345678");
    const Outcome sent = sendCode(phone);
    EXPECT_TRUE(sent.success);
    EXPECT_FALSE(sent.message.isEmpty());
    const QString code = smsCodeFor(phone);
    ASSERT_EQ(code.size(), 6);
    const Outcome bound = await([&](RegisterKivOperationBlock block) {
        VerifyKivIdentify::bindPhoneWithUid(wemUid, phone, code, std::move(block));
    });
    EXPECT_TRUE(bound.success) << bound.message.toStdString();
    const QJsonObject body = bodies(QStringLiteral("/zqsoap/bindsecphone")).first();
    EXPECT_EQ(body.value(QStringLiteral("uid")).toInteger(), qint64(wemUid));
    EXPECT_EQ(body.value(QStringLiteral("secphone")).toString(), phone);

    const Outcome has = secretPhone(wemUid);
    EXPECT_TRUE(has.success);
    EXPECT_EQ(has.result, QVariant(true));
    EXPECT_TRUE(has.message.isNull());
}

TEST_F(RegistrationRequestTest, EveryAccountPlatformRequestCarriesTheSessionOfTheLoginNow)
{
    CurUserInfo::instance().setStrSid(QStringLiteral("stale-session"));
    (void)secretPhone(1);
    const QString session = registerFreeIdentity().value(QStringLiteral("wem_sid")).toString();
    EXPECT_TRUE(sendCode(QStringLiteral("18912345678")).success);
    EXPECT_EQ(cookies(QStringLiteral("/zqsoap/getsecphone/1")).last(), QByteArray("PHPSESSID=stale-session"));
    EXPECT_EQ(cookies(QStringLiteral("/zqsoap/sendcode")).last(), (QStringLiteral("PHPSESSID=") + session).toUtf8());
}

TEST_F(RegistrationRequestTest, RefusedSendCodeHandsOnItsMessageAndDictionary)
{
    registerFreeIdentity();
    const Outcome refused = sendCode(QStringLiteral("12345"));
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.message, QStringLiteral("手机号码不正确"));
    EXPECT_EQ(refused.dictionary().value(QStringLiteral("msg")).toString(), refused.message);
}

TEST_F(RegistrationRequestTest, FailedRequestsLogNeitherTheIdentityCardNumberNorTheCode)
{
    const testsupport::LogRecorder log;
    script(QStringLiteral("/api/student/check"), {{QStringLiteral("status"), 500}, {QStringLiteral("body"), QJsonObject{}}});
    (void)check(kFreeName, kFreeIdCard);
    script(QStringLiteral("/zqsoap/bindsecphone"), {{QStringLiteral("status"), 400}, {QStringLiteral("body"), QJsonObject{}}});
    (void)await([&](RegisterKivOperationBlock block) {
        VerifyKivIdentify::bindPhoneWithUid(7, QStringLiteral("15012345678"), QStringLiteral("987654"), std::move(block));
    });
    EXPECT_TRUE(log.contains(QStringLiteral("api/student/check")));
    EXPECT_FALSE(log.contains(kFreeIdCard));
    EXPECT_FALSE(log.contains(QStringLiteral("987654")));
}

} // namespace
