// The birthday requests at the stand-in backend: each call's route, session cookie and body;
// the table of replies per call (a full one, a refusal, an empty object, a missing part, nulls,
// HTTP 404); a lost connection, whose failure line keeps the cookie masked; the start date kept
// inside its query value; the shared manager made again from the configuration after it was
// dropped; and a backend whose certificate is not trusted.
#include "UntrustedBackendTest.h"

#include "secondary/birthday_wishes/net/BirthdayWishesRequestManager.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/URLErrors.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"
#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/LogRecorder.h"
#include "user/core/CurUserInfo.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr quint64 kBirthdayAsker = 100001;       // 张磊
constexpr quint64 kBirthdayToday = 100002; // 王刚, already wished by 张磊 today
constexpr quint64 kBirthdayTomorrow = 100003;

const QString kBirthUserListPath = u"/ajax/birthday/birthuserlist"_s;
const QString kBirthUserPath = u"/ajax/birthday/birthuser"_s;
const QString kBirthBlessPath = u"/ajax/birthday/bless"_s;
const QString kBirthWishesPath = u"/ajax/birthday/myblesslist"_s;
const QString kBirthRemindPath = u"/ajax/birthday/birthremindlist"_s;

// What each of the five calls answered, as "record or nothing" plus the record's code.
struct BirthdayAnswers {
    std::optional<BirthUserListModel> list;
    std::optional<BirthdayUserInfo> user;
    std::optional<BirthdayWishInfo> wish;
    std::optional<MyBlessListModel> wishes;
    std::optional<BirthRemindList> remind;
};

BirthdayAnswers callBirthdayRoutes()
{
    BirthdayAnswers answers;
    testsupport::StandInBackendTest::inBackground([&] {
        const auto manager = BirthdayWishesRequestManager::sharedManager();
        answers.list = manager->getUserListInBirth();
        answers.user = manager->getBirthUserInfo({{u"uid"_s, QVariant::fromValue(kBirthdayTomorrow)}});
        answers.wish = manager->execBless({{u"uid"_s, QVariant::fromValue(kBirthdayTomorrow)}});
        answers.wishes = manager->getMyBlessList({{u"page"_s, 1}, {u"size"_s, 100}});
        answers.remind = manager->getBirthRemindList();
    });
    return answers;
}

class BirthdayRequestsTest : public testsupport::StandInBackendTest {
protected:
    devserver::DevServerOptions backendOptions() const override { return keepingRequests(); }
    void SetUp() override
    {
        StandInBackendTest::SetUp();
        (void)ZqBaseFileConfigManager::shareManager(); // trusts the backend's CA
        m_sid = testsupport::loginSession(server(), u"2021110101@1001"_s, u"tv100001"_s);
        ASSERT_FALSE(m_sid.isEmpty());
        CurUserInfo::instance().setStrSid(m_sid);
        CurUserInfo::instance().setQwUid(kBirthdayAsker);
    }
    void TearDown() override
    {
        BirthdayWishesRequestManager::sharedManager()->destoryManager();
        StandInBackendTest::TearDown();
    }

    loopback_http::HttpRequest lastRequest(const QString& path)
    {
        const auto requests = server().requests();
        for (auto it = requests.crbegin(); it != requests.crend(); ++it) {
            if (it->path() == path)
                return *it;
        }
        ADD_FAILURE() << "no request on " << path.toStdString();
        return {};
    }
    void script(const QString& path, int status, const QJsonValue& body)
    {
        control(u"/control/script"_s, {{u"path"_s, path}, {u"status"_s, status}, {u"body"_s, body}, {u"times"_s, 1}});
    }
    void scriptAll(int status, const QJsonValue& body)
    {
        for (const QString& path : {kBirthUserListPath, kBirthUserPath, kBirthBlessPath, kBirthWishesPath, kBirthRemindPath})
            script(path, status, body);
    }

    QString m_sid;
};

} // namespace

