// Tree keys and nodes: equality and hashing, display walks, depth and copies.
#include "org/tree/TreeNode.h"
#include "org/tree/TreeNodeKey.h"

#include "user/core/CurUserInfo.h"

#include <gtest/gtest.h>

#include <QHash>

namespace {

TreeNodePtr branch(std::int32_t type, std::uint32_t deptId = 0)
{
    TreeNodePtr node = TreeNode::create();
    node->setNNodeType(type);
    node->setNodeKey(TreeNodeKey::makeNodeKey(type, 1001, deptId, 0, 0, 0));
    return node;
}

QList<TreeNodePtr> listed(const TreeNodePtr& root, bool careless = false)
{
    QList<TreeNodePtr> list;
    if (careless)
        TreeNode::recurNodesCarelessExpandStatus(root, list);
    else
        TreeNode::getNodes(root, list);
    return list;
}

TEST(TreeNodeKeyTest, EqualFieldsAreEqualHashAlikeAndFindEachOther)
{
    const TreeNodeKey a = TreeNodeKey::makeNodeKey(5, 1001, 7, 3, 0, 0x1'0000'0042ULL);
    TreeNodeKey b;
    b.copyValueFromOther(a);
    EXPECT_TRUE(a.isEqualNodeKey(b));
    EXPECT_EQ(a.hash(), b.hash());
    QHash<TreeNodeKey, int> map{{a, 1}};
    EXPECT_EQ(map.value(b), 1);

    TreeNodeKey upperHalf = a;
    upperHalf.qwUserId = 0x2'0000'0042ULL;
    EXPECT_FALSE(upperHalf.isEqualNodeKey(a));
    EXPECT_EQ(upperHalf.hash(), a.hash());
    EXPECT_FALSE(map.contains(upperHalf));

    TreeNodeKey withWem = a;
    withWem.qwWemUid = 9;
    EXPECT_EQ(a.qwWemUid, 0u);
    EXPECT_NE(withWem, a);
    EXPECT_EQ(a.hash(), 5u ^ 1001u ^ 7u ^ 3u ^ 0x42u);
}

TEST(TreeNodeKeyTest, DescriptionListsTheSevenFields)
{
    TreeNodeKey key = TreeNodeKey::makeNodeKey(13, 1001, 2, 3, 0, 18446744073709551615ULL);
    key.qwWemUid = 77;
    EXPECT_EQ(key.getDescription(),
              QStringLiteral("\n\t nodeType = 13\n\t dwUnitId = 1001\n\t dwDeptId = 2\n\t dwClassId = 3\n\t dwGradeId = 0"
                             "\n\t qwUserId = 18446744073709551615\n\t qwWemUid = 77"));
}

TEST(TreeNodeTest, TheDisplayWalkSkipsTheRootTypeZeroAndFoldedChildren)
{
    CurUserInfo::instance().setDwUnitId(1001);
    const TreeNodePtr root = TreeNode::createTreeRootNode();
    EXPECT_TRUE(listed(root).isEmpty());
    EXPECT_TRUE(root->bHidden());
    EXPECT_TRUE(root->bExpanded());

    const TreeNodePtr typeZero = branch(0);
    const TreeNodePtr unit = branch(1);
    const TreeNodePtr dept = branch(2, 10);
    const TreeNodePtr sub = branch(2, 11);
    root->addChild(typeZero);
    root->addChild(unit);
    unit->addChild(dept);
    dept->addChild(sub);
    EXPECT_EQ(listed(root), QList<TreeNodePtr>{unit});
    unit->setBExpanded(true);
    EXPECT_EQ(listed(root), (QList<TreeNodePtr>{unit, dept}));
    EXPECT_EQ(listed(root, true), (QList<TreeNodePtr>{unit, dept, sub}));

    EXPECT_EQ(unit->deep(), 2);
    EXPECT_EQ(sub->deep(), 4);
    sub->setBShowAsRoot(true);
    EXPECT_EQ(sub->deep(), 1);
    EXPECT_EQ(TreeNode::create()->deep(), 0);

    EXPECT_FALSE(TreeNode::isRootTreeNode(root));
    EXPECT_TRUE(TreeNode::isRootTreeNode(unit));
    EXPECT_FALSE(TreeNode::isRootTreeNode(dept));
    CurUserInfo::instance().setDwUnitId(0);
}

TEST(TreeNodeTest, RemovingChildrenKeepsTheirParentAndACopyKeepsItsAncestors)
{
    const TreeNodePtr unit = branch(1);
    const TreeNodePtr dept = branch(2, 10);
    const TreeNodePtr member = branch(5);
    unit->setStrTitle(QStringLiteral("北岭大学"));
    unit->addChild(dept);
    dept->addChild(member);
    dept->setIUserCount(4);
    dept->setCanLoadUserNode(true);

    const TreeNodePtr copy = dept->copy();
    EXPECT_NE(copy, dept);
    EXPECT_EQ(copy->arrChildren(), QList<TreeNodePtr>{member});
    EXPECT_EQ(copy->nodeKey(), dept->nodeKey());
    EXPECT_EQ(copy->iUserCount(), 4u);
    EXPECT_TRUE(copy->canLoadUserNode());
    const TreeNodePtr copiedParent = copy->nodeParent();
    ASSERT_TRUE(copiedParent);
    EXPECT_NE(copiedParent, unit);
    EXPECT_EQ(copiedParent->strTitle(), QStringLiteral("北岭大学"));
    EXPECT_EQ(copy->deep(), 1);

    unit->removeAllChild();
    EXPECT_FALSE(unit->hasChildren());
    EXPECT_EQ(unit->childrenCount(), 0);
    EXPECT_EQ(dept->nodeParent(), unit);
}

} // namespace
