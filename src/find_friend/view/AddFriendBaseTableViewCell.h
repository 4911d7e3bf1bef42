#pragma once

#include "uikit/NSIndexPath.h"
#include "uikit/UITableViewCell.h"

class CircleAvatarView;
class UIButton;
class UIImageView;
class UILabel;

// Hears an avatar tap of an add-friend row, with the row's index path. Optional. Main thread.
class AddFriendBaseTableViewCellDelegate {
public:
    virtual ~AddFriendBaseTableViewCellDelegate() = default;
    virtual void userfaceDidClickWithIndexPath(const NSIndexPath& /*indexPath*/) {}
};

// The base row of the lists that offer people or groups to add: a round avatar on white that
// can be tapped, a 15-point name and an arrow at the right. Subclasses lay the parts out. Main
// thread.
class AddFriendBaseTableViewCell : public UITableViewCell {
public:
    AddFriendBaseTableViewCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    CircleAvatarView* avatarView() const { return m_avatarView; }
    UILabel* nameLabel() const { return m_nameLabel; }
    UIImageView* triangleImageView() const { return m_triangleImageView; }
    NSIndexPath indexPath() const { return m_indexPath; }
    void setIndexPath(const NSIndexPath& path) { m_indexPath = path; }
    AddFriendBaseTableViewCellDelegate* delegate() const { return m_delegate; }
    // Not owned: the screen outlives its rows.
    void setDelegate(AddFriendBaseTableViewCellDelegate* delegate) { m_delegate = delegate; }

    // The avatar's tap: tells the delegate the row, when the row has both.
    void onFaceClick();

private:
    CircleAvatarView* m_avatarView;     // owned by the content view
    UIButton* m_avatarButton;           // owned by the avatar view
    UILabel* m_nameLabel;               // owned by the content view
    UIImageView* m_triangleImageView;   // owned by the content view
    NSIndexPath m_indexPath;
    AddFriendBaseTableViewCellDelegate* m_delegate = nullptr;
};
