#include "PointsFixture.h"

#include "platform/Clock.h"

#include <QElapsedTimer>

using namespace devserver_test;
using namespace devserver_test::items_seed;
using namespace devserver_test::points_seed;

namespace {

const QString kSignIn = QStringLiteral("/ajax/sign/usersign");
const QString kTodayStatus = QStringLiteral("/ajax/sign/gettodaystatus");
const QString kMonthList = QStringLiteral("/ajax/sign/getsignlist");
const QString kClaim = QStringLiteral("/ajax/score/receivescore");
const QString kActions = QStringLiteral("/ajax/score/getactionlist");

QDate clientToday()
{
    return platform::Clock::shared().now().date();
}

QString monthOf(QDate day)
{
    return day.toString(QStringLiteral("yyyy-MM"));
}

class PointsBenchmarkSeedTest : public PointsTest {
protected:
    PointsBenchmarkSeedTest() { m_engagementBenchmarkSeed = true; }
};

} // namespace

TEST_F(PointsTest, TheDaysFirstSignInGrantsAndLevelsUpThenAnswers201UntilTheNextDay)
{
    const auto im = imClient(kOwner, m_owner);
    EXPECT_EQ(expectCode(pointsPost(m_owner, kTodayStatus), 200).value(QStringLiteral("status")).toInt(), 0);
    const qint64 flowers = held(owner(), kFlower);
    const qint64 tickets = held(owner(), kTicket);

    const QJsonObject first = expectCode(pointsPost(m_owner, kSignIn), 200);
    EXPECT_EQ(first.value(QStringLiteral("totalexp")).toInteger(), kSignInExp) << "what this sign-in granted";
    EXPECT_EQ(first.value(QStringLiteral("totalflower")).toInteger(), kSignInFlowers);
    EXPECT_EQ(first.value(QStringLiteral("levelup")).toInt(), 1) << "295 + 10 crosses level 3 at 300";
    EXPECT_EQ(first.value(QStringLiteral("signstatus")).toInt(), 1);
    EXPECT_EQ(first.value(QStringLiteral("uid")).toInteger(), qint64(kOwner));
    EXPECT_EQ(first.value(QStringLiteral("unitid")).toInteger(), qint64(seed::kUnitId));
    EXPECT_EQ(first.value(QStringLiteral("signday")).toString(), clientToday().toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(first.value(QStringLiteral("signitems")).toArray().first().toObject().value(QStringLiteral("itemcode")).toString(),
              QStringLiteral("SIGNIN"));
    EXPECT_TRUE(first.contains(QStringLiteral("fullsignstatus")));
    EXPECT_GT(first.value(QStringLiteral("fullsignpercent")).toDouble(), 0.0);

    const auto ticket = nextAppMessage(*im, QStringLiteral("4515"));
    ASSERT_TRUE(ticket) << "the level-up's draw ticket is told";
    EXPECT_EQ(ticket->msgbody.value(QStringLiteral("itemtype")).toInteger(), kTicket);
    EXPECT_EQ(held(owner(), kTicket), tickets + 1);
    EXPECT_EQ(held(owner(), kFlower), flowers + kSignInFlowers);

    const QJsonObject again = expectCode(pointsPost(m_owner, kSignIn), 201);
    for (const char* key : {"totalexp", "totalflower", "totalmoney", "updatetime", "signday"})
        EXPECT_EQ(again.value(QLatin1String(key)), first.value(QLatin1String(key))) << key << ": the same record";
    EXPECT_EQ(again.value(QStringLiteral("levelup")).toInt(), 0);
    EXPECT_EQ(held(owner(), kFlower), flowers + kSignInFlowers) << "nothing granted twice";
    EXPECT_EQ(expectCode(pointsPost(m_owner, kTodayStatus), 200).value(QStringLiteral("status")).toInt(), 1);

    const QDateTime before = platform::Clock::shared().now();
    moveServerTo(clientToday().addDays(1));
    EXPECT_LT(std::abs(platform::Clock::shared().now().secsTo(before)), 60) << "the test's own clock stays";
    EXPECT_EQ(expectCode(pointsPost(m_owner, kTodayStatus), 200).value(QStringLiteral("status")).toInt(), 0);
    const QJsonObject nextDay = expectCode(pointsPost(m_owner, kSignIn), 200);
    EXPECT_EQ(nextDay.value(QStringLiteral("levelup")).toInt(), 0);
    EXPECT_EQ(nextDay.value(QStringLiteral("signday")).toString(), clientToday().addDays(1).toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(held(owner(), kFlower), flowers + 2 * kSignInFlowers);
    EXPECT_EQ(http().postJson(kSignIn, {}).status, 401);
}

TEST_F(PointsTest, MonthListsHoldTheSignedDaysAndRefuseAMalformedMonth)
{
    const QDate today = clientToday();
    expectCode(pointsPost(m_owner, kSignIn), 200);
    // The seed signed every day of this month before today but the 2nd.
    int seeded = 0;
    for (int day = 1; day < today.day(); ++day)
        seeded += day != 2 ? 1 : 0;
    const QDate lastMonth = today.addMonths(-1);
    struct Case {
        QString month;
        int days;
        QString missed; // a day the seed did not sign
    };
    for (const Case& test : {Case{monthOf(today), seeded + 1, today.day() > 2 ? monthOf(today) + QStringLiteral("-02") : QString()},
                             Case{monthOf(lastMonth), lastMonth.daysInMonth() - 2, monthOf(lastMonth) + QStringLiteral("-10")},
                             Case{QStringLiteral("2000-01"), 0, {}}}) {
        const QJsonObject list = expectCode(pointsPost(m_owner, kMonthList, {{QStringLiteral("signmonth"), test.month}}), 200);
        EXPECT_EQ(list.value(QStringLiteral("uid")).toInteger(), qint64(kOwner));
        EXPECT_EQ(list.value(QStringLiteral("unitid")).toInteger(), qint64(seed::kUnitId));
        const QJsonArray days = list.value(QStringLiteral("signdata")).toArray();
        EXPECT_EQ(days.size(), test.days) << test.month.toStdString();
        for (const QJsonValue& day : days) {
            EXPECT_TRUE(day.toObject().value(QStringLiteral("signday")).toString().startsWith(test.month + QLatin1Char('-')));
            EXPECT_NE(day.toObject().value(QStringLiteral("signday")).toString(), test.missed);
        }
    }

    for (const QJsonValue& month : {QJsonValue(QStringLiteral("2014-13")), QJsonValue(QStringLiteral("2014-1")),
                                    QJsonValue(QStringLiteral("201x-01")), QJsonValue(QStringLiteral("2014-01-01")),
                                    QJsonValue(201401), QJsonValue()}) {
        const HttpResult refused = pointsPost(m_owner, kMonthList, {{QStringLiteral("signmonth"), month}});
        EXPECT_EQ(refused.status, 400) << refused.body.toStdString();
        EXPECT_EQ(refused.json().value(QStringLiteral("code")).toInt(), 400);
        EXPECT_TRUE(refused.hasMessage());
    }
}

TEST_F(PointsTest, InfoReadsTheAskerOrAnyUserOnTheLevelScale)
{
    struct Case {
        QString query;
        qint64 uid;
        qint64 exp;
        int level;
        qint64 min;
        qint64 max;
    };
    const QList<Case> cases{
        {QString(), kOwner, kOwnerExp, 2, 100, 300},
        {QStringLiteral("?uid=%1").arg(kMiddle), kMiddle, 1800, 6, 1500, 2100},
        {QStringLiteral("?uid=%1").arg(kTop), kTop, 20000, 20, 19000, 19000}, // the top: max = min
        {QStringLiteral("?uid=100004"), 100004, 0, 1, 0, 100},
    };
    for (const Case& test : cases) {
        const QJsonObject score = expectCode(pointsGet(m_owner, QStringLiteral("/ajax/score/info") + test.query), 200)
                                      .value(QStringLiteral("score"))
                                      .toObject();
        EXPECT_EQ(score.value(QStringLiteral("uid")).toInteger(), test.uid);
        EXPECT_EQ(score.value(QStringLiteral("totalexp")).toInteger(), test.exp) << test.uid;
        const QJsonObject level = score.value(QStringLiteral("levelinfo")).toObject();
        EXPECT_EQ(level.value(QStringLiteral("level")).toInt(), test.level) << test.uid;
        EXPECT_EQ(level.value(QStringLiteral("minscore")).toInteger(), test.min) << test.uid;
        EXPECT_EQ(level.value(QStringLiteral("maxscore")).toInteger(), test.max) << test.uid;
        EXPECT_EQ(score.value(QStringLiteral("signstatus")).toInt(), 0);
    }
    const QJsonObject mine = expectCode(pointsGet(m_owner, QStringLiteral("/ajax/score/info")), 200).value(QStringLiteral("score")).toObject();
    EXPECT_EQ(mine.value(QStringLiteral("lotterychance")).toInteger(), held(owner(), kTicket));
    EXPECT_EQ(expectCode(pointsGet(m_owner, QStringLiteral("/ajax/score/info?uid=99999999")), 404).value(QStringLiteral("msg")).toString().isEmpty(),
              false);
    EXPECT_EQ(pointsGet(m_owner, QStringLiteral("/ajax/score/info?uid=abc")).status, 400);
}

TEST_F(PointsTest, TheItemListCarriesEveryKindWithItsPagesAndOneClosedItem)
{
    const QJsonArray items = expectCode(pointsGet(m_owner, QStringLiteral("/ajax/score/getitemlist")), 200).value(QStringLiteral("items")).toArray();
    QStringList codes;
    QStringList closed;
    for (const QJsonValue& value : items) {
        const QJsonObject item = value.toObject();
        codes.append(item.value(QStringLiteral("itemcode")).toString());
        if (item.value(QStringLiteral("isopen")).toInt() != 1)
            closed.append(codes.last());
    }
    EXPECT_EQ(codes, (QStringList{QStringLiteral("SIGNIN"), QStringLiteral("FULLSIGN"), QStringLiteral("SCORE"), QStringLiteral("PHOTO"),
                                  QStringLiteral("FLOWER"), QStringLiteral("BIRTHBLESS"), QStringLiteral("VOTE"),
                                  QStringLiteral("CAMPUSWEEK"), QStringLiteral("WEIBO")}));
    EXPECT_EQ(closed, QStringList{QStringLiteral("WEIBO")});
    EXPECT_EQ(pointsItem(m_owner, QStringLiteral("FLOWER")).value(QStringLiteral("condition")).toString(), QStringLiteral("0/3"));
    EXPECT_EQ(pointsItem(m_owner, QStringLiteral("SIGNIN")).value(QStringLiteral("status")).toInt(), 0);

    for (const char* code : {"VOTE", "CAMPUSWEEK"}) {
        const QUrl url(pointsItem(m_owner, QLatin1String(code)).value(QStringLiteral("url")).toString());
        EXPECT_EQ(url.scheme(), QStringLiteral("https")) << code << ": an absolute link on the office host";
        const HttpResult page = http().get(url.path());
        EXPECT_EQ(page.status, 200) << code;
        EXPECT_TRUE(page.body.contains("/morePoint/returnBack")) << code << ": " << page.body.toStdString();
    }
    expectCode(pointsPost(m_owner, kSignIn), 200);
    EXPECT_EQ(pointsItem(m_owner, QStringLiteral("SIGNIN")).value(QStringLiteral("status")).toInt(), 1);
}

TEST_F(PointsTest, AttendanceTiersFollowTheMonthsSignIns)
{
    // Three students without sign-ins, in a month of their own: one signs every day, one misses
    // the 1st, one never signs.
    struct Student {
        quint64 uid;
        QString number;
        int firstDay; // 0: never
        int status;
        int tier;
        qint64 reward;
    };
    const QList<Student> students{{100004, QStringLiteral("2021110104"), 1, 1, 0, 100},
                                  {100005, QStringLiteral("2021110105"), 2, 1, 1, 60},
                                  {100006, QStringLiteral("2021110106"), 0, 2, 2, 0}};
    const QDate first = QDate(clientToday().year(), clientToday().month(), 1).addMonths(1);
    const int days = first.daysInMonth();
    QHash<quint64, QString> sessions;
    for (const Student& student : students)
        sessions.insert(student.uid, jobNumberLogin(student.number, QStringLiteral("tv%1").arg(student.uid)));

    moveServerTo(first);
    const QJsonObject opening = pointsItem(sessions.value(100006), QStringLiteral("FULLSIGN"));
    EXPECT_EQ(opening.value(QStringLiteral("status")).toInt(), 0);
    EXPECT_EQ(opening.value(QStringLiteral("statusimg")).toInt(), 0) << "full attendance is still reachable";
    EXPECT_EQ(opening.value(QStringLiteral("exp")).toInteger(), 100);

    QHash<quint64, QJsonObject> last;
    for (int day = 1; day <= days; ++day) {
        moveServerTo(first.addDays(day - 1));
        for (const Student& student : students) {
            if (student.firstDay != 0 && day >= student.firstDay) {
                const HttpResult signedIn = controls().postJson(QStringLiteral("/control/points/signin"), {{QStringLiteral("uid"), qint64(student.uid)}});
                last.insert(student.uid, expectCode(signedIn, 200));
            }
        }
        if (day == 2) {
            EXPECT_EQ(pointsItem(sessions.value(100005), QStringLiteral("FULLSIGN")).value(QStringLiteral("statusimg")).toInt(), 1)
                << "a missed day leaves the large tier";
        }
    }
    for (const Student& student : students) {
        const QJsonObject item = pointsItem(sessions.value(student.uid), QStringLiteral("FULLSIGN"));
        EXPECT_EQ(item.value(QStringLiteral("status")).toInt(), student.status) << student.uid;
        EXPECT_EQ(item.value(QStringLiteral("statusimg")).toInt(), student.tier) << student.uid;
        qint64 rewards = 0;
        for (const QJsonValue& action : expectCode(pointsGet(sessions.value(student.uid), kActions), 200).value(QStringLiteral("action")).toArray()) {
            if (action.toObject().value(QStringLiteral("itemcode")).toString() == QStringLiteral("FULLSIGN"))
                rewards += action.toObject().value(QStringLiteral("exp")).toInteger();
        }
        EXPECT_EQ(rewards, student.reward) << student.uid << ": the tier's reward waits once";
        if (student.firstDay != 0) {
            EXPECT_EQ(last.value(student.uid).value(QStringLiteral("fullsignstatus")).toInt(), student.status);
            EXPECT_DOUBLE_EQ(last.value(student.uid).value(QStringLiteral("fullsignpercent")).toDouble(),
                             double(days - student.firstDay + 1) / days);
        }
    }
}

TEST_F(PointsTest, ClaimsPayOnceAndALevelCrossedGrantsATicket)
{
    const QJsonArray waiting = expectCode(pointsGet(m_owner, kActions), 200).value(QStringLiteral("action")).toArray();
    ASSERT_EQ(waiting.size(), 2);
    const QJsonObject photo = waiting.at(0).toObject();
    EXPECT_EQ(photo.value(QStringLiteral("itemcode")).toString(), QStringLiteral("PHOTO"));
    EXPECT_EQ(photo.value(QStringLiteral("status")).toInt(), 0);
    const qint64 tickets = held(owner(), kTicket);

    const QJsonObject byId{{QStringLiteral("itemcode"), QStringLiteral("PHOTO")}, {QStringLiteral("actionid"), photo.value(QStringLiteral("actionid"))}};
    const QJsonObject claimed = expectCode(pointsPost(m_owner, kClaim, byId), 200);
    EXPECT_EQ(claimed.value(QStringLiteral("exp")).toInteger(), 20);
    EXPECT_EQ(claimed.value(QStringLiteral("money")).toInteger(), 4);
    EXPECT_EQ(claimed.value(QStringLiteral("levelup")).toInt(), 1) << "295 + 20 crosses 300";
    EXPECT_GT(claimed.value(QStringLiteral("receivetime")).toInteger(), 0);
    EXPECT_EQ(held(owner(), kTicket), tickets + 1);
    EXPECT_FALSE(expectCode(pointsPost(m_owner, kClaim, byId), 403).value(QStringLiteral("msg")).toString().isEmpty()) << "again";

    const QJsonObject byCode = expectCode(pointsPost(m_owner, kClaim, {{QStringLiteral("itemcode"), QStringLiteral("FLOWER")}}), 200);
    EXPECT_EQ(byCode.value(QStringLiteral("exp")).toInteger(), 15);
    EXPECT_EQ(byCode.value(QStringLiteral("levelup")).toInt(), 0);
    for (const QJsonValue& action : expectCode(pointsGet(m_owner, kActions), 200).value(QStringLiteral("action")).toArray())
        EXPECT_EQ(action.toObject().value(QStringLiteral("status")).toInt(), 1) << "claimed today, still listed";
    const QJsonObject reward = expectCode(pointsGet(m_owner, QStringLiteral("/ajax/tasks/reward")), 200);
    EXPECT_EQ(reward.value(QStringLiteral("exp")).toInteger(), 35);
    EXPECT_EQ(reward.value(QStringLiteral("money")).toInteger(), 7);
    EXPECT_EQ(expectCode(pointsGet(m_owner, QStringLiteral("/ajax/score/info")), 200)
                  .value(QStringLiteral("score")).toObject().value(QStringLiteral("totalexp")).toInteger(),
              kOwnerExp + 35);

    for (const QJsonObject& body : {QJsonObject{}, QJsonObject{{QStringLiteral("actionid"), QStringLiteral("x")}},
                                    QJsonObject{{QStringLiteral("itemcode"), 5}}, QJsonObject{{QStringLiteral("actionid"), -1}}}) {
        const HttpResult refused = pointsPost(m_owner, kClaim, body);
        EXPECT_EQ(refused.status, 400) << refused.body.toStdString();
        EXPECT_TRUE(refused.hasMessage());
    }
}

TEST_F(PointsTest, ControlsSetPointsSignInForOthersAndSetTheGroupsLatency)
{
    control(QStringLiteral("/control/points/set"), {{QStringLiteral("uid"), qint64(kMiddle)}, {QStringLiteral("totalexp"), 99}});
    const QJsonObject score = expectCode(pointsGet(m_owner, QStringLiteral("/ajax/score/info?uid=%1").arg(kMiddle)), 200)
                                  .value(QStringLiteral("score")).toObject();
    EXPECT_EQ(score.value(QStringLiteral("levelinfo")).toObject().value(QStringLiteral("level")).toInt(), 1);
    const auto signIn = [&] {
        return controls().postJson(QStringLiteral("/control/points/signin"), {{QStringLiteral("uid"), qint64(kMiddle)}});
    };
    EXPECT_EQ(expectCode(signIn(), 200).value(QStringLiteral("levelup")).toInt(), 1) << "99 + 10 crosses 100";
    expectCode(signIn(), 201);

    control(QStringLiteral("/control/points"), {{QStringLiteral("latencyMs"), 300}, {QStringLiteral("tasksLatencyMs"), 200}});
    struct Timed {
        QString path;
        qint64 atLeastMs;
    };
    for (const Timed& timed : {Timed{QStringLiteral("/ajax/score/getactionlist"), 300}, Timed{QStringLiteral("/ajax/tasks"), 200},
                               Timed{QStringLiteral("/morePoint/activity"), 300}}) {
        QElapsedTimer elapsed;
        elapsed.start();
        EXPECT_EQ(pointsGet(m_owner, timed.path).status, 200);
        EXPECT_GE(elapsed.elapsed(), timed.atLeastMs - 20) << timed.path.toStdString();
    }
    control(QStringLiteral("/control/points"), {{QStringLiteral("latencyMs"), 0}, {QStringLiteral("tasksLatencyMs"), 0}});

    expectControlRefusals({
        {QStringLiteral("/control/points"), {{QStringLiteral("latencyMs"), -1}}},
        {QStringLiteral("/control/points"), {{QStringLiteral("tasksLatencyMs"), QStringLiteral("slow")}}},
        {QStringLiteral("/control/points/set"), {{QStringLiteral("uid"), qint64(kMiddle)}, {QStringLiteral("totalexp"), -5}}},
        {QStringLiteral("/control/points/set"), {{QStringLiteral("uid"), 99999999}, {QStringLiteral("totalexp"), 5}}},
        {QStringLiteral("/control/points/signin"), {{QStringLiteral("uid"), QStringLiteral("x")}}},
        {QStringLiteral("/control/tasks/finish"), {{QStringLiteral("uid"), qint64(kOwner)}, {QStringLiteral("itemcode"), QStringLiteral("NOSUCH")}}},
        {QStringLiteral("/control/tasks/finish"), {{QStringLiteral("uid"), qint64(kOwner)}}},
    });
}

TEST_F(PointsTest, PrefixScriptsCoverThePointsRoutesAndChangeNothing)
{
    const QJsonObject busy{{QStringLiteral("code"), 500}, {QStringLiteral("msg"), QStringLiteral("系统繁忙")}};
    for (const ScriptedReply& test : scriptedReplies(200, busy, {{QStringLiteral("code"), 201}})) {
        scriptPrefix(QStringLiteral("/ajax/sign/"), test);
        const HttpResult scripted = pointsPost(m_owner, kSignIn);
        EXPECT_EQ(scripted.status, test.status) << test.what;
        EXPECT_TRUE(scripted.body.contains(test.contains)) << test.what << ": " << scripted.body.toStdString();
        unscriptPrefix(QStringLiteral("/ajax/sign/"));
        EXPECT_EQ(expectCode(pointsPost(m_owner, kTodayStatus), 200).value(QStringLiteral("status")).toInt(), 0)
            << test.what << ": the scripted sign-in never reached the service";
    }
}

TEST_F(PointsBenchmarkSeedTest, TheOwnerHasFiftyTasksAndTenYearsOfSignIns)
{
    EXPECT_EQ(tasks(m_owner).size(), 50);
    const QDate thisMonth = QDate(clientToday().year(), clientToday().month(), 1);
    struct Case {
        QDate month;
        int days;
    };
    for (const Case& test : {Case{thisMonth.addMonths(-1), thisMonth.addMonths(-1).daysInMonth()},
                             Case{thisMonth.addMonths(-120), thisMonth.addMonths(-120).daysInMonth()},
                             Case{thisMonth.addMonths(-121), 0}}) {
        const QJsonObject list = expectCode(pointsPost(m_owner, kMonthList, {{QStringLiteral("signmonth"), monthOf(test.month)}}), 200);
        EXPECT_EQ(list.value(QStringLiteral("signdata")).toArray().size(), test.days) << monthOf(test.month).toStdString();
    }
}
