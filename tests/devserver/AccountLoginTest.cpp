#include "DevServerFixture.h"

#include <QFile>

using namespace devserver_test;

namespace {

class AccountLoginTest : public DevServerTest {
protected:
    HttpResult ticketLogin(const QString& ticket, const QString& blowfish, QJsonObject extra = {},
                           const QString& path = QStringLiteral("/passport/loginticket"))
    {
        extra.insert(QStringLiteral("ticket"), ticket);
        extra.insert(QStringLiteral("blowfish"), blowfish);
        extra.insert(QStringLiteral("clientinfo"), QJsonObject());
        return http().postJson(path, extra);
    }
};

} // namespace

TEST_F(AccountLoginTest, TheRememberedTicketAndItsBlowfishOpenANewSession)
{
    const HttpResult first = accountLogin(seed::kTeacherAccount, seed::kTeacherPassword, QStringLiteral("GUID-A"));
    ASSERT_EQ(first.status, 200);
    const QString ticket = first.json().value(QStringLiteral("ticket")).toString();

    for (const QString& path : {QStringLiteral("/passport/loginticket"), QStringLiteral("/api/user/loginticket")}) {
        const HttpResult renewed = ticketLogin(ticket, QStringLiteral("GUID-A"), {}, path);
        ASSERT_EQ(renewed.status, 200) << renewed.body.toStdString();
        const QJsonObject reply = renewed.json();
        EXPECT_EQ(reply.value(QStringLiteral("wem_uid")).toInteger(), qint64(seed::kTeacherWemUid));
        EXPECT_EQ(reply.value(QStringLiteral("uid")).toInteger(), qint64(seed::kTeacherUid));
        EXPECT_FALSE(reply.value(QStringLiteral("wem_sid")).toString().isEmpty());
    }
    const struct {
        const char* what;
        QString ticket;
        QString blowfish;
    } refused[] = {{"another blowfish", ticket, QStringLiteral("GUID-B")},
                   {"unknown ticket", QStringLiteral("nothing"), QStringLiteral("GUID-A")}};
    for (const auto& c : refused) {
        const HttpResult result = ticketLogin(c.ticket, c.blowfish);
        EXPECT_EQ(result.status, 403) << c.what;
        EXPECT_TRUE(result.hasMessage()) << c.what;
        EXPECT_FALSE(result.json().contains(QStringLiteral("wem_uid"))) << c.what;
    }
    control(QStringLiteral("/control/sessions/expire"), {{QStringLiteral("tickets"), true}});
    EXPECT_EQ(ticketLogin(ticket, QStringLiteral("GUID-A")).status, 403);
}

TEST_F(AccountLoginTest, AnAppointedIdentityIsEnteredWhenTheAccountHoldsIt)
{
    const HttpResult first = accountLogin(seed::kTeacherAccount, seed::kTeacherPassword, QStringLiteral("GUID-A"));
    ASSERT_EQ(first.status, 200);
    const QString ticket = first.json().value(QStringLiteral("ticket")).toString();
    const auto appoint = [](quint64 uid, quint64 unitId) {
        return QJsonObject{{QStringLiteral("uid"), qint64(uid)}, {QStringLiteral("unitid"), qint64(unitId)}};
    };
    const struct {
        const char* what;
        QJsonObject appointed;
        quint64 uid;
    } cases[] = {
        {"the teacher's parent identity", appoint(seed::kTeacherAsParentUid, seed::kUnitId), seed::kTeacherAsParentUid},
        {"someone else's identity", appoint(seed::kStudentUid, seed::kUnitId), seed::kTeacherUid},
        {"uid without unit", appoint(seed::kTeacherAsParentUid, 0), seed::kTeacherUid},
    };
    for (const auto& c : cases) {
        const HttpResult result = ticketLogin(ticket, QStringLiteral("GUID-A"), c.appointed);
        ASSERT_EQ(result.status, 200) << c.what;
        EXPECT_EQ(result.json().value(QStringLiteral("uid")).toInteger(), qint64(c.uid)) << c.what;
    }
}

TEST_F(AccountLoginTest, ALockedAccountCannotUseItsTicket)
{
    const HttpResult first = accountLogin(seed::kStudentAccount, seed::kStudentPassword, QStringLiteral("GUID-S"));
    ASSERT_EQ(first.status, 200);
    control(QStringLiteral("/control/users/100001"), {{QStringLiteral("locked"), true}});
    const HttpResult locked = ticketLogin(first.json().value(QStringLiteral("ticket")).toString(), QStringLiteral("GUID-S"));
    EXPECT_EQ(locked.status, 403);
    EXPECT_TRUE(locked.hasMessage());
}

TEST_F(AccountLoginTest, TicketsOutliveARestartOfTheBackendAndAreKeptOnlyAsDigests)
{
    const HttpResult first = accountLogin(seed::kStudentAccount, seed::kStudentPassword, QStringLiteral("GUID-S"));
    ASSERT_EQ(first.status, 200);
    const QString ticket = first.json().value(QStringLiteral("ticket")).toString();
    ASSERT_FALSE(ticket.isEmpty());

    restart();
    const HttpResult renewed = ticketLogin(ticket, QStringLiteral("GUID-S"));
    ASSERT_EQ(renewed.status, 200) << renewed.body.toStdString();
    EXPECT_EQ(renewed.json().value(QStringLiteral("uid")).toInteger(), qint64(seed::kStudentUid));
    EXPECT_EQ(ticketLogin(ticket, QStringLiteral("GUID-OTHER")).status, 403) << "the pair still has to match";

    QFile kept(m_state.filePath(QStringLiteral("tickets.json")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QByteArray stored = kept.readAll();
    EXPECT_FALSE(stored.contains(ticket.toUtf8())) << "no ticket in clear";
    EXPECT_FALSE(stored.contains("GUID-S")) << "no cipher key in clear";
    EXPECT_EQ(kept.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

    // A revocation is kept too.
    control(QStringLiteral("/control/sessions/expire"), {{QStringLiteral("tickets"), true}});
    restart();
    EXPECT_EQ(ticketLogin(ticket, QStringLiteral("GUID-S")).status, 403);
}
