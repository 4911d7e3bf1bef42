#pragma once

#include "org/core/SelectedUserCollention.h"
#include "org/view/SelectedUserAvatarView.h"

#include "uikit/UIView.h"

#include <any>
#include <cstdint>

class UIButton;
class UIControl;
class UIScrollView;

// Hears the Done button of a selection strip. Optional operation. Main thread.
class SelectUserAvatarCollectionViewDelegate {
public:
    virtual ~SelectUserAvatarCollectionViewDelegate() = default;
    virtual void didClickConfirmBtn(const SelectedUserCollentionPtr& /*selection*/) {}
};

// The strip at the bottom of a people picker: the chosen people as round tiles every 42 points
// in a scrolling panel, and a Done button with the count, enabled while someone is chosen. The
// strip changes the very selection its host handed in, and announces every change as event
// 3600 (with the added or removed user), synchronously, so every picker on screen redraws its
// rows before the call returns. Main thread.
class SelectUserAvatarCollectionView : public UIView, public SelectedUserAvatarViewDelegate {
public:
    static constexpr std::uint32_t kSelectionChangedEvent = 3600;
    static constexpr qreal kTileSide = 38;
    static constexpr qreal kTileStep = 42;

    // Without a selection the strip makes an empty one.
    SelectUserAvatarCollectionView(const QRectF& frame, SelectedUserCollentionPtr initialSelectedUsers);

    UIScrollView* scrollPanel() const { return m_scrollPanel; }
    UIButton* btnComplete() const { return m_btnComplete; }
    const SelectedUserCollentionPtr& collention() const { return m_collention; }
    SelectUserAvatarCollectionViewDelegate* delegate() const { return m_delegate; }
    // Not owned: the host outlives its strip.
    void setDelegate(SelectUserAvatarCollectionViewDelegate* delegate) { m_delegate = delegate; }

    bool isHasOneUserAvatar(const SelectedUserInfoPtr& user) const;
    // Callers add only users not chosen yet (they remove the others).
    void addOneUserAvatar(const SelectedUserInfoPtr& user);
    // A user not chosen changes nothing and posts nothing.
    void removeOneUserAvatar(const SelectedUserInfoPtr& user);
    void actionButton(UIControl* sender);
    // The tile of that user; none when it has no tile.
    SelectedUserAvatarView* tileForUid(std::uint64_t uid) const;

    static qint64 getTagWithUid(std::uint64_t uid);
    static void notifyToUI(const SelectedUserInfoPtr& user, std::uint32_t typeCode);

    void didClickedAvatar(const SelectedUserInfoPtr& user) override;

private:
    void initSubViews();
    QRectF slotFrame(qint64 index) const;
    SelectedUserAvatarView* makeTile(const SelectedUserInfoPtr& user, qint64 slot);
    // The Done button's state and title and the panel's content for the current count.
    void updateForCount();

    UIScrollView* m_scrollPanel; // owned by this view
    UIButton* m_btnComplete;     // owned by this view
    SelectedUserCollentionPtr m_collention;
    SelectUserAvatarCollectionViewDelegate* m_delegate = nullptr;
};
