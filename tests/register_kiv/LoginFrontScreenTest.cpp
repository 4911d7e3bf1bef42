// The login's front screens with the registration installed: the verify link opens the identity
// check and its way back returns to the login screen; the first start puts the welcome pages
// over the login screen until their last page.
#include "RegisterScreenFixture.h"

#include "register/register_kiv/viewcontroller/AutoVerifyPersonIdentifyViewController.h"
#include "register/register_kiv/viewcontroller/WelcomeBootViewController.h"

#include "login/LoginKivInterfaceInstance.h"
#include "login/controller/SchoolLoginViewController.h"

#include "shell/core/InterfaceFactory.h"

#include "ui_framework/view/ZqBaseNavigationHeader.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace register_test;
using namespace Qt::StringLiterals;

namespace {

// The login screen's own pictures, by what shows them.
std::vector<std::pair<const char*, UIImage>> ownPictures(SchoolLoginViewController* login)
{
    auto* header = dynamic_cast<ZqBaseNavigationHeader*>(login->navigationHeader());
    return {{"the top bar's background", header ? header->backgroundImageView()->image() : UIImage()},
            {"the background", login->clientBackground()->image()},
            {"the name and password's field", login->ivInputBackground()->image()},
            {"the line between them", login->ivUserNamePwdDividingLine()->image()},
            {"the captcha's text field", login->ivCaptchaTextBackground()->image()},
            {"the captcha's picture field", login->ivCaptchaImageBackground()->image()},
            {"the account list's arrow", login->btnShowList()->imageForState(UIControlStateFlag::Normal)},
            {"the login button", login->btnLogin()->backgroundImageForState(UIControlStateFlag::Normal)},
            {"the switch button", login->btnSwitchLogin()->backgroundImageForState(UIControlStateFlag::Normal)},
            {"the switch button pressed", login->btnSwitchLogin()->backgroundImageForState(UIControlStateFlag::Highlighted)}};
}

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
    for (const auto& [what, picture] : ownPictures(login))
        EXPECT_TRUE(picture.isNull()) << what << ": nothing decoded under the pages";
    welcome->scrollView()->setContentOffset(QPointF(2 * welcome->scrollView()->bounds().width(), 0));
    static_cast<UIScrollViewDelegate*>(welcome->scrollView()->delegate())->scrollViewDidEndDecelerating(welcome->scrollView());
    settle();
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
    for (const auto& [what, picture] : ownPictures(login))
        EXPECT_FALSE(picture.isNull()) << what << ": the uncovered screen shows it";
    auto* header = dynamic_cast<ZqBaseNavigationHeader*>(login->navigationHeader());
    ASSERT_NE(header, nullptr);
    ASSERT_FALSE(header->subviews().isEmpty());
    EXPECT_EQ(header->subviews().first(), header->backgroundImageView()) << "the bar's background lies under its title";
}

TEST_F(LoginFrontScreenTest, OnADesktopAClickOrTheKeysTurnTheWelcomePagesAndTheLastPictureSaysHow)
{
    SchoolLoginViewController* login = LoginKivInterfaceInstance::frontViewControllerForWelcome();
    showAsRoot(login);
    ASSERT_TRUE(waitFor([this] { return navigation->presentedViewController() != nullptr; }));
    UIViewController* presented = navigation->presentedViewController();
    auto* container = dynamic_cast<UINavigationController*>(presented);
    auto* welcome = dynamic_cast<WelcomeBootViewController*>(container ? container->topViewController() : presented);
    ASSERT_NE(welcome, nullptr);
    settle();
    EXPECT_EQ(welcome->currentPage(), 0);

    uikittest::pressKey(Qt::Key_Right);
    settle();
    EXPECT_EQ(welcome->currentPage(), 1) << "the right arrow";
    const QRectF hint = welcome->goOnLabel()->frame();
    const qreal width = welcome->scrollView()->bounds().width();
    EXPECT_TRUE(QRectF(width, 0, width, welcome->scrollView()->bounds().height()).contains(hint)) << "on the last picture";
    EXPECT_EQ(welcome->goOnLabel()->text(), WelcomeBootViewController::kGoOnText);
    uikittest::saveGalleryImage(u"welcome_last_picture.png"_s);
    uikittest::pressKey(Qt::Key_Left);
    settle();
    EXPECT_EQ(welcome->currentPage(), 0) << "the left arrow goes back";
    uikittest::tapView(welcome->scrollView());
    settle();
    EXPECT_EQ(welcome->currentPage(), 1) << "a click";
    uikittest::pressKey(Qt::Key_Return);
    settle();
    EXPECT_EQ(navigation->presentedViewController(), nullptr) << "Enter on the last picture ends the welcome";
}

// Without welcome pages (a later start) the screen shows its pictures from its first frame.
TEST_F(LoginFrontScreenTest, TheLoginScreenAloneShowsItsPicturesAtOnce)
{
    SchoolLoginViewController* login = LoginKivInterfaceInstance::frontViewControllerForLogin();
    showAsRoot(login);
    for (const auto& [what, picture] : ownPictures(login))
        EXPECT_FALSE(picture.isNull()) << what;
}

} // namespace
