#include "SquareFixture.h"

#include <QTimeZone>

using namespace devserver_test;

namespace {

// The busy tutor 张磊 (3 juniors, 12 requests), a junior of class 2501 who has asked nobody,
// a senior who is no tutor, and another (the seed's tutors are its first 25 students).
constexpr quint64 kTutor = 100001;
const QString kTutorNumber = QStringLiteral("2021110101");
constexpr quint64 kJunior = 100031;
const QString kJuniorNumber = QStringLiteral("2025110101");
constexpr quint64 kOtherJunior = 100032;
constexpr quint64 kSenior = 100026;
const QString kSeniorNumber = QStringLiteral("2023130106");
constexpr quint64 kOtherSenior = 100027;

class WelcomeNewTest : public SquareTest {
protected:
    QString login(const QString& number, quint64 uid) { return jobNumberLogin(number, QStringLiteral("tv%1").arg(uid)); }

    HttpResult get(const QString& path, const QString& sid)
    {
        return http().get(QStringLiteral("/pwlqs/") + path, sid.isEmpty() ? TestHttpClient::Headers() : TestHttpClient::sessionCookie(sid));
    }
    HttpResult post(const QString& path, const QString& sid, const QJsonObject& body)
    {
        return http().postJson(QStringLiteral("/pwlqs/") + path, body, TestHttpClient::sessionCookie(sid));
    }
    static QString page(const char* list, quint64 uid, int pageNo, int size = 10)
    {
        return QStringLiteral("%1/%2/page_no/%3/page_size/%4").arg(QString::fromLatin1(list)).arg(uid).arg(pageNo).arg(size);
    }
    static QList<quint64> uuids(const HttpResult& result)
    {
        QList<quint64> found;
        for (const auto& item : result.json().value(QStringLiteral("list")).toArray())
            found.append(item.toObject().value(QStringLiteral("uuid")).toString().toULongLong());
        return found;
    }
    static QJsonObject application(quint64 junior, quint64 senior)
    {
        return {{QStringLiteral("newer_uuid"), QString::number(junior)},
                {QStringLiteral("older_uuid"), QString::number(senior)},
                {QStringLiteral("newer_unitID"), qint64(seed::kUnitId)}};
    }
    static QJsonObject signUp(quint64 uid)
    {
        return {{QStringLiteral("uuid"), QString::number(uid)},           {QStringLiteral("uintid"), QString::number(seed::kUnitId)},
                {QStringLiteral("birthPlace"), QStringLiteral("350100")}, {QStringLiteral("grade"), QStringLiteral("35010002")},
                {QStringLiteral("declares"), QString::fromLatin1(QStringLiteral("学长在此").toUtf8().toBase64())},
                {QStringLiteral("headIcon"), QString()}};
    }
};

} // namespace

TEST_F(WelcomeNewTest, AJuniorsRequestReachesTheTutorWhoAgreesAndBothListsShowThePair)
{
    const QString tutor = login(kTutorNumber, kTutor);
    const QString junior = login(kJuniorNumber, kJunior);
    auto im = imClient(kTutor, tutor);

    const HttpResult open = get(page("newer/viewCanApplyOlders", kJunior, 1), junior);
    ASSERT_EQ(open.status, 200);
    EXPECT_EQ(open.json().value(QStringLiteral("total")).toInt(), 25);
    EXPECT_TRUE(uuids(open).contains(kTutor));
    EXPECT_EQ(get(page("older/viewCoachedNewerStudents", kTutor, 1), tutor).json().value(QStringLiteral("total")).toInt(), 3);
    EXPECT_EQ(get(QStringLiteral("older/applyCoachCount/%1").arg(kTutor), tutor).json().value(QStringLiteral("total")).toInt(), 12);
    const QString judged = QStringLiteral("newer/judgeApplyCoach/newer_uuid/%1/older_uuid/%2").arg(kJunior).arg(kTutor);
    EXPECT_EQ(get(judged, junior).json().value(QStringLiteral("total")).toInt(), 0);

    ASSERT_EQ(post(QStringLiteral("newer/applyCoach"), junior, application(kJunior, kTutor)).status, 200);
    const auto message = nextServerMessage(*im);
    ASSERT_TRUE(message);
    const auto read = AppMessageRead::json(message->content);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->appid, 62u);
    EXPECT_EQ(read->permcode, QStringLiteral("6202"));
    EXPECT_EQ(read->msgbody.value(QStringLiteral("newer_uuid")).toString(), QString::number(kJunior));
    EXPECT_EQ(post(QStringLiteral("newer/applyCoach"), junior, application(kJunior, kTutor)).status, 409);
    EXPECT_EQ(get(judged, junior).json().value(QStringLiteral("total")).toInt(), 1);

    // Thirteen requests now, the newest last: the second page of ten holds three.
    const HttpResult requests = get(page("older/viewApplyNewerStudents", kTutor, 2), tutor);
    EXPECT_EQ(requests.json().value(QStringLiteral("total")).toInt(), 13);
    ASSERT_EQ(uuids(requests).size(), 3);
    EXPECT_EQ(uuids(requests).last(), kJunior);

    const QJsonObject agreement{{QStringLiteral("older_uuid"), QString::number(kTutor)}, {QStringLiteral("newer_uuid"), QString::number(kJunior)}};
    ASSERT_EQ(post(QStringLiteral("older/agreeApplyCoach"), tutor, agreement).status, 200);
    const HttpResult again = post(QStringLiteral("older/agreeApplyCoach"), tutor, agreement);
    EXPECT_EQ(again.status, 404);
    EXPECT_TRUE(again.hasMessage());

    const HttpResult juniors = get(page("older/viewCoachedNewerStudents", kTutor, 1), tutor);
    EXPECT_EQ(juniors.json().value(QStringLiteral("total")).toInt(), 4);
    EXPECT_TRUE(uuids(juniors).contains(kJunior));
    const HttpResult seniors = get(page("newer/viewCoachedOlders", kJunior, 1), junior);
    ASSERT_EQ(uuids(seniors), QList<quint64>{kTutor});
    const QJsonObject record = seniors.json().value(QStringLiteral("list")).toArray().first().toObject();
    EXPECT_EQ(record.value(QStringLiteral("username")).toString(), QStringLiteral("张磊"));
    EXPECT_FALSE(record.value(QStringLiteral("declares")).toString().isEmpty());
    EXPECT_EQ(record.value(QStringLiteral("joindate")).toInteger(), QDateTime(QDate(2021, 9, 1), QTime(0, 0), QTimeZone(8 * 3600)).toSecsSinceEpoch());
    EXPECT_FALSE(uuids(get(page("newer/viewCanApplyOlders", kJunior, 1, 50), junior)).contains(kTutor));

    ASSERT_EQ(post(QStringLiteral("older/clearApplyCoach"), tutor, {{QStringLiteral("older_uuid"), QString::number(kTutor)}}).status, 200);
    EXPECT_EQ(get(QStringLiteral("older/applyCoachCount/%1").arg(kTutor), tutor).json().value(QStringLiteral("total")).toInt(), 0);
}

