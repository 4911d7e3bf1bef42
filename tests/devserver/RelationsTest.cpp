#include "SquareFixture.h"

#include <QJsonArray>
#include <QFile>
#include <QJsonDocument>
#include <QSslSocket>

using namespace devserver_test;

namespace {

// The seeded student's relations (devserver/README.md).
constexpr quint64 kRelationsStudent = seed::kStudentUid;
constexpr quint64 kHighUid = (quint64(1) << 32) + 101; // followed by the student
constexpr qint64 kChangesSince = 1704067200 + 51 * 86400;
constexpr quint64 kSecretAdmirer = 100122; // loves the student in secret, unrelated otherwise
constexpr quint64 kBlockedByStudent = 100125;

class RelationsTest : public SquareTest {
protected:
    void SetUp() override
    {
        SquareTest::SetUp();
        m_sid = jobNumberLogin(seed::kStudentNumber, seed::kStudentPassword);
        ASSERT_FALSE(m_sid.isEmpty());
    }

    // The relation service's header fields for a session.
    static TestHttpClient::Headers relationHeaders(const QString& sid)
    {
        return {{"WEIBO-API-KEY", "local-weibo-key"}, {"WEIBO-API-SECRET", "local-weibo-secret"}, {"CLOUD-ID", "1"}, {"WEM-SID", sid.toLatin1()}};
    }
    static TestHttpClient::Headers phpSession(const QString& sid) { return {{"Cookie", "PHPSESSID=" + sid.toLatin1()}}; }

    HttpResult relation(const QString& path) { return http().get(path, relationHeaders(m_sid)); }
    QJsonArray list(const QString& path, const QString& key) { return relation(path).json().value(key).toArray(); }
    HttpResult office(const QString& path, const QJsonObject& body) { return http().postJson(path, body, TestHttpClient::sessionCookie(m_sid)); }
    HttpResult officeRaw(const QString& path, const QByteArray& body)
    {
        return http().post(path, body, "application/json", TestHttpClient::sessionCookie(m_sid));
    }
    QJsonObject secretLove(const QString& what, const QJsonObject& body = {})
    {
        return office(QStringLiteral("/api/secretlove/") + what, body).json();
    }
    QStringList groupNames()
    {
        QStringList names;
        for (const QJsonValue& group : http().get(QStringLiteral("/friend/list"), TestHttpClient::sessionCookie(m_sid)).json().value(QStringLiteral("data")).toArray())
            names.append(group.toObject().value(QStringLiteral("tagname")).toString());
        return names;
    }
    QJsonObject members(int offset)
    {
        return http().get(QStringLiteral("/friend/listmember?pos=%1&size=50&getfollow=1").arg(offset), TestHttpClient::sessionCookie(m_sid)).json();
    }

    QString m_sid;
};

QList<quint64> followedUids(const QJsonArray& entries)
{
    QList<quint64> uids;
    for (const QJsonValue& entry : entries)
        uids.append(quint64(entry.toObject().value(QStringLiteral("user")).toObject().value(QStringLiteral("uid")).toInteger()));
    return uids;
}

} // namespace

