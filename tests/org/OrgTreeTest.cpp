// The organisation tree over a stored unit: the handler chain by node type and user, the
// handlers outside the chain, rebuilds that keep what was open, display-list edits, the branch
// structure and node titles.
#include "OrgStoreEnvironment.h"

#include "org/tree/ClassNodeHandlers.h"
#include "org/tree/GroupRootNodeHandlers.h"
#include "org/tree/MemberNodeHandlers.h"
#include "org/tree/OrgLoadManager.h"
#include "org/tree/RootNodeHandlers.h"

#include "user/core/CurUserInfo.h"

#include "testsupport/LogRecorder.h"
#include "testsupport/Wait.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 kUnit = 1001;
constexpr quint32 kSubUnit = 1002;
constexpr quint32 kClassA = 501; // managed by a teacher and by the current user, 30 people
constexpr quint32 kClassB = 502; // no managers; the current user is its student
constexpr quint32 kClassC = 503; // managed by the current user, stored with no people

// A child as "type|title|count", with "|leaf" for person rows.
QStringList describe(const TreeNodePtr& node)
{
    QStringList rows;
    for (const TreeNodePtr& child : node->arrChildren()) {
        QString row = u"%1|%2|%3"_s.arg(child->nNodeType()).arg(child->strTitle()).arg(child->iUserCount());
        if (child->bIsLeaf())
            row += u"|leaf"_s;
        rows << row;
    }
    return rows;
}

class CollectingDelegate : public OrgLoadDelegate {
public:
    void doFinishBuildOrgTree(const QList<TreeNodePtr>& displayNodes) override
    {
        list = displayNodes;
        ++calls;
    }
    QList<TreeNodePtr> list;
    int calls = 0;
};

class OrgTreeTest : public OrgStoreEnvironment {
protected:
    void SetUp() override
    {
        OrgStoreEnvironment::SetUp();
        ASSERT_TRUE(setUpUserDatabase());
        CurUserInfo::instance().setDwUnitId(kUnit);
        CurUserInfo::instance().setUserType(1);
        setDuty(1);
        seed();
    }

    void TearDown() override
    {
        CurUserInfo::instance().setDwUnitId(0);
        CurUserInfo::instance().setUserType(0);
        OrgStoreEnvironment::TearDown();
    }

    static void setDuty(std::int64_t duty)
    {
        auto me = std::make_shared<DetailUserInfo>();
        me->qwUid = kMe;
        me->dwType = duty;
        CurUserInfo::instance().setDetailUserInfo(me);
    }

    void seed()
    {
        execute(u"insert into unit (unitid, unitname, parentid, seq) values (?, '北岭大学', 0, 1), (?, '附属中学', ?, 1)"_s,
                {kUnit, kSubUnit, kUnit});
        addDept(10, 0, 1, u"教务处"_s, 5);
        addDept(11, 10, 1, u"招生办"_s, 2);
        addDept(12, 0, 2, u"后勤处"_s, 3);
        execute(u"insert into deptuser (uid, deptid, unitid, seq) values (201, 0, ?, 1), (202, 10, ?, 1)"_s, {kUnit, kUnit});
        storeProfile(201, u"张伟"_s);
        storeProfile(202, u"李娜"_s);
        execute(u"update info set wemuid = 9202 where uid = 202"_s);
        storeProfile(kMe, u"我"_s);
        storeProfile(301, u"王芳"_s, u"a"_s);
        storeProfile(302, u"刘洋"_s, u"b"_s);
        storeProfile(401, u"陈静"_s);
        storeProfile(601, u"王建国"_s);
        execute(u"insert into class (classid, classname, shortname, unitid, manager1, manager2, usercount) values "
                "(?, '计算机一班', 'a', ?, 401, ?, 30), (?, '计算机二班', 'b', ?, 0, 0, 1), (?, '计算机三班', 'c', ?, ?, 0, 0)"_s,
                {kClassA, kUnit, QVariant::fromValue<quint64>(kMe), kClassB, kUnit, kClassC, kUnit,
                 QVariant::fromValue<quint64>(kMe)});
        execute(u"insert into student (uid, classid, wemuid, unitid) values (301, ?, 9301, ?), (302, ?, 0, ?), (?, ?, 0, ?)"_s,
                {kClassA, kUnit, kClassA, kUnit, QVariant::fromValue<quint64>(kMe), kClassB, kUnit});
        execute(u"insert into master (uid, wemuid, unitid, classid, courseid, coursename) values (401, 9401, ?, ?, 1, '高数')"_s,
                {kUnit, kClassA});
        execute(u"insert into guardian (uid, wemuid, studentuid, classid) values (601, 0, 301, ?)"_s, {kClassA});
    }

