// The organisation tree rows and the shared contact row: geometry by depth and by button
// style, the texts and images they show, their check states and the taps they report.
#include "OrgRowsTestSupport.h"

#include "org/view/TreeBranchCell.h"
#include "org/view/TreeLeafCell.h"
#include "org/view/UserCell.h"

#include "ui_framework/view/BadgeView.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <gtest/gtest.h>

using namespace orgrows;
using namespace Qt::StringLiterals;

namespace {

constexpr qreal kRowWidth = 320;

// A chain of nodes below a root shown as root: the last one sits at `depth`.
TreeNodePtr nodeAtDepth(int depth, bool leaf, const QString& title = {}, std::uint64_t uid = 0)
{
    const TreeNodePtr root = TreeNode::create();
    root->setBShowAsRoot(true);
    TreeNodePtr node = root;
    for (int level = 1; level < depth; ++level) {
        TreeNodePtr child = TreeNode::create();
        node->addChild(child);
        child->setNodeParent(node);
        node = child;
    }
    node->setBIsLeaf(leaf);
    node->setStrTitle(title);
    TreeNodeKey key;
    key.qwUserId = uid;
    node->setNodeKey(key);
    return node->copy(); // the copy keeps its ancestors alive
}

template<typename Cell>
std::unique_ptr<Cell> rowOf(qreal height)
{
    auto cell = std::make_unique<Cell>(UITableViewCellStyle::Default, u"row"_s);
    cell->setFrame(QRectF(0, 0, kRowWidth, height));
    return cell;
}

class RecordingLeafDelegate : public TreeLeafCellDelegate {
public:
    void treeLeafDidClickUserfaceWithIndexPath(const NSIndexPath& indexPath) override { taps.append(indexPath); }
    QList<NSIndexPath> taps;
};

class RecordingUserCellDelegate : public UserHeadClickDelegate {
public:
    void userfaceDidClickWithIndexPath(const NSIndexPath& path) override { calls.append(u"face %1"_s.arg(path.row())); }
    void addButtonDidClickWithIndexPath(const NSIndexPath& path) override { calls.append(u"add %1"_s.arg(path.row())); }
    void deleteButtonDidClickWithIndexPath(const NSIndexPath& path) override
    {
        calls.append(u"delete %1"_s.arg(path.row()));
    }
    void selectButtonDidClickWithIndexPath(const NSIndexPath& path) override
    {
        calls.append(u"select %1"_s.arg(path.row()));
    }
    QStringList calls;
};

using TreeRowsTest = OrgRowsTest;
using UserCellTest = OrgRowsTest;

TEST_F(TreeRowsTest, BranchRowIndentsTenPointsPerLevelAndShowsTitleWithCount)
{
    struct Case {
        int depth;
        qreal arrowX, titleX, titleWidth;
    };
    for (const Case& c : {Case{1, 0, 20, 290}, Case{2, 10, 30, 280}, Case{4, 30, 50, 260}}) {
        SCOPED_TRACE(c.depth);
        auto cell = rowOf<TreeBranchCell>(44);
        TreeNodePtr node = nodeAtDepth(c.depth, false, u"计算机学院"_s);
        node->setIUserCount(c.depth == 1 ? 0 : 27);
        cell->setTreeNode(node);
        EXPECT_EQ(cell->expandImageView()->frame(), QRectF(c.arrowX, 16, 12, 12));
        EXPECT_EQ(cell->titleLabel()->frame(), QRectF(c.titleX, 0, c.titleWidth, 44));
        EXPECT_EQ(cell->titleLabel()->text(), c.depth == 1 ? u"计算机学院 [0]"_s : u"计算机学院 [27]"_s);
        EXPECT_EQ(cell->treeNode(), node);
    }
}

TEST_F(TreeRowsTest, BranchArrowFollowsTheExpandedFlagAndLeafNodesChangeNothing)
{
    auto cell = rowOf<TreeBranchCell>(44);
    TreeNodePtr node = nodeAtDepth(2, false, u"教务处"_s);
    cell->setTreeNode(node);
    EXPECT_TRUE(shows(cell->expandImageView()->image(), u"addr_arrow_stowed.png"_s));
    node->setBExpanded(true);
    cell->updateExpandIcon();
    EXPECT_TRUE(shows(cell->expandImageView()->image(), u"addr_arrow_unfold.png"_s));

    // A leaf node is kept but leaves the row as it was.
    TreeNodePtr leaf = nodeAtDepth(3, true, u"张伟"_s, 7);
    cell->setTreeNode(leaf);
    EXPECT_EQ(cell->treeNode(), leaf);
    EXPECT_EQ(cell->titleLabel()->text(), u"教务处 [0]"_s);
    EXPECT_EQ(cell->titleLabel()->frame(), QRectF(30, 0, 280, 44));
}

TEST_F(TreeRowsTest, LeafRowIndentsByDepthAndCentresTheNameWithoutSignature)
{
    users->add(11, u"李娜"_s, u"今天也要加油"_s);
    users->add(12, u"王强"_s);
    struct Case {
        int depth;
        std::uint64_t uid;
        QString title;
        QString name;
        qreal nameTop;
    };
    const QList<Case> cases{{1, 11, {}, u"李娜"_s, 8}, {3, 12, {}, u"王强"_s, 18}, {2, 12, u"王老师"_s, u"王老师"_s, 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        auto cell = rowOf<TreeLeafCell>(56);
        cell->setTreeNode(nodeAtDepth(c.depth, true, c.title, c.uid));
        const qreal indent = 10.0 * c.depth;
        EXPECT_EQ(cell->nameLabel()->text(), c.name);
        EXPECT_EQ(cell->nameLabel()->frame(), QRectF(indent + 50, c.nameTop, 250 - indent, 19));
        EXPECT_EQ(cell->userSignLabel()->frame(), QRectF(indent + 50, 27, 250 - indent, 19));
        EXPECT_EQ(cell->ivAvatar()->frame(), QRectF(indent, 8, 40, 40));
        EXPECT_EQ(cell->faceContentButton()->frame(), QRectF(indent + 2, 10, 36, 36));
    }
}

TEST_F(TreeRowsTest, LeafRowShowsTheIdUntilTheNameArrivesAndIgnoresBranchNodes)
{
    users->add(21, u"陈静"_s, u"签名"_s);
    users->hold();
    auto cell = rowOf<TreeLeafCell>(56);
    cell->setTreeNode(nodeAtDepth(2, true, {}, 21));
    EXPECT_EQ(cell->nameLabel()->text(), u"21"_s);
    EXPECT_EQ(cell->userSignLabel()->text(), u""_s);
    users->answer();
    EXPECT_EQ(cell->nameLabel()->text(), u"陈静"_s);
    EXPECT_EQ(cell->userSignLabel()->text(), u"签名"_s);
    EXPECT_EQ(cell->nameLabel()->frame().top(), 8);

    cell->setTreeNode(nodeAtDepth(1, false, u"部门"_s));
    EXPECT_EQ(cell->nameLabel()->text(), u"陈静"_s);
    EXPECT_EQ(cell->ivAvatar()->frame(), QRectF(20, 8, 40, 40));
}

TEST_F(TreeRowsTest, ReusedLeafRowKeepsItsNewPersonWhenTheOldAnswerComesLate)
{
    users->add(31, u"赵敏"_s);
    users->add(32, u"孙丽"_s, u"值班中"_s);
    users->hold();
    auto cell = rowOf<TreeLeafCell>(56);
    cell->setTreeNode(nodeAtDepth(1, true, {}, 31));
    cell->setTreeNode(nodeAtDepth(1, true, {}, 32));
    users->answer();
    EXPECT_EQ(cell->nameLabel()->text(), u"孙丽"_s);
    EXPECT_EQ(cell->userSignLabel()->text(), u"值班中"_s);
    EXPECT_EQ(cell->nameLabel()->frame().top(), 8);
}

TEST_F(TreeRowsTest, LeafAvatarTapReportsOnlyWithDelegateAndIndexPath)
{
    RecordingLeafDelegate delegate;
    auto cell = rowOf<TreeLeafCell>(56);
    cell->onFaceClick();
    cell->setDelegate(&delegate);
    cell->onFaceClick();
    EXPECT_TRUE(delegate.taps.isEmpty());
    cell->setIndexPath(NSIndexPath::indexPathForRow(4, 1));
    cell->faceContentButton()->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    ASSERT_EQ(delegate.taps.size(), 1);
    EXPECT_EQ(delegate.taps.first(), NSIndexPath::indexPathForRow(4, 1));
}

TEST_F(TreeRowsTest, CheckableRowsNumberTheirStylesDifferently)
{
    struct Case {
        qint32 style;
        QString branchOff, branchOn, leafOff, leafOn;
    };
    const QList<Case> cases{
        {0, u"optionButton.png"_s, u"optionButton_selected.png"_s, {}, {}},
        {1, u"checkbox_off.png"_s, u"checkbox_on.png"_s, u"optionButton.png"_s, u"optionButton_selected.png"_s},
        {2, {}, {}, u"checkbox_off.png"_s, u"checkbox_on.png"_s},
    };
    const auto check = [](const UIImage& image, const QString& name) {
        return name.isEmpty() ? image.image().isNull() : shows(image, name);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        auto branch = rowOf<CheckedTreeBranchCell>(44);
        auto leaf = rowOf<CheckedTreeLeafCell>(56);
        branch->setEbuttonStyle(c.style);
        leaf->setEbuttonStyle(c.style);
        EXPECT_TRUE(check(branch->checkedImageView()->image(), c.branchOff));
        EXPECT_TRUE(check(leaf->checkedImageView()->image(), c.leafOff));
        branch->doSelect(true);
        leaf->doSelect(true);
        EXPECT_TRUE(check(branch->checkedImageView()->image(), c.branchOn));
        EXPECT_TRUE(check(leaf->checkedImageView()->image(), c.leafOn));
        branch->doSelect(false);
        leaf->doSelect(false);
        EXPECT_TRUE(check(branch->checkedImageView()->image(), c.branchOff));
        EXPECT_TRUE(check(leaf->checkedImageView()->image(), c.leafOff));
    }
}

TEST_F(TreeRowsTest, CheckStyleChangesKeepOrClearTheImageAsEachRowDefines)
{
    auto leaf = rowOf<CheckedTreeLeafCell>(56);
    leaf->setEbuttonStyle(2);
    leaf->setEbuttonStyle(7); // no image of its own: the check box stays
    EXPECT_TRUE(shows(leaf->checkedImageView()->image(), u"checkbox_off.png"_s));
    leaf->setEbuttonStyle(0);
    EXPECT_TRUE(leaf->checkedImageView()->image().image().isNull());

    // Chosen before the picker opened: grey whatever the style.
    leaf->doInitialSelect(true);
    EXPECT_TRUE(shows(leaf->checkedImageView()->image(), u"checkbox_on_gray.png"_s));
    leaf->doInitialSelect(false);
    EXPECT_TRUE(shows(leaf->checkedImageView()->image(), u"checkbox_off.png"_s));

    auto branch = rowOf<CheckedTreeBranchCell>(44);
    branch->setEbuttonStyle(1);
    branch->setEbuttonStyle(5);
    EXPECT_TRUE(shows(branch->checkedImageView()->image(), u"checkbox_off.png"_s));
    branch->doSelect(true);
    EXPECT_TRUE(branch->checkedImageView()->image().image().isNull());
}

TEST_F(TreeRowsTest, CheckableRowsMakeRoomForTheCheckImage)
{
    users->add(41, u"周杰"_s, u"在线"_s);
    auto leaf = rowOf<CheckedTreeLeafCell>(56);
    leaf->setTreeNode(nodeAtDepth(2, true, {}, 41));
    EXPECT_EQ(leaf->nameLabel()->frame(), QRectF(70, 8, 212, 19));
    EXPECT_EQ(leaf->userSignLabel()->frame(), QRectF(70, 27, 212, 19));
    EXPECT_EQ(leaf->checkedImageView()->frame(), QRectF(285, 17, 23, 23));
    // Setting a node again lays out again rather than narrowing further.
    leaf->setTreeNode(nodeAtDepth(2, true, {}, 41));
    EXPECT_EQ(leaf->nameLabel()->frame().width(), 212);
    leaf->setTreeNode(nodeAtDepth(2, false, u"部门"_s));
    EXPECT_EQ(leaf->nameLabel()->frame().width(), 212);

    auto branch = rowOf<CheckedTreeBranchCell>(44);
    branch->setTreeNode(nodeAtDepth(1, false, u"学院"_s));
    EXPECT_EQ(branch->checkedImageView()->frame(), QRectF(291, 10.5, 23, 23));
}

TEST_F(UserCellTest, ButtonStylesSetFrameImagesAndNameWidth)
{
    struct Case {
        qint32 style;
        bool shown;
        QRectF button;
        qreal nameWidth;
        QString image;
        QString background;
        QString title;
    };
    const QList<Case> cases{
        {UserCellButtonStyleNone, false, {}, 220, {}, {}, {}},
        {UserCellButtonStyleAdd, true, {250, 13, 50, 30}, 170, u"cell_add.png"_s, u"loginButton.png"_s, u""_s},
        {UserCellButtonStyleDelete, true, {250, 13, 50, 30}, 170, {}, u"buttonDelete.png"_s, u"删除"_s},
        {UserCellButtonStyleCheckbox, true, {277, 16.5, 23, 23}, 197, u"checkbox_off.png"_s, {}, u""_s},
        {UserCellButtonStyleOption, true, {277, 16.5, 23, 23}, 197, u"optionButton.png"_s, {}, u""_s},
        {9, false, {}, 220, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        UserCell cell(UITableViewCellStyle::Default, u"UserCell"_s, c.style);
        cell.setFrame(QRectF(0, 0, kRowWidth, 56));
        cell.lbMemo()->setText(u"备注"_s);
        cell.layoutIfNeeded();
        ASSERT_NE(cell.btnAdd(), nullptr);
        EXPECT_EQ(cell.ebuttonStyle(), c.style);
        EXPECT_EQ(!cell.btnAdd()->isHidden(), c.shown);
        if (c.shown) {
            EXPECT_EQ(cell.btnAdd()->frame(), c.button);
            EXPECT_EQ(cell.btnAdd()->titleForState(UIControlStateFlag::Normal), c.title);
            EXPECT_EQ(!c.image.isEmpty(), shows(cell.btnAdd()->imageForState(UIControlStateFlag::Normal), c.image));
            EXPECT_EQ(!c.background.isEmpty(),
                      shows(cell.btnAdd()->backgroundImageForState(UIControlStateFlag::Normal), c.background));
        }
        EXPECT_EQ(cell.lbName()->frame(), QRectF(72, 8, c.nameWidth, 19));
        EXPECT_EQ(cell.lbMemo()->frame(), QRectF(72, 30, c.nameWidth, 19));
        EXPECT_EQ(cell.ivAvatar()->frame(), QRectF(15, 8, 40, 40));
        EXPECT_EQ(cell.btnFaceContent()->frame(), QRectF(17, 10, 36, 36));
        EXPECT_EQ(cell.ivStatus()->frame(), QRectF(48, 31, 15, 15));
    }
}

TEST_F(UserCellTest, RowWithoutButtonCentresTheNameWithoutMemoAndReDressesOnStyleChange)
{
    UserCell cell(UITableViewCellStyle::Default, u"UserCell"_s);
    cell.setFrame(QRectF(0, 0, kRowWidth, 56));
    cell.layoutIfNeeded();
    EXPECT_EQ(cell.btnAdd(), nullptr);
    EXPECT_EQ(cell.lbName()->frame(), QRectF(72, 18, 220, 19));

    // A picker switches one reused row between no button and the check box.
    cell.setEbuttonStyle(UserCellButtonStyleCheckbox);
    UIButton* button = cell.btnAdd();
    cell.layoutIfNeeded();
    EXPECT_EQ(cell.lbName()->frame().width(), 197);
    cell.setEbuttonStyle(UserCellButtonStyleNone);
    cell.layoutIfNeeded();
    EXPECT_EQ(cell.btnAdd(), button);
    EXPECT_TRUE(button->isHidden());
    EXPECT_EQ(cell.lbName()->frame().width(), 220);
}

TEST_F(UserCellTest, SelectStatesChangeTheButtonImagesExceptForOptions)
{
    UserCell box(UITableViewCellStyle::Default, u"UserCell"_s, UserCellButtonStyleCheckbox);
    box.doSelect(true);
    EXPECT_TRUE(shows(box.btnAdd()->imageForState(UIControlStateFlag::Normal), u"checkbox_on.png"_s));
    EXPECT_TRUE(shows(box.btnAdd()->imageForState(UIControlStateFlag::Highlighted), u"checkbox_on_selected.png"_s));
    box.doSelect(false);
    EXPECT_TRUE(shows(box.btnAdd()->imageForState(UIControlStateFlag::Normal), u"checkbox_off.png"_s));
    EXPECT_TRUE(shows(box.btnAdd()->imageForState(UIControlStateFlag::Highlighted), u"checkbox_off_selected.png"_s));
    box.doInitialSelect(true);
    EXPECT_TRUE(shows(box.btnAdd()->imageForState(UIControlStateFlag::Normal), u"checkbox_on_gray.png"_s));
    EXPECT_TRUE(shows(box.btnAdd()->imageForState(UIControlStateFlag::Highlighted), u"checkbox_on_gray.png"_s));

    UserCell option(UITableViewCellStyle::Default, u"UserCell"_s, UserCellButtonStyleOption);
    option.doSelect(true);
    EXPECT_TRUE(shows(option.btnAdd()->imageForState(UIControlStateFlag::Normal), u"optionButton.png"_s));
    EXPECT_TRUE(shows(option.btnAdd()->imageForState(UIControlStateFlag::Highlighted), u"optionButton_selected.png"_s));
}

TEST_F(UserCellTest, TapsReportByStyleOnlyWithAnIndexPath)
{
    struct Case {
        qint32 style;
        QString reported;
    };
    const QList<Case> cases{{UserCellButtonStyleNone, {}},
                            {UserCellButtonStyleAdd, u"add 3"_s},
                            {UserCellButtonStyleDelete, u"delete 3"_s},
                            {UserCellButtonStyleCheckbox, u"select 3"_s},
                            {UserCellButtonStyleOption, u"select 3"_s},
                            {12, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        RecordingUserCellDelegate delegate;
        UserCell cell(UITableViewCellStyle::Default, u"UserCell"_s, c.style);
        cell.setDelegate(&delegate);
        cell.onAddClick();
        cell.onFaceClick();
        EXPECT_TRUE(delegate.calls.isEmpty()); // no index path yet
        cell.setIndexPath(NSIndexPath::indexPathForRow(3, 0));
        cell.btnAdd()->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
        EXPECT_EQ(delegate.calls, c.reported.isEmpty() ? QStringList() : QStringList{c.reported});
        cell.btnFaceContent()->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
        EXPECT_EQ(delegate.calls.last(), u"face 3"_s);
    }
}

TEST_F(UserCellTest, BadgeHidesAtZero)
{
    UserCell cell(UITableViewCellStyle::Default, u"UserCell"_s);
    cell.setFrame(QRectF(0, 0, kRowWidth, 56));
    EXPECT_TRUE(cell.lbNotify()->isHidden());
    cell.setNotifyNum(5);
    EXPECT_FALSE(cell.lbNotify()->isHidden());
    EXPECT_EQ(cell.lbNotify()->badgeText(), u"5"_s);
    cell.setNotifyNum(0);
    EXPECT_TRUE(cell.lbNotify()->isHidden());
}

} // namespace
