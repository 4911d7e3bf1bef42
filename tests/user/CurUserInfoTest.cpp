#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"

#include <gtest/gtest.h>

TEST(CurUserInfo, NobodyBeforeALogin)
{
    const CurUserInfo& user = CurUserInfo::instance();
    EXPECT_EQ(user.qwUid(), 0u);
    EXPECT_TRUE(user.strSid().isNull());
    EXPECT_TRUE(UserInterface::curUserSession().isNull());
    EXPECT_FALSE(user.isCurUserUid(10003057));
}

TEST(CurUserInfo, TheLoggedInUserIsReadEverywhere)
{
    CurUserInfo& user = CurUserInfo::instance();
    user.setQwUid(18446744073709551615ull);
    user.setUserType(2);
    user.setStrSid(QStringLiteral("sid-1"));
    EXPECT_TRUE(user.isCurUserUid(18446744073709551615ull));
    EXPECT_FALSE(user.isCurUserUid(1));
    EXPECT_EQ(user.getCurUid(), 18446744073709551615ull);
    EXPECT_EQ(user.userType(), 2);
    EXPECT_EQ(UserInterface::curUserSession(), QStringLiteral("sid-1"));
}
