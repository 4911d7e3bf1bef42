// The swipe kit installed over a follow list: a completed swipe back tells the screen to prepare
// its dismissal, so the page request still running is cancelled before the screen goes.
#include "RelationScreensTest.h"

#include "sns/controller/relation/PeoplePageListViewController.h"
#include "sns/internal/SNSModuleInterfaceInstance.h"

#include "uikittest/UIKitTestSupport.h"

#include "ui_framework/transition/FadeOutAnimation.h"
#include "ui_framework/transition/SwipeUpInteractiveTransition.h"

#include "uikit/UINavigationController.h"

using namespace Qt::StringLiterals;

namespace {

// The container's side of the kit: the fade for going back, the swipe while it drags.
class FollowSwipeKit : public UINavigationControllerDelegate {
public:
    UIViewControllerAnimatedTransitioningPtr animationControllerForOperation(UINavigationController*, UINavigationControllerOperation operation,
                                                                             UIViewController*, UIViewController*) override
    {
        return operation == UINavigationControllerOperation::Pop ? animation : nullptr;
    }
    UIViewControllerInteractiveTransitioningPtr interactionControllerForAnimationController(UINavigationController*,
                                                                                            const UIViewControllerAnimatedTransitioningPtr&) override
    {
        return swipe->interacting() ? swipe : nullptr;
    }

    std::shared_ptr<FadeOutAnimation> animation = std::make_shared<FadeOutAnimation>();
    std::shared_ptr<SwipeUpInteractiveTransition> swipe = std::make_shared<SwipeUpInteractiveTransition>();
};

class RelationSwipeBackTest : public RelationScreensTest {
protected:
    void TearDown() override
    {
        if (navigation)
            navigation->setDelegate(nullptr);
        RelationScreensTest::TearDown();
    }
    // A finger from the left edge to `x`, resting before it lifts; the transition runs on.
    void swipeTo(qreal x)
    {
        QPointF at(4, 300);
        uikittest::touchDown(at);
        while (at.x() < x) {
            clock->advance(std::chrono::milliseconds(16));
            at.setX(std::min(x, at.x() + 12));
            uikittest::touchMove(at);
        }
        clock->advance(std::chrono::milliseconds(200));
        uikittest::touchUp(at);
    }

    FollowSwipeKit kit;
};

TEST_F(RelationSwipeBackTest, ACompletedSwipeRunsTheFollowListsTeardown)
{
    SNSModuleInterfaceInstance factory;
    QPointer<PeoplePageListViewController> follow =
        dynamic_cast<PeoplePageListViewController*>(factory.followListViewControllerWithUserID(kOther, u"李娜"_s));
    ASSERT_TRUE(follow);
    push(follow);
    navigation->setDelegate(&kit);
    kit.swipe->wireToViewController(follow);
    answerPage(0, 30);
    scrollToEnd(follow);
    ASSERT_EQ(pagesAsked(), (QList<std::uint64_t>{1, 2}));

    // Released short of a third: the screen stays and keeps its request.
    swipeTo(80);
    settle();
    EXPECT_EQ(navigation->topViewController(), follow.data());
    EXPECT_FALSE(relations->requests[1].operation->isCancelled());
    ASSERT_TRUE(follow->tableView());

    // Past a third: the teardown runs as the finger lifts, while the screen still slides out.
    swipeTo(200);
    ASSERT_TRUE(follow);
    EXPECT_TRUE(relations->requests[1].operation->isCancelled());
    EXPECT_FALSE(follow->tableView());
    answerPage(1, 30, 900000); // the late answer finds nothing to fill
    settle();
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    EXPECT_FALSE(follow) << "the popped screen is gone";
}

} // namespace
