// The member management screen: roles and who may remove whom, the pending change set and what
// a save sends, the editing state, hand-over, the IM answers, the row taps, picks taken over
// from the add screen and the leave question. Offline the load falls back to the stored
// members, as when the request fails; the empty load runs against the stand-in backend.
#include "GroupBackend.h"
#include "GroupScreenEnvironment.h"

#include "group/controller/AddGroupMemberViewController.h"
#include "group/controller/GroupMemberCell.h"
#include "group/controller/GroupMemberModifyViewController.h"
#include "group/net/GroupInfoRequestNet.h"

#include "foundation/event/UiNotification.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikittest/UIKitTestSupport.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

namespace group_member_modify_test {

using namespace Qt::StringLiterals;
using Screen = GroupMemberModifyViewController;

constexpr quint32 kGid = 7101;
constexpr quint64 kOwner = 401;
constexpr quint64 kManager = 402;
constexpr quint64 kMember = 403;

QList<quint64> uidsOf(const QList<GroupMemberInfoPtr>& members)
{
    QList<quint64> uids;
    for (const GroupMemberInfoPtr& member : members)
        uids.append(member->qwUid);
    return uids;
}

GroupMemberInfoPtr memberOf(quint64 uid, quint32 grade = 0)
{
    auto member = std::make_shared<GroupMemberInfo>();
    member->dwGid = kGid;
    member->qwUid = uid;
    member->dwGrade = grade;
    return member;
}

class GroupMemberModifyTest : public GroupScreenEnvironment {
protected:
    // Stores the group with me at `myGrade` and an owner, a manager and a member (me taking the
    // place of the one of my grade), and opens the screen in the mode.
    Screen* open(qint32 mode, quint32 myGrade)
    {
        group = addGroup(kGid, 2, u"读书会"_s, kOwner);
        addMember(kGid, kMe, myGrade, u"我"_s);
        if (myGrade != 3)
            addMember(kGid, kOwner, 3, u"群主甲"_s);
        addMember(kGid, kManager, 2, u"管理乙"_s);
        addMember(kGid, kMember, 0, u"成员丙"_s);
        auto self = memberOf(kMe, myGrade);
        Screen* screen = Screen::initWithGroupInfo(group, self);
        screen->setEShowWindFor(mode);
        push(screen);
        EXPECT_TRUE(waitFor([screen] { return !screen->isLoading(); }));
        settle();
        // Offline the load's failure hint shows for 1.5 s.
        advance(std::chrono::milliseconds(1600));
        settle();
        return screen;
    }
    static QString message(Screen* screen)
    {
        HUDPanelView* hud = screen->proHUD();
        return hud && hud->isShowing() ? hud->labelText() : QString();
    }
    static int rowOf(Screen* screen, quint64 uid)
    {
        return static_cast<int>(uidsOf(screen->aryGroupMember()).indexOf(uid));
    }
    GroupMemberCell* cellOf(Screen* screen, quint64 uid)
    {
        return dynamic_cast<GroupMemberCell*>(cellAt(screen->tableView(), NSIndexPath::indexPathForRow(rowOf(screen, uid), 0)));
    }
    static bool offersEditing(Screen* screen)
    {
        return !screen->navigationHeader()->rightButton()->imageForState(UIControlStateFlag::Normal).isNull();
    }
    static void post(quint32 code, std::int64_t status, const QVariant& extra, const QString& text = u"服务器拒绝"_s)
    {
        UiNotification event = UiNotification::initWithCode(code, status);
        event.setExData(extra);
        event.setStrMsg(text);
        event.postNotification();
    }

