// Adding members to a group: the two tabs over one selection strip, picks from the
// organisation tab, Done with and without an opener that keeps the picks, and the add answer
// (2603) by group and status.
#include "GroupScreenEnvironment.h"

#include "group/controller/AddGroupMemberViewController.h"

#include "org/OrgInterfaceInstance.h"
#include "org/TovaneUnvOrgInterface.h"
#include "org/tree/TreeNode.h"

#include "ui_framework/hud/HUDPanelView.h"

#include "foundation/event/UiNotification.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"
#include "user/core/DetailUserInfo.h"

#include "uikittest/UIKitTestSupport.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

#include <QCoreApplication>
#include <QSet>

#include <gtest/gtest.h>

namespace group_add_members_test {

using namespace Qt::StringLiterals;

constexpr quint32 kUnit = 1001;
constexpr quint32 kGid = 7001;

// The member management screen's side: who is a member, and the picks it takes over.
class MemberScreen : public AddGroupMemberDelegate {
public:
    bool answersIsGroupmember() const override { return true; }
    bool isGroupmember(quint64 uid) override { return members.contains(uid); }
    bool answersOnChooseLocalUserOK() const override { return true; }
    void onChooseLocalUserOK(AddGroupMemberViewController* screen) override { takenOver = screen->aryCheckedUser(); }

    QSet<quint64> members;
    QList<quint64> takenOver;
};

class GroupAddMembersTest : public GroupScreenEnvironment {
protected:
    void SetUp() override
    {
        // The organisation directory answers the picker (created before the stores are set up,
        // so its tables are there).
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kOrgInterface,
                                                    [] { return std::make_shared<TovaneUnvOrgInterface>(); });
        GroupScreenEnvironment::SetUp();
        ASSERT_TRUE(InterfaceFactory::factory().interfaceFor<OrgInterfaceInstance>(InterfaceFactory::kOrgInterface));
        CurUserInfo::instance().setDwUnitId(kUnit);
        CurUserInfo::instance().setUserType(1);
        auto me = std::make_shared<DetailUserInfo>();
        me->qwUid = kMe;
        me->dwType = 1;
        CurUserInfo::instance().setDetailUserInfo(me);
        // 北岭大学: 201 and me; 教务处 (10): 202, 203.
        userExecute(u"insert into unit (unitid, unitname, parentid, seq) values (?, '北岭大学', 0, 1)"_s, {kUnit});
        userExecute(u"insert into dept (deptid, deptname, unitid, parentid, seq, usercount) values (10, '教务处', ?, 0, 1, 2)"_s,
                    {kUnit});
        const std::pair<quint64, quint32> people[] = {{201, 0}, {kMe, 0}, {202, 10}, {203, 10}};
        int seq = 0;
        for (const auto& [uid, dept] : people) {
            userExecute(u"insert into deptuser (uid, deptid, unitid, seq) values (?, ?, ?, ?)"_s,
                        {QVariant::fromValue(uid), dept, kUnit, ++seq});
        }
    }
    void TearDown() override
    {
        window.reset();
        settle();
        CurUserInfo::instance().setDwUnitId(0);
        CurUserInfo::instance().setUserType(0);
        CurUserInfo::instance().setDetailUserInfo(nullptr);
        GroupScreenEnvironment::TearDown();
    }

    AddGroupMemberViewController* open(AddGroupMemberDelegate* opener = nullptr)
    {
        auto* screen = ZqBaseViewController::create<AddGroupMemberViewController>();
        screen->setDwGid(kGid);
        screen->setDelegate(opener);
        push(screen);
        return screen;
    }
    static QString message(AddGroupMemberViewController* screen)
    {
        HUDPanelView* hud = screen->proHUD();
        return hud && hud->isShowing() ? hud->labelText() : QString();
    }
    static void post2603(std::int64_t status, quint32 gid)
    {
        UiNotification event = UiNotification::initWithCode(2603, status);
        event.setExData(QString::number(gid));
        event.setStrMsg(u"server says no"_s);
        event.postNotification();
    }
};

