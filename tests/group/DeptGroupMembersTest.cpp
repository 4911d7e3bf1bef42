// The members of department and class groups from the organisation directory: the root by
// the group's category, folding, the rebuild after an organisation update, and the taps.
#include "GroupScreenEnvironment.h"

#include "group/controller/DeptGroupMembersViewController.h"

#include "org/OrgInterfaceInstance.h"
#include "org/TovaneUnvOrgInterface.h"
#include "org/tree/TreeNode.h"

#include "foundation/event/UiNotification.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"
#include "user/core/DetailUserInfo.h"

#include "uikittest/UIKitTestSupport.h"

#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

#include <QSet>

#include <functional>

#include <gtest/gtest.h>

namespace dept_group_members_test {

using namespace Qt::StringLiterals;
using Screen = DeptGroupMembersViewController;

constexpr quint32 kUnit = 1001;
constexpr quint32 kDept = 10;
constexpr quint32 kSubDept = 11;
constexpr quint32 kClass = 501;
constexpr std::int32_t kDeptNode = 2;
constexpr std::int32_t kStudentsNode = 8;
constexpr std::int32_t kTeachersNode = 12;
constexpr std::int32_t kGuardiansNode = 10;

class DeptGroupMembersTest : public GroupScreenEnvironment {
protected:
    void SetUp() override
    {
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
        // 北岭大学: 教务处 (10) with 202, 203 and me; 计算机一班 (501): students 301 and 302,
        // teacher 401, 301's parent 601.
        userExecute(u"insert into unit (unitid, unitname, parentid, seq) values (?, '北岭大学', 0, 1)"_s, {kUnit});
        userExecute(u"insert into dept (deptid, deptname, unitid, parentid, seq, usercount) values (?, '教务处', ?, 0, 1, 3)"_s,
                    {kDept, kUnit});
        // 招生办 (11) inside 教务处 with 204.
        userExecute(u"insert into dept (deptid, deptname, unitid, parentid, seq, usercount) values (?, '招生办', ?, ?, 1, 1)"_s,
                    {kSubDept, kUnit, kDept});
        userExecute(u"insert into deptuser (uid, deptid, unitid, seq) values (204, ?, ?, 1)"_s, {kSubDept, kUnit});
        int seq = 0;
        for (const quint64 uid : {quint64(202), quint64(203), kMe}) {
            userExecute(u"insert into deptuser (uid, deptid, unitid, seq) values (?, ?, ?, ?)"_s,
                        {QVariant::fromValue(uid), kDept, kUnit, ++seq});
        }
        userExecute(u"insert into class (classid, classname, shortname, unitid, manager1, manager2, usercount) values "
                    "(?, '计算机一班', 'a', ?, 401, 0, 3)"_s,
                    {kClass, kUnit});
        userExecute(u"insert into student (uid, classid, wemuid, unitid) values (301, ?, 0, ?), (302, ?, 0, ?)"_s,
                    {kClass, kUnit, kClass, kUnit});
        userExecute(u"insert into master (uid, wemuid, unitid, classid, courseid, coursename) values (401, 0, ?, ?, 1, '高数')"_s,
                    {kUnit, kClass});
        userExecute(u"insert into guardian (uid, wemuid, studentuid, classid) values (601, 0, 301, ?)"_s, {kClass});
        // A class's people are listed with their stored profiles.
        for (const quint64 uid : {301, 302, 303, 401, 601})
            storeProfile(uid);
    }
    void storeProfile(quint64 uid)
    {
        userExecute(u"insert into info (uid, username, spell2, sex, status) values (?, ?, ?, 0, 0)"_s,
                    {QVariant::fromValue(uid), u"同学%1"_s.arg(uid), QString::number(uid)});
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

    Screen* open(quint32 category)
    {
        GroupInfoPtr group = addGroup(9001, category, u"成员树"_s, 0, false, false);
        group->dwDeptId = kDept;
        group->dwClassId = kClass;
        auto* screen = ZqBaseViewController::create<Screen>();
        screen->setGroupInfo(group);
        push(screen);
        return screen;
    }
    static QSet<quint64> leaves(Screen* screen)
    {
        QSet<quint64> uids;
        for (const TreeNodePtr& node : screen->arrOrg()) {
            if (node->bIsLeaf())
                uids.insert(node->nodeKey().qwUserId);
        }
        return uids;
    }
    static QList<std::int32_t> branchTypes(Screen* screen)
    {
        QList<std::int32_t> types;
        for (const TreeNodePtr& node : screen->arrOrg()) {
            if (!node->bIsLeaf())
                types.append(node->nNodeType());
        }
        return types;
    }
    static int rowWhere(Screen* screen, const std::function<bool(const TreeNodePtr&)>& match)
    {
        const QList<TreeNodePtr>& rows = screen->arrOrg();
        for (int row = 0; row < rows.size(); ++row) {
            if (match(rows.at(row)))
                return row;
        }
        return -1;
    }
    static int rowOfType(Screen* screen, std::int32_t type)
    {
        return rowWhere(screen, [type](const TreeNodePtr& node) { return !node->bIsLeaf() && node->nNodeType() == type; });
    }
    static int rowOfUid(Screen* screen, quint64 uid)
    {
        return rowWhere(screen, [uid](const TreeNodePtr& node) { return node->bIsLeaf() && node->nodeKey().qwUserId == uid; });
    }
    void tapRow(Screen* screen, int row)
    {
        ASSERT_GE(row, 0);
        screen->didSelectRowAtIndexPath(screen->memberTableView(), NSIndexPath::indexPathForRow(row, 0));
        settle();
    }
};

TEST_F(DeptGroupMembersTest, TheRootFollowsTheGroupsCategory)
{
    struct Case {
        quint32 category;
        std::int32_t rootType;
        TreeNodeKey rootKey;
    };
    const Case cases[] = {
        {4, 2, TreeNodeKey::makeNodeKey(2, kUnit, kDept, 0, 0, 0)},
        {5, 17, TreeNodeKey::makeNodeKey(17, kUnit, 0, kClass, 0, 0)},
        {6, 18, TreeNodeKey::makeNodeKey(18, kUnit, 0, kClass, 0, 0)},
        {3840, 0, TreeNodeKey()},
        {263, 0, TreeNodeKey()},
    };
    for (const Case& c : cases) {
        auto group = std::make_shared<GroupInfo>();
        group->dwType = c.category;
        group->dwDeptId = kDept;
        group->dwClassId = kClass;
        group->strName = u"成员树"_s;
        const TreeNodePtr root = Screen::makeRootNode(group, kUnit);
        EXPECT_EQ(root->nNodeType(), c.rootType) << c.category;
        EXPECT_EQ(root->nodeKey(), c.rootKey) << c.category;
        const bool tree = c.rootType != 0;
        EXPECT_EQ(root->strTitle(), tree ? u"成员树"_s : QString()) << c.category;
        EXPECT_EQ(root->bExpanded(), tree) << c.category;
        EXPECT_EQ(root->bShowAsRoot(), tree) << c.category;
        EXPECT_EQ(root->canLoadUserNode(), tree) << c.category;
    }
}

TEST_F(DeptGroupMembersTest, EachCategoryShowsItsPeople)
{
    struct Case {
        quint32 category;
        QSet<quint64> people;
        QList<std::int32_t> branches;
    };
    const QList<Case> cases = {
        {4, {202, 203, kMe}, {kDeptNode}},
        {5, {}, {kStudentsNode, kTeachersNode}},
        {6, {}, {kTeachersNode, kGuardiansNode}},
    };
    for (const Case& c : cases) {
        Screen* screen = open(c.category);
        ASSERT_TRUE(waitFor([screen] { return !screen->arrOrg().isEmpty(); })) << c.category;
        EXPECT_EQ(screen->lbName()->text(), u"成员树"_s);
        EXPECT_EQ(leaves(screen), c.people) << c.category;
        for (const std::int32_t type : c.branches)
            EXPECT_GE(rowOfType(screen, type), 0) << c.category << " " << type;
        EXPECT_EQ(screen->memberTableView()->numberOfRowsInSection(0), screen->arrOrg().size());
        if (c.category == 5) {
            EXPECT_FALSE(uikittest::saveGalleryImage(u"group_class_member_tree.png"_s).isNull());
        }
        navigation->popViewControllerAnimated(false);
        settle();
    }
    // A category without a tree shows its header and no rows.
    Screen* blank = open(3840);
    settle();
    EXPECT_TRUE(blank->arrOrg().isEmpty());
    EXPECT_EQ(blank->memberTableView()->numberOfRowsInSection(0), 0);
}

TEST_F(DeptGroupMembersTest, ABranchTappedTwiceFoldsAgain)
{
    Screen* screen = open(4);
    ASSERT_TRUE(waitFor([screen] { return rowOfType(screen, kDeptNode) >= 0; }));
    const qsizetype folded = screen->arrOrg().size();
    EXPECT_FALSE(leaves(screen).contains(204));
    tapRow(screen, rowOfType(screen, kDeptNode));
    ASSERT_TRUE(waitFor([screen] { return leaves(screen).contains(204); }));
    EXPECT_EQ(screen->arrOrg().size(), folded + 1);
    EXPECT_DOUBLE_EQ(screen->heightForRowAtIndexPath(screen->memberTableView(),
                                                     NSIndexPath::indexPathForRow(rowOfUid(screen, 204), 0)),
                     57);
    EXPECT_DOUBLE_EQ(screen->heightForRowAtIndexPath(screen->memberTableView(),
                                                     NSIndexPath::indexPathForRow(rowOfType(screen, kDeptNode), 0)),
                     44);
    tapRow(screen, rowOfType(screen, kDeptNode));
    ASSERT_TRUE(waitFor([screen] { return !leaves(screen).contains(204); }));
    EXPECT_EQ(screen->arrOrg().size(), folded);
}

TEST_F(DeptGroupMembersTest, AnOrganisationUpdateRebuildsKeepingOpenBranches)
{
    Screen* screen = open(4);
    ASSERT_TRUE(waitFor([screen] { return rowOfType(screen, kDeptNode) >= 0; }));
    tapRow(screen, rowOfType(screen, kDeptNode));
    ASSERT_TRUE(waitFor([screen] { return leaves(screen).contains(204); }));

    // A failed update changes nothing.
    userExecute(u"insert into deptuser (uid, deptid, unitid, seq) values (205, ?, ?, 9)"_s, {kSubDept, kUnit});
    UiNotification::initWithCode(1715, 204).postNotification();
    settle();
    EXPECT_FALSE(leaves(screen).contains(205));

    // A successful one rebuilds; the open department stays open.
    UiNotification::initWithCode(1715, 200).postNotification();
    ASSERT_TRUE(waitFor([screen] { return leaves(screen).contains(205); }));
    EXPECT_EQ(leaves(screen), (QSet<quint64>{202, 203, kMe, 204, 205}));
}

TEST_F(DeptGroupMembersTest, TapsOpenAChatOrAHomePage)
{
    Screen* screen = open(4);
    ASSERT_TRUE(waitFor([screen] { return leaves(screen).contains(kMe); }));
    tapRow(screen, rowOfUid(screen, 202));
    EXPECT_EQ(topScreen()->title(), u"chat 202"_s);
    navigation->popViewControllerAnimated(false);
    settle();
    tapRow(screen, rowOfUid(screen, kMe));
    EXPECT_TRUE(topScreen()->title().startsWith(u"home %1 "_s.arg(kMe))) << topScreen()->title().toStdString();
    navigation->popViewControllerAnimated(false);
    settle();
    // An avatar opens the person's home page, also of others.
    screen->treeLeafDidClickUserfaceWithIndexPath(NSIndexPath::indexPathForRow(rowOfUid(screen, 203), 0));
    settle();
    EXPECT_TRUE(topScreen()->title().startsWith(u"home 203 "_s)) << topScreen()->title().toStdString();
}

} // namespace dept_group_members_test
