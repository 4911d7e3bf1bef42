// The sub-group manager driven like a finger: creating sub-groups through the add row's alert
// (a blank name, a taken name, a failure, a success appended at the end), editing names in
// place and deleting sub-groups, all sent in one tag-operations request on confirm, a 407
// answer, and leaving with pending changes; PNGs of the screen in view and edit mode and of
// its delete alert.
#include "SubgroupScreensTest.h"

#include "sns/controller/SubgroupManagerViewController.h"
#include "sns/internal/SNSModuleInterfaceInstance.h"
#include "sns/view/subgroup/AddSubgroupCellHandler.h"
#include "sns/view/subgroup/SubgroupManagerCell.h"

#include "uikittest/UIKitTestSupport.h"

#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UITableView.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Sent = ScriptedFriends::Sent;

class SubgroupManagerTest : public SubgroupScreensTest {
protected:
    SubgroupManagerViewController* openManager(QList<FriendGroupInfoPtr> groups)
    {
        groups.append(std::make_shared<FriendGroupInfo>(FriendGroupInfo{3, u"社团"_s, {}, {}, 0}));
        friends->groups = groups;
        auto* manager = dynamic_cast<SubgroupManagerViewController*>(SNSModuleInterfaceInstance().createGroupManagerViewController());
        push(manager);
        return manager;
    }
    static UITableView* table(SubgroupManagerViewController* manager) { return manager->contentTableView(); }
    static NSIndexPath row(int r) { return NSIndexPath::indexPathForRow(r, 0); }
    static SubgroupManagerCell* cell(SubgroupManagerViewController* manager, int r)
    {
        return dynamic_cast<SubgroupManagerCell*>(table(manager)->cellForRowAtIndexPath(row(r)));
    }
    static AddSubgroupCellHandler* addRow(SubgroupManagerViewController* manager)
    {
        return dynamic_cast<AddSubgroupCellHandler*>(manager->cellHandler()->nextHandler());
    }
    void tapRightButton(SubgroupManagerViewController* manager)
    {
        uikittest::tapView(manager->navigationHeader()->rightButton());
        settle();
    }
    // Replaces the row's name by typing, then leaves the field.
    void rename(SubgroupManagerViewController* manager, int r, const QString& typed)
    {
        SubgroupManagerCell* field = cell(manager, r);
        ASSERT_TRUE(field);
        uikittest::tapView(field->groupNameTextField());
        uikittest::tapView(field->deleteButton());
        uikittest::typeInto(field->groupNameTextField(), typed);
        field->groupNameTextField()->resignFirstResponder();
    }
};

TEST_F(SubgroupManagerTest, CreatingTellsABlankNameARefusedNameAndAFailureApartAndAppendsANewSubgroup)
{
    SubgroupManagerViewController* manager = openManager(threeGroups());
    ASSERT_EQ(table(manager)->numberOfRowsInSection(0), 5);
    struct Case {
        const char* name;
        QString typed;
        std::optional<FriendGroupTagCreation> answer; // none: the service is not asked
        QString message;
        int rows;
    };
    const Case cases[] = {
        {"blank", u"  \n "_s, std::nullopt, u"分组名称不能为空"_s, 5},
        {"name taken", u"同学"_s, FriendGroupTagCreation{409, 0}, u"分组名已存在"_s, 5},
        {"failure", u"球友"_s, FriendGroupTagCreation{500, 0}, u"请求发生错误"_s, 5},
        {"created", u" 球友 "_s, FriendGroupTagCreation{200, 9}, QString(), 6},
    };
    int asked = 0;
    for (const Case& c : cases) {
        if (c.answer)
            friends->creations.append(*c.answer);
        uikittest::tapView(table(manager)->cellForRowAtIndexPath(row(0)));
        settle();
        createThroughAlert(addRow(manager)->nameAlert(), c.typed);
        if (c.answer)
            ++asked;
        EXPECT_EQ(friends->createdNames.size(), asked) << c.name;
        if (!c.message.isEmpty())
            EXPECT_EQ(shownMessage(), c.message) << c.name;
        EXPECT_EQ(table(manager)->numberOfRowsInSection(0), c.rows) << c.name;
    }
    EXPECT_EQ(friends->createdNames.last(), u"球友"_s) << "trimmed";
    EXPECT_EQ(manager->subgroupArray().last()->dwID, 9u) << "at the end, whatever its id";
    EXPECT_TRUE(manager->isAddSubgroup());
    EXPECT_EQ(cell(manager, 5)->groupNameTextField()->text(), u"球友"_s);
    uikittest::saveGalleryImage(u"sns_subgroup_manager.png"_s);

    tapRightButton(manager);
    tapRightButton(manager); // confirming nothing closes
    EXPECT_FALSE(screenShown());
    EXPECT_EQ(groupsChangedEvents(), 1) << "a sub-group was created";
    EXPECT_TRUE(friends->tagops.isEmpty());
}

