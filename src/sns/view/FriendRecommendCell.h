#pragma once

#include "uikit/UITableViewCell.h"

#include <cstdint>

class UIButton;
class UIImageView;
class UILabel;

// Hears a suggested person's row: its follow button and its avatar. Main thread.
class FriendRecommendCellDelegate {
public:
    virtual ~FriendRecommendCellDelegate() = default;
    virtual void friendRecommendCellDoFollowWithUid(std::uint64_t uid) = 0;
    virtual void friendRecommendCelDidClickAvatarWithUid(std::uint64_t uid) = 0;
};

// One suggested person: avatar, nickname, a line below it and a follow button at the right; the
// avatar and the button report the row's user to the delegate. Main thread.
class FriendRecommendCell : public UITableViewCell {
public:
    FriendRecommendCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    UIImageView* avatarImageView() const { return m_avatarImageView; }
    UILabel* nameLabel() const { return m_nameLabel; }
    UILabel* memoLabel() const { return m_memoLabel; }
    UIButton* followButton() const { return m_followButton; }
    std::uint64_t uid() const { return m_uid; }
    void setUid(std::uint64_t uid) { m_uid = uid; }
    FriendRecommendCellDelegate* delegate() const { return m_delegate; }
    // Not owned: the screen outlives its rows.
    void setDelegate(FriendRecommendCellDelegate* delegate) { m_delegate = delegate; }

    void onFollowAction();
    void layoutSubviews() override;

private:
    UIImageView* m_avatarImageView; // owned by the content view
    UILabel* m_nameLabel;           // owned by the content view
    UILabel* m_memoLabel;           // owned by the content view
    UIButton* m_followButton;       // owned by the content view
    std::uint64_t m_uid = 0;
    FriendRecommendCellDelegate* m_delegate = nullptr;
};