TEST_F(RelationsTest, TheStudentsFollowsFansAndBlackListComeInPages)
{
    const auto idols = [&](int page) { return list(QStringLiteral("/relation_api/idols/uid/%1/page/%2/page_size/30").arg(kRelationsStudent).arg(page), QStringLiteral("idols")); };
    EXPECT_EQ(idols(1).size(), 30);
    EXPECT_EQ(idols(2).size(), 30);
    const QJsonArray last = idols(3);
    ASSERT_EQ(last.size(), 2);
    EXPECT_EQ(followedUids(last).last(), 0u); // the oldest follow, of uid 0
    EXPECT_TRUE(idols(4).isEmpty());
    // Uids above 2^32 come exact, and each entry says how the asker stands with the user.
    const QByteArray firstPage = relation(QStringLiteral("/relation_api/idols/uid/%1/page/1/page_size/30").arg(kRelationsStudent)).body;
    EXPECT_TRUE(firstPage.contains(QByteArray::number(kHighUid))) << firstPage.toStdString();
    const QJsonObject newest = idols(1).first().toObject();
    EXPECT_EQ(newest.value(QStringLiteral("is_following")).toInt(), 1);
    EXPECT_GT(newest.value(QStringLiteral("ts")).toInteger(), kChangesSince);

    const auto fans = [&](int page) { return list(QStringLiteral("/relation_api/fans/uid/%1/page/%2/page_size/10").arg(kRelationsStudent).arg(page), QStringLiteral("fans")); };
    EXPECT_EQ(fans(1).size(), 10);
    EXPECT_EQ(fans(2).size(), 10);
    EXPECT_EQ(fans(3).size(), 5);
    EXPECT_EQ(fans(1).first().toObject().value(QStringLiteral("follow_me")).toInt(), 1);

    // The black list is the session's, pages counted from 0.
    const auto blocked = [&](int pos) {
        return http().get(QStringLiteral("/api/blacklist/list?pos=%1&size=30").arg(pos), phpSession(m_sid)).json().value(QStringLiteral("users")).toArray();
    };
    const QJsonArray page0 = blocked(0);
    ASSERT_EQ(page0.size(), 30);
    EXPECT_EQ(page0.first().toObject().value(QStringLiteral("uid")).toInteger(), qint64(kBlockedByStudent));
    EXPECT_FALSE(page0.first().toObject().value(QStringLiteral("username")).toString().isEmpty());
    EXPECT_TRUE(blocked(1).isEmpty());
}

TEST_F(RelationsTest, EachServiceChecksItsClientsIdentity)
{
    const QString path = QStringLiteral("/relation_api/idols/uid/%1/page/1/page_size/30").arg(kRelationsStudent);
    const auto without = [&](const QByteArray& name, const QByteArray& value = {}) {
        TestHttpClient::Headers headers;
        for (const auto& header : relationHeaders(m_sid))
            if (header.first != name)
                headers.append(header);
        if (!value.isEmpty())
            headers.append({name, value});
        return http().get(path, headers).status;
    };
    EXPECT_EQ(without({}), 200);
    EXPECT_EQ(without("WEM-SID"), 401);
    EXPECT_EQ(without("WEM-SID", "no-such-session"), 401);
    EXPECT_EQ(without("CLOUD-ID"), 401);
    EXPECT_EQ(without("WEIBO-API-KEY", "another-key"), 403);
    EXPECT_EQ(without("WEIBO-API-SECRET", "another-secret"), 403);
    EXPECT_TRUE(http().get(path, {}).hasMessage());

    // The black list of the "friend" host takes "PHPSESSID" alone; the older routes the cookie.
    EXPECT_EQ(http().get(QStringLiteral("/api/blacklist/list?pos=0&size=5"), {{"Cookie", "KIVSID=" + m_sid.toLatin1()}}).status, 401);
    EXPECT_EQ(http().get(QStringLiteral("/api/blacklist/list?pos=0&size=5"), phpSession(m_sid)).status, 200);
    EXPECT_EQ(http().send("DELETE", QStringLiteral("/relation_api/idol/idol_uid/%1").arg(kHighUid), {}, TestHttpClient::sessionCookie(m_sid)).status, 200);
    EXPECT_EQ(http().send("POST", QStringLiteral("/relation_api/idol/uid/%1/idol_uid/%2").arg(kRelationsStudent).arg(kHighUid), {}, relationHeaders(m_sid)).status, 200);
    EXPECT_EQ(http().send("POST", QStringLiteral("/relation_api/idol/uid/%1/idol_uid/%2").arg(kSecretAdmirer).arg(kHighUid), {}, relationHeaders(m_sid)).status, 403);
}

