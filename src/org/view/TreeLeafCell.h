#pragma once

#include "org/tree/TreeNode.h"

#include "uikit/NSIndexPath.h"
#include "uikit/UITableViewCell.h"

class CircleAvatarView;
class UIButton;
class UIImageView;
class UILabel;

// Hears the avatar taps of person rows. Optional operation. Main thread.
class TreeLeafCellDelegate {
public:
    virtual ~TreeLeafCellDelegate() = default;
    virtual void treeLeafDidClickUserfaceWithIndexPath(const NSIndexPath& /*indexPath*/) {}
};

// A person row of an organisation tree list: round avatar, name and signature, loaded by the
// node's user id and indented 10 points per level. The row keeps no reference to its node.
// Main thread.
class TreeLeafCell : public UITableViewCell {
public:
    TreeLeafCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    CircleAvatarView* ivAvatar() const { return m_ivAvatar; }
    UIButton* faceContentButton() const { return m_faceContentButton; }
    UILabel* nameLabel() const { return m_nameLabel; }
    UILabel* userSignLabel() const { return m_userSignLabel; }
    NSIndexPath indexPath() const { return m_indexPath; }
    void setIndexPath(const NSIndexPath& path) { m_indexPath = path; }
    TreeLeafCellDelegate* delegate() const { return m_delegate; }
    // Not owned: the screen outlives its rows.
    void setDelegate(TreeLeafCellDelegate* delegate) { m_delegate = delegate; }

    // Fills and lays out the row for a leaf node from the row's current frame; a branch node
    // changes nothing.
    virtual void setTreeNode(const TreeNodePtr& node);
    void onFaceClick();

private:
    CircleAvatarView* m_ivAvatar;     // owned by the content view
    UIButton* m_faceContentButton;    // owned by the content view
    UILabel* m_nameLabel;             // owned by the content view
    UILabel* m_userSignLabel;         // owned by the content view
    NSIndexPath m_indexPath;
    TreeLeafCellDelegate* m_delegate = nullptr;
};

// The person row of a picker, with a check image at the right edge. Styles: 1 single choice,
// 2 check box, any other value no check image.
class CheckedTreeLeafCell : public TreeLeafCell {
public:
    CheckedTreeLeafCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    UIImageView* checkedImageView() const { return m_checkedImageView; }
    qint32 ebuttonStyle() const { return m_ebuttonStyle; }
    // Stores the style and shows its not-checked image; 0 clears the image, other values
    // without a check image leave it.
    void setEbuttonStyle(qint32 style);
    void doSelect(bool selected);
    // Marks a person chosen before the picker opened, whatever the style.
    void doInitialSelect(bool selected);

    void setTreeNode(const TreeNodePtr& node) override;

private:
    UIImageView* m_checkedImageView; // owned by the content view
    qint32 m_ebuttonStyle = 0;
};