    void addDept(quint32 id, quint32 parent, int seq, const QString& name, int count)
    {
        execute(u"insert into dept (deptid, deptname, unitid, parentid, seq, usercount) values (?,?,?,?,?,?)"_s,
                {id, name, kUnit, parent, seq, count});
    }

    static TreeNodePtr nodeOf(std::int32_t type, quint32 deptId = 0, quint32 classId = 0, bool canLoad = false)
    {
        TreeNodePtr node = TreeNode::create();
        node->setNNodeType(type);
        node->setNodeKey(TreeNodeKey::makeNodeKey(type, kUnit, deptId, classId, 0, 0));
        node->setCanLoadUserNode(canLoad);
        return node;
    }

    OrgLoadManager loader;
};

TEST_F(OrgTreeTest, TheChainBuildsEachNodeTypeForEachKindOfUser)
{
    struct Case {
        const char* name;
        std::int64_t userType;
        std::int64_t duty;
        TreeNodePtr node;
        QStringList children;
        std::uint64_t count;
    };
    const QList<Case> cases{
        {"staff root: the unit, then my classes", 1, 1, TreeNode::createTreeRootNode(),
         {u"1|教职工|0"_s, u"6|我的班级|0"_s}, 0},
        {"student root: my schoolmates, then the unit", 2, 2, TreeNode::createTreeRootNode(),
         {u"6|我的同学|0"_s, u"1|教职工|0"_s}, 0},
        {"root of another kind of user", 3, 0, TreeNode::createTreeRootNode(), {}, 0},
        {"unit: departments, sub-units, own staff whatever the flag", 1, 1, nodeOf(1),
         {u"2|教务处|5"_s, u"2|后勤处|3"_s, u"1|附属中学|0"_s, u"5|张伟|0|leaf"_s}, 9},
        {"department that may not load people", 1, 1, nodeOf(2, 10), {u"2|招生办|2"_s}, 0},
        {"department that may load people", 1, 1, nodeOf(2, 10, 0, true), {u"2|招生办|2"_s, u"5|李娜|0|leaf"_s}, 0},
        {"staff classes: only those managed, without their managers, never below 0", 1, 1, nodeOf(6),
         {u"7|计算机一班|28"_s, u"7|计算机三班|0"_s}, 28},
        {"student classes: only his own, full count", 2, 2, nodeOf(6), {u"7|计算机二班|1"_s}, 1},
        {"student class: instructors first, then students", 2, 2, nodeOf(7, 0, kClassA, true),
         {u"13|陈静(辅导员)|0|leaf"_s, u"13|我(辅导员)|0|leaf"_s, u"9|王芳|0|leaf"_s, u"9|刘洋|0|leaf"_s}, 0},
        {"student class without managers", 2, 2, nodeOf(7, 0, kClassB, true), {u"9|我|0|leaf"_s}, 0},
        {"staff class: students only", 1, 1, nodeOf(7, 0, kClassA, true), {u"9|王芳|0|leaf"_s, u"9|刘洋|0|leaf"_s}, 0},
        {"students that may not load people", 1, 1, nodeOf(8, 0, kClassA), {}, 0},
        {"students", 1, 1, nodeOf(8, 0, kClassA, true), {u"9|王芳|0|leaf"_s, u"9|刘洋|0|leaf"_s}, 0},
        {"teachers", 1, 1, nodeOf(12, 0, kClassA, true), {u"13|陈静|0|leaf"_s}, 0},
        {"class group of students and instructors", 1, 1, nodeOf(17, 0, kClassA), {u"8|学生|2"_s, u"12|辅导员|1"_s}, 0},
        {"parents' group for staff", 1, 1, nodeOf(18, 0, kClassA), {u"12|教师|1"_s, u"10|家长|1"_s}, 2},
        {"parents' group for a student", 2, 2, nodeOf(18, 0, kClassA), {u"12|教师|1"_s}, 1},
        {"parents", 1, 1, nodeOf(10, 0, kClassA, true), {u"11|王建国(王芳的家长)|0|leaf"_s}, 0},
        {"parents that may not load people", 1, 1, nodeOf(10, 0, kClassA), {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurUserInfo::instance().setUserType(c.userType);
        setDuty(c.duty);
        loader.getTreeChildren(c.node);
        EXPECT_EQ(describe(c.node), c.children);
        EXPECT_EQ(c.node->iUserCount(), c.count);
        // Asking again replaces the children: nothing doubles.
        loader.getTreeChildren(c.node);
        EXPECT_EQ(describe(c.node), c.children);
        EXPECT_EQ(c.node->iUserCount(), c.count);
    }
}

TEST_F(OrgTreeTest, ChildrenCarryTheirPlaceAndRecord)
{
    const TreeNodePtr dept = nodeOf(2, 10, 0, true);
    loader.getTreeChildren(dept);
    const QList<TreeNodePtr> children = dept->arrChildren();
    ASSERT_EQ(children.size(), 2);
    EXPECT_EQ(children[0]->nodeKey(), TreeNodeKey::makeNodeKey(2, kUnit, 11, 0, 0, 0));
    TreeNodeKey memberKey = TreeNodeKey::makeNodeKey(5, kUnit, 10, 0, 0, 202);
    memberKey.qwWemUid = 9202;
    EXPECT_EQ(children[1]->nodeKey(), memberKey);
    EXPECT_EQ(children[1]->nodeParent(), dept);
    ASSERT_TRUE(std::holds_alternative<DeptUserPtr>(children[1]->data()));
    EXPECT_EQ(std::get<DeptUserPtr>(children[1]->data())->qwUid, 202u);

    // A class under the class root gets a fresh key; its groups keep the class.
    const TreeNodePtr classes = nodeOf(6);
    classes->setNodeKey(TreeNodeKey::makeNodeKey(6, kUnit, 77, 0, 0, 0));
    loader.getTreeChildren(classes);
    ASSERT_FALSE(classes->arrChildren().isEmpty());
    EXPECT_EQ(classes->arrChildren()[0]->nodeKey(), TreeNodeKey::makeNodeKey(7, kUnit, 0, kClassA, 0, 0));
    const TreeNodePtr students = nodeOf(8, 0, kClassA, true);
    loader.getTreeChildren(students);
    TreeNodeKey studentKey = TreeNodeKey::makeNodeKey(9, kUnit, 0, kClassA, 0, 301);
    studentKey.qwWemUid = 9301;
    EXPECT_EQ(students->arrChildren()[0]->nodeKey(), studentKey);
}

TEST_F(OrgTreeTest, PersonNodesAndUnknownTypesAreLeftAsTheyWere)
{
    for (const std::int32_t type : {5, 9, 11, 13, 42}) {
        SCOPED_TRACE(type);
        const TreeNodePtr node = nodeOf(type, 0, kClassA, true);
        const TreeNodePtr kept = nodeOf(2);
        node->addChild(kept);
        node->setIUserCount(7);
        loader.getTreeChildren(node);
        EXPECT_EQ(node->arrChildren(), QList<TreeNodePtr>{kept});
        EXPECT_EQ(node->iUserCount(), 7u);
    }
}

TEST_F(OrgTreeTest, HandlersOutsideTheChain)
{
    struct Case {
        const char* name;
        std::shared_ptr<NodeHandler> handler;
        std::int64_t duty;
        TreeNodePtr node;
        QStringList children;
        std::uint64_t count;
    };
    const QList<Case> cases{
        {"generic root: my class first, then the unit by name", std::make_shared<RootNodeHandler>(), 1,
         TreeNode::createTreeRootNode(), {u"6|我的班级|0"_s, u"1|北岭大学|0"_s}, 0},
        {"every class, full counts", std::make_shared<ClassRootNodeHandler>(), 1, nodeOf(6),
         {u"7|计算机一班|30"_s, u"7|计算机二班|1"_s, u"7|计算机三班|0"_s}, 31},
        {"class groups for staff", std::make_shared<ClassNodeHandler>(), 1, nodeOf(7, 0, kClassA),
         {u"8|学生|2"_s, u"12|教师|1"_s, u"10|家长|1"_s}, 4},
        {"class groups for a student", std::make_shared<ClassNodeHandler>(), 2, nodeOf(7, 0, kClassA),
         {u"8|学生|2"_s, u"12|教师|1"_s}, 3},
        {"class groups for a parent", std::make_shared<ClassNodeHandler>(), 3, nodeOf(7, 0, kClassA),
         {u"12|教师|1"_s, u"10|家长|1"_s}, 2},
        {"teachers with their course", std::make_shared<MasterRootNodeHandler>(), 1, nodeOf(12, 0, kClassA, true),
         {u"13|陈静(高数)|0|leaf"_s}, 0},
        {"students and teachers", std::make_shared<MasterAndStudentRootNodeHandler>(), 1, nodeOf(17, 0, kClassA),
         {u"8|学生|2"_s, u"12|教师|1"_s}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setDuty(c.duty);
        c.handler->getTreeChildren(c.node);
        EXPECT_EQ(describe(c.node), c.children);
        EXPECT_EQ(c.node->iUserCount(), c.count);
    }
}

TEST_F(OrgTreeTest, ARebuildKeepsOpenBranchesAndLoadedPeople)
{
    auto delegate = std::make_shared<CollectingDelegate>();
    const TreeNodePtr first = TreeNode::createTreeRootNode();
    loader.buildOrgTree(first, {}, delegate);
    ASSERT_TRUE(testsupport::waitUntil([&] { return delegate->calls == 1; }));
    // Every listed node is asked for its children, so the closed branches show their counts.
    ASSERT_EQ(describe(first), (QStringList{u"1|教职工|9"_s, u"6|我的班级|28"_s}));

    // The user opens the unit, then the registry office with its people, and opens and folds
    // the logistics office.
    QList<TreeNodePtr> display = delegate->list;
    const TreeNodePtr unit = display[0];
    unit->setBExpanded(true);
    loader.getTreeChildren(unit);
    loader.updateDisplayNodesWhileExpanding(unit, display);
    const TreeNodePtr registry = loader.findTreeNodeByKey(first, TreeNodeKey::makeNodeKey(2, kUnit, 10, 0, 0, 0));
    const TreeNodePtr logistics = loader.findTreeNodeByKey(first, TreeNodeKey::makeNodeKey(2, kUnit, 12, 0, 0, 0));
    ASSERT_TRUE(registry && logistics);
    registry->setBExpanded(true);
    registry->setCanLoadUserNode(true);
    loader.getTreeChildren(registry);
    loader.updateDisplayNodesWhileExpanding(registry, display);
    logistics->setBExpanded(true);
    loader.updateDisplayNodesWhileExpanding(logistics, display);
    logistics->setBExpanded(false);
    loader.updateDisplayNodesWhileExpanding(logistics, display);

    const TreeNodePtr second = TreeNode::createTreeRootNode();
    loader.buildOrgTree(second, display, delegate);
    ASSERT_TRUE(testsupport::waitUntil([&] { return delegate->calls == 2; }));
    QStringList titles;
    for (const TreeNodePtr& node : delegate->list)
        titles << node->strTitle();
    EXPECT_EQ(titles, (QStringList{u"教职工"_s, u"教务处"_s, u"招生办"_s, u"李娜"_s, u"后勤处"_s, u"附属中学"_s,
                                   u"张伟"_s, u"我的班级"_s}));
    for (const TreeNodePtr& node : delegate->list)
        EXPECT_FALSE(display.contains(node)) << "a rebuild makes new nodes";
    const TreeNodePtr newLogistics = loader.findTreeNodeByKey(second, logistics->nodeKey());
    EXPECT_FALSE(newLogistics->bExpanded());
    EXPECT_TRUE(loader.findTreeNodeByKey(second, registry->nodeKey())->canLoadUserNode());
}

TEST_F(OrgTreeTest, FindingANodeByKey)
{
    const TreeNodePtr root = TreeNode::createTreeRootNode();
    root->setBExpanded(true);
    loader.recursiveBuildOrgTree(root, {}, false);
    const TreeNodePtr unit = root->arrChildren().value(0);
    ASSERT_TRUE(unit);
    loader.getTreeChildren(unit);
    EXPECT_EQ(loader.findTreeNodeByKey(root, std::nullopt), root);
    EXPECT_EQ(loader.findTreeNodeByKey(root, root->nodeKey()), root);
    EXPECT_EQ(loader.findTreeNodeByKey(root, TreeNodeKey::makeCurrentUnitNodeKey()), root);
    EXPECT_EQ(loader.findTreeNodeByKey(root, TreeNodeKey::makeNodeKey(1, kSubUnit, 0, 0, 0, 0))->strTitle(), u"附属中学"_s);
    EXPECT_EQ(loader.findTreeNodeByKey(root, TreeNodeKey::makeNodeKey(2, kUnit, 99, 0, 0, 0)), nullptr);
}

TEST_F(OrgTreeTest, NodeTitlesComeFromTheStores)
{
    struct Case {
        TreeNodeKey key;
        QString title;
    };
    const QList<Case> cases{
        {TreeNodeKey::makeNodeKey(1, kUnit, 0, 0, 0, 0), u"北岭大学"_s},
        {TreeNodeKey::makeNodeKey(1, 9999, 0, 0, 0, 0), u""_s},
        {TreeNodeKey::makeNodeKey(2, kUnit, 11, 0, 0, 0), u"招生办"_s},
        {TreeNodeKey::makeNodeKey(5, kUnit, 0, 0, 0, 202), u"李娜"_s},
        {TreeNodeKey::makeNodeKey(6, kUnit, 0, 0, 0, 0), u"我的班级"_s},
        {TreeNodeKey::makeNodeKey(7, kUnit, 0, kClassB, 0, 0), u"计算机二班"_s},
        {TreeNodeKey::makeNodeKey(7, kUnit, 0, 9999, 0, 0), u""_s},
        {TreeNodeKey::makeNodeKey(8, kUnit, 0, kClassA, 0, 0), u"学生"_s},
        {TreeNodeKey::makeNodeKey(9, kUnit, 0, kClassA, 0, 302), u"刘洋"_s},
        {TreeNodeKey::makeNodeKey(10, kUnit, 0, kClassA, 0, 0), u"家长"_s},
        {TreeNodeKey::makeNodeKey(11, kUnit, 0, kClassA, 0, 601), u"王建国(王芳的家长)"_s},
        {TreeNodeKey::makeNodeKey(12, kUnit, 0, kClassA, 0, 0), u"教师"_s},
        {TreeNodeKey::makeNodeKey(13, kUnit, 0, kClassA, 0, 401), u"陈静(高数)"_s},
        {TreeNodeKey::makeNodeKey(17, kUnit, 0, kClassA, 0, 0), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.getDescription().toStdString());
        EXPECT_EQ(loader.getNodeName(c.key), c.title);
    }
}

TEST_F(OrgTreeTest, TheBranchStructureHangsDepartmentsStoredOutOfOrderAndLeavesOrphansOut)
{
    // Stored by parent id: 30 (under 5) comes before 5 (under 40).
    addDept(40, 0, 3, u"图书馆"_s, 6);
    addDept(5, 40, 1, u"采编部"_s, 4);
    addDept(30, 5, 1, u"编目组"_s, 1);
    // 50 names a parent the unit does not have; 51 hangs under it.
    addDept(50, 777, 1, u"孤立处"_s, 2);
    addDept(51, 50, 1, u"孤立组"_s, 1);
    // 60 and 61 are each other's parent.
    addDept(60, 61, 1, u"环甲"_s, 1);
    addDept(61, 60, 1, u"环乙"_s, 1);

    testsupport::LogRecorder log;
    const TreeNodePtr root = TreeNode::createTreeRootNode();
    const QList<TreeNodePtr> branches = loader.getAllOrgTreeBranchNodes(root);
    QStringList rows;
    for (const TreeNodePtr& node : branches)
        rows << u"%1%2|%3"_s.arg(QString(node->deep() - 2, u' '), node->strTitle()).arg(node->iUserCount());
    EXPECT_EQ(rows, (QStringList{u"北岭大学|15"_s, u" 教务处|5"_s, u"  招生办|2"_s, u" 后勤处|3"_s, u" 图书馆|6"_s,
                                 u"  采编部|4"_s, u"   编目组|1"_s, u" 附属中学|0"_s}));
    const QStringList messages = log.messages();
    EXPECT_EQ(messages.count(u"error found parent!!!!"_s), 2) << messages.join(u'\n').toStdString();
}

class DisplayListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const QString& title : {u"A"_s, u"B"_s, u"C"_s})
            root->addChild(named(title));
        a = root->arrChildren()[0];
        c = root->arrChildren()[2];
        a->addChild(named(u"A1"_s));
        a->addChild(named(u"A2"_s));
        a->arrChildren()[0]->addChild(named(u"A11"_s));
        c->addChild(named(u"C1"_s));
        TreeNode::getNodes(root, list);
    }

    static TreeNodePtr named(const QString& title)
    {
        TreeNodePtr node = TreeNode::create();
        node->setNNodeType(2);
        node->setStrTitle(title);
        return node;
    }

    QStringList titles() const
    {
        QStringList out;
        for (const TreeNodePtr& node : list)
            out << node->strTitle();
        return out;
    }

    void toggle(const TreeNodePtr& node, bool expanded)
    {
        node->setBExpanded(expanded);
        loader.updateDisplayNodesWhileExpanding(node, list);
    }

    BaseOrgLoadManager loader;
    TreeNodePtr root = TreeNode::createTreeRootNode();
    TreeNodePtr a;
    TreeNodePtr c;
    QList<TreeNodePtr> list;
};

