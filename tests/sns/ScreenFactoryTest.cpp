// The friends module's screen operations: each answers a new object, the two sub-group screens
// with their cell-handler chains, the three relation lists with their user and the secret-love
// manager; the home page's relation rows reach the same screens.
#include "sns/SnsScreens.h"
#include "sns/controller/SelectSubGroupViewController.h"
#include "sns/controller/SubgroupManagerViewController.h"
#include "sns/controller/relation/YbQXVwCtrlPeopleBlackList.h"
#include "sns/controller/relation/YbQXVwCtrlPeopleFans.h"
#include "sns/controller/relation/YbQXVwCtrlPeopleSecretMgr.h"
#include "sns/internal/SNSModuleInterfaceInstance.h"
#include "sns/view/FriendSearchResultCellHandler.h"
#include "sns/view/subgroup/AddSubgroupCellHandler.h"
#include "sns/view/subgroup/SelectSubGroupCellHandler.h"
#include "sns/view/subgroup/SubgroupManagerCellHandler.h"

#include "testsupport/TempSandbox.h"
#include "testsupport/Wait.h"

#include "personal_home/RelationScreens.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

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

    std::unique_ptr<UIViewController> loves(sns.secretLoveManagerViewController());
    EXPECT_TRUE(dynamic_cast<YbQXVwCtrlPeopleSecretMgr*>(loves.get()));
    struct Made {
        std::unique_ptr<UIViewController> screen;
        bool isFollow, isFans, isBlack;
    };
    Made made[] = {
        {std::unique_ptr<UIViewController>(sns.followListViewControllerWithUserID(100002, u"王芳"_s)), true, false, false},
        {std::unique_ptr<UIViewController>(sns.fansListViewControllerWithUserID(100002, u"王芳"_s)), true, true, false},
        {std::unique_ptr<UIViewController>(sns.blackListViewControllerWithUserID(100002, u"王芳"_s)), false, false, true},
    };
    for (const Made& m : made) {
        auto* list = dynamic_cast<PeoplePageListViewController*>(m.screen.get());
        ASSERT_TRUE(list);
        EXPECT_EQ(list->pr_userID(), 100002u);
        EXPECT_EQ(list->pr_userName(), u"王芳"_s);
        EXPECT_EQ(bool(dynamic_cast<YbQXVwCtrlPeopleFollow*>(list)), m.isFollow);
        EXPECT_EQ(bool(dynamic_cast<YbQXVwCtrlPeopleFans*>(list)), m.isFans);
        EXPECT_EQ(bool(dynamic_cast<YbQXVwCtrlPeopleBlackList*>(list)), m.isBlack);
    }

    // The home page's rows, through the friends interface in the registry.
    auto registered = std::make_shared<SNSModuleInterfaceInstance>();
    InterfaceFactory::factory().registerCreator(InterfaceFactory::kSnsInterface, [registered] { return registered; });
    CurUserInfo::instance().setQwUid(100001);
    const auto homeRows = RelationScreens::current();
    std::unique_ptr<UIViewController> follows(homeRows->createFollowList(100002));
    std::unique_ptr<UIViewController> fans(homeRows->createFansList(100002));
    std::unique_ptr<UIViewController> blocked(homeRows->createBlackList());
    ASSERT_TRUE(dynamic_cast<YbQXVwCtrlPeopleFollow*>(follows.get()));
    EXPECT_EQ(dynamic_cast<YbQXVwCtrlPeopleFollow*>(follows.get())->pr_userID(), 100002u);
    EXPECT_TRUE(dynamic_cast<YbQXVwCtrlPeopleFans*>(fans.get()));
    ASSERT_TRUE(dynamic_cast<YbQXVwCtrlPeopleBlackList*>(blocked.get()));
    EXPECT_EQ(dynamic_cast<YbQXVwCtrlPeopleBlackList*>(blocked.get())->pr_userID(), 100001u) << "the login user's own list";
    std::unique_ptr<UIViewController> secret(homeRows->createSecretLoves());
    EXPECT_TRUE(dynamic_cast<YbQXVwCtrlPeopleSecretMgr*>(secret.get()));
    RelationScreens::install(nullptr);
    // The screens' group lists, asked on creation, find no friends interface here.
    EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
}

} // namespace