TEST_F(WelcomeNewTest, OnlyTheSessionsOwnUidMayAsk)
{
    const QString junior = login(kJuniorNumber, kJunior);
    const QString tutor = login(kTutorNumber, kTutor);
    EXPECT_EQ(get(page("newer/viewCoachedOlders", kJunior, 1), QString()).status, 401);
    EXPECT_EQ(http().postJson(QStringLiteral("/pwlqs/newer/applyCoach"), application(kJunior, kTutor)).status, 401);

    struct Case {
        const char* what;
        HttpResult result;
    };
    const QList<Case> cases{
        {"another junior's seniors", get(page("newer/viewCoachedOlders", kOtherJunior, 1), junior)},
        {"another senior's requests", get(page("older/viewApplyNewerStudents", kTutor, 1), junior)},
        {"another senior's count", get(QStringLiteral("older/applyCoachCount/%1").arg(kTutor), junior)},
        {"applying for another junior", post(QStringLiteral("newer/applyCoach"), tutor, application(kJunior, kTutor))},
        {"agreeing for another senior", post(QStringLiteral("older/agreeApplyCoach"), junior,
                                             {{QStringLiteral("older_uuid"), QString::number(kTutor)},
                                              {QStringLiteral("newer_uuid"), QString::number(kJunior)}})},
        {"signing another up", post(QStringLiteral("older/addOlderStudent"), junior, signUp(kSenior))}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.result.status, 403) << c.what;
        EXPECT_TRUE(c.result.hasMessage()) << c.what;
    }
    EXPECT_EQ(get(QStringLiteral("older/applyCoachCount/%1").arg(kTutor), tutor).json().value(QStringLiteral("total")).toInt(), 12);
}

TEST_F(WelcomeNewTest, SeniorsSignUpOnceAndOnlyTheIntakeApplies)
{
    const QString senior = login(kSeniorNumber, kSenior);
    const QString junior = login(kJuniorNumber, kJunior);
    EXPECT_EQ(get(QStringLiteral("older/judgeOlder/%1").arg(kSenior), senior).json().value(QStringLiteral("isOlder")).toInt(), 0);
    EXPECT_EQ(post(QStringLiteral("older/updateOlderStudent"), senior, signUp(kSenior)).status, 404);
    EXPECT_EQ(post(QStringLiteral("newer/applyCoach"), junior, application(kJunior, kSenior)).status, 404);
    ASSERT_EQ(post(QStringLiteral("older/addOlderStudent"), senior, signUp(kSenior)).status, 200);
    EXPECT_EQ(post(QStringLiteral("older/addOlderStudent"), senior, signUp(kSenior)).status, 409);
    EXPECT_EQ(post(QStringLiteral("older/updateOlderStudent"), senior, signUp(kSenior)).status, 200);
    EXPECT_EQ(get(QStringLiteral("older/judgeOlder/%1").arg(kSenior), senior).json().value(QStringLiteral("isOlder")).toInt(), 1);
    QJsonObject notBase64 = signUp(kSenior);
    notBase64.insert(QStringLiteral("declares"), QStringLiteral("不是 Base64"));
    EXPECT_EQ(post(QStringLiteral("older/updateOlderStudent"), senior, notBase64).status, 400);
    // An update from a form opened afresh names no unit; a first sign-up must.
    QJsonObject withoutUnit = signUp(kSenior);
    withoutUnit.remove(QStringLiteral("uintid"));
    EXPECT_EQ(post(QStringLiteral("older/updateOlderStudent"), senior, withoutUnit).status, 200);
    EXPECT_EQ(post(QStringLiteral("older/addOlderStudent"), senior, withoutUnit).status, 400);

    // A senior cannot ask for a tutor, nor a junior sign up as one.
    EXPECT_EQ(post(QStringLiteral("newer/applyCoach"), senior, application(kSenior, kTutor)).status, 403);
    EXPECT_EQ(post(QStringLiteral("older/addOlderStudent"), junior, signUp(kJunior)).status, 403);
    EXPECT_EQ(post(QStringLiteral("newer/applyCoach"), junior, application(kJunior, kSenior)).status, 200);
    EXPECT_EQ(post(QStringLiteral("newer/applyCoach"), junior, application(kJunior, kOtherSenior)).status, 404);
}

