#include "DevServerFixture.h"

#include <QImage>

using namespace devserver_test;

namespace {

// 张磊: home region 350200 (厦门), high school 35020001 (厦门第一中学), class 2101.
constexpr quint64 kFreshman = 100031; // 林小雨, who has not done the guide
const QString kFreshmanNumber = QStringLiteral("2025110101");

class GuideAndSearchTest : public DevServerTest {
protected:
    void SetUp() override
    {
        DevServerTest::SetUp();
        m_cookie = TestHttpClient::sessionCookie(jobNumberLogin(seed::kStudentNumber, seed::kStudentPassword));
    }
    HttpResult post(const QString& path, const QJsonObject& body) { return http().postJson(path, body, m_cookie); }
    HttpResult get(const QString& path) { return http().get(path, m_cookie); }
    QJsonObject studentInfo(quint64 uid) { return get(QStringLiteral("/api/class/studentinfo?uid=%1").arg(uid)).json(); }

    static QList<qint64> uids(const QJsonArray& people)
    {
        QList<qint64> found;
        for (const auto& person : people)
            found.append(person.toObject().value(QStringLiteral("uid")).toInteger());
        return found;
    }

    TestHttpClient::Headers m_cookie;
};

} // namespace

TEST_F(GuideAndSearchTest, TheGuidePictureIsAUrlThatServesAPicture)
{
    const HttpResult reply = post(QStringLiteral("/api/guide/getpic"), {{QStringLiteral("type"), QStringLiteral("iOS_large")},
                                                                       {QStringLiteral("unit_id"), qint64(seed::kUnitId)}});
    ASSERT_EQ(reply.status, 200);
    const QUrl url(reply.json().value(QStringLiteral("url")).toString());
    ASSERT_TRUE(url.isValid());
    EXPECT_GT(reply.json().value(QStringLiteral("time")).toInteger(), 0);
    EXPECT_FALSE(QImage::fromData(get(url.path() + QLatin1Char('?') + url.query()).body).isNull());
    EXPECT_EQ(post(QStringLiteral("/api/guide/getpic"), {{QStringLiteral("type"), QStringLiteral("iOS_large")}, {QStringLiteral("unit_id"), 9999}}).status,
              404);
    EXPECT_EQ(http().postJson(QStringLiteral("/api/guide/getpic"), {{QStringLiteral("type"), QStringLiteral("iOS_large")}}).status, 401);
}

TEST_F(GuideAndSearchTest, SetInfoStoresTheCodesAndNamesSchoolMatesBeforeTownsmenNeverTheAsker)
{
    const HttpResult reply = post(QStringLiteral("/api/guide/setinfo"), {{QStringLiteral("areacode"), 330100},
                                                                        {QStringLiteral("highschoolcode"), QStringLiteral("33010001")},
                                                                        {QStringLiteral("top"), 50},
                                                                        {QStringLiteral("showcount"), 1}});
    ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
    const QJsonObject info = reply.json().value(QStringLiteral("info")).toObject();
    EXPECT_EQ(info.value(QStringLiteral("areacode")).toString(), QStringLiteral("330100"));
    const int mates = info.value(QStringLiteral("classmatenum")).toInt();
    const int townsmen = info.value(QStringLiteral("townsmennum")).toInt();
    EXPECT_GT(mates, 0);
    EXPECT_GT(townsmen, 0);
    const QJsonArray people = reply.json().value(QStringLiteral("data")).toArray();
    ASSERT_EQ(people.size(), mates + townsmen);
    EXPECT_FALSE(uids(people).contains(qint64(seed::kStudentUid)));
    for (qsizetype i = 0; i < people.size(); ++i)
        EXPECT_EQ(people.at(i).toObject().value(QStringLiteral("relationship")).toInt(), i < mates ? 2 : 1) << i;

    // "top" cuts the list; the stored codes show in the student record.
    const HttpResult three = post(QStringLiteral("/api/guide/setinfo"), {{QStringLiteral("top"), 3}});
    EXPECT_EQ(three.json().value(QStringLiteral("data")).toArray().size(), std::min(3, mates + townsmen));
    EXPECT_EQ(studentInfo(seed::kStudentUid).value(QStringLiteral("nativecode")).toString(), QStringLiteral("330100"));
    EXPECT_EQ(studentInfo(seed::kStudentUid).value(QStringLiteral("highschoolcode")).toString(), QStringLiteral("33010001"));
    EXPECT_EQ(post(QStringLiteral("/api/guide/setinfo"), {{QStringLiteral("areacode"), 12}}).status, 400);
    EXPECT_EQ(studentInfo(seed::kStudentUid).value(QStringLiteral("nativecode")).toString(), QStringLiteral("330100"));
}