    GroupInfoPtr group;
};

TEST_F(GroupMemberModifyTest, RolesAndTheirTexts)
{
    struct Case {
        std::optional<quint32> grade;
        bool host;
        bool manager;
        QString text;
    };
    const Case cases[] = {
        {3, true, true, u"群主"_s}, {2, false, true, u"管理员"_s}, {0, false, false, {}}, {1, false, false, {}},
        {std::nullopt, false, false, {}},
    };
    for (const Case& c : cases) {
        const GroupMemberInfoPtr member = c.grade ? memberOf(1, *c.grade) : nullptr;
        EXPECT_EQ(Screen::isHost(member), c.host) << c.grade.value_or(99);
        EXPECT_EQ(Screen::isManager(member), c.manager) << c.grade.value_or(99);
        EXPECT_EQ(Screen::showUserGrade(member), c.text) << c.grade.value_or(99);
    }
}

TEST_F(GroupMemberModifyTest, TheLoadFallsBackToTheStoreAndFindsTheCurrentUser)
{
    Screen* screen = open(Screen::kManage, 2);
    EXPECT_EQ(screen->aryGroupMember().size(), 4);
    ASSERT_TRUE(screen->selfMemberInfo());
    EXPECT_EQ(screen->selfMemberInfo()->qwUid, kMe);
    EXPECT_EQ(screen->selfMemberInfo()->dwGrade, 2u);
    // Rows carry the role text; the owner's role is laid out at the row's right end.
    GroupMemberCell* owner = cellOf(screen, kOwner);
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->lbGrade()->text(), u"群主"_s);
    owner->layoutSubviews();
    EXPECT_NEAR(owner->lbGrade()->frame().right(), owner->frame().width() - 10, 0.5);
    EXPECT_LE(owner->lbName()->frame().right(), owner->lbGrade()->frame().left() + 0.5);
    EXPECT_TRUE(cellOf(screen, kMember)->lbGrade()->text().isEmpty());
    EXPECT_DOUBLE_EQ(screen->heightForRowAtIndexPath(screen->tableView(), NSIndexPath::indexPathForRow(0, 0)), 57);
}

TEST_F(GroupMemberModifyTest, DeleteButtonsFollowTheCurrentUsersRole)
{
    // Rows: me, the owner, a manager, a member; expected delete buttons in the editing state.
    struct Case {
        quint32 myGrade;
        bool me, owner, manager, member;
    };
    const Case cases[] = {
        {3, false, false, true, true},  // the owner: everyone but himself (he is the owner's row)
        {2, false, false, false, true}, // a manager: ordinary members only
        {0, false, false, false, false}, // an ordinary member: nobody
    };
    for (const Case& c : cases) {
        Screen* screen = open(Screen::kManage, c.myGrade);
        const auto deletable = [&](quint64 uid) {
            GroupMemberCell* cell = cellOf(screen, uid);
            return cell && cell->btnAdd() && !cell->btnAdd()->isHidden();
        };
        EXPECT_EQ(offersEditing(screen), c.myGrade >= 2) << c.myGrade;
        // Nothing outside the editing state.
        for (const quint64 uid : {kMe, kManager, kMember})
            EXPECT_FALSE(deletable(uid)) << c.myGrade << " " << uid;
        screen->onEnterManageStatus();
        settle();
        EXPECT_EQ(deletable(kMe), c.me) << c.myGrade;
        if (c.myGrade != 3) {
            EXPECT_EQ(deletable(kOwner), c.owner) << c.myGrade;
        }
        EXPECT_EQ(deletable(kManager), c.manager) << c.myGrade;
        EXPECT_EQ(deletable(kMember), c.member) << c.myGrade;
        navigation->popViewControllerAnimated(false);
        settle();
    }
}