TEST(BirthdayHostTest, TheOaHostGetsAjaxBehindAndHttpsInFrontUnlessItHasAScheme)
{
    const struct {
        QString host;
        QString base;
    } cases[] = {
        {u"oa.campus.cn"_s, u"https://oa.campus.cn/ajax"_s},
        {u"127.0.0.1:8443"_s, u"https://127.0.0.1:8443/ajax"_s},
        {u"https://oa.campus.cn"_s, u"https://oa.campus.cn/ajax"_s},
        {u"http://127.0.0.1:8080"_s, u"http://127.0.0.1:8080/ajax"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BirthdayWishesRequestManager::requestHostString(c.host), c.base) << c.host.toStdString();
}

TEST_F(BirthdayRequestsTest, EachCallReachesItsRouteWithTheSessionAndMapsTheBackendsReply)
{
    PersonalHomeInterfaceInstance::registerInterface(InterfaceFactory::factory());
    const BirthdayAnswers answers = callBirthdayRoutes();

    ASSERT_TRUE(answers.list);
    EXPECT_EQ(answers.list->swResultCode, 200);
    EXPECT_FALSE(answers.list->strTip.isEmpty());
    EXPECT_GT(answers.list->qwUpdateTime, 0);
    ASSERT_TRUE(answers.list->birthUsers);
    std::set<qint64> listed;
    for (const BirthUserModel& user : *answers.list->birthUsers) {
        listed.insert(user.qwUid);
        EXPECT_FALSE(user.strUserName.isEmpty());
        EXPECT_EQ(user.qwUnitId, testsupport::kSeedUnitId);
        EXPECT_FALSE(user.strPortrait.isEmpty()) << "the personal home's avatar address";
        if (user.qwUid == qint64(kBirthdayToday))
            EXPECT_EQ(user.swIsBlessed, 1);
    }
    for (qint64 uid : {100002, 100003, 100004, 100006})
        EXPECT_TRUE(listed.count(uid)) << uid;
    EXPECT_FALSE(listed.count(100008)) << "three days away is outside";

    ASSERT_TRUE(answers.user);
    EXPECT_EQ(answers.user->resultCode, 200);
    EXPECT_EQ(answers.user->uid, kBirthdayTomorrow);
    ASSERT_TRUE(answers.user->data);
    EXPECT_FALSE(answers.user->data->birthday.isEmpty());
    EXPECT_EQ(answers.user->data->isBlessed, 0);
    EXPECT_EQ(lastRequest(kBirthUserPath).query().queryItemValue(u"uid"_s), u"100003"_s);

    ASSERT_TRUE(answers.wish);
    EXPECT_EQ(answers.wish->resultCode, 200);
    EXPECT_EQ(answers.wish->uid, kBirthdayTomorrow);
    EXPECT_EQ(answers.wish->blessCount, answers.user->data->blessCount + 1);
    EXPECT_EQ(answers.wish->exp, 0u) << "张磊 wished 王刚 earlier today";
    const auto bless = lastRequest(kBirthBlessPath);
    EXPECT_EQ(bless.method(), QByteArray("POST"));
    EXPECT_EQ(bless.jsonBody().object(), (QJsonObject{{u"uid"_s, qint64(kBirthdayTomorrow)}}));

    ASSERT_TRUE(answers.wishes);
    EXPECT_EQ(answers.wishes->swResultCode, 200);
    ASSERT_TRUE(answers.wishes->blessUsers);
    EXPECT_GT(answers.wishes->qwTotal, 0);
    EXPECT_EQ(answers.wishes->blessUsers->size(), std::min<qint64>(answers.wishes->qwTotal, 100));
    EXPECT_EQ(lastRequest(kBirthWishesPath).query().toString(), u"page=1&size=100"_s);

    ASSERT_TRUE(answers.remind);
    EXPECT_EQ(answers.remind->swResultCode, 200);
    EXPECT_TRUE(answers.remind->remindUsers);
    EXPECT_FALSE(lastRequest(kBirthRemindPath).query().hasQueryItem(u"startdate"_s));

    for (const QString& path : {kBirthUserListPath, kBirthUserPath, kBirthBlessPath, kBirthWishesPath, kBirthRemindPath}) {
        EXPECT_EQ(QString::fromUtf8(lastRequest(path).cookieValue("KIVSID")), m_sid) << path.toStdString();
        EXPECT_EQ(lastRequest(path).method(), path == kBirthUserListPath || path == kBirthUserPath ? QByteArray("GET") : QByteArray("POST"));
    }
}

TEST_F(BirthdayRequestsTest, EachCallMapsTheTableOfReplies)
{
    // A reply with every key of every record.
    const QJsonObject full{{u"code"_s, 200},
                           {u"msg"_s, u"好"_s},
                           {u"tip"_s, u"提示"_s},
                           {u"uid"_s, 100003},
                           {u"blesscount"_s, 4},
                           {u"exp"_s, 5},
                           {u"money"_s, 1},
                           {u"total"_s, 1},
                           {u"data"_s, QJsonObject{{u"birthday"_s, u"3-8"_s}, {u"blesscount"_s, 4}, {u"isblessed"_s, 1}}},
                           {u"birth_users"_s, QJsonArray{QJsonObject{{u"uid"_s, 100003}, {u"username"_s, u"李晓彤"_s}}}},
                           {u"bless_users"_s, QJsonArray{QJsonObject{{u"uid"_s, 100002}, {u"addtime"_s, 3}}}},
                           {u"remind_users"_s, QJsonArray{QJsonObject{{u"uid"_s, 100005}, {u"type"_s, 1}}}},
                           {u"updatetime"_s, 1766000000}};
    scriptAll(200, full);
    BirthdayAnswers a = callBirthdayRoutes();
    ASSERT_TRUE(a.list && a.user && a.wish && a.wishes && a.remind);
    EXPECT_EQ(a.list->strTip, u"提示"_s);
    EXPECT_EQ(a.list->birthUsers->at(0).strUserName, u"李晓彤"_s);
    EXPECT_EQ(a.user->data->birthday, u"3-8"_s);
    EXPECT_EQ(a.wish->exp, 5u);
    EXPECT_EQ(a.wish->money, 1u);
    EXPECT_EQ(a.wishes->blessUsers->at(0).qwAddTime, 3);
    EXPECT_EQ(a.remind->remindUsers->at(0).swType, 1);
    EXPECT_EQ(a.remind->qwUpdateTime, 1766000000);

    // A refusal carries its code and text unchanged.
    scriptAll(200, QJsonObject{{u"code"_s, 403}, {u"msg"_s, u"不在生日期间"_s}});
    a = callBirthdayRoutes();
    ASSERT_TRUE(a.list && a.user && a.wish && a.wishes && a.remind);
    EXPECT_EQ(a.list->swResultCode, 403);
    EXPECT_EQ(a.list->strMsg, u"不在生日期间"_s);
    EXPECT_EQ(a.user->resultCode, 403);
    EXPECT_FALSE(a.user->data) << "no \"data\", no data";
    EXPECT_EQ(a.wish->resultCode, 403);
    EXPECT_EQ(a.wish->message, u"不在生日期间"_s);
    EXPECT_EQ(a.wishes->strMsg, u"不在生日期间"_s);
    EXPECT_FALSE(a.wishes->blessUsers);
    EXPECT_EQ(a.remind->swResultCode, 403);
    EXPECT_FALSE(a.remind->remindUsers) << "no \"remind_users\", an absent list";

    // Nulls: the single records read 0 and no text, the lists keep their defaults.
    scriptAll(200, QJsonObject{{u"code"_s, 200}, {u"msg"_s, QJsonValue::Null}, {u"data"_s, QJsonValue::Null},
                               {u"remind_users"_s, QJsonValue::Null}, {u"exp"_s, QJsonValue::Null}});
    a = callBirthdayRoutes();
    ASSERT_TRUE(a.list && a.user && a.wish && a.remind);
    EXPECT_TRUE(a.wish->message.isNull());
    EXPECT_EQ(a.wish->exp, 0u);
    EXPECT_FALSE(a.user->data);
    EXPECT_FALSE(a.list->strMsg.isNull());
    EXPECT_FALSE(a.remind->remindUsers);

    // An empty object gives nothing; so does a reply that is not an object.
    for (const QJsonValue& body : {QJsonValue(QJsonObject()), QJsonValue(QJsonArray{1, 2})}) {
        scriptAll(200, body);
        a = callBirthdayRoutes();
        EXPECT_FALSE(a.list || a.user || a.wish || a.wishes || a.remind);
    }

    // HTTP 404 is a failed request: the list tells its error, the others give nothing.
    scriptAll(404, QJsonObject{{u"code"_s, 404}, {u"msg"_s, u"没有"_s}});
    a = callBirthdayRoutes();
    ASSERT_TRUE(a.list);
    EXPECT_EQ(a.list->swResultCode, qint16(URLErrors::BadServerResponse));
    EXPECT_FALSE(a.list->strMsg.isEmpty());
    EXPECT_FALSE(a.list->birthUsers);
    EXPECT_FALSE(a.user || a.wish || a.wishes || a.remind);
}

TEST_F(BirthdayRequestsTest, ALostConnectionGivesTheListItsErrorAndTheOthersNothing)
{
    for (const QString& path : {kBirthUserListPath, kBirthUserPath, kBirthBlessPath, kBirthWishesPath, kBirthRemindPath}) {
        // The network layer sends a GET again when the connection drops; each try is reset.
        control(u"/control/script"_s, {{u"path"_s, path}, {u"fault"_s, u"reset"_s}, {u"body"_s, u""_s}, {u"times"_s, 10}});
    }
    testsupport::LogRecorder log;
    const BirthdayAnswers a = callBirthdayRoutes();
    ASSERT_TRUE(a.list);
    EXPECT_EQ(a.list->swResultCode, qint16(URLErrors::NetworkConnectionLost));
    EXPECT_FALSE(a.list->strMsg.isEmpty()) << "the system's text of the lost connection";
    EXPECT_FALSE(a.list->birthUsers);
    EXPECT_FALSE(a.user || a.wish || a.wishes || a.remind);

    const QString lines = log.messages().join(u'\n');
    EXPECT_TRUE(lines.contains(u"birthday/bless"_s)) << "the failure is logged";
    EXPECT_TRUE(lines.contains(u"***"_s));
    EXPECT_FALSE(lines.contains(m_sid)) << "the session cookie never reaches the log";
}

TEST_F(BirthdayRequestsTest, TheStartDateStaysInsideItsQueryValue)
{
    const struct {
        QString startdate;
        bool answered;
    } cases[] = {
        {u"20260105"_s, true},
        {u"2026-01-05"_s, true},
        {u"2026-01-05&uid=1#x"_s, false},
    };
    for (const auto& c : cases) {
        std::optional<BirthRemindList> remind;
        inBackground([&] { remind = BirthdayWishesRequestManager::sharedManager()->getBirthRemindList(QVariantMap{{u"startdate"_s, c.startdate}}); });
        const auto request = lastRequest(kBirthRemindPath);
        EXPECT_EQ(request.query().queryItemValue(u"startdate"_s, QUrl::FullyDecoded), c.startdate);
        EXPECT_EQ(request.query().queryItems().size(), 1) << "nothing else reaches the query";
        EXPECT_EQ(remind.has_value(), c.answered) << c.startdate.toStdString() << ": the backend refuses a date that does not read";
    }
}

TEST_F(BirthdayRequestsTest, TheSharedManagerIsMadeAgainFromTheConfigurationAfterItWasDropped)
{
    const std::weak_ptr<BirthdayWishesRequestManager> first = BirthdayWishesRequestManager::sharedManager();
    EXPECT_EQ(BirthdayWishesRequestManager::sharedManager(), first.lock()) << "one shared manager";
    EXPECT_EQ(first.lock()->baseURL().toString(), BirthdayWishesRequestManager::requestHostString() + u"/"_s);
    EXPECT_TRUE(BirthdayWishesRequestManager::requestHostString().endsWith(u"/ajax"_s));

    first.lock()->destoryManager();
    EXPECT_TRUE(first.expired());
    const auto second = BirthdayWishesRequestManager::sharedManager();
    EXPECT_EQ(second->baseURL().toString(), BirthdayWishesRequestManager::requestHostString() + u"/"_s);
    std::optional<BirthUserListModel> list;
    inBackground([&] { list = second->getUserListInBirth(); });
    ASSERT_TRUE(list);
    EXPECT_EQ(list->swResultCode, 200);
}

// The backend without its CA among the trusted certificates.
class BirthdayUntrustedTest : public UntrustedBackendTest {};

TEST_F(BirthdayUntrustedTest, ABackendWithoutATrustedCertificateIsNeverAsked)
{
    const BirthdayAnswers a = callBirthdayRoutes();
    ASSERT_TRUE(a.list);
    EXPECT_NE(a.list->swResultCode, 200);
    EXPECT_FALSE(a.list->birthUsers);
    EXPECT_FALSE(a.user || a.wish || a.wishes || a.remind);
    EXPECT_EQ(count(kBirthUserListPath), 0) << "nothing reached the route";
    EXPECT_EQ(count(kBirthBlessPath), 0);
}
