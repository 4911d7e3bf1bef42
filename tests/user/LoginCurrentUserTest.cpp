#include "user/UserInterfaceInstance.h"
#include "user/db/JobNumberDbDao.h"
#include "user/db/SysDbDao.h"

#include "user/core/CurUserInfo.h"

#include "login/session/LoginCurrentUser.h"

#include "shell/core/InterfaceFactory.h"

#include "platform/Bundle.h"

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

namespace {

// The login module's view of the current user, as the user module registers it, with the
// remembered accounts in the sandbox's account stores.
class LoginCurrentUserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        UserInterfaceInstance::registerInterface(InterfaceFactory::factory());
        CurUserInfo& user = CurUserInfo::instance();
        user.setQwUid(200001);
        user.setDwUnitId(1001);
        user.setQwWemUid(900001);
        user.setStrTicket(QStringLiteral("ticket"));
        user.setStrBlowFish(QStringLiteral("blowfish"));
        user.setBAutoLogin(true);
        auto profile = std::make_shared<DetailUserInfo>();
        profile->qwUid = 200001;
        profile->dwSysAvatar = 5;
        user.setDetailUserInfo(profile);
    }
    void TearDown() override { platform::Bundle::setMainResourcePath({}); }
};

} // namespace

TEST_F(LoginCurrentUserTest, ThePassAccountsLogoutTurnsAutomaticLoginOffInItsRow)
{
    CurUserInfo& user = CurUserInfo::instance();
    user.setStrAccount(QStringLiteral("zhangzihan"));
    user.saveAsUserConfig();
    const auto store = SysDbDao::instance();
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->getUserConfigWithUsername(QStringLiteral("zhangzihan"))->bAutoLogin());

    const std::shared_ptr<LoginCurrentUser> login = LoginCurrentUser::current();
    const LoginCurrentUser::Credentials credentials = login->credentials();
    EXPECT_FALSE(credentials.isJobNumber);
    EXPECT_EQ(credentials.strTicket, QStringLiteral("ticket"));
    EXPECT_EQ(credentials.strBlowFish, QStringLiteral("blowfish"));
    EXPECT_EQ(credentials.qwWemUid, 900001u);
    EXPECT_EQ(credentials.qwUid, 200001u);
    EXPECT_EQ(credentials.dwUnitId, 1001u);
    login->setCurUserSession(QStringLiteral("renewed"));
    EXPECT_EQ(login->curUserSession(), QStringLiteral("renewed"));
    EXPECT_EQ(user.strSid(), QStringLiteral("renewed"));

    user.setDwSysAvatar(7);
    login->clearAutoLogin();
    login->setEnumStatus(0);
    EXPECT_FALSE(user.bAutoLogin());
    EXPECT_EQ(user.enumStatus(), 0u);
    const auto row = store->getUserConfigWithUsername(QStringLiteral("zhangzihan"));
    EXPECT_FALSE(row->bAutoLogin());
    EXPECT_EQ(row->dwSysAvatar(), 7u);
    EXPECT_EQ(row->strTicket(), QStringLiteral("ticket")) << "the ticket stays for the next password-free login";
}

TEST_F(LoginCurrentUserTest, AJobNumberAccountsRowIsUpdatedInTheBackground)
{
    CurUserInfo& user = CurUserInfo::instance();
    user.setStrJobNumber(QStringLiteral("T2001"));
    user.saveAsUserConfig();
    const auto store = JobNumberDbDao::instance();
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->getUserConfigWithJobNumber(QStringLiteral("T2001"))->bAutoLogin());
    EXPECT_EQ(store->getUserConfigWithJobNumber(QStringLiteral("T2001"))->dwSysAvatar(), 5u);
    EXPECT_FALSE(SysDbDao::instance()->getLastUserConfig()) << "a job-number login is not a pass account";

    const std::shared_ptr<LoginCurrentUser> login = LoginCurrentUser::current();
    EXPECT_TRUE(login->credentials().isJobNumber);
    EXPECT_EQ(login->credentials().strJobNumber, QStringLiteral("T2001"));
    login->clearAutoLogin();
    EXPECT_FALSE(user.bAutoLogin());
    EXPECT_TRUE(testsupport::waitUntil(
        [&] { return !store->getUserConfigWithJobNumber(QStringLiteral("T2001"))->bAutoLogin(); }));
}
