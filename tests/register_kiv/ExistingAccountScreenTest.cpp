// Binding an existing pass account at the backend's security centre: the captcha when the
// centre asks for one, a wrong password, a refused binding that starts the agent again, and the
// binding with its nine-key result; no log line holds a secret.
#include "ExistingAccountFixture.h"
#include "RegisterBackendFixture.h"

#include "register/register_kiv/viewcontroller/BindZeltToPersonIdentifyViewController.h"
#include "register/register_kiv/viewcontroller/InputTextField.h"

#include "testsupport/LogRecorder.h"

#include "uikit/UIButton.h"

#include <gtest/gtest.h>

using namespace register_test;

namespace {

class ExistingAccountScreenTest : public ExistingAccountTest {};

TEST_F(ExistingAccountScreenTest, CaptchaAskedForShowsItsFieldAndTheBindingHandsOnNineKeys)
{
    const testsupport::LogRecorder log;
    BindZeltToPersonIdentifyViewController* screen = openBinding(true);
    EXPECT_TRUE(screen->captchaField()->isHidden());
    ASSERT_TRUE(waitFor([screen] { return !screen->captchaField()->isHidden(); }));
    EXPECT_FALSE(screen->captchaButton()->isHidden());
    EXPECT_EQ(screen->passwordField()->returnKeyType(), UIReturnKeyType::Next);
    uikittest::saveGalleryImage(QStringLiteral("register_existing_account_captcha.png"));

    screen->captchaField()->setText(centreCaptcha());
    submit(screen, QStringLiteral("  ZhouZX.Old "), kSparePassword);
    EXPECT_EQ(screen->accountField()->text(), kSpareAccount);
    ASSERT_TRUE(attemptEnded(screen));
    ASSERT_EQ(results.size(), 1);
    const QVariantMap result = results.first();
    EXPECT_EQ(result.size(), 9);
    EXPECT_EQ(result.value(QStringLiteral("username")).toString(), kSpareAccount);
    EXPECT_EQ(result.value(QStringLiteral("password")).toString(), kSparePassword);
    EXPECT_EQ(result.value(QStringLiteral("sid")).toString(), QStringLiteral(""));
    EXPECT_EQ(result.value(QStringLiteral("kiv_uid")).toULongLong(), 100032u);
    EXPECT_FALSE(result.value(QStringLiteral("ticket")).toString().isEmpty());
    EXPECT_FALSE(result.value(QStringLiteral("blowfish")).toString().isEmpty());
    EXPECT_TRUE(screen->captchaField()->isHidden());

    for (const QString& secret : {kSparePassword, kSpareIdCard})
        EXPECT_FALSE(log.contains(secret)) << secret.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("login cookie arrived")));
}

TEST_F(ExistingAccountScreenTest, WrongPasswordEmptiesTheFieldAndEmptyFieldsSendNothing)
{
    BindZeltToPersonIdentifyViewController* screen = openBinding(false);
    submit(screen, QStringLiteral("   "), kSparePassword);
    EXPECT_TRUE(screen->accountField()->text().isEmpty());
    submit(screen, kSpareAccount, QStringLiteral(" "));
    EXPECT_TRUE(screen->passwordField()->text().isEmpty());
    EXPECT_FALSE(screen->loadingView().isShown());

    submit(screen, kSpareAccount, QStringLiteral("wrong-password"));
    ASSERT_TRUE(attemptEnded(screen));
    EXPECT_TRUE(results.isEmpty());
    EXPECT_TRUE(screen->passwordField()->text().isEmpty());
    EXPECT_EQ(screen->accountField()->text(), kSpareAccount);
}

TEST_F(ExistingAccountScreenTest, RefusedBindingStartsTheAgentAgainForAFreshAttempt)
{
    BindZeltToPersonIdentifyViewController* screen = openBinding(false);
    script(QStringLiteral("/api/student/bind"),
           {{QStringLiteral("status"), 500}, {QStringLiteral("body"), QJsonObject{{QStringLiteral("msg"), QStringLiteral("绑定失败")}}}});
    submit(screen, kSpareAccount, kSparePassword);
    ASSERT_TRUE(attemptEnded(screen));
    EXPECT_TRUE(results.isEmpty());
    const int exchangesAfterFailure = count(QStringLiteral("/securitycentre"));

    submit(screen, kSpareAccount, kSparePassword);
    ASSERT_TRUE(waitFor([this] { return !results.isEmpty(); }));
    EXPECT_GT(count(QStringLiteral("/securitycentre")), exchangesAfterFailure);
    EXPECT_EQ(count(QStringLiteral("/passport/cookielogin")) + count(QStringLiteral("/api/user/cookielogin")), 2)
        << "each attempt logs in with a cookie of its own";
    EXPECT_EQ(bodies(QStringLiteral("/api/student/bind")).size(), 2);
}

} // namespace
