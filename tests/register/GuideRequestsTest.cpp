// The guide's requests against the stand-in backend: what each sends, and how its replies and
// failures reach the block.
#include "register/GuideInterface.h"
#include "register/guide/net/QNGuidingNetRequest.h"

#include "user/core/CurUserInfo.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "platform/UserDefaults.h"

#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QUrlQuery>

namespace {

// 张磊, a student of the demo seed.
constexpr quint64 kStudentUid = 100001;
const QString kStudentAccount = QStringLiteral("2021110101@1001");
const QString kStudentPassword = QStringLiteral("tv100001");

// What one request's block was told.
struct Answer {
    bool called = false;
    QString error;
    bool success = false;
    QVariant result;
    QList<FindFriendResultModel> people;
    qsizetype pageCount = -1;
};

class GuideRequestsTest : public testsupport::StandInBackendTest {
protected:
    devserver::DevServerOptions backendOptions() const override { return keepingRequests(); }

    void SetUp() override
    {
        StandInBackendTest::SetUp();
        // Reading the configuration trusts the backend's CA.
        (void)ZqBaseFileConfigManager::shareManager();
        const QString sid = testsupport::loginSession(server(), kStudentAccount, kStudentPassword);
        ASSERT_FALSE(sid.isEmpty());
        CurUserInfo& user = CurUserInfo::instance();
        user.setStrSid(sid);
        user.setQwUid(kStudentUid);
        user.setDwUnitId(1001);
        guide.handleNotifyDidLogin();
    }

    void TearDown() override
    {
        guide.handleNotifyDidLogout();
        StandInBackendTest::TearDown();
    }

    QNGuidingNetRequest::OperationBlock recordInto(Answer& answer)
    {
        return [&answer](const QNGuidingNetRequest::OperationPtr&, const QString& error, bool success,
                         const QVariant& result) {
            answer = {true, error, success, result, {}, -1};
        };
    }
    QNGuidingNetRequest::SearchBlock searchInto(Answer& answer)
    {
        return [&answer](const QNGuidingNetRequest::OperationPtr&, const QString& error, bool success,
                         const QList<FindFriendResultModel>& people, qsizetype pageCount) {
            answer = {true, error, success, {}, people, pageCount};
        };
    }
    static bool answered(const Answer& answer)
    {
        return testsupport::waitUntil([&] { return answer.called; });
    }

    // The last request the backend had on the path.
    loopback_http::HttpRequest lastRequest(const QString& path)
    {
        const auto requests = server().requests();
        for (auto it = requests.crbegin(); it != requests.crend(); ++it) {
            if (it->path() == path)
                return *it;
        }
        ADD_FAILURE() << "no request on " << path.toStdString();
        return requests.isEmpty() ? loopback_http::HttpRequest() : requests.last();
    }

    void script(const QString& path, int status, const QJsonObject& body)
    {
        control(QStringLiteral("/control/script"),
                {{QStringLiteral("path"), path}, {QStringLiteral("status"), status}, {QStringLiteral("body"), body}});
    }

    GuideInterface guide;
};

QJsonObject person(qint64 uid, int gender)
{
    return {{QStringLiteral("uid"), uid}, {QStringLiteral("name"), QStringLiteral("同学%1").arg(uid)},
            {QStringLiteral("gender"), gender}, {QStringLiteral("nativecode"), QStringLiteral("350200")},
            {QStringLiteral("grade"), QStringLiteral("2025")}, {QStringLiteral("classname"), QStringLiteral("2501")},
            {QStringLiteral("isfollow"), false}};
}

} // namespace

TEST_F(GuideRequestsTest, SetInfoSendsOnlyWhatIsSetWithTheAreaCodeAsANumber)
{
    const struct {
        QNGuideRequestParam param;
        QJsonObject body;
    } cases[] = {
        {{QString(), QString(), -1, 1}, {{QStringLiteral("showcount"), 1}}},
        {{QStringLiteral("710000"), QStringLiteral("35020001"), 5, 1},
         {{QStringLiteral("areacode"), 710000}, {QStringLiteral("highschoolcode"), QStringLiteral("35020001")},
          {QStringLiteral("top"), 5}, {QStringLiteral("showcount"), 1}}},
        {{QStringLiteral("350200"), QString(), -1, -1}, {{QStringLiteral("areacode"), 350200}}},
    };
    for (const auto& row : cases) {
        Answer answer;
        ASSERT_TRUE(QNGuidingNetRequest::netRequestGuidingInfo(row.param, recordInto(answer)));
        ASSERT_TRUE(answered(answer));
        const loopback_http::HttpRequest sent = lastRequest(QStringLiteral("/api/guide/setinfo"));
        EXPECT_EQ(sent.jsonBody().object(), row.body);
        EXPECT_TRUE(sent.jsonBody().object().value(QStringLiteral("areacode")).isDouble() || row.param.areacode.isEmpty());
        EXPECT_NE(sent.cookieValue("KIVSID"), QByteArray());
        EXPECT_EQ(sent.cookieValue("KIVSID"), sent.cookieValue("PHPSESSID"));
        EXPECT_TRUE(answer.success) << answer.error.toStdString();
        EXPECT_TRUE(answer.result.toMap().contains(QStringLiteral("info")));
    }
}

