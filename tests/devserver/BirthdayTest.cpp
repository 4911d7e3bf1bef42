#include "PointsFixture.h"

#include "platform/Clock.h"

#include <QJsonDocument>

using namespace devserver_test;

namespace {

// The seed keeps these people days away from the server's day.
constexpr quint64 kToday = 100002;       // 王刚
constexpr quint64 kTomorrow = 100003;    // 李晓彤
constexpr quint64 kInTwoDays = 100004;   // 刘娜
constexpr quint64 kYesterday = 100006;   // 杨俊杰
constexpr quint64 kInThreeDays = 100008; // 黄涛, outside the window
constexpr quint64 kInFiveDays = 100005;  // 陈秀英, reminded ahead
// A classmate whose birthday the tests set.
constexpr quint64 kClassmate = 100009;
const QString kClassmateNumber = QStringLiteral("2021110109");
const QString kClassmatePassword = QStringLiteral("tv100009");

class BirthdayTest : public PointsTest {
protected:
    HttpResult birthday(const QByteArray& method, const QString& sid, const QString& path, const QJsonObject& body = {})
    {
        const QString url = QStringLiteral("/ajax/birthday/") + path;
        return method == "GET" ? http().get(url, TestHttpClient::sessionCookie(sid)) : http().postJson(url, body, TestHttpClient::sessionCookie(sid));
    }
    QSet<quint64> listed(const QString& sid)
    {
        const QJsonObject list = expectCode(birthday("GET", sid, QStringLiteral("birthuserlist")), 200);
        EXPECT_FALSE(list.value(QStringLiteral("tip")).toString().isEmpty());
        QSet<quint64> uids;
        for (const QJsonValue& user : list.value(QStringLiteral("birth_users")).toArray())
            uids.insert(quint64(user.toObject().value(QStringLiteral("uid")).toInteger()));
        return uids;
    }
    QJsonObject wish(const QString& sid, quint64 uid) { return birthday("POST", sid, QStringLiteral("bless"), {{QStringLiteral("uid"), qint64(uid)}}).json(); }
    QJsonObject userData(quint64 uid)
    {
        return expectCode(birthday("GET", m_owner, QStringLiteral("birthuser?uid=%1").arg(uid)), 200).value(QStringLiteral("data")).toObject();
    }
    QJsonArray reminded(const QString& query = {})
    {
        return expectCode(birthday("POST", m_owner, QStringLiteral("birthremindlist") + query), 200).value(QStringLiteral("remind_users")).toArray();
    }
};

} // namespace

TEST_F(BirthdayTest, TheWindowRunsTwoDaysEitherSideAcrossMonthsAndYears)
{
    const QString classmate = jobNumberLogin(kClassmateNumber, kClassmatePassword);
    ASSERT_FALSE(classmate.isEmpty());
    const struct {
        const char* what;
        QDate serverDay;
        QString classmateBirthday;
        bool classmateListed;
    } cases[] = {
        {"30 December on 1 January", QDate(2027, 1, 1), QStringLiteral("2004-12-30"), true},
        {"30 December on 2 January", QDate(2027, 1, 2), QStringLiteral("2004-12-30"), false},
        {"2 January on 31 December", QDate(2026, 12, 31), QStringLiteral("2004-01-02"), true},
        {"2 March on 28 February", QDate(2027, 2, 28), QStringLiteral("2004-03-02"), true},
        {"2 March on 28 February of a leap year", QDate(2028, 2, 28), QStringLiteral("2004-03-02"), false},
        {"29 February on 1 March of a leap year", QDate(2028, 3, 1), QStringLiteral("2004-02-29"), true},
        {"1 May on 30 April", QDate(2027, 4, 30), QStringLiteral("2004-05-01"), true},
        {"1 May on 28 April", QDate(2027, 4, 28), QStringLiteral("2004-05-01"), false},
    };
    for (const auto& test : cases) {
        moveServerTo(test.serverDay);
        ASSERT_EQ(http().postJson(QStringLiteral("/user/modi"), {{QStringLiteral("uid"), qint64(kClassmate)}, {QStringLiteral("birthday"), test.classmateBirthday}},
                                  TestHttpClient::sessionCookie(classmate)).status, 200);
        const QSet<quint64> uids = listed(m_owner);
        EXPECT_EQ(uids.contains(kClassmate), test.classmateListed) << test.what;
        for (quint64 kept : {kToday, kTomorrow, kInTwoDays, kYesterday})
            EXPECT_TRUE(uids.contains(kept)) << test.what << ": " << kept;
        EXPECT_FALSE(uids.contains(kInThreeDays)) << test.what;
        EXPECT_FALSE(uids.contains(kInFiveDays)) << test.what;
        // The profiles move with the server's day.
        EXPECT_EQ(userData(kTomorrow).value(QStringLiteral("birthday")).toString().mid(5), test.serverDay.addDays(1).toString(QStringLiteral("MM-dd")))
            << test.what;
    }
}

