#pragma once

#include "org/core/SelectedUserCollention.h"
#include "org/view/SelectedUserAvatarView.h"

#include "uikit/UIView.h"

#include <QList>

class UIButton;
class UIControl;

// Hears the action buttons of a chat's avatar grid. Optional operation. Main thread.
class ManageUserAvatarCollectionViewDelegate {
public:
    virtual ~ManageUserAvatarCollectionViewDelegate() = default;
    // The tag of the tapped button: ManageUserAvatarCollectionView::kAddButtonTag for the add
    // cell, SelectedUserAvatarView::kAvatarButtonTag for a member's avatar.
    virtual void onClickUserAvatarButton(int /*tag*/) {}
};

// The members of a chat as lines of four avatar tiles with their names, followed by an add cell
// while the grid's type offers one. The grid shows its selection's users and is laid out again
// on every layout pass, so a caller changes the selection or the type and lays it out. Main
// thread.
class ManageUserAvatarCollectionView : public UIView, private SelectedUserAvatarViewDelegate {
public:
    // The grid types: a person chat and the group chats of the settings screens.
    static constexpr int kPersonChatType = 500;
    static constexpr int kLastAddableType = 502;
    static constexpr int kLimitedAddType = 503;
    static constexpr int kAddButtonTag = 11;
    static constexpr int kCellsPerLine = 4;
    static constexpr qreal kLineHeight = 95;
    static constexpr qreal kAvatarSide = 50;

    explicit ManageUserAvatarCollectionView(const QRectF& frame = QRectF());

    // Every line the grid needs for `count` users of that type, in points.
    static qreal heightForSelUserInfosCount(qint64 count, int manageUserAvatarType, bool isEditStatus);
    // Whether the grid of that type offers the add cell after `count` users.
    static bool showsAddCell(qint64 count, int manageUserAvatarType, bool isEditStatus);

    const SelectedUserCollentionPtr& collention() const { return m_collention; }
    void setCollention(SelectedUserCollentionPtr collention) { m_collention = std::move(collention); }
    ManageUserAvatarCollectionViewDelegate* delegate() const { return m_delegate; }
    // Not owned: the screen that shows the grid outlives it.
    void setDelegate(ManageUserAvatarCollectionViewDelegate* delegate) { m_delegate = delegate; }
    bool isEditStatus() const { return m_isEditStatus; }
    void setIsEditStatus(bool edit) { m_isEditStatus = edit; }
    int manageUserAvatarType() const { return m_manageUserAvatarType; }
    void setManageUserAvatarType(int type) { m_manageUserAvatarType = type; }

    // The tiles shown, in the selection's order, and the add cell (none while not offered).
    const QList<SelectedUserAvatarView*>& tiles() const { return m_tiles; }
    UIButton* addButton() const { return m_addButton; }

    void layoutSubviews() override;

private:
    void didClickedAvatar(const SelectedUserInfoPtr& user) override;
    void actionButton(UIControl* sender);
    QRectF cellFrame(qint64 index) const;

    SelectedUserCollentionPtr m_collention;
    ManageUserAvatarCollectionViewDelegate* m_delegate = nullptr;
    bool m_isEditStatus = false;
    int m_manageUserAvatarType = kPersonChatType;
    QList<SelectedUserAvatarView*> m_tiles; // owned by this view
    UIButton* m_addButton;                  // owned by this view
};
