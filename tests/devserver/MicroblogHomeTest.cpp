#include "MicroblogFixture.h"

#include "devserver/core/ClientConfig.h"

#include <QElapsedTimer>

using namespace devserver_test;

namespace {

using namespace microblog_seed;

class MicroblogBasePathTest : public MicroblogTest {
protected:
    void SetUp() override
    {
        m_microblogPath = QStringLiteral("api");
        MicroblogTest::SetUp();
    }
};

} // namespace

TEST_F(MicroblogTest, TheHomeSummaryAgreesWithTheStoresAfterAFollow)
{
    const auto tally = [&](quint64 uid) { return get(m_student, QStringLiteral("/user_api/tally/uid/%1").arg(uid)).json(); };
    const auto idolsOf = [&](quint64 uid) {
        qsizetype count = 0;
        for (int page = 1;; ++page) {
            const qsizetype size = get(m_student, QStringLiteral("/relation_api/idols/uid/%1/page/%2/page_size/200").arg(uid).arg(page))
                                       .json().value(QStringLiteral("idols")).toArray().size();
            count += size;
            if (size == 0)
                return count;
        }
    };
    const QJsonObject own = tally(kStudent);
    EXPECT_EQ(own.value(QStringLiteral("uid")).toInteger(), qint64(kStudent));
    EXPECT_EQ(own.value(QStringLiteral("nickname")).toString(), QStringLiteral("小磊"));
    EXPECT_EQ(own.value(QStringLiteral("topics")).toInt(), 12);
    EXPECT_EQ(own.value(QStringLiteral("idols")).toInt(), idolsOf(kStudent));
    EXPECT_EQ(own.value(QStringLiteral("fans")).toInt(), 25);
    const QJsonObject newest = records(get(m_student, QStringLiteral("/topic_api/user/uid/%1/page_size/1").arg(kStudent)), QStringLiteral("topics"),
                                       QStringLiteral("topic")).first();
    EXPECT_EQ(own.value(QStringLiteral("latest_tid")).toInteger(), qint64(tidOf(newest)));
    for (const char* key : {"top_tid", "favs"})
        EXPECT_TRUE(own.contains(QLatin1String(key))) << key;

    const QJsonObject before = tally(kStranger);
    EXPECT_EQ(before.value(QStringLiteral("is_following")).toInt(), 0);
    const auto status = [&](const QString& sid, quint64 other) {
        return get(sid, QStringLiteral("/relation_api/status/other_uid/%1").arg(other)).json().value(QStringLiteral("status")).toInt();
    };
    EXPECT_EQ(status(m_student, kStranger), 0);
    ASSERT_EQ(post(m_student, QStringLiteral("/relation_api/idol/uid/%1/idol_uid/%2").arg(kStudent).arg(kStranger)).status, 200);
    const QJsonObject after = tally(kStranger);
    EXPECT_EQ(after.value(QStringLiteral("fans")).toInt(), before.value(QStringLiteral("fans")).toInt() + 1);
    EXPECT_EQ(after.value(QStringLiteral("is_following")).toInt(), 1);
    EXPECT_EQ(tally(kStudent).value(QStringLiteral("idols")).toInt(), own.value(QStringLiteral("idols")).toInt() + 1);
    // 1: I follow; 2: follows me; 3: both.
    EXPECT_EQ(status(m_student, kStranger), 1);
    EXPECT_EQ(status(m_stranger, kStudent), 2);
    EXPECT_EQ(status(m_student, kFan), 3);
    EXPECT_EQ(get(m_student, QStringLiteral("/relation_api/status/other_uid/999999")).status, 404);
    EXPECT_EQ(get(m_student, QStringLiteral("/user_api/tally/uid/999999")).status, 404);
}

TEST_F(MicroblogTest, AHomePageVisitIsRecorded)
{
    const struct {
        const char* what;
        QByteArray body;
        QByteArray type;
        int status;
    } visits[] = {
        {"JSON", "{\"fid\": \"100001\"}", "application/json", 200},
        {"a form", "fid=100001", "application/x-www-form-urlencoded", 200},
        {"an unknown user", "{\"fid\": \"999999\"}", "application/json", 404},
        {"no fid", "{}", "application/json", 400},
        {"a word", "{\"fid\": \"me\"}", "application/json", 400},
    };
    for (const auto& visit : visits) {
        const HttpResult result = http().post(QStringLiteral("/user_api/homevistor/"), visit.body, visit.type, microblogHeaders(m_fan));
        EXPECT_EQ(result.status, visit.status) << visit.what << ": " << result.body.toStdString();
        if (visit.status == 200)
            EXPECT_EQ(result.json(), QJsonObject()) << visit.what;
    }
}