TEST_F(GroupMemberModifyTest, ThePendingSetEndsInItsLastWordAndSavesOnlyWhatTheStoreContradicts)
{
    constexpr quint64 kNew = 501;
    struct Step {
        quint64 uid;
        QString type;
    };
    struct Case {
        const char* name;
        QList<Step> steps;
        QList<quint64> rows;
        QList<quint64> pendingAdd;
        QList<quint64> pendingDelete;
        QList<quint64> sentAdd;
        QList<quint64> sentRemove;
    };
    const QList<Case> cases = {
        {"add", {{kNew, Screen::kUserAdd}}, {kMe, kOwner, kManager, kMember, kNew}, {kNew}, {}, {kNew}, {}},
        {"remove", {{kMember, Screen::kUserDelete}}, {kMe, kOwner, kManager}, {}, {kMember}, {}, {kMember}},
        {"add then remove", {{kNew, Screen::kUserAdd}, {kNew, Screen::kUserDelete}}, {kMe, kOwner, kManager, kMember},
         {}, {kNew}, {}, {}},
        {"remove then add", {{kMember, Screen::kUserDelete}, {kMember, Screen::kUserAdd}},
         {kMe, kOwner, kManager, kMember}, {kMember}, {}, {}, {}},
        {"twice the same", {{kNew, Screen::kUserAdd}, {kNew, Screen::kUserAdd}}, {kMe, kOwner, kManager, kMember, kNew},
         {kNew}, {}, {kNew}, {}},
        {"another type", {{kNew, u"usermove"_s}}, {kMe, kOwner, kManager, kMember}, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        Screen* screen = open(Screen::kManage, 2);
        EXPECT_FALSE(screen->isModifiedMember());
        for (const Step& step : c.steps)
            screen->updateMemberResult(memberOf(step.uid), step.type);
        EXPECT_TRUE(screen->isModifiedMember()) << c.name;
        QList<quint64> rows = uidsOf(screen->aryGroupMember());
        if (c.pendingAdd.contains(kNew)) {
            EXPECT_EQ(rows.last(), kNew) << c.name; // an addition comes last
        }
        std::sort(rows.begin(), rows.end());
        QList<quint64> expected = c.rows;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(rows, expected) << c.name;
        EXPECT_EQ(uidsOf(screen->pendingAdditions()), c.pendingAdd) << c.name;
        EXPECT_EQ(uidsOf(screen->pendingRemovals()), c.pendingDelete) << c.name;
        const Screen::MemberChanges sent =
            Screen::changesToSend(QString::number(kGid), screen->pendingAdditions(), screen->pendingRemovals());
        EXPECT_EQ(sent.additions, c.sentAdd) << c.name;
        EXPECT_EQ(sent.removals, c.sentRemove) << c.name;

        // Leaving the editing state saves: the save text shows only when something is sent.
        screen->onEnterManageStatus();
        screen->onEnterManageStatus();
        settle();
        const bool sends = !c.sentAdd.isEmpty() || !c.sentRemove.isEmpty();
        EXPECT_EQ(message(screen) == groupText("GroupMemberModifyViewController_hub_Msg_SaveModify"), sends) << c.name;
        navigation->popViewControllerAnimated(false);
        settle();
    }
}

TEST_F(GroupMemberModifyTest, TheEditingStateMovesTheAddButtonAndTheDeleteButtonRemovesARow)
{
    Screen* screen = open(Screen::kManage, 2);
    const qreal height = screen->view()->bounds().height();
    ASSERT_TRUE(offersEditing(screen));
    EXPECT_DOUBLE_EQ(screen->btnAddMember()->frame().top(), height);
    uikittest::tapView(screen->navigationHeader()->rightButton());
    settle();
    EXPECT_EQ(screen->eTableState(), Screen::kEditing);
    EXPECT_DOUBLE_EQ(screen->btnAddMember()->frame().top(), height - 64);
    EXPECT_DOUBLE_EQ(screen->tableView()->frame().height(), height - gNavigationHeaderHeight - 140);
    EXPECT_FALSE(uikittest::saveGalleryImage(u"group_members_editing.png"_s).isNull());

    GroupMemberCell* member = cellOf(screen, kMember);
    ASSERT_TRUE(member);
    uikittest::tapView(member->btnAdd());
    settle();
    EXPECT_EQ(rowOf(screen, kMember), -1);
    EXPECT_EQ(uidsOf(screen->pendingRemovals()), QList<quint64>{kMember});

    // The add button opens the add screen for this group, which knows the members.
    uikittest::tapView(screen->btnAddMember());
    settle();
    auto* add = dynamic_cast<AddGroupMemberViewController*>(topScreen());
    ASSERT_TRUE(add);
    EXPECT_EQ(add->dwGid(), kGid);
    EXPECT_TRUE(screen->isGroupmember(kManager));
    EXPECT_FALSE(screen->isGroupmember(kMember));
    navigation->popViewControllerAnimated(false);
    settle();

    uikittest::tapView(screen->navigationHeader()->rightButton());
    settle();
    EXPECT_EQ(screen->eTableState(), Screen::kNormal);
    EXPECT_DOUBLE_EQ(screen->btnAddMember()->frame().top(), height);
    EXPECT_EQ(message(screen), groupText("GroupMemberModifyViewController_hub_Msg_SaveModify"));
    // The removal is kept after the save; its answer decides.
    EXPECT_TRUE(screen->isModifiedMember());
}

TEST_F(GroupMemberModifyTest, PicksAreTakenOverOnlyFromTheAddScreenOfThisGroup)
{
    Screen* screen = open(Screen::kManage, 3);
    for (const quint32 gid : {kGid + 1, kGid}) {
        auto* add = ZqBaseViewController::create<AddGroupMemberViewController>();
        add->setDwGid(gid);
        add->setDelegate(screen);
        push(add);
        add->selectUserCollectionView()->collention()->addSelectUserInfo(std::make_shared<SelectedUserInfo>(601));
        add->didClickConfirmBtn(add->selectUserCollectionView()->collention());
        settle();
        if (gid != kGid) {
            EXPECT_EQ(topScreen(), add);
            EXPECT_EQ(rowOf(screen, 601), -1);
            navigation->popViewControllerAnimated(false);
            settle();
            continue;
        }
        EXPECT_EQ(topScreen(), screen);
        EXPECT_EQ(rowOf(screen, 601), 3); // after the three stored members
        EXPECT_EQ(uidsOf(screen->pendingAdditions()), QList<quint64>{601});
        // A picked user has no role yet.
        EXPECT_TRUE(cellOf(screen, 601)->lbGrade()->text().isEmpty());
    }
}

TEST_F(GroupMemberModifyTest, AnswersOfThisGroupDecideTheTexts)
{
    struct Case {
        quint32 code;
        std::int64_t status;
        QString text;
        bool stillModified;
    };
    const Case cases[] = {
        {2603, 200, groupText("GroupMemberModifyViewController_group_members_edit_success"), false},
        {2604, 201, groupText("GroupMemberModifyViewController_group_members_edit_success"), false},
        {2603, 500, groupText("GroupMemberModifyViewController_group_members_edit_error"), true},
        {2604, 403, groupText("GroupMemberModifyViewController_group_members_edit_error"), true},
        {2606, 200, groupText("GroupMemberModifyViewController_group_transfer_success"), true},
        {2606, 403, u"服务器拒绝"_s, true},
    };
    Screen* screen = open(Screen::kManage, 3);
    for (const Case& c : cases) {
        screen->updateMemberResult(memberOf(kMember), Screen::kUserDelete);
        // Another group's answer changes nothing.
        post(c.code, 200, QString::number(kGid + 1));
        settle();
        EXPECT_TRUE(message(screen).isEmpty()) << c.code << " " << c.status;
        post(c.code, c.status, QString::number(kGid));
        settle();
        EXPECT_EQ(message(screen), c.text) << c.code << " " << c.status;
        EXPECT_EQ(screen->isModifiedMember(), c.stillModified) << c.code << " " << c.status;
        advance(std::chrono::milliseconds(1500));
        settle();
    }
}

TEST_F(GroupMemberModifyTest, AFetchedMemberListRefreshesOnlyTheHandOverMode)
{
    const QList<GroupMemberInfoPtr> fetched = {memberOf(kMe, 0), memberOf(kMember, 3)};
    for (const qint32 mode : {Screen::kShowList, Screen::kManage, Screen::kTransfer}) {
        Screen* screen = open(mode, 3);
        const qsizetype stored = screen->aryGroupMember().size();
        post(2634, 200, QVariantMap{{u"gid"_s, QString::number(kGid + 1)}, {u"member_list"_s, QVariant::fromValue(fetched)}});
        post(2634, 500, QVariantMap{{u"gid"_s, QString::number(kGid)}, {u"member_list"_s, QVariant::fromValue(fetched)}});
        settle();
        EXPECT_EQ(screen->aryGroupMember().size(), stored) << mode;
        post(2634, 200, QVariantMap{{u"gid"_s, QString::number(kGid)}, {u"member_list"_s, QVariant::fromValue(fetched)}});
        settle();
        if (mode == Screen::kTransfer) {
            EXPECT_EQ(uidsOf(screen->aryGroupMember()), (QList<quint64>{kMe, kMember}));
            // The current user's record is looked up again: no longer the owner.
            EXPECT_EQ(screen->selfMemberInfo()->dwGrade, 0u);
        } else {
            EXPECT_EQ(screen->aryGroupMember().size(), stored) << mode;
        }
        navigation->popViewControllerAnimated(false);
        settle();
    }
}

TEST_F(GroupMemberModifyTest, HandOverByRole)
{
    struct Case {
        quint32 myGrade;
        quint64 tapped;
        QString text;
    };
    const Case cases[] = {
        {3, kMember, groupText("GroupMemberModifyViewController_hub_Msg_GroupInTransfer")},
        {3, kMe, groupText("GroupMemberModifyViewController_hub_Msg_CantTransferSelf")},
        {2, kMember, u"您已经不是群主，无权转让群"_s},
        {0, kManager, u"您已经不是群主，无权转让群"_s},
    };
    for (const Case& c : cases) {
        Screen* screen = open(Screen::kTransfer, c.myGrade);
        EXPECT_FALSE(offersEditing(screen));
        screen->didSelectRowAtIndexPath(screen->tableView(), NSIndexPath::indexPathForRow(rowOf(screen, c.tapped), 0));
        settle();
        EXPECT_EQ(message(screen), c.text) << c.myGrade << " " << c.tapped;
        EXPECT_EQ(topScreen(), screen);
        navigation->popViewControllerAnimated(false);
        settle();
    }
}

TEST_F(GroupMemberModifyTest, TapsOpenAChatOrAHomePage)
{
    Screen* screen = open(Screen::kShowList, 0);
    screen->didSelectRowAtIndexPath(screen->tableView(), NSIndexPath::indexPathForRow(rowOf(screen, kManager), 0));
    settle();
    EXPECT_EQ(topScreen()->title(), u"chat %1"_s.arg(kManager));
    navigation->popViewControllerAnimated(false);
    settle();
    screen->didSelectRowAtIndexPath(screen->tableView(), NSIndexPath::indexPathForRow(rowOf(screen, kMe), 0));
    settle();
    EXPECT_EQ(topScreen()->title(), u"home %1 '我'"_s.arg(kMe));
    navigation->popViewControllerAnimated(false);
    settle();
    // An avatar opens the home page, also of others.
    screen->userfaceDidClickWithIndexPath(NSIndexPath::indexPathForRow(rowOf(screen, kManager), 0));
    settle();
    EXPECT_EQ(topScreen()->title(), u"home %1 '管理乙'"_s.arg(kManager));
    navigation->popViewControllerAnimated(false);
    settle();
    // Another mode value shows no title and its taps do nothing.
    screen->setEShowWindFor(7);
    screen->didSelectRowAtIndexPath(screen->tableView(), NSIndexPath::indexPathForRow(rowOf(screen, kManager), 0));
    settle();
    EXPECT_EQ(topScreen(), screen);
}

TEST_F(GroupMemberModifyTest, LeavingAfterAnUnsavedChangeAsksFirst)
{
    Screen* screen = open(Screen::kManage, 3);
    screen->updateMemberResult(memberOf(kMember), Screen::kUserDelete);
    screen->leftHeaderButtonClick(nullptr);
    settle();
    QList<UIAlertView*> alerts = uikittest::shownAlerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first()->message(), u"是否放弃此次修改"_s);
    uikittest::pressAlertButton(alerts.first(), u"不，我再想想"_s);
    settle();
    EXPECT_EQ(topScreen(), screen);

    // A successful save answer clears the question.
    post(2604, 200, QString::number(kGid));
    settle();
    screen->leftHeaderButtonClick(nullptr);
    settle();
    EXPECT_TRUE(uikittest::shownAlerts().isEmpty());
    EXPECT_EQ(topScreen(), host);

    // The back key asks as the button does.
    screen = open(Screen::kManage, 3);
    screen->updateMemberResult(memberOf(kMember), Screen::kUserDelete);
    uikittest::pressKey(Qt::Key_Escape);
    settle();
    alerts = uikittest::shownAlerts();
    ASSERT_EQ(alerts.size(), 1);
    uikittest::pressAlertButton(alerts.first(), u"是，我要放弃"_s);
    settle();
    EXPECT_EQ(topScreen(), host);
}

