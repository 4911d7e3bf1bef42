#pragma once

#include "uikit/UIImage.h"
#include "uikit/UIView.h"

#include <memory>

class CircleAvatarView;
class ImageLoadOperation;
class UIActivityIndicatorView;
class UIButton;
class UIImageView;
class UILabel;

// Told of a tap on the round avatar of a community or team header.
class CommunityAvatarCellDelegate {
public:
    virtual ~CommunityAvatarCellDelegate() = default;
    virtual void touchAvatar(CircleAvatarView* /*avatar*/) {}
};

// The top of a community or team header: the avatar, round with a white border, over a
// blurred copy of itself, the name below it, and a spinner over the avatar while a new one
// uploads. Main thread.
class CommunityAvatarCell : public UIView {
public:
    static inline const QString kAvatarPlaceholder = QStringLiteral("createCommunity_avatar_new.png");

    explicit CommunityAvatarCell(const QRectF& frame);
    ~CommunityAvatarCell() override;

    // The avatar loads from the address (the placeholder meanwhile); once the load ends the
    // background blurs what the avatar shows.
    void drawAvatarCellWithAvatar(const QString& avatar, const QString& name);
    // Shows a picture already at hand (a new avatar just uploaded) and its blur.
    void showAvatarImage(const UIImage& image);
    void onclickavatarButton();
    void showActivityView();
    void hideActivityView();
    static UIImage blur(const UIImage& image);

    CommunityAvatarCellDelegate* touchAvatarDelegate() const { return m_touchAvatarDelegate; }
    void setTouchAvatarDelegate(CommunityAvatarCellDelegate* delegate) { m_touchAvatarDelegate = delegate; } // not owned

    UIImageView* backImageView() const { return m_backImageView; }
    CircleAvatarView* avatarView() const { return m_avatarView; }
    UIActivityIndicatorView* activityIndicatorView() const { return m_activityIndicatorView; }
    UIButton* avatarButton() const { return m_avatarButton; }
    UILabel* nameLabel() const { return m_nameLabel; }

private:
    UIImageView* m_backImageView = nullptr;                   // owned as a subview
    CircleAvatarView* m_avatarView = nullptr;                 // owned as a subview
    UIActivityIndicatorView* m_activityIndicatorView = nullptr; // owned by the avatar
    UIButton* m_avatarButton = nullptr;                       // owned by the avatar
    UILabel* m_nameLabel = nullptr;                           // owned by the background
    CommunityAvatarCellDelegate* m_touchAvatarDelegate = nullptr;
};