TEST_F(MicroblogTest, TheFormSignInCountsOncePerDayWithThePrintedPair)
{
    const QVariantMap settings = server().clientConfig().settings(m_state.path());
    const QString key = settings.value(QStringLiteral("WeiboFormApiKey")).toString();
    const QString secret = settings.value(QStringLiteral("WeiboFormApiSecret")).toString();
    ASSERT_EQ(key.size(), 32);
    const auto signIn = [&](const QString& appKey, const QString& sid, quint64 uid, const QString& query = QStringLiteral("mod=alumnus_money&code=sign")) {
        const QString body = QStringLiteral("mode=alumnus_money&code=sign&__API__[app_key]=%1&__API__[app_secret]=%2&__API__[sid]=%3&__API__[uid]=%4&__API__[output]=json")
                                 .arg(appKey, secret, sid)
                                 .arg(uid);
        return http().post(QStringLiteral("/api.php?") + query, body.toUtf8(), "application/x-www-form-urlencoded");
    };
    const HttpResult first = signIn(key, m_student, kStudent);
    ASSERT_EQ(first.status, 200) << first.body.toStdString();
    const QJsonObject result = first.json().value(QStringLiteral("result")).toObject();
    EXPECT_GT(result.value(QStringLiteral("addcoin")).toDouble(), 0);
    const double balance = result.value(QStringLiteral("alumnus_coin")).toDouble();

    const struct {
        const char* what;
        HttpResult result;
        int status;
        QString text; // "result"; empty: any
    } refusals[] = {
        {"a second time", signIn(key, m_student, kStudent), 400, QStringLiteral("今天已经签过到了")},
        {"a wrong key", signIn(QStringLiteral("0123456789abcdef0123456789abcdef"), m_fan, kFan), 403, {}},
        {"another user's session", signIn(key, m_fan, kStudent), 401, {}},
        {"another mod", signIn(key, m_fan, kFan, QStringLiteral("mod=other&code=sign")), 400, {}},
    };
    for (const auto& refused : refusals) {
        EXPECT_EQ(refused.result.status, refused.status) << refused.what << ": " << refused.result.body.toStdString();
        EXPECT_FALSE(refused.result.json().value(QStringLiteral("result")).toString().isEmpty()) << refused.what;
        if (!refused.text.isEmpty())
            EXPECT_EQ(refused.result.json().value(QStringLiteral("result")).toString(), refused.text) << refused.what;
    }
    // A new day opens it again.
    control(QStringLiteral("/control/microblog/day"), {});
    const HttpResult again = signIn(key, m_student, kStudent);
    ASSERT_EQ(again.status, 200);
    EXPECT_GT(again.json().value(QStringLiteral("result")).toObject().value(QStringLiteral("alumnus_coin")).toDouble(), balance);
}

TEST_F(MicroblogBasePathTest, TheRelativeRoutesAnswerUnderTheBasePathOnly)
{
    const struct {
        QString path;
        int status;
    } routes[] = {
        {QStringLiteral("/api/user_api/unread"), 200},
        {QStringLiteral("/user_api/unread"), 404},
        {QStringLiteral("/api/relation_api/idols/uid/%1/page/1/page_size/5").arg(kStudent), 200},
        {QStringLiteral("/relation_api/idols/uid/%1/page/1/page_size/5").arg(kStudent), 404},
        {QStringLiteral("/api/user_api/tally/uid/%1").arg(kStudent), 200},
        {QStringLiteral("/topic_api/timeline/page_size/20"), 200},
        {QStringLiteral("/api/topic_api/timeline/page_size/20"), 404},
    };
    for (const auto& route : routes) {
        const HttpResult result = get(m_student, route.path);
        EXPECT_EQ(result.status, route.status) << route.path.toStdString() << ": " << result.body.left(100).toStdString();
    }
    // A post is relative, its deletion not.
    const HttpResult posted = post(m_student, QStringLiteral("/api/topic_api/topic"), {{QStringLiteral("content"), QStringLiteral("hi")}});
    ASSERT_EQ(posted.status, 200);
    EXPECT_EQ(post(m_student, QStringLiteral("/topic_api/topic"), {{QStringLiteral("content"), QStringLiteral("hi")}}).status, 404);
    EXPECT_EQ(remove(m_student, QStringLiteral("/topic_api/topic/tid/%1").arg(tidOf(posted.json()))).status, 200);
    // The earlier services' "/api/..." routes stay where they were.
    EXPECT_EQ(http().get(QStringLiteral("/api/blacklist/list?pos=0&size=5"), {{"Cookie", "PHPSESSID=" + m_student.toLatin1()}}).status, 200);
}

