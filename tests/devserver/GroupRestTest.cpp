// The group and discussion REST calls on the generated university: the personal groups of
// the staff member in 250 groups in pages of 100, department and class groups, search pages,
// the large group's members in pages of 200, creating up to the limit, and discussions up to
// 20 members.
#include "UniversityFixture.h"

#include <QSet>

using namespace devserver_test;

namespace {

using namespace Qt::StringLiterals;

// The generated staff member in 250 personal groups (devserver/README.md), and one in none.
const QString kGroupsStaffNumber = u"T2010"_s;
const QString kGroupsStaffPassword = u"tv200010"_s;
// A demo staff member who teaches no class.
const QString kNoClassNumber = u"T2005"_s;
const QString kNoClassPassword = u"tv200005"_s;
// The large group, owned by the demo teacher, and the first of the 250 personal groups.
constexpr qint64 kLargeGroup = 810000;
constexpr qint64 kFirstPersonalGroup = 800001;
constexpr int kLargeGroupMembers = 1000;

class GroupRestTest : public UniversityTest {
protected:
    HttpResult getAs(const QString& sid, const QString& pathAndQuery)
    {
        return http().get(pathAndQuery, TestHttpClient::sessionCookie(sid));
    }
    HttpResult postAs(const QString& sid, const QString& path, const QJsonObject& body)
    {
        return http().postJson(path, body, TestHttpClient::sessionCookie(sid));
    }

