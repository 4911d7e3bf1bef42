// Advised follow as 张磊 meets it against the stand-in backend: the application started the way
// its entry point starts it and 张磊 logged in on the login screen; the screen, opened over the
// chat tab, lists the relation service's advice with an add button on each person he does not
// follow. A finger on one person's button opens the sub-group chooser, the follow goes through
// it into the group it offers first, and back on the list that person's row is gone.
#include "ChatAppSteps.h"
#include "ZhangLeiAppTest.h"

#include "chat/controller/MessageContainerViewController.h"
#include "sns/controller/SelectSubGroupViewController.h"
#include "sns/controller/relation/PersonButtonCell.h"
#include "sns/controller/relation/YbQXVwCtrlAdvisedFollow.h"
#include "sns/core/SNSInterfaceInstance.h"

#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

#include "uikittest/UIKitTestSupport.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace advised_follow_end_to_end {

class AdvisedFollowEndToEndTest : public ZhangLeiAppTest {
protected:
    static PersonButtonCell* rowOf(YbQXVwCtrlAdvisedFollow* screen, int row)
    {
        const NSIndexPath path = NSIndexPath::indexPathForRow(row, 0);
        screen->tb()->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Middle, false);
        screen->tb()->layoutIfNeeded();
        return dynamic_cast<PersonButtonCell*>(screen->tb()->cellForRowAtIndexPath(path));
    }
    static bool listed(YbQXVwCtrlAdvisedFollow* screen, quint64 uid)
    {
        return std::any_of(screen->arrPeople().begin(), screen->arrPeople().end(),
                           [uid](const YbQXVwCtrlAdvisedFollow::Person& person) { return person._id == uid; });
    }
};

TEST_F(AdvisedFollowEndToEndTest, OnePersonIsFollowedThroughTheChooserAndTheRowGoes)
{
    MessageContainerViewController* container = logInToChatTab();
    ASSERT_TRUE(container);
    const auto sns = SNSInterfaceInstance::singleton();
    ASSERT_TRUE(sns);
    UINavigationController* navigation = container->navigationController();
    YbQXVwCtrlAdvisedFollow* screen = YbQXVwCtrlAdvisedFollow::initWithDefaultNibName();
    navigation->pushViewController(screen, false);
    ASSERT_TRUE(testsupport::waitUntil([screen] { return !screen->arrPeople().isEmpty() && !screen->maskViewLoad(); },
                                       kPatience))
        << "the advice came";
    // Each row's follow check answers before a finger looks for an add button.
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kPatience));
    EXPECT_TRUE(screen->bsearchByGuess());
    EXPECT_TRUE(screen->bReqOver()) << "the advice has no further page";
    const qsizetype advised = screen->arrPeople().size();
    const quint64 chosen = screen->arrPeople().first()._id;
    ASSERT_FALSE(sns->isFollowingIt(chosen)) << "the advice holds people 张磊 does not follow";
    PersonButtonCell* row = rowOf(screen, 0);
    ASSERT_TRUE(row);
    UIButton* add = row->removeButton();
    ASSERT_FALSE(add->isHidden()) << "an add button on a person not followed";
    ASSERT_TRUE(testsupport::waitUntil([add] { return uikittest::takesTouches(add); }, kPatience));
    uikittest::tapView(add);

    SelectSubGroupViewController* chooser = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        chooser = dynamic_cast<SelectSubGroupViewController*>(navigation->topViewController());
        return chooser && !chooser->isMovingToParentViewController() && chooser->selectedGroup() != nullptr;
    }, kPatience)) << "the chooser came with 张磊's groups";
    EXPECT_EQ(chooser->uid(), chosen);
    EXPECT_EQ(chooser->selectedGroup()->sName, u"我的好友"_s);
    UIButton* confirm = chooser->navigationHeader()->rightButton();
    ASSERT_TRUE(testsupport::waitUntil([confirm] { return uikittest::takesTouches(confirm); }, kPatience));
    uikittest::tapView(confirm);
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigation->topViewController() == screen && !listed(screen, chosen); },
                                       kPatience))
        << "back on the list without the followed person";
    EXPECT_EQ(screen->arrPeople().size(), advised - 1);
    EXPECT_EQ(screen->tb()->numberOfRowsInSection(0), advised - 1);
    EXPECT_TRUE(sns->isFollowingIt(chosen));
    EXPECT_TRUE(testsupport::waitUntil([screen] { return !screen->maskViewLoad(); }, kPatience)) << "the overlay went";
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kPatience));
    navigation->popViewControllerAnimated(false);
}

} // namespace advised_follow_end_to_end
