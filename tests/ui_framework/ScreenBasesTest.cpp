// The module screen bases, the common header, the pop-over header, chains of presented
// screens and the per-screen back-swipe.
#include "UiFrameworkTest.h"

#include "ui_framework/category/UIViewController_MethodExt.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/controller/UserModuleViewController.h"
#include "ui_framework/controller/YbQXVwCtrlBase.h"
#include "ui_framework/controller/jumpViewController.h"
#include "ui_framework/view/CommonHeaderView.h"
#include "ui_framework/view/ZqPopOverNavigationHeader.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIPanGestureRecognizer.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace uikittest;

namespace {

class ScreenBasesTest : public uiframeworktest::UiFrameworkTest {};

TEST_F(ScreenBasesTest, AModuleScreenHasItsOwnGreyAndABackButtonThatCloses)
{
    auto* root = ZqBaseViewController::create<ZqBaseViewController>();
    auto* navigation = new UINavigationController(root);
    navigation->setNavigationBarHidden(true);
    window->setRootViewController(navigation);
    auto* module = ZqBaseViewController::create<UserModuleViewController>();
    navigation->pushViewController(module, false);
    advance(100ms);
    EXPECT_EQ(module->view()->backgroundColor(), QColor(241, 239, 239));
    ASSERT_TRUE(module->navigationHeader()->leftButton());
    module->onClose();
    advance(600ms);
    EXPECT_EQ(navigation->viewControllers().size(), 1);

    auto* jump = ZqBaseViewController::create<jumpViewController>();
    navigation->pushViewController(jump, false);
    advance(100ms);
    EXPECT_EQ(jump->navigationHeader()->centerTitleLabel()->text(), QStringLiteral("页面跳转"));

    YbQXVwCtrlBase older;
    EXPECT_TRUE(older.shouldAutorotateToInterfaceOrientation(UIInterfaceOrientationPortrait));
    for (auto turned : {UIInterfaceOrientationPortraitUpsideDown, UIInterfaceOrientationLandscapeLeft,
                        UIInterfaceOrientationLandscapeRight})
        EXPECT_FALSE(older.shouldAutorotateToInterfaceOrientation(turned));
}

TEST_F(ScreenBasesTest, TheCommonHeaderWidensTapsToItsEdgesAndCentresTheTitle)
{
    auto* header = new CommonHeaderView(QRectF(0, 0, 320, 64));
    window->addSubview(header);
    int leftTaps = 0, rightTaps = 0;
    auto* left = new UIButton(UIButtonType::Custom, QRectF(0, 0, 40, 30));
    left->addAction(UIControlEvent::TouchUpInside, [&](UIControl*, UIEvent*) { ++leftTaps; });
    auto* right = new UIButton(UIButtonType::Custom, QRectF(0, 0, 50, 30));
    right->addAction(UIControlEvent::TouchUpInside, [&](UIControl*, UIEvent*) { ++rightTaps; });
    header->setBtnLeft(left);
    header->setBtnRight(right);
    header->lbTitle()->setText(QStringLiteral("选择身份"));
    header->layoutIfNeeded();

    EXPECT_EQ(left->frame(), QRectF(6, 20 + 7, 40, 30));
    EXPECT_EQ(right->frame(), QRectF(320 - 6 - 50, 27, 50, 30));
    EXPECT_EQ(header->lbTitle()->frame(), QRectF(46, 20, 320 - 92, 44));
    EXPECT_EQ(header->ctlLeft()->frame(), QRectF(0, 0, 46, 64));

    tap(QPointF(3, 60)); // beside the left button
    tap(QPointF(20, 40)); // on it
    EXPECT_EQ(leftTaps, 2);
    right->setAlpha(0);
    tap(QPointF(317, 10));
    EXPECT_EQ(rightTaps, 0) << "a transparent button ignores taps on its area";

    header->setBtnLeftImage(QStringLiteral("topnav_back_normal.png"));
    header->setBtnLeftImage(QStringLiteral("topnav_back_normal.png"));
    header->layoutIfNeeded();
    qsizetype pictures = 0;
    for (UIView* child : header->subviews())
        pictures += dynamic_cast<UIImageView*>(child) ? 1 : 0;
    EXPECT_EQ(pictures, 2) << "the background and one picture";
    EXPECT_EQ(header->btnLeftImageView()->frame(), QRectF(6, 27, 42, 30));
}

TEST_F(ScreenBasesTest, ThePopOverHeaderFlipsItsArrowWhileItsActionRuns)
{
    auto* header = new ZqPopOverNavigationHeader(QRectF(0, 0, 320, 64));
    window->addSubview(header);
    header->setupTitle(QStringLiteral("全部相册"));
    EXPECT_EQ(header->centerTitleLabel()->text(), QStringLiteral("全部相册  "));
    UIButton* arrow = header->popOverButton();
    const QImage closed = arrow->imageForState(UIControlStateFlag::Normal).image();
    ASSERT_FALSE(closed.isNull());

    header->popOverButtonFired();
    EXPECT_EQ(arrow->imageForState(UIControlStateFlag::Normal).image(), closed) << "no action: nothing happens";

    QStringList opened;
    header->setPopOverAction([&](UILabel* title) { opened << title->text(); });
    arrow->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    EXPECT_EQ(opened, QStringList{QStringLiteral("全部相册  ")});
    EXPECT_NE(arrow->imageForState(UIControlStateFlag::Normal).image(), closed);
    header->popOverFinished();
    EXPECT_EQ(arrow->imageForState(UIControlStateFlag::Normal).image(), closed);
}

TEST_F(ScreenBasesTest, ARescueDismissClosesEveryScreenAboveFromTheTop)
{
    auto* root = ZqBaseViewController::create<ZqBaseViewController>();
    window->setRootViewController(root);
    auto* first = ZqBaseViewController::create<ZqBaseViewController>();
    root->presentViewController(first, false);
    auto* second = ZqBaseViewController::create<ZqBaseViewController>();
    first->presentViewController(second, false);
    advance(100ms);
    EXPECT_TRUE(hasPresentedModalViewController(first));
    EXPECT_EQ(getParentViewController(second), first);

    rescureDismissViewController(first, true, false);
    advance(600ms);
    EXPECT_FALSE(hasPresentedModalViewController(root));
}

TEST_F(ScreenBasesTest, AScreenCanKeepTheBackSwipeOff)
{
    auto* root = ZqBaseViewController::create<ZqBaseViewController>();
    auto* navigation = new UINavigationController(root);
    window->setRootViewController(navigation);
    advance(100ms);
    UIGestureRecognizer* swipe = navigation->interactivePopGestureRecognizer();
    EXPECT_FALSE(swipe->isEnabled()) << "off on the root";

    auto* second = ZqBaseViewController::create<ZqBaseViewController>();
    bool shown = false;
    zq_pushViewController(root, second, true, [&] { shown = true; });
    advance(800ms);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(swipe->isEnabled()) << "on once the pushed screen shows";

    zq_setDisableInteractivePopGestureRecognizer(second, true);
    EXPECT_FALSE(swipe->isEnabled());
    EXPECT_TRUE(zq_disableInteractivePopGestureRecognizer(second));
}

} // namespace
