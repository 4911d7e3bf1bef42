#include "DevServerFixture.h"

#include <QDateTime>
#include <QImage>
#include <QTimeZone>
#include <QUrlQuery>

using namespace devserver_test;

namespace {

class UserServiceTest : public DevServerTest {
protected:
    void SetUp() override
    {
        DevServerTest::SetUp();
        m_sid = jobNumberLogin(seed::kStudentNumber, seed::kStudentPassword);
        ASSERT_FALSE(m_sid.isEmpty());
    }
    HttpResult get(const QString& pathAndQuery) { return http().get(pathAndQuery, TestHttpClient::sessionCookie(m_sid)); }
    HttpResult modify(const QJsonObject& body)
    {
        return http().postJson(QStringLiteral("/user/modi"), body, TestHttpClient::sessionCookie(m_sid));
    }

    QString m_sid;
};

} // namespace

TEST_F(UserServiceTest, ProfileAndItsExtension)
{
    const HttpResult info = get(QStringLiteral("/user/info?uid=200001"));
    ASSERT_EQ(info.status, 200);
    const QJsonObject profile = info.json();
    EXPECT_EQ(profile.value(QStringLiteral("uid")).toInteger(), 200001);
    EXPECT_EQ(profile.value(QStringLiteral("username")).toString(), QStringLiteral("张子涵"));
    EXPECT_EQ(profile.value(QStringLiteral("workid")).toString(), seed::kTeacherJobNumber);
    EXPECT_EQ(profile.value(QStringLiteral("wem_uid")).toInteger(), qint64(seed::kTeacherWemUid));
    EXPECT_EQ(profile.value(QStringLiteral("type")).toInt(), 1);

    const HttpResult extension = get(QStringLiteral("/user/infoext?uid=200001&extra=1"));
    ASSERT_EQ(extension.status, 200);
    const QJsonObject more = extension.jsonArray().at(0).toObject();
    EXPECT_EQ(more.value(QStringLiteral("unitname")).toString(), QStringLiteral("屿南大学"));
    EXPECT_EQ(more.value(QStringLiteral("duty")).toString(), QStringLiteral("教授"));
    // The join date as the client reads it: seconds since 1970 in decimal text (the day's
    // midnight in China).
    EXPECT_EQ(more.value(QStringLiteral("joindate")).toString(),
              QString::number(QDateTime(QDate(2010, 9, 1), QTime(0, 0), QTimeZone(8 * 3600)).toSecsSinceEpoch()));

    const struct {
        const char* query;
        int status;
    } cases[] = {{"/user/info?uid=999", 404}, {"/user/info?uid=abc", 400}, {"/user/info", 400}, {"/user/infoext?uid=-1", 400}};
    for (const auto& c : cases) {
        const HttpResult result = get(QString::fromLatin1(c.query));
        EXPECT_EQ(result.status, c.status) << c.query;
        EXPECT_TRUE(result.hasMessage()) << c.query;
    }
}

TEST_F(UserServiceTest, AvatarUrlsPointAtPicturesThatLoad)
{
    const HttpResult urls = get(QStringLiteral("/face/url?uids=100001,200001,999&size=f100"));
    ASSERT_EQ(urls.status, 200);
    const QJsonArray avatars = urls.jsonArray();
    ASSERT_EQ(avatars.size(), 2) << "unknown uids are left out";
    const QJsonObject first = avatars.at(0).toObject();
    EXPECT_EQ(first.value(QStringLiteral("uid")).toInteger(), 100001);
    EXPECT_GT(first.value(QStringLiteral("updatetime")).toInteger(), 0);
    const QUrl url(first.value(QStringLiteral("url")).toString());
    EXPECT_EQ(url.port(), server().port());
    const HttpResult picture = get(url.path() + QLatin1Char('?') + url.query());
    ASSERT_EQ(picture.status, 200);
    EXPECT_EQ(picture.header("Content-Type"), "image/png");
    EXPECT_EQ(QImage::fromData(picture.body, "PNG").size(), QSize(100, 100));

    QStringList many;
    for (int i = 0; i < 51; ++i)
        many.append(QString::number(100001 + i));
    EXPECT_EQ(get(QStringLiteral("/face/url?size=f100&uids=") + many.join(QLatin1Char(','))).status, 400);
    EXPECT_EQ(get(QStringLiteral("/face/url?uids=100001&size=f99")).status, 400);
}

TEST_F(UserServiceTest, PicturesComeInTheirSizes)
{
    const struct {
        const char* query;
        int status;
        QSize size;
    } cases[] = {
        {"/face?uid=100001&size=f40", 200, {40, 40}},
        {"/face?uid=100001&size=f640", 200, {640, 640}},
        {"/show?uid=100001&size=f0", 200, {150, 200}},
        {"/photowall?uid=100001&size=f300", 200, {300, 400}},
        {"/show?uid=100002&size=f0", 404, {}}, // no show picture
        {"/face?uid=999&size=f40", 404, {}},
        {"/face?uid=100001&size=big", 400, {}},
    };
    for (const auto& c : cases) {
        const HttpResult result = get(QString::fromLatin1(c.query));
        EXPECT_EQ(result.status, c.status) << c.query;
        if (c.status == 200) {
            EXPECT_EQ(QImage::fromData(result.body, "PNG").size(), c.size) << c.query;
        } else {
            EXPECT_TRUE(result.hasMessage()) << c.query;
        }
    }
    EXPECT_EQ(get(QStringLiteral("/face?uid=100001&size=f40")).body, get(QStringLiteral("/face?uid=100001&size=f40")).body);
    EXPECT_NE(get(QStringLiteral("/face?uid=100001&size=f40")).body, get(QStringLiteral("/face?uid=100002&size=f40")).body);
}