TEST_F(GroupAddMembersTest, TheTabsShareOneSelectionAndTheShownTabIsNotShownAgain)
{
    AddGroupMemberViewController* screen = open();
    EXPECT_EQ(screen->selectType(), 0);
    EXPECT_EQ(screen->currentViewController(), screen->friendListForSelectViewController());
    EXPECT_FALSE(screen->selectUserCollectionView()->btnComplete()->isEnabled());
    const qreal firstMarker = screen->selectImageView()->frame().left();

    OrgListForSelectViewController* picker = tapInOrganisation(screen, {201, 202, kMe}); // oneself cannot be picked
    ASSERT_TRUE(picker);
    EXPECT_EQ(screen->selectType(), 1);
    EXPECT_EQ(screen->currentViewController(), picker);
    EXPECT_DOUBLE_EQ(screen->selectImageView()->frame().left(), firstMarker + 160);
    EXPECT_TRUE(stripHolds(screen, 201));
    EXPECT_TRUE(stripHolds(screen, 202));
    EXPECT_FALSE(stripHolds(screen, kMe));
    settle();
    EXPECT_FALSE(uikittest::saveGalleryImage(u"group_add_members_org.png"_s).isNull());

    // The tab already shown changes nothing; the other keeps the picks.
    screen->onAddrBookHeadButtonClicked(1);
    EXPECT_EQ(screen->currentViewController(), picker);
    uikittest::tapView(screen->tabBarView()->segmentArray().at(0));
    settle();
    EXPECT_EQ(screen->currentViewController(), screen->friendListForSelectViewController());
    EXPECT_DOUBLE_EQ(screen->selectImageView()->frame().left(), firstMarker);
    EXPECT_EQ(screen->selectUserCollectionView()->collention()->count(), 2);
    tapInOrganisation(screen, {201});
    EXPECT_FALSE(stripHolds(screen, 201));
    EXPECT_TRUE(stripHolds(screen, 202));
}

TEST_F(GroupAddMembersTest, WithoutAnOpenerDoneSendsTheAddAndItsAnswerDecides)
{
    AddGroupMemberViewController* screen = open();
    ASSERT_TRUE(tapInOrganisation(screen, {203, 201}));
    uikittest::tapView(screen->selectUserCollectionView()->btnComplete());
    settle();
    QList<quint64> sent = screen->aryCheckedUser();
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, (QList<quint64>{201, 203}));
    EXPECT_EQ(message(screen), groupText("GroupMemberModifyViewController_hub_Msg_SaveModify"));

    // Another group's answer, then failures: the screen and its picks stay.
    post2603(200, kGid + 1);
    settle();
    EXPECT_EQ(topScreen(), screen);
    for (const std::int64_t status : {500, 403, 202}) {
        post2603(status, kGid);
        settle();
        EXPECT_EQ(topScreen(), screen) << status;
        EXPECT_EQ(message(screen), groupText("GroupMemberModifyViewController_group_members_edit_error")) << status;
        EXPECT_TRUE(stripHolds(screen, 203)) << status;
    }
}

TEST_F(GroupAddMembersTest, SuccessfulAnswersReplaceTheScreenWithTheGroupChat)
{
    for (const std::int64_t status : {200, 201}) {
        open();
        ASSERT_EQ(navigation->viewControllers().size(), 2) << status;
        post2603(status, kGid);
        ASSERT_TRUE(waitFor([&] { return topScreen()->title() == u"group chat %1"_s.arg(kGid); })) << status;
        EXPECT_EQ(navigation->viewControllers().size(), 2) << status;
        EXPECT_TRUE(topScreen()->hidesBottomBarWhenPushed());
        navigation->popViewControllerAnimated(false);
        settle();
    }
}

TEST_F(GroupAddMembersTest, AnOpenerKeepsThePicksAndMembersCannotBePicked)
{
    MemberScreen opener;
    opener.members = {202};
    AddGroupMemberViewController* screen = open(&opener);
    OrgListForSelectViewController* picker = showOrganisationTo(screen, 202);
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->markFor(202), OrgListForSelectViewController::Mark::Fixed);
    EXPECT_EQ(picker->markFor(203), OrgListForSelectViewController::Mark::NotChosen);
    tapInOrganisation(screen, {202, 203});
    EXPECT_FALSE(stripHolds(screen, 202));
    EXPECT_TRUE(stripHolds(screen, 203));
    uikittest::tapView(screen->selectUserCollectionView()->btnComplete());
    settle();
    EXPECT_EQ(opener.takenOver, QList<quint64>{203});
    // Nothing was sent from here.
    EXPECT_TRUE(message(screen).isEmpty());
    screen->setDelegate(nullptr);
}

} // namespace group_add_members_test