TEST_F(GuideRequestsTest, PictureStoresItsAddressAndTimeUnlessTheAddressIsEmpty)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    Answer answer;
    ASSERT_TRUE(QNGuidingNetRequest::netRequestPictureType(QStringLiteral("iOS_large"), recordInto(answer)));
    ASSERT_TRUE(answered(answer));
    ASSERT_TRUE(answer.success) << answer.error.toStdString();
    const QJsonObject sent = lastRequest(QStringLiteral("/api/guide/getpic")).jsonBody().object();
    EXPECT_EQ(sent, (QJsonObject{{QStringLiteral("type"), QStringLiteral("iOS_large")}, {QStringLiteral("unit_id"), 1001}}));
    EXPECT_TRUE(answer.error.isEmpty());
    EXPECT_EQ(defaults.objectForKey(QNGuidingNetRequest::kPictureUrlKey).toString(), answer.result.toString());
    EXPECT_EQ(defaults.objectForKey(QNGuidingNetRequest::kPictureTimeKey).toLongLong(), 1756684800);

    defaults.setObject(QStringLiteral("earlier"), QNGuidingNetRequest::kPictureUrlKey);
    script(QStringLiteral("/api/guide/getpic"), 200, {{QStringLiteral("url"), QString()}, {QStringLiteral("time"), 5}});
    answer = {};
    QNGuidingNetRequest::netRequestPictureType(QStringLiteral("iOS_large"), recordInto(answer));
    ASSERT_TRUE(answered(answer));
    EXPECT_FALSE(answer.success);
    EXPECT_EQ(answer.error, QStringLiteral("返回图片地址为空"));
    EXPECT_EQ(defaults.objectForKey(QNGuidingNetRequest::kPictureUrlKey).toString(), QStringLiteral("earlier"));
    EXPECT_EQ(defaults.objectForKey(QNGuidingNetRequest::kPictureTimeKey).toLongLong(), 1756684800);
}

TEST_F(GuideRequestsTest, SearchSendsTheSetConditionsAsOneValueEach)
{
    const struct {
        FindFriendRequestPram param;
        QByteArray target;
    } cases[] = {
        {{0, QString(), QStringLiteral("2025"), QString(), QString(), 20, 1}, "/api/student/search?grade=2025&size=20&page=1"},
        {{2, QStringLiteral("350200"), QStringLiteral(" "), QStringLiteral("11"), QStringLiteral("35020001"), 20, 2},
         "/api/student/search?gender=2&nativecode=350200&college=11&highschool=35020001&size=20&page=2"},
        {{0, QString(), QStringLiteral("a&b=c"), QString(), QString(), 20, 1},
         "/api/student/search?grade=a%26b%3Dc&size=20&page=1"},
    };
    for (const auto& row : cases) {
        Answer answer;
        ASSERT_TRUE(guide.findFriendsNetRequestWithParam(row.param, searchInto(answer)));
        ASSERT_TRUE(answered(answer));
        const loopback_http::HttpRequest sent = lastRequest(QStringLiteral("/api/student/search"));
        EXPECT_EQ(sent.target(), row.target);
        EXPECT_EQ(sent.query().queryItemValue(QStringLiteral("grade"), QUrl::FullyDecoded), row.param.grade.trimmed());
    }
}

