#pragma once

#include "org/tree/TreeNode.h"

#include "uikit/NSIndexPath.h"
#include "uikit/UITableViewCell.h"

class UIImageView;
class UILabel;

// A unit, department, class or group row of an organisation tree list: the fold arrow and the
// title with its user count, indented 10 points per level of the node's depth. Main thread.
class TreeBranchCell : public UITableViewCell {
public:
    TreeBranchCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    UIImageView* expandImageView() const { return m_expandImageView; }
    UILabel* titleLabel() const { return m_titleLabel; }
    const TreeNodePtr& treeNode() const { return m_treeNode; }

    // Keeps the node; a branch node also sets the arrow, the title and the layout from the
    // row's current frame.
    virtual void setTreeNode(const TreeNodePtr& node);
    // The arrow from the kept node's expanded flag (after the list expands or folds it).
    void updateExpandIcon();

private:
    UIImageView* m_expandImageView; // owned by the content view
    UILabel* m_titleLabel;          // owned by the content view
    TreeNodePtr m_treeNode;
};

// The branch row of a picker, with a check image at the right edge. Styles: 0 single choice,
// 1 check box, any other value no check image.
class CheckedTreeBranchCell : public TreeBranchCell {
public:
    CheckedTreeBranchCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    UIImageView* checkedImageView() const { return m_checkedImageView; }
    qint32 ebuttonStyle() const { return m_ebuttonStyle; }
    // Stores the style and shows its not-checked image; a style without one leaves the image.
    void setEbuttonStyle(qint32 style);
    void doSelect(bool selected);
    NSIndexPath indexPath() const { return m_indexPath; }
    void setIndexPath(const NSIndexPath& path) { m_indexPath = path; }

    void setTreeNode(const TreeNodePtr& node) override;

private:
    UIImageView* m_checkedImageView; // owned by the content view
    qint32 m_ebuttonStyle = 0;
    NSIndexPath m_indexPath;
};
