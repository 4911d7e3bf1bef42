// The friend list as 张磊 meets it against the stand-in backend: the application started the way
// its entry point starts it and 张磊 logged in on the login screen; the friend list, embedded as
// the address book embeds it, reads his empty store, refreshes by itself from the friend service
// and shows his four groups with their 120 memberships.
#include "AppLogin.h"
#include "BackendTest.h"
#include "ChatAppSteps.h"
#include "ConversationList.h"

#include "sns/controller/FriendListViewController.h"
#include "sns/core/SNSInterfaceInstance.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/NotificationObservers.h"

#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace friend_list_end_to_end {

const QString kStudentAccount = u"zhanglei1"_s;
const QString kStudentPassword = u"tv100001"_s;
constexpr auto kPatience = 60s;

class FriendListEndToEndTest : public BackendTest {
protected:
    void TearDown() override
    {
        if (m_delegate)
            shelltest::shutDown(m_screens, m_delegate, kPatience);
        BackendTest::TearDown();
    }

    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
};

TEST_F(FriendListEndToEndTest, TheListRefreshesByItselfAndShowsZhangLeisFourGroups)
{
    m_delegate = std::make_unique<ZqVexoUAppDelegate>();
    m_screens = shelltest::launchToLogin(*m_delegate);
    ASSERT_TRUE(m_screens.login);
    ASSERT_TRUE(shelltest::logIn(m_screens, kStudentAccount, kStudentPassword));
    ASSERT_TRUE(chatapp::waitForLink(im::IMService::Online, kPatience));

    UINavigationController* navigation = shelltest::conversationList()->navigationController();
    auto* host = new UIViewController;
    navigation->pushViewController(host, false);
    auto* list = FriendListViewController::initWithFrame(host->view()->bounds());
    host->addChildViewController(list);
    host->view()->addSubview(list->view());
    list->didMoveToParentViewController(host);

    ASSERT_TRUE(testsupport::waitUntil([list] { return list->uiDataArray().size() == 4 && !list->isLoading(); }, kPatience))
        << "the friend service's groups, fetched by the list itself";
    qsizetype memberships = 0;
    for (const FriendGroupInfoPtr& group : list->uiDataArray())
        memberships += group->memberCount();
    EXPECT_EQ(memberships, 120);
    EXPECT_EQ(list->uiDataArray().first()->sName, u"我的好友"_s);
    EXPECT_EQ(list->friendTableView()->alpha(), 1);
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kPatience));
    navigation->popViewControllerAnimated(false);
}

} // namespace friend_list_end_to_end
