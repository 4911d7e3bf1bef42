// A friend found by student id as 张磊 meets it against the stand-in backend: the application
// started the way its entry point starts it and 张磊 logged in on the login screen; the friend
// list, embedded over the chat tab as the address book embeds it, has fetched his groups; his
// classmate's student id typed into its search finds that one friend (once in each of his
// groups), and a finger on a hit opens their one-to-one chat.
#include "ChatAppSteps.h"
#include "ZhangLeiAppTest.h"

#include "chat/controller/ChatMsgDecorator.h"
#include "chat/controller/MessageContainerViewController.h"
#include "chat/controller/MessageViewController.h"
#include "sns/controller/FriendListViewController.h"
#include "sns/core/SNSInterfaceInstance.h"

#include "uikit/UINavigationController.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITextField.h"

#include "uikittest/UIKitTestSupport.h"

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace friend_search_end_to_end {

// 王刚, 张磊's classmate and friend, and his student id.
constexpr quint64 kClassmate = 100002;
const QString kClassmateStudentId = u"2021110102"_s;

class FriendSearchOpensChatEndToEndTest : public ZhangLeiAppTest {};

TEST_F(FriendSearchOpensChatEndToEndTest, AStudentIdFindsOneFriendWhoseHitOpensTheChat)
{
    MessageContainerViewController* container = logInToChatTab();
    ASSERT_TRUE(container);
    UINavigationController* navigation = container->navigationController();
    auto* host = new UIViewController;
    navigation->pushViewController(host, false);
    auto* list = FriendListViewController::initWithFrame(host->view()->bounds());
    host->addChildViewController(list);
    host->view()->addSubview(list->view());
    list->didMoveToParentViewController(host);
    ASSERT_TRUE(testsupport::waitUntil([list] { return list->uiDataArray().size() == 4 && !list->isLoading(); }, kPatience))
        << "the friend service's groups";

    // The list shows the groups as they come; the search reads the store, which the fetch fills
    // after.
    const auto sns = SNSInterfaceInstance::singleton();
    ASSERT_TRUE(sns);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const auto stored = sns->searchFriendByKeyWord(kClassmateStudentId);
        return stored && !stored->isEmpty();
    }, kPatience)) << "the fetched groups stored";

    UISearchBar* bar = list->searchFriendBar();
    ASSERT_TRUE(testsupport::waitUntil([bar] { return uikittest::takesTouches(bar); }, kPatience));
    uikittest::tapView(bar->searchField());
    uikittest::typeInto(bar->searchField(), kClassmateStudentId);
    ASSERT_TRUE(testsupport::waitUntil([list] { return !list->searchFriendsArray().isEmpty(); }, kPatience))
        << "the search answered: " << list->searchResultText().toStdString();
    // One friend: a hit for each of his groups, each naming its group.
    QSet<quint64> uids;
    QSet<quint64> groups;
    for (const FriendSearchResultInfoPtr& found : list->searchFriendsArray()) {
        uids.insert(found->uid);
        groups.insert(found->friendgroupId);
        EXPECT_EQ(found->accountID, kClassmateStudentId) << "a student shows the student id";
    }
    EXPECT_EQ(uids, QSet<quint64>{kClassmate});
    const auto holding = std::count_if(list->uiDataArray().begin(), list->uiDataArray().end(),
                                       [](const FriendGroupInfoPtr& group) { return group->hasMember(kClassmate); });
    EXPECT_EQ(groups.size(), holding);
    EXPECT_EQ(list->searchFriendsArray().size(), holding);

    UITableView* results = list->searchFriendController()->searchResultsTableView();
    ASSERT_EQ(results->numberOfRowsInSection(0), list->searchFriendsArray().size());
    results->layoutIfNeeded();
    UITableViewCell* hit = results->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
    ASSERT_TRUE(hit);
    ASSERT_TRUE(testsupport::waitUntil([hit] { return uikittest::takesTouches(hit); }, kPatience))
        << "the hit is in reach of a finger";
    uikittest::tapView(hit);
    MessageViewController* chat = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        chat = dynamic_cast<MessageViewController*>(navigation->topViewController());
        return chat && !chat->isMovingToParentViewController();
    }, kPatience)) << "the hit pushed a chat";
    const auto* person = dynamic_cast<ChatMsgDecorator*>(chat->imDecoratorController());
    ASSERT_TRUE(person) << "a one-to-one chat";
    EXPECT_EQ(person->uid(), kClassmate);
    ASSERT_TRUE(chatapp::goBack(chat, kPatience));
    EXPECT_EQ(navigation->topViewController(), host);
    navigation->popViewControllerAnimated(false);
}

} // namespace friend_search_end_to_end
