#include "foundation_sdk/ui/ZEBImageColor.h"
#include "foundation_sdk/ui/ZEBViewAction.h"
#include "foundation_sdk/ui/ZEBViewBackground.h"
#include "foundation_sdk/ui/ZEBViewControllerSteps.h"
#include "foundation_sdk/ui/ZEBViewFrame.h"
#include "foundation_sdk/ui/ZEBViewTag.h"
#include "foundation_sdk/ui/ZEBViewTree.h"

#include "UIKitTestSupport.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScrollView.h"
#include "uikit/UIViewController.h"

#include <gtest/gtest.h>

using namespace uikittest;
using namespace std::chrono_literals;

namespace {

class ZEBViewHelperTest : public UIKitTest {};

} // namespace

TEST_F(ZEBViewHelperTest, GeometryAndTheScreenPosition)
{
    UIView view(QRectF(5, 6, 30, 40));
    setRight(&view, 100);
    EXPECT_EQ(view.frame(), QRectF(70, 6, 30, 40));

    auto* scroll = new UIScrollView(QRectF(0, 10, 320, 200));
    scroll->setContentSize(QSizeF(320, 1000));
    window->addSubview(scroll);
    auto* inner = new UIView(QRectF(0, 50, 10, 10));
    scroll->addSubview(inner);
    scroll->setContentOffset(QPointF(0, 40));
    EXPECT_EQ(screenViewY(inner), 20);
    EXPECT_EQ(screenY(inner), 60);
    EXPECT_EQ(orientationWidth(inner), 10);
}

TEST_F(ZEBViewHelperTest, TreeSearchesStartAboveTheView)
{
    auto* outer = new UIViewController;
    auto* inner = new UIViewController;
    outer->addChildViewController(inner);
    outer->view()->addSubview(inner->view());
    inner->didMoveToParentViewController(outer);
    window->setRootViewController(outer);
    EXPECT_EQ(zeb_viewController(inner->view()), outer);
    EXPECT_EQ(zeb_viewController(outer->view()), nullptr);

    auto* scroll = new UIScrollView(QRectF(0, 0, 10, 10));
    inner->view()->addSubview(scroll);
    auto* leaf = new UIView(QRectF(0, 0, 1, 1));
    scroll->addSubview(leaf);
    EXPECT_EQ(zeb_descendantOrSelfWithClass<UIScrollView>(outer->view()), scroll);
    EXPECT_EQ(zeb_ancestorOrSelfWithClass<UIScrollView>(leaf), scroll);
    zeb_removeAllSubviews(scroll);
    EXPECT_TRUE(scroll->subviews().isEmpty());
}

TEST_F(ZEBViewHelperTest, TapActionSetTwiceKeepsOneRecogniserAndTheSecondBlock)
{
    auto* view = new UIView(QRectF(50, 100, 100, 100));
    window->addSubview(view);
    QStringList ran;
    zeb_setTapActionWithBlock(view, [&] { ran << QStringLiteral("first"); });
    zeb_setTapActionWithBlock(view, [&] { ran << QStringLiteral("second"); });
    EXPECT_EQ(view->gestureRecognizers().size(), 1);
    tap(QPointF(100, 150));
    advance(500ms);
    EXPECT_EQ(ran, QStringList{QStringLiteral("second")});
}

TEST_F(ZEBViewHelperTest, TagsAreTextsOfDirectSubviews)
{
    UIView parent(QRectF(0, 0, 10, 10));
    auto* child = new UIView(QRectF());
    parent.addSubview(child);
    auto* grandchild = new UIView(QRectF());
    child->addSubview(grandchild);
    setTagString(child, QStringLiteral("a"));
    setTagString(grandchild, QStringLiteral("b"));
    EXPECT_EQ(tagString(child), u"a");
    EXPECT_TRUE(tagString(&parent).isNull());
    EXPECT_EQ(viewWithTagString(&parent, QStringLiteral("a")), child);
    EXPECT_EQ(viewWithTagString(&parent, QStringLiteral("b")), nullptr) << "direct subviews only";
    EXPECT_EQ(viewWithTagString(&parent, QString()), nullptr);
    child->setProperty("UIView.tagString", 7);
    EXPECT_TRUE(tagString(child).isNull()) << "a kept value that is no text";
}

TEST_F(ZEBViewHelperTest, BackgroundPictureSetAndCleared)
{
    UIView view(QRectF(0, 0, 80, 60));
    view.addSubview(new UIView(QRectF(0, 0, 5, 5)));
    EXPECT_FALSE(hasBackgroundImageView(&view));
    const UIImage picture = zeb_imageWithColor(QColor(Qt::blue), QSizeF(4, 4));
    setBackgroundImage(&view, picture);
    ASSERT_TRUE(hasBackgroundImageView(&view));
    ZqBackgroundImageView* background = backgroundImageView(&view);
    EXPECT_EQ(view.subviews().first(), background) << "behind the content";
    EXPECT_EQ(background->frame(), QRectF(0, 0, 80, 60));
    EXPECT_EQ(background->contentMode(), UIViewContentMode::ScaleAspectFill);
    EXPECT_EQ(backgroundImage(&view).image().cacheKey(), picture.image().cacheKey());

    setBackgroundImage(&view, UIImage());
    EXPECT_FALSE(hasBackgroundImageView(&view));
    EXPECT_EQ(view.subviews().size(), 1);

    // Clearing a view without one makes it and removes it at once.
    UIView bare(QRectF(0, 0, 10, 10));
    setBackgroundImage(&bare, UIImage());
    EXPECT_FALSE(hasBackgroundImageView(&bare));
}

TEST_F(ZEBViewHelperTest, NavigationSteps)
{
    auto* first = new UIViewController;
    auto* navigation = new UINavigationController(first);
    window->setRootViewController(navigation);
    auto* second = new UIViewController;
    navigation->pushViewController(second, false);
    EXPECT_EQ(previousViewController(second), first);
    EXPECT_EQ(previousViewController(first), nullptr);
    EXPECT_EQ(nextViewController(first), second);
    EXPECT_EQ(nextViewController(second), nullptr);
    UIViewController loose;
    EXPECT_EQ(previousViewController(&loose), nullptr);
    EXPECT_EQ(nextViewController(&loose), nullptr);

    auto* third = new UIViewController;
    transitionToViewController(first, third, true);
    EXPECT_EQ(navigation->viewControllers(), (QList<UIViewController*>{first, second})) << "the first stays";
    transitionToViewController(second, third, true);
    advance(1s);
    EXPECT_EQ(navigation->viewControllers(), (QList<UIViewController*>{first, third}));
}