TEST_F(SubgroupManagerTest, EditsAreCollectedAndSentInOneRequestInTheirOrder)
{
    SubgroupManagerViewController* manager = openManager(threeGroups());
    EXPECT_FALSE(cell(manager, 1)->groupNameTextField()->isEnabled()) << "names are read-only in view mode";
    tapRightButton(manager);
    ASSERT_TRUE(manager->isEditing());
    EXPECT_EQ(table(manager)->rectForRowAtIndexPath(row(0)).height(), 0) << "the add row hides";
    EXPECT_EQ(table(manager)->rectForRowAtIndexPath(row(1)).height(), 0) << "so does the default sub-group";
    EXPECT_EQ(manager->editingStyleForRowAtIndexPath(table(manager), row(1)), UITableViewCellEditingStyle::None);
    uikittest::saveGalleryImage(u"sns_subgroup_manager_editing.png"_s);

    // Two edits of one field, then a second visit of it: one operation with the final text.
    SubgroupManagerCell* classmates = cell(manager, 2);
    uikittest::tapView(classmates->groupNameTextField());
    uikittest::typeInto(classmates->groupNameTextField(), u"们"_s);
    uikittest::typeInto(classmates->groupNameTextField(), u"啊"_s);
    classmates->groupNameTextField()->resignFirstResponder();
    rename(manager, 2, u"老同学"_s);

    // A 19th character is cut.
    rename(manager, 3, u"一二三四五六七八九十一二三四五六七八九"_s);
    EXPECT_EQ(cell(manager, 3)->groupNameTextField()->text().size(), 18);

    // A cleared name comes back and records nothing.
    SubgroupManagerCell* club = cell(manager, 4);
    uikittest::tapView(club->groupNameTextField());
    uikittest::tapView(club->deleteButton());
    club->groupNameTextField()->resignFirstResponder();
    EXPECT_EQ(shownMessage(), u"分组名称不能为空"_s);
    EXPECT_EQ(club->groupNameTextField()->text(), u"社团"_s);

    // The renamed 老师 is deleted after its rename.
    table(manager)->dataSource()->commitEditingStyle(table(manager), UITableViewCellEditingStyle::Delete, row(3));
    settle();
    ASSERT_TRUE(manager->shownAlert());
    EXPECT_EQ(manager->shownAlert()->title(), u"删除分组"_s);
    EXPECT_EQ(manager->shownAlert()->message(), u"该分组下还有好友存在，删除分组后好友会移动到默认分组"_s);
    uikittest::saveGalleryImage(u"sns_subgroup_manager_delete_alert.png"_s);
    uikittest::pressAlertButton(manager->shownAlert(), u"删除"_s);
    settle();
    EXPECT_EQ(table(manager)->numberOfRowsInSection(0), 4);

    tapRightButton(manager);
    ASSERT_EQ(friends->tagops.size(), 1);
    EXPECT_EQ(friends->tagops.first(),
              (QList<Sent>{{1, u"老同学"_s, SubgroupOperationInfo::kRename},
                           {2, u"一二三四五六七八九十一二三四五六七八"_s, SubgroupOperationInfo::kRename},
                           {2, QString(), SubgroupOperationInfo::kDelete}}));
    EXPECT_EQ(groupsChangedEvents(), 1);
    EXPECT_FALSE(screenShown());
}

