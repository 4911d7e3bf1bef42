// What the registration module installs into the login when the registry creates it.
#include "RegisterBackendFixture.h"

#include "login/session/LoginFirstRunSteps.h"

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

using namespace register_test;

namespace {

class LoginSeamTest : public RegisterBackendTest {};

TEST_F(LoginSeamTest, LoginAsksTheRegistrationWhetherThePassAccountHasASecurityMobile)
{
    struct Answer {
        bool called = false;
        bool success = false;
        bool bound = true;
    };
    const auto ask = [](std::uint64_t wemUid) {
        auto answer = std::make_shared<Answer>();
        LoginFirstRunSteps::getSecretPhoneWithUid(wemUid, [answer](bool success, bool bound) {
            *answer = {true, success, bound};
        });
        EXPECT_TRUE(testsupport::waitUntil([answer] { return answer->called; }, testsupport::kBackendPatience));
        return *answer;
    };
    EXPECT_FALSE(ask(1).success) << "no session";

    const std::uint64_t wemUid = registerFreeIdentity().value(QStringLiteral("wem_uid")).toULongLong();
    const Answer none = ask(wemUid);
    EXPECT_TRUE(none.success);
    EXPECT_FALSE(none.bound);
    EXPECT_EQ(count(QStringLiteral("/zqsoap/getsecphone/") + QString::number(wemUid)), 1);
}

} // namespace
