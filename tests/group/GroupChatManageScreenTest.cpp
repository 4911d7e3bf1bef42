// The settings screen of a group or discussion: its sections and rows by mode, kind and role,
// the footer's wording, the rows' contents, the member grid of a discussion and the events of
// its own group. Offline, the screen falls back to the stored records, as when a request fails.
#include "GroupScreenEnvironment.h"

#include "group/controller/GroupChatManageViewController.h"
#include "group/db/GroupInfoDao.h"

#include "foundation/event/UiNotification.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/view/SettingCell.h"

#include "uikittest/UIKitTestSupport.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include <gtest/gtest.h>

namespace group_chat_manage_screen_test {

using Screen = GroupChatManageViewController;
using Sections = QMap<int, QList<int>>;

constexpr quint64 kOther = 100001;

class GroupChatManageScreenTest : public GroupScreenEnvironment {
protected:
    Screen* open(quint32 gid, qint32 dispType, bool lookOnly = false, bool edit = false)
    {
        Screen* screen = Screen::initWithGroupId(QString::number(gid), dispType, lookOnly);
        screen->setIsEditStatus(edit);
        push(screen);
        EXPECT_FALSE(screen->isLoading());
        return screen;
    }
    static QString footer(Screen* screen)
    {
        return screen->footerButton() ? screen->footerButton()->titleForState(UIControlStateFlag::Normal) : QString();
    }
    static void post(quint32 code, const QVariant& extra, std::int64_t status = 200)
    {
        UiNotification event = UiNotification::initWithCode(code, status);
        event.setExData(extra);
        event.postNotification();
    }
};

TEST_F(GroupChatManageScreenTest, SectionsRowsAndFooterFollowModeKindAndRole)
{
    const QString quitGroup = groupText("GroupChatManageViewController_lb_Title_Quit")
                                  .replace(QStringLiteral("%@"), groupText("GroupChatManageViewController_lb_Title_Group"));
    const QString dissolveGroup = groupText("GroupChatManageViewController_lb_Title_Dissolve")
                                      .replace(QStringLiteral("%@"), groupText("GroupChatManageViewController_lb_Title_Group"));
    const QString quitDiscussion = groupText("GroupChatManageViewController_lb_Title_Quit")
                                       .replace(QStringLiteral("%@"), groupText("GroupChatManageViewController_lb_Title_Discussion"));
    struct Case {
        const char* name;
        quint32 category;
        qint32 dispType;
        bool club;
        bool creator;
        quint32 grade; // 0: no member record
        bool lookOnly;
        Sections sections;
        QString footer;
        bool manage;
    };
    const Case cases[] = {
        {"owner of a group", 2, 1, false, true, 3, false,
         {{0, {514}}, {1, {501, 502, 503, 504, 515}}, {2, {505, 516}}, {3, {507, 508, 511, 509, 510, 512}}},
         dissolveGroup, true},
        {"manager of a group", 2, 1, false, false, 2, false,
         {{0, {514}}, {1, {501, 502, 503, 504, 515}}, {2, {505, 516}}, {3, {507, 508, 509, 510, 512}}}, quitGroup, true},
        {"member of a group", 2, 1, false, false, 1, false,
         {{0, {514}}, {1, {501, 502, 503, 504, 515}}, {2, {505, 516}}, {3, {507, 508, 509, 510, 512}}}, quitGroup, false},
        {"owner of a club", 1, 1, true, true, 3, false,
         {{0, {514}}, {1, {501, 502, 503, 504, 515}}, {2, {505, 516}}, {3, {507, 508, 509, 510}}}, QString(), true},
        {"department group", 4, 2, false, true, 3, false,
         {{0, {514}}, {1, {501, 502, 503, 515}}, {2, {505, 516}}}, QString(), false},
        {"class group", 5, 3, false, false, 0, false,
         {{0, {514}}, {1, {501, 502, 503, 515}}, {2, {505, 516}}}, QString(), false},
        {"discussion", 3842, 5, false, false, 0, false,
         {{0, {513}}, {1, {514}}, {2, {501, 502, 503, 515}}, {3, {507, 509}}}, quitDiscussion, true},
        {"group looked at", 2, 1, false, true, 3, true, {{0, {514}}, {1, {507, 508, 509, 510, 512}}}, QString(), false},
        {"club looked at", 1, 1, true, false, 0, true, {{0, {514}}, {1, {507, 508, 509, 510}}}, QString(), false},
        {"discussion looked at", 3842, 5, false, false, 0, true, {{0, {514}}, {1, {507, 508, 509, 510, 512}}}, QString(),
         false},
        {"class group looked at", 5, 3, false, false, 0, true, {{0, {514}}, {1, {507, 509, 512}}}, QString(), false},
        {"another kind", 3841, 1, false, false, 0, false, {}, QString(), false},
    };
    quint32 gid = 7000;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ++gid;
        addGroup(gid, row.category, QStringLiteral("G%1").arg(gid), row.creator ? kMe : kOther, row.club);
        if (row.grade)
            addMember(gid, kMe, row.grade);
        Screen* screen = open(gid, row.dispType, row.lookOnly);
        ASSERT_TRUE(screen->groupInfo());
        EXPECT_EQ(screen->dicTagDisp(), row.sections);
        EXPECT_EQ(screen->numberOfSectionsInTableView(screen->tableView()), row.sections.size());
        EXPECT_EQ(footer(screen), row.footer);
        EXPECT_EQ(screen->hasManageGrade(), row.manage);
        if (SettingCell* members = settingsRow(screen, 505)) {
            EXPECT_EQ(members->lbCellTitle()->text(),
                      groupText(row.manage && !row.club ? "GroupChatManageViewController_lb_Title_ManageGroupMembers"
                                                        : "GroupChatManageViewController_lb_Title_LookGroupMembers"));
        }
        if (SettingCell* notice = settingsRow(screen, 509)) {
            EXPECT_EQ(notice->cellAccessoryType(), row.manage ? SettingCellAccessoryFoldArrow : SettingCellAccessoryNone);
        }
        if (SettingCell* permission = settingsRow(screen, 512)) {
            EXPECT_EQ(permission->cellAccessoryType(),
                      row.manage ? SettingCellAccessoryUnfoldArrow : SettingCellAccessoryNone);
        }
        // Outside the lists there is no row.
        EXPECT_EQ(screen->tagAtIndexPath(NSIndexPath::indexPathForRow(9, 0)), 0);
        EXPECT_EQ(screen->tagAtIndexPath(NSIndexPath::indexPathForRow(0, 9)), 0);
        navigation->popViewControllerAnimated(false);
        settle();
    }
}