    static QList<qint64> idsOf(const QJsonArray& items)
    {
        QList<qint64> ids;
        for (const auto& item : items)
            ids.append(item[u"gid"_s].toInteger());
        return ids;
    }
};

TEST_F(GroupRestTest, TwoHundredFiftyPersonalGroupsComeInThreePagesOfAHundred)
{
    const QString sid = jobNumberLogin(kGroupsStaffNumber, kGroupsStaffPassword);
    QList<qint64> all;
    int videoGroups = 0;
    for (const auto& [start, expected] : {std::pair{0, 100}, std::pair{100, 100}, std::pair{200, 50}, std::pair{250, 0}}) {
        const HttpResult page = getAs(sid, u"/group/list?start=%1&size=100"_s.arg(start));
        ASSERT_EQ(page.status, 200) << page.body.toStdString();
        EXPECT_EQ(page.json()[u"total"_s].toInt(), 250);
        const QJsonArray data = page.json()[u"data"_s].toArray();
        EXPECT_EQ(data.size(), expected) << "from " << start;
        for (const auto& item : data) {
            EXPECT_GE(item[u"category"_s].toInt(), 1);
            EXPECT_LE(item[u"category"_s].toInt(), 3);
            videoGroups += item[u"videotype"_s].toInt() != 0 ? 1 : 0;
        }
        all += idsOf(data);
    }
    EXPECT_EQ(QSet<qint64>(all.cbegin(), all.cend()).size(), 250);
    EXPECT_EQ(all.first(), kFirstPersonalGroup);
    EXPECT_EQ(videoGroups, 1) << "one video group, which clients leave out";

    // The boundary: a page asked from 99 overlaps the first by one; 101 asked is 100 given.
    EXPECT_EQ(idsOf(getAs(sid, u"/group/list?start=99&size=100"_s).json()[u"data"_s].toArray()).first(), all.at(99));
    EXPECT_EQ(getAs(sid, u"/group/list?start=0&size=101"_s).json()[u"data"_s].toArray().size(), 100);
    EXPECT_EQ(getAs(sid, u"/group/list?start=100&size=1"_s).json()[u"data"_s].toArray().first()[u"gid"_s].toInteger(),
              all.at(100));
}

TEST_F(GroupRestTest, DepartmentAndClassGroupListsAnd404ForNone)
{
    // The teacher leads classes 2101 and 10001: each has a students' and a guardians' group.
    const QJsonArray classGroups = get(u"/group/classgroups"_s).json()[u"groups"_s].toArray();
    QSet<qint64> ids;
    QSet<int> categories;
    for (const auto& group : classGroups) {
        ids.insert(group[u"gid"_s].toInteger());
        categories.insert(group[u"category"_s].toInt());
        EXPECT_NE(group[u"classid"_s].toInt(), 0);
    }
    EXPECT_TRUE(ids.contains(500001) && ids.contains(702101) && ids.contains(610001) && ids.contains(710001));
    EXPECT_EQ(categories, (QSet<int>{5, 6}));

    // Everyone is in the unit-wide group, which no list names: a listed group is logged into
    // as "<gid>", and the IM server knows this one as "<unit id>-u" only.
    const QString noClass = jobNumberLogin(kNoClassNumber, kNoClassPassword);
    for (const QString& path : {u"/group/deptgroups"_s, u"/group/classgroups"_s}) {
        SCOPED_TRACE(path.toStdString());
        const HttpResult none = getAs(noClass, path);
        EXPECT_EQ(none.status, 404);
        EXPECT_TRUE(none.hasMessage());
    }
    for (const auto& group : get(u"/group/deptgroups"_s).json()[u"groups"_s].toArray())
        EXPECT_NE(group[u"gid"_s].toInteger(), seed::kUnitId);
}

TEST_F(GroupRestTest, SearchByIdAndByKeyPagesUntil404)
{
    const HttpResult byId = get(u"/group/search?gid=%1&start=0&size=20"_s.arg(kFirstPersonalGroup));
    ASSERT_EQ(byId.status, 200);
    EXPECT_EQ(idsOf(byId.json()[u"groups"_s].toArray()), QList<qint64>{kFirstPersonalGroup});
    EXPECT_EQ(get(u"/group/search?gid=%1&start=20&size=20"_s.arg(kFirstPersonalGroup)).status, 404);
    EXPECT_EQ(get(u"/group/search?gid=600001&start=0&size=20"_s).status, 404) << "a discussion is found by no one";

    // "读书会" names every eighth personal group and some clubs: pages of 20 until a 404.
    QSet<qint64> found;
    int start = 0;
    for (;; start += 20) {
        const HttpResult page = get(u"/group/search?key=%E8%AF%BB%E4%B9%A6%E4%BC%9A&start=%1&size=20"_s.arg(start));
        if (page.status == 404)
            break;
        ASSERT_EQ(page.status, 200);
        const QJsonArray groups = page.json()[u"groups"_s].toArray();
        EXPECT_LE(groups.size(), 20);
        for (const auto& group : groups) {
            EXPECT_TRUE(group[u"gname"_s].toString().contains(u"读书会"_s));
            found.insert(group[u"gid"_s].toInteger());
        }
    }
    EXPECT_GT(start, 20) << "more than one page";
    EXPECT_GE(found.size(), 250 / 8);
    EXPECT_EQ(get(u"/group/search?start=0&size=20"_s).status, 400);
}

TEST_F(GroupRestTest, TheLargeGroupsMembersComeInFivePagesOfTwoHundred)
{
    QSet<qint64> members;
    QMap<int, int> grades;
    for (int start = 0; start <= kLargeGroupMembers; start += 200) {
        const HttpResult page = get(u"/group/members?gid=%1&start=%2&size=200"_s.arg(kLargeGroup).arg(start));
        ASSERT_EQ(page.status, 200);
        EXPECT_EQ(page.json()[u"total"_s].toInt(), kLargeGroupMembers);
        const QJsonArray data = page.json()[u"data"_s].toArray();
        EXPECT_EQ(data.size(), start < kLargeGroupMembers ? 200 : 0);
        for (const auto& member : data) {
            members.insert(member[u"uid"_s].toInteger());
            ++grades[member[u"grade"_s].toInt()];
            EXPECT_FALSE(member[u"nick"_s].toString().isEmpty());
        }
    }
    EXPECT_EQ(members.size(), kLargeGroupMembers);
    EXPECT_EQ(grades.value(3), 1);
    EXPECT_EQ(grades.value(2), 2);
    EXPECT_TRUE(members.contains(qint64(seed::kTeacherUid)));

    const QJsonArray mine = get(u"/group/memberinfos?gid=%1&uid=%2"_s.arg(kLargeGroup).arg(seed::kTeacherUid)).jsonArray();
    ASSERT_EQ(mine.size(), 1);
    EXPECT_EQ(mine[0][u"grade"_s].toInt(), 3);
    EXPECT_TRUE(get(u"/group/memberinfos?gid=%1&uid=999999999"_s.arg(kLargeGroup)).jsonArray().isEmpty());
}

TEST_F(GroupRestTest, CreatingAnswers201UntilTheOwnersLimitThen406)
{
    const QString sid = jobNumberLogin(kNoClassNumber, kNoClassPassword);
    const QJsonObject group{{u"gname"_s, u"羽毛球小组"_s}, {u"introduction"_s, u"周三打球"_s}, {u"joinperm"_s, 1}, {u"category"_s, 2}};
    QList<qint64> created;
    HttpResult answer;
    for (int i = 0; i < 20; ++i) {
        answer = postAs(sid, u"/group/create"_s, group);
        if (answer.status != 201)
            break;
        created.append(answer.json()[u"gid"_s].toInteger());
    }
    EXPECT_EQ(answer.status, 406);
    EXPECT_TRUE(answer.hasMessage());
    ASSERT_FALSE(created.isEmpty());
    EXPECT_LE(created.size(), 10);

    const QJsonObject info = getAs(sid, u"/group/info?gid=%1"_s.arg(created.first())).json();
    EXPECT_EQ(info[u"gname"_s].toString(), u"羽毛球小组"_s);
    EXPECT_EQ(info[u"creatorid"_s].toInteger(), 200005);
    EXPECT_EQ(info[u"membernum"_s].toInt(), 1);
    EXPECT_EQ(info[u"joinperm"_s].toInt(), 1);
    EXPECT_TRUE(idsOf(getAs(sid, u"/group/list"_s).json()[u"data"_s].toArray()).contains(created.last()));
}

TEST_F(GroupRestTest, DiscussionsTakeTwentyMembersAndThenAnswer409)
{
    // The creator comes last in the list.
    QJsonArray founders;
    for (qint64 uid = 200020; uid < 200025; ++uid)
        founders.append(uid);
    founders.append(qint64(seed::kTeacherUid));
    const HttpResult created = postAs(m_sid, u"/discussion/create"_s, {{u"gname"_s, u"教研讨论"_s}, {u"uid"_s, founders}});
    ASSERT_EQ(created.status, 201) << created.body.toStdString();
    const qint64 gid = created.json()[u"gid"_s].toInteger();
    EXPECT_EQ(get(u"/discussion/info?gid=%1"_s.arg(gid)).json()[u"user_count"_s].toInt(), 6);
    EXPECT_TRUE(idsOf(get(u"/discussion/list"_s).json()[u"groups"_s].toArray()).contains(gid));

    QJsonArray more;
    for (qint64 uid = 200030; uid < 200044; ++uid)
        more.append(uid);
    EXPECT_EQ(postAs(m_sid, u"/discussion/add"_s, {{u"gid"_s, gid}, {u"uid"_s, more}}).status, 200);
    const QJsonArray members = get(u"/discussion/memberlist?gid=%1"_s.arg(gid)).json()[u"members"_s].toArray();
    ASSERT_EQ(members.size(), 20);
    EXPECT_EQ(members[0][u"uid"_s].toInteger(), qint64(seed::kTeacherUid));
    EXPECT_FALSE(members[0][u"username"_s].toString().isEmpty());
    const HttpResult full = postAs(m_sid, u"/discussion/add"_s, {{u"gid"_s, gid}, {u"uid"_s, QJsonArray{200050}}});
    EXPECT_EQ(full.status, 409);
    EXPECT_TRUE(full.hasMessage());

    // A member takes out only itself; the owner anyone.
    const QString member = jobNumberLogin(u"T2020"_s, u"tv200020"_s);
    EXPECT_EQ(postAs(member, u"/discussion/quit"_s, {{u"gid"_s, gid}, {u"uid"_s, QJsonArray{200021}}}).status, 403);
    EXPECT_EQ(postAs(member, u"/discussion/quit"_s, {{u"gid"_s, gid}, {u"uid"_s, QJsonArray{200020}}}).status, 200);
    EXPECT_EQ(postAs(m_sid, u"/discussion/quit"_s, {{u"gid"_s, gid}, {u"uid"_s, QJsonArray{200021}}}).status, 200);
    EXPECT_EQ(get(u"/discussion/info?gid=%1"_s.arg(gid)).json()[u"user_count"_s].toInt(), 18);
    EXPECT_EQ(getAs(member, u"/discussion/memberlist?gid=%1"_s.arg(gid)).status, 403);
}

TEST_F(GroupRestTest, RefusalsSayWhy)
{
    const struct {
        const char* name;
        QByteArray method;
        QString path;
        QJsonObject body;
        int status;
    } cases[] = {
        {"no such group", "GET", u"/group/members?gid=4000000"_s, {}, 404},
        {"a gid above 32 bits", "GET", u"/group/members?gid=4294967296"_s, {}, 400},
        {"a group one is not in", "GET", u"/group/members?gid=500002"_s, {}, 403},
        {"a discussion asked as a group", "GET", u"/group/members?gid=600001"_s, {}, 404},
        {"a group asked as a discussion", "GET", u"/discussion/memberlist?gid=500001"_s, {}, 404},
        {"a page size of 0", "GET", u"/group/list?size=0"_s, {}, 400},
        {"a group without a name", "POST", u"/group/create"_s, jsonOf(R"({"joinperm": 1, "category": 2})"), 400},
        {"a join permission of 3", "POST", u"/group/create"_s, jsonOf(R"({"gname": "x", "joinperm": 3, "category": 2})"), 400},
        {"a discussion category", "POST", u"/group/create"_s, jsonOf(R"({"gname": "x", "joinperm": 1, "category": 3842})"), 400},
        {"a discussion of one", "POST", u"/discussion/create"_s, jsonOf(R"({"gname": "x", "uid": [200001]})"), 400},
        {"a discussion with nobody", "POST", u"/discussion/create"_s, jsonOf(R"({"gname": "x", "uid": [999999999]})"), 404},
        {"uids that are no list", "POST", u"/discussion/add"_s, jsonOf(R"({"gid": 600001, "uid": "200002"})"), 400},
    };
    for (const auto& c : cases) {
        const HttpResult result = c.method == "GET" ? get(c.path) : postAs(m_sid, c.path, c.body);
        EXPECT_EQ(result.status, c.status) << c.name << ": " << result.body.toStdString();
        EXPECT_TRUE(result.hasMessage()) << c.name;
    }
    EXPECT_EQ(http().get(u"/group/list"_s).status, 401);
    EXPECT_EQ(http().postJson(u"/discussion/create"_s, jsonOf(R"({"gname": "x", "uid": [200002]})")).status, 401);
}

} // namespace