TEST_F(GuideAndSearchTest, StudentSearchMeetsEveryConditionGivenAndPagesFromOne)
{
    struct Case {
        const char* what;
        QString query;
        int atLeast;
    };
    const QList<Case> cases{{"gender alone", QStringLiteral("gender=2"), 20},
                            {"grade", QStringLiteral("grade=2025"), 17},
                            {"province of the region", QStringLiteral("nativecode=350000"), 5},
                            {"college and high school", QStringLiteral("college=11&highschool=35020001"), 1}};
    for (const Case& c : cases) {
        const HttpResult reply = get(QStringLiteral("/api/student/search?%1&size=100&page=1").arg(c.query));
        ASSERT_EQ(reply.status, 200) << c.what;
        const QJsonArray found = reply.json().value(QStringLiteral("data")).toArray();
        EXPECT_GE(found.size(), c.atLeast) << c.what;
        for (const auto& value : found) {
            const QJsonObject person = value.toObject();
            EXPECT_NE(person.value(QStringLiteral("uid")).toInteger(), qint64(seed::kStudentUid)) << c.what;
            if (c.query.startsWith(QLatin1String("gender")))
                EXPECT_EQ(person.value(QStringLiteral("gender")).toInt(), 2) << c.what;
            if (c.query.startsWith(QLatin1String("grade")))
                EXPECT_EQ(person.value(QStringLiteral("grade")).toString(), QStringLiteral("2025")) << c.what;
            if (c.query.startsWith(QLatin1String("nativecode")))
                EXPECT_TRUE(person.value(QStringLiteral("nativecode")).toString().startsWith(QLatin1String("35"))) << c.what;
        }
    }
    const QJsonObject all = get(QStringLiteral("/api/student/search?size=20&page=1")).json();
    EXPECT_EQ(all.value(QStringLiteral("total")).toInt(), 110); // every student but the asker
    EXPECT_EQ(get(QStringLiteral("/api/student/search?size=20&page=3")).json().value(QStringLiteral("data")).toArray().size(), 20);
    EXPECT_EQ(get(QStringLiteral("/api/student/search?size=20&page=6")).json().value(QStringLiteral("data")).toArray().size(), 10);
    EXPECT_EQ(get(QStringLiteral("/api/student/search?size=20&page=0")).status, 400);
}

TEST_F(GuideAndSearchTest, FriendApplicationsAreFiledAndShowAsFollowedInTheSearches)
{
    // Two freshmen, whom the seeded student follows not yet.
    const QString path = QStringLiteral("/friend/friendapply");
    EXPECT_EQ(post(path, {{QStringLiteral("fid"), QJsonArray{100031, 404404}}, {QStringLiteral("flag"), QStringLiteral("auto")}}).status, 404);
    EXPECT_EQ(post(path, {{QStringLiteral("fid"), QJsonArray{100031}}, {QStringLiteral("flag"), QStringLiteral("ask")}}).status, 400);
    ASSERT_EQ(post(path, {{QStringLiteral("fid"), QJsonArray{100031, 100032}}, {QStringLiteral("flag"), QStringLiteral("auto")}}).status, 200);

    const QJsonArray byName = get(QStringLiteral("/api/search/users?keyword=%1").arg(QString::fromUtf8(QUrl::toPercentEncoding(QStringLiteral("林小雨")))))
                                  .json()
                                  .value(QStringLiteral("data"))
                                  .toArray();
    ASSERT_FALSE(byName.isEmpty());
    EXPECT_EQ(byName.first().toObject().value(QStringLiteral("isfollow")).toInt(), 1);
    const QJsonArray inSearch = get(QStringLiteral("/api/student/search?grade=2025&size=100&page=1")).json().value(QStringLiteral("data")).toArray();
    ASSERT_FALSE(inSearch.isEmpty());
    for (const auto& value : inSearch) {
        const qint64 uid = value.toObject().value(QStringLiteral("uid")).toInteger();
        EXPECT_EQ(value.toObject().value(QStringLiteral("isfollow")).toInt(), uid == 100031 || uid == 100032 ? 1 : 0) << uid;
    }
}

TEST_F(GuideAndSearchTest, FriendSearchAnswersANumberSinglyANameAsAListAndNothingWith400)
{
    const QJsonObject single = get(QStringLiteral("/api/search/users?keyword=2021110102")).json();
    EXPECT_FALSE(single.contains(QStringLiteral("total")));
    EXPECT_EQ(single.value(QStringLiteral("uid")).toInteger(), 100002);
    EXPECT_EQ(single.value(QStringLiteral("username")).toString(), QStringLiteral("王刚"));
    EXPECT_EQ(get(QStringLiteral("/api/search/users?keyword=T2001")).json().value(QStringLiteral("uid")).toInteger(), qint64(seed::kTeacherUid));

    const QJsonObject list = get(QStringLiteral("/api/search/users?keyword=zhang")).json();
    ASSERT_TRUE(list.contains(QStringLiteral("total")));
    EXPECT_EQ(list.value(QStringLiteral("total")).toInt(), list.value(QStringLiteral("data")).toArray().size());
    EXPECT_TRUE(uids(list.value(QStringLiteral("data")).toArray()).contains(qint64(seed::kStudentUid)));
    EXPECT_EQ(get(QStringLiteral("/api/search/users?keyword=nobody-by-this-name")).json().value(QStringLiteral("total")).toInt(), 0);

    const HttpResult empty = get(QStringLiteral("/api/search/users?keyword=%20"));
    EXPECT_EQ(empty.status, 400);
    EXPECT_FALSE(empty.json().value(QStringLiteral("err_msg")).toString().isEmpty());
}