TEST_F(RelationsTest, AFollowReachesTheFollowedAndTheChangeLog)
{
    const auto changes = [&] {
        return list(QStringLiteral("/relation_api/idols_change/uid/%1/ts/%2/page/1/page_size/50").arg(kRelationsStudent).arg(kChangesSince), QStringLiteral("idols"));
    };
    const QJsonArray seeded = changes();
    ASSERT_EQ(seeded.size(), 12);
    for (int i = 0; i < 12; ++i) {
        const QJsonObject change = seeded.at(i).toObject();
        EXPECT_GT(change.value(QStringLiteral("id")).toInteger(), qint64(1) << 32);
        EXPECT_EQ(change.value(QStringLiteral("change_type")).toInt(), i < 10 ? 1 : 2) << i;
        EXPECT_GT(change.value(QStringLiteral("ts")).toString().toLongLong(), kChangesSince);
    }

    // The student follows someone new: the answer names them, the log and the list grow, and
    // the followed hears of the new fan.
    const QString strangerSid = jobNumberLogin(QStringLiteral("2021110222"), QStringLiteral("tv%1").arg(kSecretAdmirer));
    ASSERT_FALSE(strangerSid.isEmpty());
    auto strangerIm = imClient(kSecretAdmirer, strangerSid);
    const HttpResult followed = http().send("POST", QStringLiteral("/relation_api/idol/uid/%1/idol_uid/%2").arg(kRelationsStudent).arg(kSecretAdmirer), {}, relationHeaders(m_sid));
    ASSERT_EQ(followed.status, 200);
    EXPECT_EQ(followedUids(followed.json().value(QStringLiteral("idols")).toArray()), QList<quint64>{kSecretAdmirer});
    EXPECT_EQ(changes().size(), 13);
    const auto message = nextServerMessage(*strangerIm);
    ASSERT_TRUE(message);
    const auto read = AppMessageRead::json(message->content);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->appid, 45u);
    EXPECT_EQ(read->permcode, QStringLiteral("5060"));
    EXPECT_EQ(read->msgbody.value(QStringLiteral("fans_uid")).toInteger(), qint64(kRelationsStudent));
    EXPECT_EQ(read->msgbody.value(QStringLiteral("msg_desc")).toString(), QStringLiteral("followed"));

    // Another user follows the student (a control acting as them): the student hears of it.
    auto studentIm = imClient(kRelationsStudent, m_sid);
    control(QStringLiteral("/control/relations/act"),
            {{QStringLiteral("action"), QStringLiteral("follow")}, {QStringLiteral("target"), qint64(kRelationsStudent)}, {QStringLiteral("actors"), QJsonArray{qint64(kSecretAdmirer)}}});
    const auto fan = nextServerMessage(*studentIm);
    ASSERT_TRUE(fan);
    EXPECT_EQ(AppMessageRead::json(fan->content)->msgbody.value(QStringLiteral("fans_uid")).toInteger(), qint64(kSecretAdmirer));
    EXPECT_EQ(list(QStringLiteral("/relation_api/fans/uid/%1/page/1/page_size/50").arg(kRelationsStudent), QStringLiteral("fans")).size(), 26);
    const QJsonArray strangersChanges = list(QStringLiteral("/relation_api/idols_change/uid/%1/ts/0/page/1/page_size/50").arg(kSecretAdmirer), QStringLiteral("idols"));
    ASSERT_EQ(strangersChanges.size(), 1);
    EXPECT_EQ(strangersChanges.first().toObject().value(QStringLiteral("user")).toObject().value(QStringLiteral("uid")).toInteger(), qint64(kRelationsStudent));

    // Many at once, and a batch follow of the student's own.
    const HttpResult many = controls().postJson(QStringLiteral("/control/relations/act"),
                                                {{QStringLiteral("action"), QStringLiteral("follow")}, {QStringLiteral("target"), qint64(kSecretAdmirer)}, {QStringLiteral("count"), 30}});
    EXPECT_EQ(many.json().value(QStringLiteral("actors")).toArray().size(), 30);
    const HttpResult batch = http().send("POST", QStringLiteral("/relation_api/idol_batch/idol_uid_str/100126,100127"), {}, relationHeaders(m_sid));
    EXPECT_EQ(followedUids(batch.json().value(QStringLiteral("idols")).toArray()), (QList<quint64>{100126, 100127}));
}