TEST_F(MicroblogTest, TheControlsActAsAnotherUser)
{
    const quint64 tid = postTopic(m_student, QStringLiteral("控制台的测试"));
    const QJsonObject before = unread(m_student);
    const struct {
        const char* what;
        QJsonObject act;
        const char* count;
        int raised;
    } acts[] = {
        {"three comments", {{QStringLiteral("action"), QStringLiteral("comment")}, {QStringLiteral("tid"), qint64(tid)}, {QStringLiteral("times"), 3}}, "cmt", 3},
        {"praise twice by one", {{QStringLiteral("action"), QStringLiteral("praise")}, {QStringLiteral("tid"), qint64(tid)}, {QStringLiteral("times"), 2}}, "t_praised", 2},
        {"two mentions", {{QStringLiteral("action"), QStringLiteral("mention")}, {QStringLiteral("to"), qint64(kStudent)}, {QStringLiteral("times"), 2}}, "t_at", 2},
        {"a forward", {{QStringLiteral("action"), QStringLiteral("forward")}, {QStringLiteral("tid"), qint64(tid)}, {QStringLiteral("alsoComment"), true}}, "cmt", 1},
    };
    for (const auto& act : acts) {
        const int was = unread(m_student).value(QLatin1String(act.count)).toInt();
        QJsonObject body = act.act;
        body.insert(QStringLiteral("uid"), qint64(kFan));
        const HttpResult result = controls().postJson(QStringLiteral("/control/microblog/act"), body);
        ASSERT_EQ(result.status, 200) << act.what << ": " << result.body.toStdString();
        EXPECT_FALSE(result.json().value(QStringLiteral("ids")).toArray().isEmpty()) << act.what;
        EXPECT_EQ(unread(m_student).value(QLatin1String(act.count)).toInt(), was + act.raised) << act.what;
    }
    EXPECT_GT(unread(m_student).value(QStringLiteral("cmt")).toInt(), before.value(QStringLiteral("cmt")).toInt());
    const QJsonObject topic = get(m_student, QStringLiteral("/topic_api/topic/tid/%1").arg(tid)).json();
    EXPECT_EQ(topic.value(QStringLiteral("replys")).toInt(), 4);
    EXPECT_EQ(topic.value(QStringLiteral("praises")).toInt(), 1);
    EXPECT_EQ(topic.value(QStringLiteral("forwards")).toInt(), 1);

    control(QStringLiteral("/control/microblog/glances"), {{QStringLiteral("tid"), qint64(tid)}, {QStringLiteral("glances"), 15500}});
    EXPECT_EQ(get(m_student, QStringLiteral("/topic_api/tallys/tids/%1").arg(tid)).jsonArray().first().toObject().value(QStringLiteral("glances")).toInt(), 15500);
    control(QStringLiteral("/control/microblog/delete"), {{QStringLiteral("tid"), qint64(tid)}});
    EXPECT_EQ(get(m_student, QStringLiteral("/topic_api/topic/tid/%1").arg(tid)).status, 404);

    const struct {
        const char* what;
        QString path;
        QJsonObject body;
        int status;
    } refusals[] = {
        {"an unknown action", QStringLiteral("/control/microblog/act"), {{QStringLiteral("uid"), qint64(kFan)}, {QStringLiteral("action"), QStringLiteral("dance")}}, 400},
        {"too many times", QStringLiteral("/control/microblog/act"), {{QStringLiteral("uid"), qint64(kFan)}, {QStringLiteral("action"), QStringLiteral("post")}, {QStringLiteral("times"), 5000}}, 400},
        {"an unknown user", QStringLiteral("/control/microblog/act"), {{QStringLiteral("uid"), 999999}, {QStringLiteral("action"), QStringLiteral("post")}}, 404},
        {"a deleted topic", QStringLiteral("/control/microblog/act"), {{QStringLiteral("uid"), qint64(kFan)}, {QStringLiteral("action"), QStringLiteral("comment")}, {QStringLiteral("tid"), qint64(tid)}}, 400},
        {"a uid of text", QStringLiteral("/control/microblog/act"), {{QStringLiteral("uid"), QStringLiteral("x")}, {QStringLiteral("action"), QStringLiteral("post")}}, 400},
        {"deleting it again", QStringLiteral("/control/microblog/delete"), {{QStringLiteral("tid"), qint64(tid)}}, 404},
        {"reads of an unknown topic", QStringLiteral("/control/microblog/glances"), {{QStringLiteral("tid"), 99999999}, {QStringLiteral("glances"), 1}}, 404},
        {"a latency too long", QStringLiteral("/control/microblog"), {{QStringLiteral("latencyMs"), 600000}}, 400},
    };
    for (const auto& refused : refusals) {
        const HttpResult result = controls().postJson(refused.path, refused.body);
        EXPECT_EQ(result.status, refused.status) << refused.what << ": " << result.body.toStdString();
        EXPECT_TRUE(result.hasMessage()) << refused.what;
    }
}

TEST_F(MicroblogTest, AFixedLatencyHoldsEveryMicroblogAnswer)
{
    control(QStringLiteral("/control/microblog"), {{QStringLiteral("latencyMs"), 300}});
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(get(m_student, QStringLiteral("/user_api/unread")).status, 200);
    EXPECT_GE(timer.elapsed(), 300);
    control(QStringLiteral("/control/microblog"), {{QStringLiteral("latencyMs"), 0}});
    EXPECT_EQ(get(m_student, QStringLiteral("/topic_api/timeline/page_size/20")).status, 200);
}