TEST_F(GroupChatManageScreenTest, RowsShowTheRecordInTheScreensWording)
{
    GroupInfoPtr group = addGroup(7100, 2, QStringLiteral("数学兴趣群"), kMe);
    group->dwJoinPerm = 1;
    ASSERT_TRUE(GroupInfoDao::instance().saveGroupInfo(group));
    addMember(7100, kMe, 3);
    Screen* screen = open(7100, 1);
    EXPECT_EQ(settingsRow(screen, 514)->lbCellContent()->text(), QStringLiteral("数学兴趣群"));
    EXPECT_EQ(settingsRow(screen, 514)->lbCellTitle()->text(), groupText("GroupChatManageViewController_lb_Title_GroupName"));
    EXPECT_EQ(settingsRow(screen, 507)->lbCellContent()->text(), QStringLiteral("7100"));
    EXPECT_EQ(settingsRow(screen, 507)->lbCellTitle()->text(), groupText("AddGroupViewController_search_Item_GroupNum"));
    EXPECT_EQ(settingsRow(screen, 509)->lbCellContent()->text(), QStringLiteral("notice of 数学兴趣群"));
    EXPECT_EQ(settingsRow(screen, 510)->lbCellContent()->text(), QStringLiteral("about 数学兴趣群"));
    EXPECT_EQ(settingsRow(screen, 512)->lbCellContent()->text(),
              groupText("CreateGroupViewController_btn_Title_AllowAllPersonJoin"));
    EXPECT_EQ(settingsRow(screen, 503)->lbCellTitle()->text(), QStringLiteral("发起聊天"));
    SettingCell* messages = settingsRow(screen, 501);
    EXPECT_EQ(messages->cellAccessoryType(), SettingCellAccessorySwitch);
    EXPECT_EQ(messages->lbCellTitle()->text(), groupText("GroupChatManageViewController_lb_Title_ReceiveGroupMsg"));
    EXPECT_EQ(Screen::getJoinPermDesc(0), groupText("CreateGroupViewController_btn_Title_NeedAuthentication"));
    EXPECT_EQ(Screen::getJoinPermDesc(2), groupText("CreateGroupViewController_btn_Title_NotAllowedJoin"));
    EXPECT_EQ(Screen::getJoinPermDesc(7), QString());
    EXPECT_FALSE(uikittest::saveGalleryImage(QStringLiteral("group_settings_owner.png")).isNull());
}

