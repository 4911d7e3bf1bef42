// The friends module's screen operations: each answers a new object, the two sub-group screens
// with their cell-handler chains, the four screens not yet built none.
#include "sns/SnsScreens.h"
#include "sns/controller/SelectSubGroupViewController.h"
#include "sns/controller/SubgroupManagerViewController.h"
#include "sns/internal/SNSModuleInterfaceInstance.h"
#include "sns/view/FriendSearchResultCellHandler.h"
#include "sns/view/subgroup/AddSubgroupCellHandler.h"
#include "sns/view/subgroup/SelectSubGroupCellHandler.h"
#include "sns/view/subgroup/SubgroupManagerCellHandler.h"

#include "testsupport/TempSandbox.h"
#include "testsupport/Wait.h"

#include "foundation/dispatch/CountedDispatch.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

template <typename First, typename Second>
bool chainIs(ZqBaseCellHandler* head, UIViewController* controller)
{
    return dynamic_cast<First*>(head) && head->controller() == controller && dynamic_cast<Second*>(head->nextHandler())
           && head->nextHandler()->controller() == controller && !head->nextHandler()->nextHandler();
}

TEST(ScreenFactoryTest, EachOperationAnswersItsScreenOrNone)
{
    testsupport::TempSandbox sandbox;
    sns::installSnsScreens();
    SNSModuleInterfaceInstance sns;

    std::unique_ptr<UIViewController> manager(sns.createGroupManagerViewController());
    auto* subgroups = dynamic_cast<SubgroupManagerViewController*>(manager.get());
    ASSERT_TRUE(subgroups);
    EXPECT_TRUE((chainIs<SubgroupManagerCellHandler, AddSubgroupCellHandler>(subgroups->cellHandler(), subgroups)));
    std::unique_ptr<UIViewController> another(sns.createGroupManagerViewController());
    EXPECT_NE(another.get(), manager.get()) << "a new screen every call";

    bool told = false;
    std::unique_ptr<UIViewController> chooser(
        sns.createSelectSubGroupViewControllerWithUid(4294967397ULL, [&told](bool) { told = true; }));
    auto* select = dynamic_cast<SelectSubGroupViewController*>(chooser.get());
    ASSERT_TRUE(select);
    EXPECT_EQ(select->uid(), 4294967397ULL);
    EXPECT_TRUE((chainIs<AddSubgroupCellHandler, SelectSubGroupCellHandler>(select->cellHandler(), select)));
    EXPECT_FALSE(told);

    std::unique_ptr<ZqBaseCellHandler> rows(sns.friendSearchCellHandlerWithController(select));
    EXPECT_TRUE(dynamic_cast<FriendSearchResultCellHandler*>(rows.get()));
    EXPECT_FALSE(rows->nextHandler());

    EXPECT_FALSE(sns.secretLoveManagerViewController());
    EXPECT_FALSE(sns.followListViewControllerWithUserID(100002, u"王芳"_s));
    EXPECT_FALSE(sns.fansListViewControllerWithUserID(100002, u"王芳"_s));
    EXPECT_FALSE(sns.blackListViewControllerWithUserID(100002, u"王芳"_s));
    // The screens' group lists, asked on creation, find no friends interface here.
    EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
}

} // namespace