TEST_F(BirthdayTest, AWishCountsGrantsExperienceFinishesTheTaskAndTellsTheWishedUser)
{
    const QString tomorrowSid = jobNumberLogin(QStringLiteral("2021110103"), QStringLiteral("tv100003"));
    ASSERT_FALSE(tomorrowSid.isEmpty());
    const auto im = imClient(kTomorrow, tomorrowSid);
    const qint64 before = userData(kTomorrow).value(QStringLiteral("blesscount")).toInteger();
    EXPECT_EQ(task(m_friend, QStringLiteral("BIRTHBLESS")).value(QStringLiteral("status")).toInt(), 0);

    const QJsonObject first = wish(m_friend, kTomorrow);
    EXPECT_EQ(first.value(QStringLiteral("code")).toInt(), 200);
    EXPECT_EQ(first.value(QStringLiteral("blesscount")).toInteger(), before + 1);
    EXPECT_EQ(first.value(QStringLiteral("exp")).toInt(), 5);
    EXPECT_GT(first.value(QStringLiteral("updatetime")).toInteger(), 0);
    EXPECT_EQ(wish(m_friend, kInTwoDays).value(QStringLiteral("exp")).toInt(), 0) << "only the day's first wish grants";
    EXPECT_EQ(task(m_friend, QStringLiteral("BIRTHBLESS")).value(QStringLiteral("status")).toInt(), 1);

    const auto notice = nextAppMessage(*im, QStringLiteral("1110"));
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->appid, 11u);
    EXPECT_EQ(notice->msgbody.value(QStringLiteral("uid")).toString(), QString::number(items_seed::kFriend));
    EXPECT_FALSE(notice->msgbody.value(QStringLiteral("content")).toString().isEmpty());

    for (const QJsonValue& user : expectCode(birthday("GET", m_friend, QStringLiteral("birthuserlist")), 200).value(QStringLiteral("birth_users")).toArray()) {
        const quint64 uid = quint64(user.toObject().value(QStringLiteral("uid")).toInteger());
        EXPECT_EQ(user.toObject().value(QStringLiteral("isblessed")).toInt(), uid == kTomorrow || uid == kInTwoDays ? 1 : 0) << uid;
    }

    const struct {
        const char* what;
        QString sid;
        quint64 uid;
        int code;
    } refusals[] = {
        {"the same person again that day", m_friend, kTomorrow, 409},
        {"张磊 wished 王刚 today in the seed", m_owner, kToday, 409},
        {"oneself", m_friend, items_seed::kFriend, 400},
        {"no birthday near", m_friend, kInThreeDays, 403},
        {"an unknown user", m_friend, 999999, 404},
    };
    for (const auto& test : refusals) {
        const HttpResult answer = birthday("POST", test.sid, QStringLiteral("bless"), {{QStringLiteral("uid"), qint64(test.uid)}});
        const QJsonObject refused = expectCode(answer, test.code);
        EXPECT_FALSE(refused.value(QStringLiteral("msg")).toString().isEmpty()) << test.what;
    }
    EXPECT_EQ(userData(kTomorrow).value(QStringLiteral("blesscount")).toInteger(), before + 1) << "refusals count nothing";
    EXPECT_EQ(birthday("POST", m_friend, QStringLiteral("bless"), {{QStringLiteral("uid"), QStringLiteral("x")}}).status, 400);

    // The next day the same person may be wished again, with experience again.
    moveServerTo(platform::Clock::shared().now().date().addDays(1));
    EXPECT_EQ(wish(m_friend, kTomorrow).value(QStringLiteral("code")).toInt(), 200);
}

TEST_F(BirthdayTest, ReceivedWishesPageNewestFirst)
{
    const QJsonObject first = expectCode(birthday("POST", m_owner, QStringLiteral("myblesslist?page=1&size=100")), 200);
    const QJsonObject second = expectCode(birthday("POST", m_owner, QStringLiteral("myblesslist?page=2&size=100")), 200);
    EXPECT_EQ(first.value(QStringLiteral("total")).toInt(), 150);
    const QJsonArray wishes = first.value(QStringLiteral("bless_users")).toArray() + second.value(QStringLiteral("bless_users")).toArray();
    EXPECT_EQ(first.value(QStringLiteral("bless_users")).toArray().size(), 100);
    EXPECT_EQ(second.value(QStringLiteral("bless_users")).toArray().size(), 50);
    for (qsizetype i = 1; i < wishes.size(); ++i)
        EXPECT_GT(wishes.at(i - 1).toObject().value(QStringLiteral("addtime")).toInteger(), wishes.at(i).toObject().value(QStringLiteral("addtime")).toInteger());
    const auto from = std::find_if(wishes.begin(), wishes.end(), [](const QJsonValue& wish) {
        return wish.toObject().value(QStringLiteral("uid")).toInteger() == qint64(kToday);
    });
    ASSERT_NE(from, wishes.end());
    EXPECT_EQ(from->toObject().value(QStringLiteral("username")).toString(), QStringLiteral("王刚"));
    EXPECT_EQ(from->toObject().value(QStringLiteral("workid")).toInteger(), 2021110102);
    EXPECT_EQ(birthday("POST", m_owner, QStringLiteral("myblesslist?page=0&size=100")).status, 400);
}

