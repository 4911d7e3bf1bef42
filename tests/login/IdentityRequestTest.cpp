// The synchronous identity, session and password requests against the stand-in backend: what
// they answer, and what they leave in the identity store and the current user.
#include "LoginBackendFixture.h"
#include "OffMainThread.h"
#include "UserDatabases.h"

#include "login/LoginKivInterfaceInstance.h"
#include "login/kiv/LoginKivJobNumberLogin.h"
#include "login/net/LoginRequestNet.h"
#include "login/net/ZqPassportInterface.h"
#include "login/role/RoleDao.h"
#include "login/session/LoginCurrentUser.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"
#include "platform/Bundle.h"

#include <QJsonArray>

namespace login_test {
namespace {

constexpr quint64 kTeacherParentUid = 300101; // the teacher's second identity
constexpr quint64 kStudentUid = 100001;       // someone else

// The current user as the current-user module will keep it: the record's id, unit and session
// (CurUserInfo, as the default has them) and the remembered ticket of a job-number login.
class TicketHoldingUser final : public LoginCurrentUser {
public:
    Credentials credentials() const override
    {
        Credentials user = remembered;
        user.qwUid = CurUserInfo::instance().qwUid();
        user.dwUnitId = CurUserInfo::instance().dwUnitId();
        return user;
    }
    Credentials remembered;
};

QList<quint64> uidsOf(const QList<RoleInfo>& roles)
{
    QList<quint64> uids;
    for (const RoleInfo& role : roles)
        uids.append(role.qwUid);
    return uids;
}

QString text(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

class IdentityRequestTest : public LoginBackendTest {
protected:
    void SetUp() override
    {
        LoginBackendTest::SetUp();
        user = std::make_shared<TicketHoldingUser>();
        LoginCurrentUser::install(user);
        YbKivJobNumberNormalLoginParam param;
        param.strJobNumber = kTeacherJobNumber;
        param.strPassword = kTeacherPassword;
        param.strBlowFish = QStringLiteral("bf-identity");
        bool done = false;
        LoginKivJobNumberLogin::loginWithJobNumberNormal(
            param, [&](const HTTPRequestOperation::Ptr&, const QString&, bool success, const std::optional<QVariantMap>& info) {
                ASSERT_TRUE(success);
                CurUserInfo::instance().setStrSid(info->value(QStringLiteral("sid")).toString());
                user->remembered.isJobNumber = true;
                user->remembered.strJobNumber = kTeacherJobNumber;
                user->remembered.strTicket = info->value(QStringLiteral("ticket")).toString();
                user->remembered.strBlowFish = QStringLiteral("bf-identity");
                done = true;
            });
        ASSERT_TRUE(testsupport::waitUntil([&] { return done; }, kPatience));
        CurUserInfo::instance().setQwUid(kTeacherUid);
        CurUserInfo::instance().setDwUnitId(kUnitId);
        ASSERT_TRUE(registryDatabases()->setupDatabase());
    }
    void TearDown() override
    {
        releaseUserDatabases();
        LoginCurrentUser::install(nullptr);
        LoginBackendTest::TearDown();
    }
    void script(const QString& path, int status, const QJsonValue& body)
    {
        control(QStringLiteral("/control/script"),
                {{QStringLiteral("path"), path}, {QStringLiteral("status"), status}, {QStringLiteral("body"), body}});
    }
    // A stored list to see replaced or kept.
    void storeOneRole(quint64 uid)
    {
        RoleInfo role;
        role.qwUid = uid;
        role.dwUnitId = kUnitId;
        ASSERT_TRUE(RoleDao::instance().resetAllRolesRecord({role}));
        user->setRoles({role});
    }
    QList<quint64> storedUids() { return uidsOf(RoleDao::instance().getAllRoleInfo()); }

    std::shared_ptr<TicketHoldingUser> user;
    LoginRequestNet& net = LoginRequestNet::instance();
};

TEST_F(IdentityRequestTest, TheIdentityListIsStoredAndOffersAChoice)
{
    storeOneRole(42);
    const UiNotification event = offMainThread([&] { return net.listUser(); });
    EXPECT_EQ(event.dwStatusCode(), 200);
    EXPECT_EQ(event.strMsg(), text("LoginNet_notif_Msg_SelectLoginRole") + QStringLiteral("(200)"));
    const QList<quint64> expected{kTeacherUid, kTeacherParentUid};
    EXPECT_EQ(storedUids(), expected);
    EXPECT_EQ(uidsOf(user->roles()), expected);
    const QList<RoleInfo> stored = RoleDao::instance().getAllRoleInfo();
    EXPECT_EQ(stored[0].dwType, 1u);
    EXPECT_EQ(stored[1].dwType, 3u);
    EXPECT_EQ(stored[0].dwUnitId, kUnitId);
}

TEST_F(IdentityRequestTest, AnIdentityListWithNobodyToChooseAnswersStatus7)
{
    const QJsonObject unitZero{{QStringLiteral("uid"), 5}, {QStringLiteral("unitid"), 0}};
    const QJsonObject good{{QStringLiteral("uid"), 6}, {QStringLiteral("unitid"), qint64(kUnitId)}};
    const struct {
        const char* name;
        int status;
        QJsonValue body;
        quint64 currentUid;
        QString message;
        QList<quint64> stored;
    } cases[] = {
        {"only unit 0", 200, QJsonObject{{QStringLiteral("bind_users"), QJsonArray{unitZero}}}, kTeacherUid,
         text("LoginNet_notif_Msg_NoBindUser") + QStringLiteral("(7)"), {}},
        {"the server's message", 200,
         QJsonObject{{QStringLiteral("bind_users"), QJsonValue::Null}, {QStringLiteral("msg"), QStringLiteral("无身份")}},
         kTeacherUid, QStringLiteral("无身份(7)"), {}},
        {"a failed request", 500, QJsonObject{}, kTeacherUid, text("LoginNet_notif_Msg_NoBindUser") + QStringLiteral("(7)"), {}},
        {"no current user", 200, QJsonObject{{QStringLiteral("bind_users"), QJsonArray{unitZero, good}}}, 0,
         text("LoginNet_notif_Msg_NoBindUser") + QStringLiteral("(7)"), {6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeOneRole(42);
        CurUserInfo::instance().setQwUid(c.currentUid);
        script(QStringLiteral("/user/list"), c.status, c.body);
        const UiNotification event = offMainThread([&] { return net.listUser(); });
        EXPECT_EQ(event.dwStatusCode(), LoginRequestNet::kNoIdentityStatus);
        EXPECT_EQ(event.strMsg(), c.message);
        EXPECT_EQ(storedUids(), c.stored);
        EXPECT_EQ(uidsOf(user->roles()), c.stored);
    }
}

TEST_F(IdentityRequestTest, OnlyAnAcceptedRefreshReplacesTheStoredIdentities)
{
    storeOneRole(42);
    const struct {
        int status;
        QJsonValue body;
    } refused[] = {{500, QJsonObject{}}, {401, QJsonObject{{QStringLiteral("msg"), QStringLiteral("x")}}},
                   {200, QStringLiteral("<html>")}};
    for (const auto& r : refused) {
        script(QStringLiteral("/user/list"), r.status, r.body);
        const UiNotification event = offMainThread([&] { return net.refreshRoleList(); });
        EXPECT_EQ(event.dwStatusCode(), r.status);
        EXPECT_EQ(event.strMsg(), QString());
        EXPECT_EQ(storedUids(), QList<quint64>{42});
        EXPECT_EQ(uidsOf(user->roles()), QList<quint64>{42});
    }
    EXPECT_EQ(offMainThread([&] { return net.refreshRoleList(); }).dwStatusCode(), 200);
    EXPECT_EQ(storedUids(), (QList<quint64>{kTeacherUid, kTeacherParentUid}));
}

TEST_F(IdentityRequestTest, AnAcceptedIdentityChangeMovesTheUserItsDatabasesAndItsIdentities)
{
    RoleInfo parent;
    parent.qwUid = kTeacherParentUid;
    parent.dwUnitId = kUnitId;
    bool succeeded = false;
    bool failed = false;
    offMainThread([&] {
        LoginKivInterfaceInstance::changeLoginRoleWithUid(kTeacherParentUid, kUnitId, QList<RoleInfo>{parent},
                                                          [&] { succeeded = true; }, [&] { failed = true; });
        return true;
    });
    EXPECT_TRUE(succeeded);
    EXPECT_FALSE(failed);
    EXPECT_EQ(CurUserInfo::instance().qwUid(), kTeacherParentUid);
    EXPECT_TRUE(registryDatabases()->userDatabasePath().endsWith(QStringLiteral("/103300101.db")));
    EXPECT_EQ(storedUids(), QList<quint64>{kTeacherParentUid}) << "stored in the new identity's database";
    EXPECT_EQ(uidsOf(user->roles()), QList<quint64>{kTeacherParentUid});

    // Without a list the new identity's store and list are emptied.
    const UiNotification back = offMainThread([&] { return net.changeUserRoleWithUid(kTeacherUid, kUnitId, std::nullopt); });
    EXPECT_EQ(back.dwStatusCode(), 200);
    EXPECT_EQ(back.strMsg(), QString());
    EXPECT_EQ(CurUserInfo::instance().qwUid(), kTeacherUid);
    EXPECT_TRUE(storedUids().isEmpty());
    EXPECT_TRUE(user->roles().isEmpty());
}

TEST_F(IdentityRequestTest, ARefusedIdentityChangeChangesNothing)
{
    storeOneRole(42);
    bool failed = false;
    offMainThread([&] {
        LoginKivInterfaceInstance::changeLoginRoleWithUid(kStudentUid, kUnitId, std::nullopt, {}, [&] { failed = true; });
        return true;
    });
    EXPECT_TRUE(failed);
    const UiNotification event = offMainThread([&] { return net.changeUserRoleWithUid(kStudentUid, kUnitId, std::nullopt); });
    EXPECT_EQ(event.dwStatusCode(), 403);
    EXPECT_TRUE(event.strMsg().endsWith(QStringLiteral("(403)"))) << event.strMsg().toStdString();
    EXPECT_EQ(CurUserInfo::instance().qwUid(), kTeacherUid);
    EXPECT_EQ(storedUids(), QList<quint64>{42});

    script(QStringLiteral("/passport/changeuser"), 500, QStringLiteral("oops"));
    EXPECT_EQ(offMainThread([&] { return net.changeUserRoleWithUid(kTeacherParentUid, kUnitId, std::nullopt); }).strMsg(),
              text("LoginNet_notif_Msg_ChangeRoleFailed") + QStringLiteral("(500)"));
}

TEST_F(IdentityRequestTest, ATicketLoginGivesANewSessionId)
{
    std::optional<platform::Error> error;
    const QString sid = offMainThread([&] { return net.getSidByTicket(&error); });
    EXPECT_FALSE(sid.isEmpty());
    EXPECT_NE(sid, CurUserInfo::instance().strSid());
    EXPECT_FALSE(error);

    script(QStringLiteral("/api/user/loginticket1"), 200, QStringLiteral("not json"));
    EXPECT_TRUE(offMainThread([&] { return net.getSidByTicket(&error); }).isNull());
    EXPECT_FALSE(error) << "an unreadable answer is not a refusal";

    user->remembered.strTicket = QStringLiteral("unknown");
    EXPECT_TRUE(offMainThread([&] { return net.getSidByTicket(&error); }).isNull());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain, LoginRequestNet::kErrorDomain);
    EXPECT_EQ(error->code, 403);
}

TEST_F(IdentityRequestTest, ThePassportChecksTheSessionAndLogsItOutWithItsCookies)
{
    EXPECT_TRUE(offMainThread([&] { return net.checkSession(); }));
    EXPECT_TRUE(offMainThread([&] { return net.checkSession(CurUserInfo::instance().strSid(), true); }));
    EXPECT_FALSE(offMainThread([&] { return net.checkSession(QStringLiteral("no-such-session")); }));

    ZqPassportInterface& passport = ZqPassportInterface::sharePassportInterface();
    passport.setDefaultCookie();
    passport.setDefaultCookie(); // as every login does; nothing doubles
    QStringList cookies;
    for (const QNetworkCookie& cookie : passport.requestCookies())
        cookies.append(QString::fromUtf8(cookie.name() + '=' + cookie.value()));
    EXPECT_EQ(cookies, (QStringList{QStringLiteral("PHPSESSID=") + CurUserInfo::instance().strSid(),
                                    QStringLiteral("UID=200001")}));

    EXPECT_TRUE(offMainThread([&] { return net.logoutKIV(); }));
    EXPECT_FALSE(offMainThread([&] { return net.checkSession(); })) << "the logout ended the session";
    passport.cleanRequestCookie();
    EXPECT_TRUE(passport.requestCookies().isEmpty());
}

TEST_F(IdentityRequestTest, ThePasswordChangeSaysWhatWentWrong)
{
    const struct {
        int status;
        QJsonValue body;
        QString message;
    } cases[] = {
        {401, QJsonObject{}, text("LoginNet_notif_Msg_NotLogin")},
        {403, QJsonObject{{QStringLiteral("msg"), QStringLiteral("ignored")}}, text("LoginNet_notif_Msg_Erroe_CurrentPassword")},
        {415, QJsonObject{}, text("GroupMsgNet_notif_Msg_RequestParameterWrong")},
        {500, QJsonObject{}, text("LoginNet_notif_Msg_Failed_ChangePassword")},
        {200, QJsonObject{{QStringLiteral("msg"), QStringLiteral("密码已修改")}}, QStringLiteral("密码已修改")},
        {200, QStringLiteral("not json"), QStringLiteral("")},
    };
    for (const auto& c : cases) {
        script(QStringLiteral("/api/user/password"), c.status, c.body);
        const UiNotification event = offMainThread([&] { return net.changePassword(QStringLiteral("old"), QStringLiteral("new")); });
        EXPECT_EQ(event.dwStatusCode(), c.status);
        EXPECT_EQ(event.strMsg(), c.message) << c.status;
    }
}

TEST_F(IdentityRequestTest, TheAccountBindingReadsTheCodeOfTheReply)
{
    const auto bind = [&](const QString& password) {
        return offMainThread([&] { return net.bindVexoAccount(password, QStringLiteral("no-such-cookie")); });
    };
    const auto wrongPassword = bind(QStringLiteral("wrong"));
    EXPECT_EQ(wrongPassword->dwRetCode(), 1);
    EXPECT_EQ(wrongPassword->hintMessage(), QStringLiteral("密码不正确"));
    EXPECT_EQ(bind(kTeacherPassword)->dwRetCode(), 2) << "the centre never issued that cookie";

    script(QStringLiteral("/api/account/bind"), 200,
           QJsonObject{{QStringLiteral("code"), 0}, {QStringLiteral("msg"), QStringLiteral("ok")}, {QStringLiteral("wem_uid"), 900001}});
    auto bound = offMainThread([&] { return net.bindVexoAccount(QStringLiteral("pw"), QStringLiteral("cookie")); });
    EXPECT_EQ(bound->dwRetCode(), 0);
    EXPECT_EQ(bound->hintMessage(), QStringLiteral("ok"));
    EXPECT_EQ(bound->extendObject().toLongLong(), 900001);
    script(QStringLiteral("/api/account/bind"), 200, QJsonObject{{QStringLiteral("msg"), QStringLiteral("no code")}});
    EXPECT_EQ(offMainThread([&] { return net.bindVexoAccount(QStringLiteral("pw"), QStringLiteral("cookie")); })->dwRetCode(), 0);
    script(QStringLiteral("/api/account/bind"), 200, QJsonObject{{QStringLiteral("code"), 20042}});
    EXPECT_EQ(offMainThread([&] { return net.bindVexoAccount(QStringLiteral("pw"), QStringLiteral("cookie")); })->dwRetCode(), 20042);
}

} // namespace
} // namespace login_test
