// The login's front screens with the registration installed: the verify link opens the identity
// check and its way back returns to the login screen; the first start puts the welcome pages
// over the login screen until their last page.
#include "RegisterScreenFixture.h"

#include "register/register_kiv/viewcontroller/AutoVerifyPersonIdentifyViewController.h"
#include "register/register_kiv/viewcontroller/WelcomeBootViewController.h"

#include "login/LoginKivInterfaceInstance.h"
#include "login/controller/SchoolLoginViewController.h"

#include "shell/core/InterfaceFactory.h"

#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include <gtest/gtest.h>

using namespace register_test;

namespace {

class LoginFrontScreenTest : public RegisterScreenTest {
protected:
    void showAsRoot(SchoolLoginViewController* login)
    {
        navigation = new UINavigationController(login);
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        settle();
    }
};

TEST_F(LoginFrontScreenTest, VerifyLinkOpensTheCheckWithAHeaderAndNoLinkAndItsBackReturnsToTheLogin)
{
    SchoolLoginViewController* login = LoginKivInterfaceInstance::frontViewControllerForLogin();
    showAsRoot(login);
    LoginKivInterfaceInstance::action_LoginGoToVerify()(login);
    settle();
    auto* check = dynamic_cast<AutoVerifyPersonIdentifyViewController*>(navigation->topViewController());
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->hasHeader());
    EXPECT_EQ(check->haveAccountLink(), nullptr);
    check->leftHeaderButtonClick(nullptr);
    settle();
    EXPECT_EQ(navigation->topViewController(), login);
    EXPECT_EQ(navigation->viewControllers().size(), 1);
}

TEST_F(LoginFrontScreenTest, FirstStartShowsTheWelcomePagesOverTheLoginScreenUntilTheyEnd)
{
    SchoolLoginViewController* login = LoginKivInterfaceInstance::frontViewControllerForWelcome();
    showAsRoot(login);
    // A screen in a navigation controller presents from its container.
    ASSERT_TRUE(waitFor([this] { return navigation->presentedViewController() != nullptr; }));
    UIViewController* presented = navigation->presentedViewController();
    ASSERT_NE(presented, nullptr);
    auto* container = dynamic_cast<UINavigationController*>(presented);
    auto* welcome = dynamic_cast<WelcomeBootViewController*>(container ? container->topViewController() : presented);
    ASSERT_NE(welcome, nullptr);
    EXPECT_TRUE(login->clientBackground()->image().isNull()) << "no background decoded under the pages";
    welcome->scrollView()->setContentOffset(QPointF(2 * welcome->scrollView()->bounds().width(), 0));
    static_cast<UIScrollViewDelegate*>(welcome->scrollView()->delegate())->scrollViewDidEndDecelerating(welcome->scrollView());
    settle();
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
    EXPECT_FALSE(login->clientBackground()->image().isNull()) << "the uncovered screen shows its background";
}

} // namespace