TEST_F(GroupChatManageScreenTest, ADiscussionShowsItsMembersInTheGrid)
{
    addGroup(7200, 3842, QStringLiteral("Study"));
    addMember(7200, 100003, 1, QStringLiteral("c"));
    addMember(7200, 100002, 3, QStringLiteral("b"));
    addMember(7200, 100001, 1, QStringLiteral("a"));
    Screen* screen = open(7200, 5, false, true);
    ASSERT_EQ(screen->arySelectedUserInfos().size(), 3);
    // The owner first, then by nickname.
    EXPECT_EQ(screen->arySelectedUserInfos().at(0)->uid(), 100002u);
    EXPECT_EQ(screen->arySelectedUserInfos().at(1)->uid(), 100001u);
    EXPECT_EQ(screen->arySelectedUserInfos().at(2)->uid(), 100003u);
    EXPECT_EQ(settingsRow(screen, 507)->lbCellTitle()->text(),
              groupText("GroupChatManageViewController_lb_Title_DiscussionNumber"));
    EXPECT_EQ(settingsRow(screen, 509)->lbCellTitle()->text(),
              groupText("GroupChatManageViewController_lb_Title_DiscussionTopic"));

    // In edit state the grid has no add slot: one row.
    const NSIndexPath gridPath = NSIndexPath::indexPathForRow(0, 0);
    EXPECT_EQ(screen->heightForRowAtIndexPath(screen->tableView(), gridPath), 99);
    UITableViewCell* cell = cellAt(screen->tableView(), gridPath);
    auto* grid = cell ? dynamic_cast<ManageUserAvatarCollectionView*>(cell->backgroundView()) : nullptr;
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->manageUserAvatarType(), ManageUserAvatarCollectionView::kDiscussionType);
    EXPECT_EQ(grid->dwGid(), 7200u);
    EXPECT_TRUE(grid->isEditStatus());
    EXPECT_EQ(grid->tiles().size(), 3);
    EXPECT_FALSE(uikittest::saveGalleryImage(QStringLiteral("group_settings_discussion_edit.png")).isNull());
}

TEST_F(GroupChatManageScreenTest, EventsOfItsOwnGroupUpdateTheScreen)
{
    addGroup(7300, 2, QStringLiteral("Old"), kOther);
    addMember(7300, kMe, 1);
    Screen* screen = open(7300, 1);
    ASSERT_FALSE(screen->hasManageGrade());

    // Another group's record and a failed status are ignored.
    GroupInfoPtr other = addGroup(7301, 2, QStringLiteral("Other"), kOther, false, false);
    post(2635, QVariant::fromValue(other));
    GroupInfoPtr renamed = addGroup(7300, 2, QStringLiteral("New"), kOther, false, false);
    post(2635, QVariant::fromValue(renamed), 404);
    settle();
    EXPECT_EQ(screen->groupInfo()->strName, QStringLiteral("Old"));
    post(2635, QVariant::fromValue(renamed));
    settle();
    EXPECT_EQ(screen->groupInfo(), renamed);
    EXPECT_EQ(settingsRow(screen, 514)->lbCellContent()->text(), QStringLiteral("New"));

    // A member list without members keeps the members; one that raises the user to manager
    // gives the managing rows their arrows without new sections.
    const Sections sections = screen->dicTagDisp();
    post(2634, QVariantMap{{QStringLiteral("gid"), QStringLiteral("7300")}});
    settle();
    EXPECT_FALSE(screen->hasManageGrade());
    auto raised = std::make_shared<GroupMemberInfo>();
    raised->dwGid = 7300;
    raised->qwUid = kMe;
    raised->dwGrade = 2;
    const QVariant members = QVariant::fromValue(QList<GroupMemberInfoPtr>{raised});
    post(2634, QVariantMap{{QStringLiteral("gid"), QStringLiteral("7301")}, {QStringLiteral("member_list"), members}});
    settle();
    EXPECT_FALSE(screen->hasManageGrade());
    post(2634, QVariantMap{{QStringLiteral("gid"), QStringLiteral("7300")}, {QStringLiteral("member_list"), members}});
    settle();
    EXPECT_TRUE(screen->hasManageGrade());
    EXPECT_EQ(screen->dicTagDisp(), sections);
    EXPECT_EQ(settingsRow(screen, 509)->cellAccessoryType(), SettingCellAccessoryFoldArrow);
    EXPECT_EQ(settingsRow(screen, 510)->cellAccessoryType(), SettingCellAccessoryFoldArrow);
}

TEST_F(GroupChatManageScreenTest, AGroupNeitherStoredNorFetchedLeavesTheTableEmpty)
{
    Screen* screen = open(7400, 1);
    EXPECT_FALSE(screen->groupInfo());
    EXPECT_EQ(screen->numberOfSectionsInTableView(screen->tableView()), 0);
    EXPECT_FALSE(screen->footerButton());
    ASSERT_TRUE(screen->proHUD());
    EXPECT_FALSE(screen->proHUD()->isShowing());
}

} // namespace group_chat_manage_screen_test