TEST_F(RelationsTest, BlackListChangesAndChecks)
{
    const auto check = [&](quint64 uid) {
        return http().postJson(QStringLiteral("/api/blacklist/check"), {{QStringLiteral("fid"), qint64(uid)}}, phpSession(m_sid)).json().value(QStringLiteral("inblacklist")).toInt(-1);
    };
    EXPECT_EQ(check(kBlockedByStudent), 1);
    EXPECT_EQ(check(kSecretAdmirer), 0);
    ASSERT_EQ(office(QStringLiteral("/api/blacklist/new"), {{QStringLiteral("fid"), qint64(kSecretAdmirer)}}).status, 200);
    EXPECT_EQ(check(kSecretAdmirer), 1);
    ASSERT_EQ(office(QStringLiteral("/api/blacklist/remove"), {{QStringLiteral("fid"), qint64(kBlockedByStudent)}}).status, 200);
    EXPECT_EQ(check(kBlockedByStudent), 0);
    EXPECT_EQ(office(QStringLiteral("/api/blacklist/new"), {{QStringLiteral("fid"), qint64(kRelationsStudent)}}).status, 400);
    EXPECT_EQ(office(QStringLiteral("/api/blacklist/new"), {{QStringLiteral("fid"), 999999}}).status, 404);
}

TEST_F(RelationsTest, SecretLoveKeepsItsQuotaAndRanks)
{
    const QJsonObject mine = secretLove(QStringLiteral("myloverinfo")).value(QStringLiteral("result")).toObject();
    EXPECT_EQ(mine.value(QStringLiteral("quota")).toInt(), 3);
    EXPECT_EQ(mine.value(QStringLiteral("info")).toArray().size(), 2);
    EXPECT_EQ(secretLove(QStringLiteral("lovemeinfo")).value(QStringLiteral("result")).toObject().value(QStringLiteral("total")).toInt(), 4);

    struct Case {
        const char* name;
        quint64 loved;
        int code;
    };
    const Case cases[] = {{"the third love", kSecretAdmirer, 200}, {"beyond the quota", 100004, 403}, {"oneself", kRelationsStudent, 403}, {"unknown", 999999, 404}};
    for (const Case& c : cases) {
        const HttpResult result = office(QStringLiteral("/api/secretlove/addlover"), {{QStringLiteral("loveruid"), qint64(c.loved)}});
        EXPECT_EQ(result.status, c.code) << c.name;
        EXPECT_EQ(result.json().value(QStringLiteral("code")).toInt(), c.code) << c.name;
        EXPECT_EQ(result.json().contains(QStringLiteral("result")), c.code == 200) << c.name;
    }
    EXPECT_EQ(office(QStringLiteral("/api/secretlove/dellover"), {{QStringLiteral("loveruid"), qint64(kSecretAdmirer)}}).json().value(QStringLiteral("code")).toInt(), 200);
    EXPECT_EQ(secretLove(QStringLiteral("myloverinfo")).value(QStringLiteral("result")).toObject().value(QStringLiteral("info")).toArray().size(), 2);

    // The most loved: the student, with 4; the entrance has "data" at the top.
    const QJsonObject entrance = secretLove(QStringLiteral("rankad"));
    EXPECT_EQ(entrance.value(QStringLiteral("code")).toInt(), 200);
    ASSERT_EQ(entrance.value(QStringLiteral("data")).toArray().size(), 3); // three people are loved
    EXPECT_EQ(entrance.value(QStringLiteral("data")).toArray().first().toInteger(), qint64(kRelationsStudent));
    const auto ranked = [&](const QJsonObject& body) {
        return secretLove(QStringLiteral("rank"), body).value(QStringLiteral("result")).toObject().value(QStringLiteral("data")).toArray();
    };
    const QJsonArray all = ranked({{QStringLiteral("history"), 0}, {QStringLiteral("deptid"), 0}, {QStringLiteral("gender"), 0}, {QStringLiteral("count"), 10}, {QStringLiteral("rank_min"), 1}, {QStringLiteral("rank_max"), 10}});
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all.first().toObject().value(QStringLiteral("total")).toInt(), 4);
    EXPECT_EQ(all.first().toObject().value(QStringLiteral("rank")).toInt(), 1);
    // The withdrawn love counts in the all-time ranking only; another department has nobody.
    EXPECT_EQ(ranked({{QStringLiteral("history"), 1}, {QStringLiteral("count"), 10}}).size(), 4);
    EXPECT_TRUE(ranked({{QStringLiteral("deptid"), 12}, {QStringLiteral("count"), 10}}).isEmpty());
    EXPECT_EQ(ranked({{QStringLiteral("count"), 10}, {QStringLiteral("rank_min"), 2}, {QStringLiteral("rank_max"), 2}}).size(), 1);
    // The client sends "rank_max" 0: no last rank.
    EXPECT_EQ(ranked({{QStringLiteral("count"), 20}, {QStringLiteral("rank_min"), 1}, {QStringLiteral("rank_max"), 0}}).size(), 3);
    EXPECT_EQ(ranked({{QStringLiteral("count"), 20}, {QStringLiteral("rank_min"), 2}, {QStringLiteral("rank_max"), 0}}).size(), 2);
}

