// The points web page's two signal addresses: only the whole address of the web host is a
// signal; the close signal pops a pushed page and dismisses a presented one; the receive signal
// puts the earn-points screen where the page was.
#include "experience/controller/VoteWebViewController.h"

#include "shell/core/InterfaceFactory.h"
#include "ui_framework/category/UIViewController_Navigation.h"

#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include "testsupport/TempSandbox.h"
#include "uikittest/UIKitTestSupport.h"

#include "RecordingFaces.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

TEST(VoteWebViewController, OnlyTheWholeSignalAddressesOfTheWebHostAreSignals)
{
    using Signal = VoteWebViewController::Signal;
    const QString host = u"oa.campus.test:8443"_s;
    const struct {
        const char* address;
        Signal signal;
    } cases[] = {
        {"https://oa.campus.test:8443/morePoint/returnBack", Signal::ReturnBack},
        {"https://oa.campus.test:8443/morePoint/receivePoint", Signal::ReceivePoint},
        {"https://other.test:8443/morePoint/returnBack", Signal::None},
        {"https://oa.campus.test:8443/morePoint/receivePoint?x=1", Signal::None},
        {"https://oa.campus.test:8443/morePoint/receivePoint#top", Signal::None},
        {"https://oa.campus.test:8443/morePoint/returnBack/", Signal::None},
        {"http://oa.campus.test:8443/morePoint/returnBack", Signal::None},
        {"https://oa.campus.test/morePoint/returnBack", Signal::None},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.address);
        EXPECT_EQ(VoteWebViewController::signalOfURL(QUrl(QString::fromLatin1(row.address)), host), row.signal);
    }
    EXPECT_EQ(VoteWebViewController::signalOfURL(QUrl(u"https:///morePoint/returnBack"_s), QString()), Signal::None)
        << "no configured host, no signal";
}

// The name of the screen a face made, or its title.
QString madeBy(UIViewController* screen)
{
    const auto* made = dynamic_cast<points_test::MadeScreen*>(screen);
    return made ? made->maker : screen->title();
}

class VoteWebViewControllerTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kExperienceInterface,
                                                    [] { return std::make_shared<points_test::RecordingPoints>(); });
        root = new UIViewController;
        navigation = new UINavigationController(root);
        window->setRootViewController(navigation);
    }

    VoteWebViewController* pushPage()
    {
        auto* page = new VoteWebViewController(QUrl(u"about:blank"_s));
        navigation->pushViewController(page, false);
        return page;
    }

    testsupport::TempSandbox sandbox;
    UIViewController* root = nullptr;            // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the window
};

TEST_F(VoteWebViewControllerTest, TheCloseSignalPopsAPushedPageAndDismissesAPresentedOne)
{
    VoteWebViewController* pushed = pushPage();
    pushed->quitViewController();
    advance(500ms);
    EXPECT_EQ(navigation->topViewController(), root);

    auto* presented = new VoteWebViewController(QUrl(u"about:blank"_s));
    root->presentViewController(presented, false);
    advance(500ms);
    ASSERT_EQ(root->presentedViewController(), presented);
    ASSERT_TRUE(presented->beingPresentedModally());
    presented->quitViewController();
    advance(500ms);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(VoteWebViewControllerTest, TheReceiveSignalPutsTheEarnPointsScreenWhereThePageWas)
{
    pushPage()->replaceWithScoreScreen();
    advance(500ms);
    ASSERT_EQ(navigation->viewControllers().size(), 2);
    EXPECT_EQ(navigation->viewControllers().first(), root);
    EXPECT_EQ(madeBy(navigation->topViewController()), u"earn points"_s) << "the page's place";

    // A presented page with nothing below it: the earn-points screen is presented in its place.
    navigation->popToRootViewControllerAnimated(false);
    auto* presented = new VoteWebViewController(QUrl(u"about:blank"_s));
    root->presentViewController(presented, false);
    advance(500ms);
    presented->replaceWithScoreScreen();
    advance(1000ms);
    UIViewController* shown = root->presentedViewController();
    ASSERT_TRUE(shown);
    auto* wrapper = dynamic_cast<UINavigationController*>(shown);
    EXPECT_EQ(madeBy(wrapper ? wrapper->topViewController() : shown), u"earn points"_s);
}

} // namespace
