#pragma once

#include "org/core/SelectedUserCollention.h"

#include "uikit/UIView.h"

class CircleAvatarView;
class UIButton;
class UIControl;
class UILabel;
class UILongPressGestureRecognizer;

// Hears the taps and long presses of an avatar tile. Every operation is optional. Main thread.
class SelectedUserAvatarViewDelegate {
public:
    virtual ~SelectedUserAvatarViewDelegate() = default;
    // A tap, or a delete in edit mode: the delegate decides what it means.
    virtual void didClickedAvatar(const SelectedUserInfoPtr& /*user*/) {}
    virtual void longPressAvatar(const SelectedUserInfoPtr& /*user*/) {}
};

// One chosen person as a round avatar tile with the name below it; in edit mode a delete badge
// shows at the upper right and a tap on the avatar deletes. Main thread.
class SelectedUserAvatarView : public UIView {
public:
    static constexpr int kAvatarButtonTag = 1;
    static constexpr int kDeleteButtonTag = 2;

    explicit SelectedUserAvatarView(const QRectF& frame);

    CircleAvatarView* ivAvatar() const { return m_ivAvatar; }
    UIButton* faceContentButton() const { return m_faceContentButton; }
    UIButton* btnDeleteImage() const { return m_btnDeleteImage; }
    UILabel* lbName() const { return m_lbName; }
    SelectedUserAvatarViewDelegate* delegate() const { return m_delegate; }
    // Not owned: the strip owns its tiles.
    void setDelegate(SelectedUserAvatarViewDelegate* delegate) { m_delegate = delegate; }
    const SelectedUserInfoPtr& userInfo() const { return m_userInfo; }
    bool isEditStatus() const { return m_isEditStatus; }
    // Set before drawWithUserInfo(), which applies it.
    void setIsEditStatus(bool edit) { m_isEditStatus = edit; }
    // The tile's tag: its user's id, or -1 for user id 0. Kept 64-bit so that large user ids
    // never meet on a truncated tag.
    qint64 userTag() const { return m_userTag; }
    void setUserTag(qint64 tag) { m_userTag = tag; }

    void drawWithUserInfo(const SelectedUserInfoPtr& user);
    void actionButton(UIControl* sender);
    void deleteSelfFromSuperView(UIControl* sender);
    void addLongPressGestureRecognizer();
    void handleLongPress(UILongPressGestureRecognizer* recognizer);

private:
    CircleAvatarView* m_ivAvatar;    // owned by this view
    UIButton* m_faceContentButton;   // owned by this view
    UIButton* m_btnDeleteImage;      // owned by this view
    UILabel* m_lbName;               // owned by this view
    SelectedUserAvatarViewDelegate* m_delegate = nullptr;
    SelectedUserInfoPtr m_userInfo;
    bool m_isEditStatus = false;
    qint64 m_userTag = 0;
};