TEST_F(RelationsTest, FriendGroupsListTheirMembersAndKeepNamesUnique)
{
    EXPECT_EQ(groupNames(), (QStringList{QStringLiteral("我的好友"), QStringLiteral("同学"), QStringLiteral("老师"), QStringLiteral("社团")}));
    int seen = 0;
    for (int offset : {0, 50, 100}) {
        const QJsonObject page = members(offset);
        EXPECT_EQ(page.value(QStringLiteral("total")).toInt(), 120);
        const QJsonArray friends = page.value(QStringLiteral("tags")).toObject().value(QStringLiteral("friends")).toArray();
        EXPECT_EQ(friends.size(), offset < 100 ? 50 : 20);
        EXPECT_FALSE(friends.first().toObject().value(QStringLiteral("username")).toString().isEmpty());
        seen += int(friends.size());
    }
    EXPECT_EQ(seen, 120);

    EXPECT_EQ(office(QStringLiteral("/friend/add"), {{QStringLiteral("tagtitle"), QStringLiteral("同学")}}).status, 409);
    const qint64 added = office(QStringLiteral("/friend/add"), {{QStringLiteral("tagtitle"), QStringLiteral("球队")}}).json().value(QStringLiteral("tagid")).toInteger();
    EXPECT_GT(added, 0);

    // A rename and a delete, then a rename onto a taken name: none of them happens.
    const HttpResult refused = officeRaw(QStringLiteral("/friend/api/friend/tagops"),
                                         R"([{"op": "u", "tagid": 3, "tagname": "兴趣"}, {"op": "d", "tagid": 2}, {"op": "u", "tagid": 1, "tagname": "球队"}])");
    EXPECT_EQ(refused.status, 407);
    EXPECT_EQ(groupNames(), (QStringList{QStringLiteral("我的好友"), QStringLiteral("同学"), QStringLiteral("老师"), QStringLiteral("社团"), QStringLiteral("球队")}));
    EXPECT_EQ(officeRaw(QStringLiteral("/friend/api/friend/tagops"), R"([{"op": "u", "tagid": 3, "tagname": "兴趣"}, {"op": "d", "tagid": 2}])").status, 200);
    EXPECT_EQ(groupNames(), (QStringList{QStringLiteral("我的好友"), QStringLiteral("同学"), QStringLiteral("兴趣"), QStringLiteral("球队")}));
    // The deleted group's six teachers were in group 0 already: their memberships there stay.
    EXPECT_EQ(members(0).value(QStringLiteral("total")).toInt(), 114);
}

