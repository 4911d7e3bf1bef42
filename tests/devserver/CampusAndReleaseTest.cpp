#include "DevServerFixture.h"

#include "devserver/core/ClientConfig.h"
#include "devserver/core/detail/ReleaseService.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace devserver_test;

namespace {

class CampusTest : public DevServerTest {
protected:
    HttpResult get(const QString& sid, const QString& pathAndQuery)
    {
        return http().get(pathAndQuery, TestHttpClient::sessionCookie(sid));
    }
};

const QString kReleaseQuery = QStringLiteral("/api/release?appid=1&product=tovane&cver=1000000&type=");

} // namespace

TEST_F(CampusTest, SeededStudentsAreGuidedUntilTheSwitchSaysOtherwise)
{
    const QString sid = jobNumberLogin(seed::kStudentNumber, seed::kStudentPassword);
    const HttpResult record = get(sid, QStringLiteral("/api/class/studentinfo?uid=100001"));
    ASSERT_EQ(record.status, 200);
    EXPECT_TRUE(record.json().value(QStringLiteral("wizard")).toBool());
    EXPECT_EQ(record.json().value(QStringLiteral("class_id")).toInt(), 2101);

    control(QStringLiteral("/control/users/100001"), {{QStringLiteral("guided"), false}});
    EXPECT_FALSE(get(sid, QStringLiteral("/api/class/studentinfo?uid=100001")).json().value(QStringLiteral("wizard")).toBool(true));
    EXPECT_EQ(get(sid, QStringLiteral("/api/class/studentinfo?uid=200001")).status, 404) << "staff have no student record";
    EXPECT_EQ(get(sid, QStringLiteral("/api/class/studentinfo?uid=x")).status, 400);
}

TEST_F(CampusTest, PassAccountsHaveABoundMobileUntilTheSwitchSaysOtherwise)
{
    const QString sid = jobNumberLogin(seed::kTeacherJobNumber, seed::kTeacherPassword);
    const HttpResult bound = get(sid, QStringLiteral("/zqsoap/getsecphone/900001"));
    ASSERT_EQ(bound.status, 200);
    EXPECT_EQ(bound.json().value(QStringLiteral("secphone")).toString(), QStringLiteral("139****0001"));
    EXPECT_EQ(get(sid, QStringLiteral("/zqsoap/getsecphone/900040")).status, 204) << "the seed's one unbound parent";

    control(QStringLiteral("/control/users/200001"), {{QStringLiteral("boundMobile"), false}});
    EXPECT_EQ(get(sid, QStringLiteral("/zqsoap/getsecphone/900001")).status, 204);
    EXPECT_EQ(get(sid, QStringLiteral("/zqsoap/getsecphone/123")).status, 404);
    EXPECT_EQ(get(sid, QStringLiteral("/zqsoap/getsecphone/abc")).status, 400);
    EXPECT_EQ(http().get(QStringLiteral("/zqsoap/getsecphone/900001")).status, 401);
}

TEST_F(CampusTest, TodaysSignInStatusSaysNotSignedInToASession)
{
    const QString sid = jobNumberLogin(seed::kStudentNumber, seed::kStudentPassword);
    const HttpResult status =
        http().postJson(QStringLiteral("/ajax/sign/gettodaystatus"), QJsonObject{}, TestHttpClient::sessionCookie(sid));
    ASSERT_EQ(status.status, 200) << status.body.toStdString();
    EXPECT_EQ(status.json(), (QJsonObject{{QStringLiteral("code"), 200}, {QStringLiteral("msg"), QString()}, {QStringLiteral("status"), 0}}));
    EXPECT_EQ(http().postJson(QStringLiteral("/ajax/sign/gettodaystatus"), QJsonObject{}).status, 401);
}

TEST_F(CampusTest, TheReleaseServiceAnswersBeforeLoginAndTakesAScriptedReply)
{
    const HttpResult current = http().get(kReleaseQuery + QStringLiteral("json"));
    ASSERT_EQ(current.status, 200);
    EXPECT_EQ(current.json().value(QStringLiteral("ver")).toInteger(),
              devserver::detail::ReleaseService::versionNumber(QStringLiteral(TOVANE_PROJECT_VERSION)));
    EXPECT_FALSE(current.json().value(QStringLiteral("isforce")).toBool(true));

    const HttpResult manifest = http().get(kReleaseQuery + QStringLiteral("plist"));
    ASSERT_EQ(manifest.status, 200);
    EXPECT_TRUE(manifest.body.contains("<key>items</key>"));
    EXPECT_TRUE(manifest.body.contains("software-package"));

    const QJsonObject newer{{QStringLiteral("ver"), 90000000}, {QStringLiteral("vername"), QStringLiteral("9.0.0")},
                            {QStringLiteral("isforce"), true}, {QStringLiteral("notes"), QStringLiteral("必须升级")}};
    control(QStringLiteral("/control/release"), {{QStringLiteral("status"), 200}, {QStringLiteral("body"), newer}});
    EXPECT_EQ(http().get(kReleaseQuery + QStringLiteral("json")).json(), newer);
    control(QStringLiteral("/control/release"), {{QStringLiteral("status"), 500}, {QStringLiteral("body"), QJsonObject{{QStringLiteral("msg"), QStringLiteral("维护中")}}}});
    EXPECT_EQ(http().get(kReleaseQuery + QStringLiteral("json")).status, 500);
    control(QStringLiteral("/control/release"), {{QStringLiteral("default"), true}});
    EXPECT_EQ(http().get(kReleaseQuery + QStringLiteral("json")).json(), current.json());

    for (const char* bad : {"/api/release", "/api/release?appid=x&product=tovane&cver=1&type=json",
                            "/api/release?appid=1&product=tovane&cver=1&type=xml"})
        EXPECT_EQ(http().get(QString::fromLatin1(bad)).status, 400) << bad;
}

TEST_F(CampusTest, TheAppStoreLookupKnowsOnlyTheProductsId)
{
    const HttpResult known = http().get(QStringLiteral("/lookup?id=") + devserver::ClientConfig::kAppStoreId);
    ASSERT_EQ(known.status, 200);
    EXPECT_EQ(known.json().value(QStringLiteral("resultCount")).toInt(), 1);
    const QJsonObject result = known.json().value(QStringLiteral("results")).toArray().first().toObject();
    EXPECT_EQ(result.value(QStringLiteral("version")).toString(), QStringLiteral(TOVANE_PROJECT_VERSION));
    EXPECT_EQ(QString::number(result.value(QStringLiteral("trackId")).toInteger()), devserver::ClientConfig::kAppStoreId);

    const HttpResult unknown = http().get(QStringLiteral("/lookup?id=7"));
    ASSERT_EQ(unknown.status, 200);
    EXPECT_EQ(unknown.json().value(QStringLiteral("resultCount")).toInt(), 0);
    EXPECT_TRUE(unknown.json().value(QStringLiteral("results")).toArray().isEmpty());
    EXPECT_EQ(http().get(QStringLiteral("/lookup?id=abc")).status, 400);
    EXPECT_EQ(http().get(QStringLiteral("/lookup")).status, 400);
}

TEST(ReleaseVersionNumber, FoldsDottedVersionsTheWayTheClientDoes)
{
    const struct {
        const char* version;
        qint64 number;
    } cases[] = {{"2.1.0", 2010000}, {"2.1", 2010000}, {"0.1.0", 1000000}, {"0", 0}, {"10.0.1", 10000100}};
    for (const auto& c : cases)
        EXPECT_EQ(devserver::detail::ReleaseService::versionNumber(QString::fromLatin1(c.version)), c.number) << c.version;
}