// Against the stand-in backend: a load that answers with no members ends the loading overlay.
class GroupMemberModifyLoadTest : public GroupMemberModifyTest {
protected:
    void SetUp() override
    {
        GroupMemberModifyTest::SetUp();
        ASSERT_TRUE(backend.started());
        ASSERT_TRUE(backend.signInOwner());
        GroupInfoRequestNet::instance().createNetRequestmanager();
    }
    void TearDown() override
    {
        settle();
        GroupInfoRequestNet::instance().deleteNetRequestmanager();
        GroupMemberModifyTest::TearDown();
    }
    GroupBackend backend;
};

TEST_F(GroupMemberModifyLoadTest, AnEmptyMemberListHidesTheLoadingOverlay)
{
    backend.script(u"/group/members"_s, 200, QJsonObject{{u"total"_s, 0}, {u"data"_s, QJsonArray()}});
    group = addGroup(kGid, 2, u"空群"_s, kOwner);
    Screen* screen = Screen::initWithGroupInfo(group, nullptr);
    screen->setEShowWindFor(Screen::kShowList);
    push(screen);
    ASSERT_TRUE(waitFor([screen] { return !screen->isLoading(); }));
    settle();
    EXPECT_TRUE(screen->aryGroupMember().isEmpty());
    EXPECT_TRUE(message(screen).isEmpty());
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
}

} // namespace group_member_modify_test