TEST_F(RelationsTest, FriendsAreFiledByRequestFollowAndAutomaticApplication)
{
    const auto total = [&] { return members(0).value(QStringLiteral("total")).toInt(); };
    // A request waits until agreed; agreeing without one is 404.
    EXPECT_EQ(office(QStringLiteral("/friend/friendagree"), {{QStringLiteral("fid"), qint64(kSecretAdmirer)}, {QStringLiteral("tagid"), 1}}).status, 404);
    control(QStringLiteral("/control/relations/act"),
            {{QStringLiteral("action"), QStringLiteral("askFriend")}, {QStringLiteral("target"), qint64(kRelationsStudent)}, {QStringLiteral("actors"), QJsonArray{qint64(kSecretAdmirer)}}});
    EXPECT_EQ(office(QStringLiteral("/friend/friendagree"), {{QStringLiteral("fid"), qint64(kSecretAdmirer)}, {QStringLiteral("tagid"), 1}}).status, 200);
    EXPECT_EQ(total(), 121);

    // Follow and file; unfile everywhere.
    EXPECT_EQ(office(QStringLiteral("/friend/followadd"), {{QStringLiteral("fid"), 100126}, {QStringLiteral("note"), QString()}, {QStringLiteral("tagid"), 3}}).status, 200);
    EXPECT_EQ(total(), 122);
    EXPECT_EQ(relation(QStringLiteral("/relation_api/idols/uid/%1/page/1/page_size/1").arg(kRelationsStudent)).json().value(QStringLiteral("idols")).toArray().size(), 1);
    EXPECT_EQ(office(QStringLiteral("/friend/followdel"), {{QStringLiteral("fid"), 100002}}).status, 200); // in three groups
    EXPECT_EQ(total(), 119);

    // The guide's automatic application files every id into group 0 at once.
    const HttpResult applied = officeRaw(QStringLiteral("/friend/friendapply"), R"({"fid": [100128, 100129], "flag": "auto"})");
    EXPECT_EQ(applied.status, 200);
    EXPECT_EQ(total(), 121);
    EXPECT_EQ(office(QStringLiteral("/friend/api/friend/move"), {{QStringLiteral("fid"), 100128}, {QStringLiteral("tagid"), 1}}).status, 200);
    const QJsonArray last = members(100).value(QStringLiteral("tags")).toObject().value(QStringLiteral("friends")).toArray();
    EXPECT_EQ(last.last().toObject().value(QStringLiteral("uid")).toInteger(), 100128);
    EXPECT_EQ(last.last().toObject().value(QStringLiteral("tagid")).toInteger(), 1);
}

TEST_F(RelationsTest, MalformedRequestsAre400AndChangeNothing)
{
    struct Case {
        const char* name;
        QByteArray method;
        QString path;
        QByteArray body;
    };
    const Case cases[] = {
        {"page 0", "GET", QStringLiteral("/relation_api/idols/uid/100001/page/0/page_size/30"), {}},
        {"page size 0", "GET", QStringLiteral("/relation_api/fans/uid/100001/page/1/page_size/0"), {}},
        {"time stamp no number", "GET", QStringLiteral("/relation_api/idols_change/uid/100001/ts/yesterday/page/1/page_size/30"), {}},
        {"uid no number", "GET", QStringLiteral("/relation_api/idols/uid/x/page/1/page_size/30"), {}},
        {"batch with a word", "POST", QStringLiteral("/relation_api/idol_batch/idol_uid_str/100126,abc"), {}},
        {"batch with oneself", "POST", QStringLiteral("/relation_api/idol_batch/idol_uid_str/100126,100001"), {}},
        {"check with a text", "POST", QStringLiteral("/api/blacklist/check"), R"({"fid": "x"})"},
        {"love a list", "POST", QStringLiteral("/api/secretlove/addlover"), R"({"loveruid": [1]})"},
        {"rank a text", "POST", QStringLiteral("/api/secretlove/rank"), R"({"gender": "girls"})"},
        {"group without a name", "POST", QStringLiteral("/friend/add"), R"({"tagtitle": 5})"},
        {"operations no list", "POST", QStringLiteral("/friend/api/friend/tagops"), R"({"op": "d", "tagid": 1})"},
        {"unknown operation", "POST", QStringLiteral("/friend/api/friend/tagops"), R"([{"op": "d", "tagid": 1}, {"op": "x", "tagid": 2}])"},
        {"application with texts", "POST", QStringLiteral("/friend/friendapply"), R"({"fid": ["100128"], "flag": "auto"})"},
    };
    const QByteArray before = relation(QStringLiteral("/relation_api/idols/uid/100001/page/1/page_size/100")).body;
    const QStringList groupsBefore = groupNames();
    for (const Case& c : cases) {
        TestHttpClient::Headers headers = relationHeaders(m_sid) + TestHttpClient::sessionCookie(m_sid);
        headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
        const HttpResult result = http().send(c.method, c.path, c.body, headers);
        EXPECT_EQ(result.status, 400) << c.name << ": " << result.body.toStdString();
        EXPECT_TRUE(result.hasMessage()) << c.name;
    }
    EXPECT_EQ(relation(QStringLiteral("/relation_api/idols/uid/100001/page/1/page_size/100")).body, before);
    EXPECT_EQ(groupNames(), groupsBefore);
    EXPECT_EQ(members(0).value(QStringLiteral("total")).toInt(), 120);
    // Unknown users are 404, also to the controls, which change nothing either.
    EXPECT_EQ(relation(QStringLiteral("/relation_api/idols/uid/999999/page/1/page_size/30")).status, 404);
    EXPECT_EQ(controls().postJson(QStringLiteral("/control/relations/act"),
                                  {{QStringLiteral("action"), QStringLiteral("follow")}, {QStringLiteral("target"), qint64(kRelationsStudent)}, {QStringLiteral("actors"), QJsonArray{100002, 999999}}}).status, 404);
    EXPECT_EQ(controls().postJson(QStringLiteral("/control/relations/act"),
                                  {{QStringLiteral("action"), QStringLiteral("hug")}, {QStringLiteral("target"), qint64(kRelationsStudent)}, {QStringLiteral("count"), 2}}).status, 400);
    EXPECT_EQ(list(QStringLiteral("/relation_api/fans/uid/100001/page/1/page_size/50"), QStringLiteral("fans")).size(), 25);
}