TEST_F(BirthdayTest, TheRemindListHoldsTodayAndFiveDaysAheadAmongClassAndDepartment)
{
    moveServerTo(QDate(2027, 6, 15));
    const auto entry = [](const QJsonArray& users, quint64 uid) -> QJsonObject {
        for (const QJsonValue& user : users) {
            if (quint64(user.toObject().value(QStringLiteral("uid")).toInteger()) == uid)
                return user.toObject();
        }
        return {};
    };
    const QJsonArray today = reminded();
    EXPECT_EQ(entry(today, kToday).value(QStringLiteral("type")).toInt(-1), 0);
    EXPECT_TRUE(entry(today, kToday).value(QStringLiteral("birthday")).toString().endsWith(QStringLiteral("0615")));
    EXPECT_EQ(entry(today, kInFiveDays).value(QStringLiteral("type")).toInt(-1), 1);
    EXPECT_TRUE(entry(today, kInFiveDays).value(QStringLiteral("birthday")).toString().endsWith(QStringLiteral("0620")));
    EXPECT_GT(entry(today, kInFiveDays).value(QStringLiteral("workid")).toInteger(), 0);
    EXPECT_TRUE(entry(today, kTomorrow).isEmpty());
    EXPECT_TRUE(entry(today, kInThreeDays).isEmpty());

    // A start date moves the day: 李晓彤's birthday tomorrow is that day's, 黄涛's in three days
    // is five days after the day before.
    const QJsonArray tomorrow = reminded(QStringLiteral("?startdate=20270616"));
    EXPECT_EQ(entry(tomorrow, kTomorrow).value(QStringLiteral("type")).toInt(-1), 0);
    EXPECT_TRUE(entry(tomorrow, kToday).isEmpty());
    EXPECT_EQ(entry(reminded(QStringLiteral("?startdate=2027-06-13")), kInThreeDays).value(QStringLiteral("type")).toInt(-1), 1);
    EXPECT_EQ(birthday("POST", m_owner, QStringLiteral("birthremindlist?startdate=June")).status, 400);
}

TEST_F(BirthdayTest, ControlsWishAsAnotherUserAndScriptTheRoutes)
{
    const HttpResult wished = controls().postJson(QStringLiteral("/control/birthdays/wish"),
                                                  {{QStringLiteral("uid"), qint64(kInFiveDays)}, {QStringLiteral("tuid"), qint64(kToday)}});
    ASSERT_EQ(wished.status, 200) << wished.body.toStdString();
    EXPECT_EQ(wished.json().value(QStringLiteral("code")).toInt(), 200);
    EXPECT_EQ(controls().postJson(QStringLiteral("/control/birthdays/wish"), {{QStringLiteral("uid"), qint64(kInFiveDays)}, {QStringLiteral("tuid"), qint64(kToday)}})
                  .json().value(QStringLiteral("code")).toInt(), 409);
    expectControlRefusals({
        {QStringLiteral("/control/birthdays/wish"), {{QStringLiteral("uid"), 1}, {QStringLiteral("tuid"), qint64(kToday)}}},
        {QStringLiteral("/control/birthdays/wish"), {{QStringLiteral("uid"), qint64(kInFiveDays)}}},
        {QStringLiteral("/control/birthdays"), {{QStringLiteral("latencyMs"), 60001}}},
    });
    control(QStringLiteral("/control/birthdays"), {{QStringLiteral("latencyMs"), 20}});
    EXPECT_EQ(birthday("GET", m_owner, QStringLiteral("birthuserlist")).status, 200);
    control(QStringLiteral("/control/birthdays"), {{QStringLiteral("latencyMs"), 0}});

    for (const ScriptedReply& test : scriptedReplies(200, {{QStringLiteral("code"), 500}, {QStringLiteral("msg"), QStringLiteral("忙")}}, {{QStringLiteral("code"), 200}})) {
        scriptPrefix(QStringLiteral("/ajax/birthday/"), test);
        const HttpResult scripted = birthday("GET", m_owner, QStringLiteral("birthuserlist"));
        EXPECT_EQ(scripted.status, test.status) << test.what;
        EXPECT_TRUE(scripted.body.contains(test.contains)) << test.what;
        unscriptPrefix(QStringLiteral("/ajax/birthday/"));
    }
    EXPECT_TRUE(listed(m_owner).contains(kToday)) << "the routes answer themselves again";
}