TEST_F(DisplayListTest, ExpandingInsertsDirectChildrenAfterTheRow)
{
    toggle(c, true);
    EXPECT_EQ(titles(), (QStringList{u"A"_s, u"B"_s, u"C"_s, u"C1"_s}));
    a->arrChildren()[0]->setBExpanded(true);
    toggle(a, true);
    EXPECT_EQ(titles(), (QStringList{u"A"_s, u"A1"_s, u"A2"_s, u"B"_s, u"C"_s, u"C1"_s}));
    toggle(root->arrChildren()[1], true);
    toggle(a->arrChildren()[0]->arrChildren()[0], true);
    toggle(named(u"X"_s), true);
    EXPECT_EQ(titles(), (QStringList{u"A"_s, u"A1"_s, u"A2"_s, u"B"_s, u"C"_s, u"C1"_s}));
}

TEST_F(DisplayListTest, FoldingRemovesEveryListedDescendantAndCollapsesIt)
{
    toggle(a, true);
    const TreeNodePtr a1 = a->arrChildren()[0];
    toggle(a1, true);
    toggle(c, true);
    ASSERT_EQ(titles(), (QStringList{u"A"_s, u"A1"_s, u"A11"_s, u"A2"_s, u"B"_s, u"C"_s, u"C1"_s}));
    toggle(a, false);
    EXPECT_EQ(titles(), (QStringList{u"A"_s, u"B"_s, u"C"_s, u"C1"_s}));
    EXPECT_FALSE(a1->bExpanded());
    toggle(named(u"X"_s), false);
    EXPECT_EQ(titles(), (QStringList{u"A"_s, u"B"_s, u"C"_s, u"C1"_s}));
}

} // namespace