TEST_F(RelationsTest, ScriptsAndLatencyCoverTheRelationRoutes)
{
    const QString idols = QStringLiteral("/relation_api/idols/uid/%1/page/1/page_size/30").arg(kRelationsStudent);
    struct Case {
        const char* name;
        QJsonObject script;
        int status;
    };
    const Case cases[] = {
        {"not found", {{QStringLiteral("status"), 404}, {QStringLiteral("body"), QJsonObject{{QStringLiteral("msg"), QStringLiteral("没有")}}}}, 404},
        {"server error", {{QStringLiteral("status"), 500}}, 500},
        {"business error", {{QStringLiteral("status"), 200}, {QStringLiteral("body"), QJsonObject{{QStringLiteral("code"), 403}, {QStringLiteral("msg"), QStringLiteral("拒绝")}}}}, 200},
        {"stall", {{QStringLiteral("status"), 200}, {QStringLiteral("stallMs"), 300}, {QStringLiteral("body"), QJsonObject{{QStringLiteral("idols"), QJsonArray{}}}}}, 200},
    };
    for (const Case& c : cases) {
        QJsonObject script = c.script;
        script.insert(QStringLiteral("path"), QStringLiteral("/relation_api/"));
        script.insert(QStringLiteral("prefix"), true);
        control(QStringLiteral("/control/script"), script);
        const HttpResult result = relation(idols);
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_FALSE(result.json().contains(QStringLiteral("idols")) && !result.json().value(QStringLiteral("idols")).toArray().isEmpty()) << c.name;
    }
    EXPECT_EQ(list(idols, QStringLiteral("idols")).size(), 30);

    // A reset, on a connection of its own: a client library would quietly send the request again.
    control(QStringLiteral("/control/script"),
            {{QStringLiteral("path"), QStringLiteral("/relation_api/")}, {QStringLiteral("prefix"), true}, {QStringLiteral("fault"), QStringLiteral("reset")}});
    QSslSocket socket;
    socket.setSslConfiguration(server().clientSslConfiguration());
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server().port());
    ASSERT_TRUE(socket.waitForEncrypted(10000));
    socket.write("GET " + idols.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n");
    QByteArray received;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(10000))
        received += socket.readAll();
    EXPECT_TRUE(received.isEmpty()) << received.toStdString();

    const HttpResult latency = controls().postJson(QStringLiteral("/control/relations"), {{QStringLiteral("latencyMs"), 250}});
    EXPECT_EQ(latency.json().value(QStringLiteral("latencyMs")).toInt(), 250);
    EXPECT_EQ(controls().postJson(QStringLiteral("/control/relations"), {{QStringLiteral("latencyMs"), 600000}}).status, 400);
}