TEST_F(WelcomeNewTest, TheEnrolmentDateDecidesTheIntakeAndIsPrinted)
{
    const QString junior = login(kJuniorNumber, kJunior);
    const qint64 september2025 = QDateTime(QDate(2025, 9, 1), QTime(0, 0), QTimeZone(8 * 3600)).toMSecsSinceEpoch();
    EXPECT_EQ(get(QStringLiteral("newer/getEnrolDate/%1").arg(seed::kUnitId), junior).json().value(QStringLiteral("enrolDate")).toInteger(),
              september2025);
    EXPECT_EQ(get(QStringLiteral("newer/getEnrolDate/9999"), junior).status, 404);
    const QVariantMap welcome = server().clientConfig().sysConfig().value(QStringLiteral("OUTER_SERVER")).toMap().value(QStringLiteral("WELCOME_NEW_API_URL")).toMap();
    EXPECT_EQ(welcome.value(QStringLiteral("entrancetime_year")).toString(), QStringLiteral("2025"));
    EXPECT_EQ(welcome.value(QStringLiteral("entrancetime_month")).toString(), QStringLiteral("9"));
    EXPECT_EQ(welcome.value(QStringLiteral("entrancetime_day")).toString(), QStringLiteral("1"));

    control(QStringLiteral("/control/welcome"), {{QStringLiteral("enrolDate"), QStringLiteral("2026-09-01")}});
    EXPECT_EQ(post(QStringLiteral("newer/applyCoach"), junior, application(kJunior, kTutor)).status, 403);
    EXPECT_EQ(controls().postJson(QStringLiteral("/control/welcome"), {{QStringLiteral("enrolDate"), QStringLiteral("1 September")}}).status, 400);

    // The control applies as other juniors once the intake is theirs again.
    control(QStringLiteral("/control/welcome"), {{QStringLiteral("enrolDate"), QStringLiteral("2025-09-01")}});
    const HttpResult applied = controls().postJson(QStringLiteral("/control/welcome/apply"),
                                                   {{QStringLiteral("juniors"), QJsonArray{qint64(kJunior), qint64(kOtherJunior), 100036}},
                                                    {QStringLiteral("senior"), qint64(kTutor)}});
    ASSERT_EQ(applied.status, 200);
    EXPECT_EQ(applied.json().value(QStringLiteral("statuses")).toArray(), (QJsonArray{200, 409, 409}));
}

// A tutor who moves his home town or high school in his profile after the sign-up is listed with
// the new ones, not with what the sign-up sent.
TEST_F(WelcomeNewTest, TheListsShowATutorsHomeTownAndSchoolAsHisProfileHasThemNow)
{
    const QString junior = login(kJuniorNumber, kJunior);
    const QString tutor = login(kTutorNumber, kTutor);
    const auto listed = [&] {
        for (const auto& item : get(page("newer/viewCanApplyOlders", kJunior, 1, 50), junior).json().value(QStringLiteral("list")).toArray())
            if (item.toObject().value(QStringLiteral("uuid")).toString().toULongLong() == kTutor)
                return item.toObject();
        return QJsonObject();
    };
    ASSERT_EQ(listed().value(QStringLiteral("birthPlace")).toString(), QStringLiteral("350200"));
    const HttpResult changed = http().postJson(QStringLiteral("/api/student/modify"),
                                               {{QStringLiteral("uid"), QString::number(kTutor)},
                                                {QStringLiteral("nativecode"), QStringLiteral("350100")},
                                                {QStringLiteral("highschoolcode"), QStringLiteral("35010002")}},
                                               TestHttpClient::sessionCookie(tutor));
    ASSERT_EQ(changed.status, 200);
    const QJsonObject record = listed();
    EXPECT_EQ(record.value(QStringLiteral("birthPlace")).toString(), QStringLiteral("350100"));
    EXPECT_EQ(record.value(QStringLiteral("grade")).toString(), QStringLiteral("35010002"));
}