TEST_F(SubgroupManagerTest, ANameTheServiceRefusesClosesTheScreenWithItsMessage)
{
    friends->tagopsStatus = 407;
    SubgroupManagerViewController* manager = openManager(threeGroups());
    tapRightButton(manager);
    rename(manager, 2, u"老师"_s);
    tapRightButton(manager);
    EXPECT_EQ(friends->tagops.size(), 1);
    EXPECT_EQ(shownMessage(), u"分组名已经存在"_s);
    EXPECT_EQ(groupsChangedEvents(), 0);
    EXPECT_FALSE(screenShown());
}

TEST_F(SubgroupManagerTest, BackWithPendingChangesAsksBeforeDroppingThem)
{
    SubgroupManagerViewController* manager = openManager(threeGroups());
    tapRightButton(manager);
    rename(manager, 2, u"老同学"_s);
    uikittest::tapView(manager->navigationHeader()->leftButton());
    settle();
    ASSERT_TRUE(manager->shownAlert());
    EXPECT_EQ(manager->shownAlert()->message(), u"是否放弃此次修改"_s);
    uikittest::pressAlertButton(manager->shownAlert(), u"不，我再想想"_s);
    settle();
    EXPECT_TRUE(screenShown());
    // The back key asks as the button does.
    uikittest::pressKey(Qt::Key_Escape);
    settle();
    ASSERT_TRUE(manager->shownAlert());
    uikittest::pressAlertButton(manager->shownAlert(), u"是，我要放弃"_s);
    settle();
    EXPECT_FALSE(screenShown());
    EXPECT_TRUE(friends->tagops.isEmpty());
}

TEST_F(SubgroupManagerTest, ANameBeingComposedIsCutOnlyOnceCommitted)
{
    SubgroupManagerViewController* manager = openManager(threeGroups());
    tapRightButton(manager);
    rename(manager, 2, QString(17, u'名'));
    UITextField* field = cell(manager, 2)->groupNameTextField();
    uikittest::tapView(field);
    auto* editor = field->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    QInputMethodEvent composing(u"ab"_s, {});
    QCoreApplication::sendEvent(editor, &composing);
    EXPECT_EQ(field->markedText(), u"ab"_s);
    EXPECT_EQ(field->text().size(), 17) << "nothing is cut while the composition is open";
    QInputMethodEvent commit;
    commit.setCommitString(u"ab"_s);
    QCoreApplication::sendEvent(editor, &commit);
    EXPECT_EQ(field->text(), QString(17, u'名') + u"a"_s);
    EXPECT_EQ(shownMessage(), u"输入内容不能超过18个字"_s);
    field->resignFirstResponder();
    tapRightButton(manager);
    ASSERT_EQ(friends->tagops.size(), 1);
    EXPECT_EQ(friends->tagops.first(), (QList<Sent>{{1, QString(17, u'名') + u"a"_s, SubgroupOperationInfo::kRename}}));
}

TEST_F(SubgroupManagerTest, WithoutAGroupListOnlyTheAddRowShows)
{
    auto* manager = dynamic_cast<SubgroupManagerViewController*>(SNSModuleInterfaceInstance().createGroupManagerViewController());
    push(manager);
    EXPECT_EQ(table(manager)->numberOfRowsInSection(0), 1);
    tapRightButton(manager);
    EXPECT_EQ(table(manager)->rectForRowAtIndexPath(row(0)).height(), 0) << "nothing shows in edit mode";
}

} // namespace