TEST_F(UserServiceTest, ChangesArePagedAfterTheGivenTimes)
{
    const HttpResult all = get(QStringLiteral("/show/update?pos=0&size=200&updatetime=0&updatetime1=0"));
    ASSERT_EQ(all.status, 200);
    const int total = all.json().value(QStringLiteral("total")).toInt();
    EXPECT_EQ(total, all.json().value(QStringLiteral("data")).toArray().size());
    EXPECT_GE(total, 40);

    const HttpResult page = get(QStringLiteral("/show/update?pos=10&size=5&updatetime=0&updatetime1=0"));
    EXPECT_EQ(page.json().value(QStringLiteral("total")).toInt(), total);
    EXPECT_EQ(page.json().value(QStringLiteral("data")).toArray().size(), 5);
    EXPECT_EQ(page.json().value(QStringLiteral("data")).toArray().at(0), all.json().value(QStringLiteral("data")).toArray().at(10));

    // After the newest stored times nothing is new until someone changes their avatar.
    const QString late = QStringLiteral("updatetime=4000000000&updatetime1=4000000000");
    EXPECT_EQ(get(QStringLiteral("/show/update?pos=0&size=200&") + late).json().value(QStringLiteral("total")).toInt(), 0);
    EXPECT_EQ(modify({{QStringLiteral("uid"), qint64(seed::kStudentUid)}, {QStringLiteral("sysavatar"), 3}}).status, 200);
    const QJsonObject changed = get(QStringLiteral("/show/update?pos=0&size=200&updatetime=1710000000&updatetime1=4000000000")).json();
    ASSERT_EQ(changed.value(QStringLiteral("total")).toInt(), 1);
    EXPECT_EQ(changed.value(QStringLiteral("data")).toArray().at(0).toObject().value(QStringLiteral("uid")).toInteger(), 100001);

    EXPECT_EQ(get(QStringLiteral("/show/update?pos=x&size=200")).status, 400);
    EXPECT_EQ(get(QStringLiteral("/show/update?pos=0&size=201")).status, 400);
}

TEST_F(UserServiceTest, ModifyChangesOnlyTheSessionUsersOwnProfileAndOnlyWhenEveryFieldIsGood)
{
    const qint64 uid = qint64(seed::kStudentUid);
    EXPECT_EQ(modify({{QStringLiteral("uid"), uid}, {QStringLiteral("signature"), QStringLiteral("新签名")},
                      {QStringLiteral("gender"), 2}, {QStringLiteral("site"), QStringLiteral("https://example.edu.cn")}})
                  .status,
              200);
    EXPECT_EQ(get(QStringLiteral("/user/info?uid=100001")).json().value(QStringLiteral("signature")).toString(),
              QStringLiteral("新签名"));
    EXPECT_EQ(get(QStringLiteral("/user/infoext?uid=100001&extra=1")).jsonArray().at(0).toObject().value(QStringLiteral("site")).toString(),
              QStringLiteral("https://example.edu.cn"));

    const struct {
        const char* what;
        QJsonObject body;
        int status;
    } cases[] = {
        {"another user", {{QStringLiteral("uid"), 200001}, {QStringLiteral("signature"), QStringLiteral("x")}}, 403},
        {"no field", {{QStringLiteral("uid"), uid}}, 400},
        {"unknown field", {{QStringLiteral("uid"), uid}, {QStringLiteral("password"), QStringLiteral("x")}}, 400},
        {"wrong kind", {{QStringLiteral("uid"), uid}, {QStringLiteral("signature"), QStringLiteral("y")}, {QStringLiteral("gender"), QStringLiteral("女")}}, 400},
        {"no uid", {{QStringLiteral("signature"), QStringLiteral("x")}}, 400},
    };
    for (const auto& c : cases) {
        const HttpResult result = modify(c.body);
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_TRUE(result.hasMessage()) << c.what;
    }
    EXPECT_EQ(get(QStringLiteral("/user/info?uid=100001")).json().value(QStringLiteral("signature")).toString(),
              QStringLiteral("新签名"))
        << "a refused change leaves the profile as it was";
}

TEST_F(UserServiceTest, SearchFindsPeopleByNameSpellingAndNumber)
{
    const auto search = [this](const QString& keyword, const QString& paging = QStringLiteral("start=0&size=100")) {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("keyword"), QString::fromUtf8(QUrl::toPercentEncoding(keyword)));
        return get(QStringLiteral("/search/user?") + query.toString(QUrl::FullyEncoded) + QLatin1Char('&') + paging);
    };
    const HttpResult byName = search(QStringLiteral("张子涵"));
    ASSERT_EQ(byName.status, 200);
    EXPECT_EQ(byName.json().value(QStringLiteral("total")).toInt(), 2) << "the teacher's two identities";
    EXPECT_EQ(search(QStringLiteral("ZHANGLEI")).json().value(QStringLiteral("total")).toInt(), 1);
    EXPECT_EQ(search(seed::kStudentNumber).json().value(QStringLiteral("data")).toArray().at(0).toObject()
                  .value(QStringLiteral("uid")).toInteger(),
              qint64(seed::kStudentUid));
    const HttpResult paged = search(QStringLiteral("2021"), QStringLiteral("start=3&size=4"));
    EXPECT_EQ(paged.json().value(QStringLiteral("total")).toInt(), 74); // the student numbers of classes 2101 and 2102
    EXPECT_EQ(paged.json().value(QStringLiteral("data")).toArray().size(), 4);
    EXPECT_EQ(search(QStringLiteral("   ")).status, 400);
    EXPECT_EQ(search(QStringLiteral("x"), QStringLiteral("start=0&size=0")).status, 400);
}
