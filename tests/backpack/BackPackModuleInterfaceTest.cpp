// The backpack module's interface object: it holds the registry's backpack slot ahead of the
// core's object, and the send-flower operations open nothing over their parent while the
// flowers feature is not part of the build.
#include "UIKitTestSupport.h"

#include "uikit/UIViewController.h"

#include "backpack/BackPackModuleInterface.h"
#include "backpack/flower/SendFlowerViewControllerDelegate.h"

#include "shell/core/InterfaceFactory.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class Delegate : public SendFlowerViewControllerDelegate {
public:
    void closeSendFlowerViewController() override { ++closes; }
    void sendFlowerSuccess(std::int64_t) override { ++successes; }
    int closes = 0;
    int successes = 0;
};

class BackPackModuleInterfaceTest : public uikittest::UIKitTest {};

TEST_F(BackPackModuleInterfaceTest, TheModuleObjectHoldsTheSlotAheadOfTheCoreObject)
{
    BackPackModuleInterface::registerInterface(InterfaceFactory::factory());
    BackPackInterface::registerInterface(InterfaceFactory::factory());
    EXPECT_TRUE(std::dynamic_pointer_cast<BackPackModuleInterface>(BackPackInterface::backPackInterface()));
}

TEST_F(BackPackModuleInterfaceTest, SendingFlowersOpensNothingYet)
{
    BackPackModuleInterface::registerInterface(InterfaceFactory::factory());
    const auto backpack = BackPackInterface::backPackInterface();
    ASSERT_TRUE(backpack);
    auto* parent = new UIViewController;
    window->setRootViewController(parent);
    Delegate delegate;
    int successes = 0;

    backpack->sendFlowerWithUid(200002, u"王刚"_s, parent, &delegate);
    backpack->sendFlowerWithUid(200002, u"王刚"_s, u"送出"_s, parent, [&] { ++successes; });

    EXPECT_FALSE(parent->presentedViewController());
    EXPECT_TRUE(parent->childViewControllers().isEmpty());
    EXPECT_EQ(delegate.closes + delegate.successes + successes, 0);
}

} // namespace
