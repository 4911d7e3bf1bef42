#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include <QPointer>

class CircleAvatarView;
class UIButton;
class UIImageView;
class UILabel;
class UIView;

// What a side drawer hears when the user taps the avatar on its card.
class CommunityAndTeamMemberAvatarTapDelegate {
public:
    virtual ~CommunityAndTeamMemberAvatarTapDelegate() = default;
    virtual void touchAvatar(CircleAvatarView* /*avatarView*/) {}
};

// The signed-in user's card at the top of the community and team side drawers: the round
// avatar in a ring, the user's name and a badge with the role in this community or team.
// Main thread.
class CommunityAndTeamMemberInfoCell : public ZqBaseTableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("UserInfoCell");
    static inline const QString kAvatarPlaceholder = QStringLiteral("SystemAvatar/avatar_placeholder.png");

    using ZqBaseTableViewCell::ZqBaseTableViewCell;

    void initSubViews() override;
    // The signed-in user's name and avatar (the placeholder without a user), and the role.
    void drawUserInfoCellWithUserRole(const QString& role);
    void onclickavatarButton();

    // Not owned; the drawer owns this cell through its table and outlives it.
    void setAvatarTapDelegate(CommunityAndTeamMemberAvatarTapDelegate* delegate) { m_avatarTapDelegate = delegate; }
    CommunityAndTeamMemberAvatarTapDelegate* avatarTapDelegate() const { return m_avatarTapDelegate; }

    CircleAvatarView* avartarView() const { return m_avartarView; }
    UIButton* avatarButton() const { return m_avatarButton; }
    UILabel* userNameLabel() const { return m_userNameLabel; }
    UILabel* userRoleLabel() const { return m_userRoleLabel; }

private:
    UIView* m_avartarBackImageView = nullptr;  // owned by the content view
    CircleAvatarView* m_avartarView = nullptr; // owned by the content view
    UIButton* m_avatarButton = nullptr;        // owned by the avatar view
    UILabel* m_userNameLabel = nullptr;        // owned by the content view
    UIImageView* m_userRoleImageView = nullptr; // owned by the content view
    UILabel* m_userRoleLabel = nullptr;        // owned by the content view
    UIView* m_lineImageView = nullptr;         // owned by the content view
    CommunityAndTeamMemberAvatarTapDelegate* m_avatarTapDelegate = nullptr;
};
