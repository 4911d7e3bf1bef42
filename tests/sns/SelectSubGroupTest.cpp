// The sub-group chooser driven like a finger: the default sub-group ticked on load, a created
// sub-group leaving the tick where it was, a confirmation following the user, filing the friend
// under the chosen tag, writing one notice into the chat and telling the caller, a refused
// follow keeping the chooser open, and the back button after a creation; a PNG after a creation.
#include "SubgroupScreensTest.h"

#include "sns/controller/SelectSubGroupViewController.h"
#include "sns/internal/SNSModuleInterfaceInstance.h"
#include "sns/view/subgroup/AddSubgroupCellHandler.h"
#include "sns/view/subgroup/SelectSubGroupCell.h"
#include "sns/view/subgroup/SelectSubGroupCellHandler.h"

#include "message/ChatMsg.h"
#include "message/db/MsgDao.h"

#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/UIButton.h"
#include "uikit/UITableView.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class SelectSubGroupTest : public SubgroupScreensTest {
protected:
    SelectSubGroupViewController* openChooser(std::optional<QList<FriendGroupInfoPtr>> groups)
    {
        friends->groups = std::move(groups);
        auto* chooser = dynamic_cast<SelectSubGroupViewController*>(SNSModuleInterfaceInstance().createSelectSubGroupViewControllerWithUid(
            kFollowed, [this](bool followed) { finished.append(followed); }));
        push(chooser);
        return chooser;
    }
    static NSIndexPath row(int r) { return NSIndexPath::indexPathForRow(r, 0); }
    static bool ticked(SelectSubGroupViewController* chooser, int r)
    {
        auto* cell = dynamic_cast<SelectSubGroupCell*>(chooser->contentTableView()->cellForRowAtIndexPath(row(r)));
        return cell && !cell->selectedImageView()->isHidden();
    }
    void confirm(SelectSubGroupViewController* chooser)
    {
        uikittest::tapView(chooser->navigationHeader()->rightButton());
        settle();
    }
    QList<ChatMsgPtr> notices()
    {
        testsupport::waitUntil([] { return pendingDispatchCount() == 0; });
        return MsgDao::instance().getLastFrndMsgs(kFollowed, 10);
    }

    QList<bool> finished;
};

TEST_F(SelectSubGroupTest, ConfirmingFollowsFilesTheFriendUnderTheChosenSubgroupAndLeavesANotice)
{
    SelectSubGroupViewController* chooser = openChooser(threeGroups());
    ASSERT_TRUE(chooser->selectedGroup());
    EXPECT_EQ(chooser->selectedGroup()->dwID, 0u) << "the default sub-group is chosen on load";
    EXPECT_TRUE(ticked(chooser, 1));

    friends->creations.append(FriendGroupTagCreation{200, 7});
    uikittest::tapView(chooser->contentTableView()->cellForRowAtIndexPath(row(0)));
    settle();
    auto* addRow = dynamic_cast<AddSubgroupCellHandler*>(chooser->cellHandler());
    ASSERT_TRUE(addRow);
    createThroughAlert(addRow->nameAlert(), u"球友"_s);
    EXPECT_EQ(chooser->contentTableView()->numberOfRowsInSection(0), 5);
    EXPECT_TRUE(ticked(chooser, 1)) << "a creation leaves the tick";
    EXPECT_FALSE(ticked(chooser, 4));
    uikittest::saveGalleryImage(u"sns_select_subgroup_after_create.png"_s);

    uikittest::tapView(chooser->contentTableView()->cellForRowAtIndexPath(row(4)));
    settle();
    EXPECT_TRUE(ticked(chooser, 4));
    EXPECT_EQ(chooser->selectedGroup()->dwID, 7u);

    confirm(chooser);
    EXPECT_EQ(friends->followed, QList<quint64>{kFollowed});
    EXPECT_EQ(friends->added, (QList<QPair<quint64, quint32>>{{kFollowed, 7}}));
    EXPECT_EQ(finished, QList<bool>{true});
    EXPECT_FALSE(screenShown());
    EXPECT_EQ(groupsChangedEvents(), 1);
    const QList<ChatMsgPtr> stored = notices();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first()->subType, 11u);
    EXPECT_EQ(stored.first()->fromUid, kFollowed);
    EXPECT_EQ(stored.first()->toUid, kZhangLei);
    EXPECT_FALSE(stored.first()->isSendByMe);
    const QString content = QJsonDocument::fromJson(stored.first()->text.toUtf8()).object().value(u"content"_s).toString();
    EXPECT_TRUE(content.startsWith(u"你已关注了"_s)) << content.toStdString();
}

TEST_F(SelectSubGroupTest, ARefusedFollowTellsTheCallerAndKeepsTheChooserOpen)
{
    friends->followSucceeds = false;
    friends->followError = u"  "_s;
    SelectSubGroupViewController* chooser = openChooser(threeGroups());
    confirm(chooser);
    EXPECT_EQ(finished, QList<bool>{false});
    EXPECT_EQ(shownMessage(), u"网络不给力，请稍后再试"_s) << "a blank error shows the network text";
    EXPECT_TRUE(screenShown());
    EXPECT_TRUE(friends->added.isEmpty());
    EXPECT_EQ(groupsChangedEvents(), 0);
    EXPECT_TRUE(notices().isEmpty());
}

TEST_F(SelectSubGroupTest, WithoutGroupsTheFriendIsFiledUnderTagZero)
{
    SelectSubGroupViewController* chooser = openChooser(std::nullopt);
    EXPECT_EQ(chooser->contentTableView()->numberOfRowsInSection(0), 1);
    EXPECT_FALSE(chooser->selectedGroup());
    confirm(chooser);
    EXPECT_EQ(friends->added, (QList<QPair<quint64, quint32>>{{kFollowed, 0}}));
    EXPECT_EQ(finished, QList<bool>{true});
}

TEST_F(SelectSubGroupTest, BackAfterACreationAnnouncesTheChangedGroups)
{
    SelectSubGroupViewController* chooser = openChooser(threeGroups());
    friends->creations.append(FriendGroupTagCreation{200, 7});
    uikittest::tapView(chooser->contentTableView()->cellForRowAtIndexPath(row(0)));
    settle();
    createThroughAlert(dynamic_cast<AddSubgroupCellHandler*>(chooser->cellHandler())->nameAlert(), u"球友"_s);
    uikittest::tapView(chooser->navigationHeader()->leftButton());
    settle();
    EXPECT_FALSE(screenShown());
    EXPECT_EQ(groupsChangedEvents(), 1);
    EXPECT_TRUE(finished.isEmpty()) << "leaving by the back button tells the caller nothing";
    EXPECT_TRUE(friends->followed.isEmpty());
}

} // namespace