TEST_F(GuideRequestsTest, SearchKeepsOthersOfTheAskedSexInReplyOrderWithThePagesCount)
{
    QJsonArray page{person(100040, 2), person(qint64(kStudentUid), 2), person(0, 2), person(100041, 1),
                    person(5000000001, 2)};
    script(QStringLiteral("/api/student/search"), 200, {{QStringLiteral("data"), page}, {QStringLiteral("total"), 5}});
    Answer answer;
    guide.findFriendsNetRequestWithParam({2, QString(), QString(), QString(), QString(), 20, 1}, searchInto(answer));
    ASSERT_TRUE(answered(answer));
    EXPECT_TRUE(answer.success);
    EXPECT_EQ(answer.pageCount, 5);
    ASSERT_EQ(answer.people.size(), 2);
    EXPECT_EQ(answer.people[0].uid, 100040u);
    EXPECT_EQ(answer.people[1].uid, 5000000001u);
    EXPECT_EQ(answer.people[1].name, QStringLiteral("同学5000000001"));
    EXPECT_EQ(answer.people[1].grade, QStringLiteral("2025"));

    // Without a sex asked for, only the user and uid 0 go.
    script(QStringLiteral("/api/student/search"), 200, {{QStringLiteral("data"), page}});
    answer = {};
    guide.findFriendsNetRequestWithParam({0, QString(), QString(), QString(), QString(), 20, 1}, searchInto(answer));
    ASSERT_TRUE(answered(answer));
    EXPECT_EQ(answer.people.size(), 3);
    EXPECT_EQ(answer.people[1].uid, 100041u);

    script(QStringLiteral("/api/student/search"), 500, {{QStringLiteral("msg"), QStringLiteral("查询失败")}});
    answer = {};
    guide.findFriendsNetRequestWithParam({0, QString(), QString(), QString(), QString(), 20, 1}, searchInto(answer));
    ASSERT_TRUE(answered(answer));
    EXPECT_FALSE(answer.success);
    EXPECT_EQ(answer.error, QStringLiteral("查询失败"));
    EXPECT_TRUE(answer.people.isEmpty());
}

TEST_F(GuideRequestsTest, FriendApplicationSucceedsOnlyWith200)
{
    Answer answer;
    ASSERT_TRUE(QNGuidingNetRequest::netRequestAddFriends({100002, 100003}, recordInto(answer)));
    ASSERT_TRUE(answered(answer));
    EXPECT_TRUE(answer.success) << answer.error.toStdString();
    EXPECT_TRUE(answer.error.isEmpty());
    const loopback_http::HttpRequest sent = lastRequest(QStringLiteral("/friend/friendapply"));
    EXPECT_EQ(sent.jsonBody().object(), (QJsonObject{{QStringLiteral("fid"), QJsonArray{100002, 100003}},
                                                     {QStringLiteral("flag"), QStringLiteral("auto")}}));
    EXPECT_FALSE(sent.cookieValue("PHPSESSID").isEmpty());

    script(QStringLiteral("/friend/friendapply"), 201, {{QStringLiteral("msg"), QStringLiteral("已经申请过")}});
    answer = {};
    QNGuidingNetRequest::netRequestAddFriends({100002}, recordInto(answer));
    ASSERT_TRUE(answered(answer));
    EXPECT_FALSE(answer.success);
    EXPECT_EQ(answer.error, QStringLiteral("已经申请过"));
}

TEST_F(GuideRequestsTest, WithoutAManagerNothingIsSentAndTheBlockHearsOfTheFailure)
{
    guide.handleNotifyDidLogout();
    const int before = count(QStringLiteral("/api/guide/setinfo"));
    Answer info;
    Answer search;
    EXPECT_FALSE(QNGuidingNetRequest::netRequestGuidingInfo({QString(), QString(), -1, 1}, recordInto(info)));
    EXPECT_FALSE(guide.findFriendsNetRequestWithParam({}, searchInto(search)));
    EXPECT_FALSE(info.called); // later, on the main queue
    ASSERT_TRUE(answered(info));
    ASSERT_TRUE(answered(search));
    EXPECT_FALSE(info.success);
    EXPECT_EQ(info.error, QString());
    EXPECT_FALSE(search.success);
    EXPECT_EQ(search.pageCount, 0);
    EXPECT_EQ(count(QStringLiteral("/api/guide/setinfo")), before);

    // A new login brings the manager back.
    guide.handleNotifyDidLogin();
    Answer again;
    QNGuidingNetRequest::netRequestGuidingInfo({QString(), QString(), -1, 1}, recordInto(again));
    ASSERT_TRUE(answered(again));
    EXPECT_TRUE(again.success);
    EXPECT_EQ(count(QStringLiteral("/api/guide/setinfo")), before + 1);
}