TEST_F(RelationsTest, RecommendationsAndTheirMessage)
{
    const QJsonArray firstRun = list(QStringLiteral("/relation_api/recommend_s"), QStringLiteral("users"));
    ASSERT_FALSE(firstRun.isEmpty());
    for (const QJsonValue& user : firstRun)
        EXPECT_NE(user.toObject().value(QStringLiteral("uid")).toInteger(), qint64(kRelationsStudent));
    EXPECT_TRUE(list(QStringLiteral("/relation_api/recommend"), QStringLiteral("users")).first().toObject().contains(QStringLiteral("idols")));
    const QJsonArray circle = list(QStringLiteral("/relation_api/friend_mining"), QStringLiteral("users"));
    for (const QJsonValue& entry : circle)
        EXPECT_GT(entry.toObject().value(QStringLiteral("number")).toInt(), 0);

    auto im = imClient(kRelationsStudent, m_sid);
    control(QStringLiteral("/control/relations/recommend"), {{QStringLiteral("uid"), qint64(kRelationsStudent)}});
    const auto message = nextServerMessage(*im);
    ASSERT_TRUE(message);
    const auto read = AppMessageRead::xml(message->content);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->appid, 11u);
    EXPECT_EQ(read->permcode, QStringLiteral("1112"));
}

namespace {

class UniversityRelationsTest : public DevServerTest {
protected:
    void SetUp() override
    {
        m_seedFile = QStringLiteral(TOVANE_UNIVERSITY_SEED);
        DevServerTest::SetUp();
    }
};

} // namespace

TEST_F(UniversityRelationsTest, TheBenchmarkUserAndTheStudentsFollowsAreSeeded)
{
    const QString sid = jobNumberLogin(QStringLiteral("T2100"), QStringLiteral("tv200100"));
    ASSERT_FALSE(sid.isEmpty());
    const TestHttpClient::Headers headers{{"WEIBO-API-KEY", "local-weibo-key"}, {"WEIBO-API-SECRET", "local-weibo-secret"},
                                          {"CLOUD-ID", "1"}, {"WEM-SID", sid.toLatin1()}, {"Cookie", "PHPSESSID=" + sid.toLatin1()}};
    const auto size = [&](const QString& path, const QString& key) { return http().get(path, headers).json().value(key).toArray().size(); };
    EXPECT_EQ(size(QStringLiteral("/relation_api/idols/uid/200100/page/67/page_size/30"), QStringLiteral("idols")), 20);
    EXPECT_EQ(size(QStringLiteral("/relation_api/idols/uid/200100/page/68/page_size/30"), QStringLiteral("idols")), 0);
    EXPECT_EQ(size(QStringLiteral("/api/blacklist/list?pos=9&size=30"), QStringLiteral("users")), 30);
    EXPECT_EQ(size(QStringLiteral("/api/blacklist/list?pos=10&size=30"), QStringLiteral("users")), 0);
    EXPECT_EQ(size(QStringLiteral("/relation_api/fans/uid/%1/page/1/page_size/50").arg(kRelationsStudent), QStringLiteral("fans")), 25);

    // A student of a generated class follows three classmates; three follow them, and the
    // benchmark user, who follows every student but 张磊.
    QFile file(QStringLiteral(TOVANE_UNIVERSITY_SEED));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    quint64 generated = 0;
    for (const QJsonValue& account : QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("accounts")).toArray()) {
        const QJsonObject identity = account.toObject().value(QStringLiteral("identities")).toArray().first().toObject();
        if (identity.value(QStringLiteral("class")).toInteger() >= 10001) {
            generated = quint64(identity.value(QStringLiteral("uid")).toInteger());
            break;
        }
    }
    ASSERT_NE(generated, 0u);
    EXPECT_EQ(size(QStringLiteral("/relation_api/idols/uid/%1/page/1/page_size/30").arg(generated), QStringLiteral("idols")), 3);
    EXPECT_EQ(size(QStringLiteral("/relation_api/fans/uid/%1/page/1/page_size/30").arg(generated), QStringLiteral("fans")), 4);
}
