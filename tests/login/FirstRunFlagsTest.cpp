// The one-time steps in the user defaults: per installation, per identity, per pass account.
#include "login/LoginKivInterfaceInstance.h"
#include "login/session/LoginCurrentUser.h"

#include "platform/UserDefaults.h"

#include "testsupport/TempSandbox.h"

#include <gtest/gtest.h>

namespace {

class SwitchableUser final : public LoginCurrentUser {
public:
    Credentials credentials() const override { return user; }
    Credentials user;
};

class FirstRunFlagsTest : public ::testing::Test {
protected:
    void SetUp() override { LoginCurrentUser::install(user); }
    void TearDown() override { LoginCurrentUser::install(nullptr); }

    testsupport::TempSandbox sandbox;
    std::shared_ptr<SwitchableUser> user = std::make_shared<SwitchableUser>();
};

TEST_F(FirstRunFlagsTest, EachStepIsRememberedForItsOwnScope)
{
    using Login = LoginKivInterfaceInstance;
    user->user.qwUid = 200001;
    user->user.qwWemUid = 900001;
    EXPECT_TRUE(Login::firstTimeBoot());
    EXPECT_TRUE(Login::neverLogin());
    EXPECT_FALSE(Login::alreadyUserGuide());
    EXPECT_FALSE(Login::alreadyPromptBindMobile());
    EXPECT_TRUE(Login::roleNeverLogin());
    EXPECT_EQ(Login::keyOfRoleAlreadyLoginOneTime(), QStringLiteral("kRoleHasLoginOneTime_200001"));
    EXPECT_EQ(Login::keyOfHasGuideOneTime(), QStringLiteral("kUserHasGuideOneTime_200001d"));
    EXPECT_EQ(Login::keyOfHasCheckMobileBindOneTime(), QStringLiteral("kUserHasCheckMobileBindOneTime_900001d"));

    Login::markAsAlreadyBootOneTime();
    Login::markAsAlreadyLoginOneTime();
    Login::markAsAlreadyUserGuide();
    Login::markAsAlreadyPromptBindMobile();
    Login::markAsRoleAlreadyLoginOneTime();
    EXPECT_FALSE(Login::firstTimeBoot());
    EXPECT_FALSE(Login::roleNeverLogin());
    EXPECT_FALSE(Login::neverLogin());
    EXPECT_TRUE(Login::alreadyUserGuide());
    EXPECT_TRUE(Login::alreadyPromptBindMobile());
    EXPECT_TRUE(platform::UserDefaults::standardUserDefaults().boolForKey(QStringLiteral("kUserHasGuideOneTime_200001d")));

    // Another identity of the same pass account: not guided yet, but already prompted.
    user->user.qwUid = 300101;
    EXPECT_FALSE(Login::alreadyUserGuide());
    EXPECT_TRUE(Login::roleNeverLogin());
    EXPECT_TRUE(Login::alreadyPromptBindMobile());
    user->user.qwWemUid = 900002;
    EXPECT_FALSE(Login::alreadyPromptBindMobile());
    EXPECT_FALSE(Login::neverLogin()) << "logging in is remembered for the installation";
}

} // namespace