TEST_F(GuideAndSearchTest, ProfileChangesShowInTheStudentRecordAndTheProfile)
{
    const QString modify = QStringLiteral("/api/student/modify");
    ASSERT_EQ(post(modify, {{QStringLiteral("uid"), qint64(seed::kStudentUid)}, {QStringLiteral("nativecode"), QStringLiteral("510100")}}).status, 200);
    EXPECT_EQ(studentInfo(seed::kStudentUid).value(QStringLiteral("nativecode")).toString(), QStringLiteral("510100"));
    ASSERT_EQ(post(modify, {{QStringLiteral("uid"), qint64(seed::kStudentUid)}, {QStringLiteral("highschoolcode"), QString()}}).status, 200);
    EXPECT_EQ(studentInfo(seed::kStudentUid).value(QStringLiteral("highschoolcode")).toString(), QString());

    struct Refusal {
        const char* what;
        QJsonObject body;
        int status;
    };
    for (const Refusal& r : {Refusal{"another uid", {{QStringLiteral("uid"), 100002}, {QStringLiteral("nativecode"), QStringLiteral("330100")}}, 403},
                             Refusal{"no region code", {{QStringLiteral("uid"), qint64(seed::kStudentUid)}, {QStringLiteral("nativecode"), QStringLiteral("33")}}, 400},
                             Refusal{"unknown key, with a good one", {{QStringLiteral("uid"), qint64(seed::kStudentUid)},
                                                                      {QStringLiteral("nativecode"), QStringLiteral("330100")},
                                                                      {QStringLiteral("password"), QStringLiteral("x")}}, 400}}) {
        EXPECT_EQ(post(modify, r.body).status, r.status) << r.what;
    }
    EXPECT_EQ(studentInfo(seed::kStudentUid).value(QStringLiteral("nativecode")).toString(), QStringLiteral("510100"));

    ASSERT_EQ(post(QStringLiteral("/api/user/signature_edit"), {{QStringLiteral("signature"), QStringLiteral("新的宣言")}}).status, 200);
    EXPECT_EQ(get(QStringLiteral("/user/info?uid=%1").arg(seed::kStudentUid)).json().value(QStringLiteral("signature")).toString(), QStringLiteral("新的宣言"));
    EXPECT_EQ(post(QStringLiteral("/api/user/signature_edit"), {{QStringLiteral("signature"), QString(129, QLatin1Char('x'))}}).status, 400);
}

TEST_F(GuideAndSearchTest, TheWizardEndsTheGuide)
{
    const auto freshman = TestHttpClient::sessionCookie(jobNumberLogin(kFreshmanNumber, QStringLiteral("tv%1").arg(kFreshman)));
    EXPECT_FALSE(http().get(QStringLiteral("/api/class/studentinfo?uid=%1").arg(kFreshman), freshman).json().value(QStringLiteral("wizard")).toBool());
    const HttpResult done = http().post(QStringLiteral("/ajax/score/initwizard"), {}, "application/json", freshman);
    ASSERT_EQ(done.status, 200);
    EXPECT_EQ(done.json().value(QStringLiteral("code")).toInt(), 200);
    EXPECT_TRUE(done.hasMessage());
    EXPECT_TRUE(http().get(QStringLiteral("/api/class/studentinfo?uid=%1").arg(kFreshman), freshman).json().value(QStringLiteral("wizard")).toBool());
}

TEST_F(GuideAndSearchTest, ScriptsOnAPrefixReachTheNewRoutes)
{
    const auto cases = scriptedReplies(200, {{QStringLiteral("code"), 417}}, {{QStringLiteral("total"), 0}});
    const QString count = QStringLiteral("/pwlqs/older/applyCoachCount/%1").arg(seed::kStudentUid);
    for (const QString& prefix : {QStringLiteral("/pwlqs/"), QStringLiteral("/api/student/")}) {
        for (const ScriptedReply& c : cases) {
            scriptPrefix(prefix, c);
            const HttpResult scripted = prefix == QLatin1String("/pwlqs/") ? get(count)
                                                                         : get(QStringLiteral("/api/student/search?size=5&page=1"));
            EXPECT_EQ(scripted.status, c.status) << c.what;
            EXPECT_TRUE(scripted.body.contains(c.contains)) << c.what << ": " << scripted.body.toStdString();
            if (c.status == 0)
                unscriptPrefix(prefix);
        }
    }
    EXPECT_EQ(get(count).json().value(QStringLiteral("total")).toInt(), 12);
}
