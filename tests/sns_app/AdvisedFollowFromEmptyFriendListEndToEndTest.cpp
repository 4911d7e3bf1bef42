// The way into advised follow as 王刚 meets it against the stand-in backend: he has filed no
// friend, so the chat tab's address book shows, under its search and categories, the friend
// list's empty state in place of his default group; a finger on its advised-follow button opens
// the relation service's advice.
#include "AppLogin.h"
#include "BackendTest.h"
#include "ChatAppSteps.h"

#include "chat/controller/MessageContainerViewController.h"
#include "org/address_book/controller/AddrBookMainViewController.h"
#include "sns/controller/FriendListViewController.h"
#include "sns/controller/relation/YbQXVwCtrlAdvisedFollow.h"

#include "ui_framework/view/CustomSegmentControl.h"

#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITableView.h"

#include "uikittest/UIKitTestSupport.h"

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace advised_follow_door {

// 张磊's classmate, who has filed no friend.
const QString kAccount = u"wanggang2"_s;
const QString kPassword = u"tv100002"_s;
constexpr auto kPatience = 60s;
constexpr int kAddressBookPage = 1;

class AdvisedFollowFromEmptyFriendListEndToEndTest : public BackendTest {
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

TEST_F(AdvisedFollowFromEmptyFriendListEndToEndTest, TheAddressBooksEmptyFriendListOpensTheAdvice)
{
    m_delegate = std::make_unique<ZqVexoUAppDelegate>();
    m_screens = shelltest::launchToLogin(*m_delegate);
    ASSERT_TRUE(m_screens.login);
    MainTabViewController* tabs = shelltest::logIn(m_screens, kAccount, kPassword);
    ASSERT_TRUE(tabs);
    ASSERT_TRUE(chatapp::waitForLink(im::IMService::Online, kPatience));
    auto* container = dynamic_cast<MessageContainerViewController*>(tabs->recentListController());
    ASSERT_TRUE(container) << "the chat tab's root is the two-page container";
    tabs->setSelectedIndex(tabs->viewControllers().indexOf(container->navigationController()));

    // The switch's second segment: the address book.
    const QList<UIButton*>& segments = container->titleBarView()->segmentControl()->segmentArray();
    ASSERT_GT(segments.size(), kAddressBookPage);
    ASSERT_TRUE(uikittest::tapWhenTouchable(segments.at(kAddressBookPage), kPatience));
    UIScrollView* pages = container->contentScrollView();
    ASSERT_TRUE(testsupport::waitUntil([&] { return pages->contentOffset().x() == kAddressBookPage * pages->bounds().width(); },
                                       kPatience));
    auto* book = dynamic_cast<AddrBookMainViewController*>(container->addrBookViewController());
    ASSERT_TRUE(book);
    FriendListViewController* friends = book->friendListViewController();
    ASSERT_TRUE(friends);

    // His default group comes from the friend service, holding nobody: the empty state stands
    // under the categories, which stay.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !friends->isLoading() && friends->emptyFooterView(); }, kPatience))
        << "the empty state";
    ASSERT_TRUE(testsupport::waitUntil([&] { return !friends->uiDataArray().isEmpty(); }, kPatience))
        << "the friend service's default group";
    EXPECT_EQ(friends->uiDataArray().first()->memberCount(), 0);
    EXPECT_TRUE(friends->emptyFooterView()) << "still empty with the group in";
    EXPECT_EQ(friends->friendTableView()->numberOfSections(), 0);
    // Nothing of the login lies over them for good.
    EXPECT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(book->categoryTableView()); }, kPatience))
        << "the categories stay usable";
    UIButton* advised = nullptr;
    for (UIButton* button : uikittest::subviewsOfType<UIButton>(friends->emptyFooterView()))
        if (button->tag() == FriendListViewController::kAdvisedFollowButtonTag)
            advised = button;
    ASSERT_TRUE(advised);
    ASSERT_TRUE(uikittest::tapWhenTouchable(advised, kPatience));

    UINavigationController* navigation = container->navigationController();
    YbQXVwCtrlAdvisedFollow* screen = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen = dynamic_cast<YbQXVwCtrlAdvisedFollow*>(navigation->topViewController());
        return screen && uikittest::takesTouches(screen->view()) && !screen->arrPeople().isEmpty();
    }, kPatience)) << "the advised-follow screen with the relation service's advice";
    EXPECT_TRUE(screen->bsearchByGuess());
}

} // namespace advised_follow_door
