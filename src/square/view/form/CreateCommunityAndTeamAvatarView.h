#pragma once

#include "uikit/UIImage.h"
#include "uikit/UIView.h"

class CircleAvatarView;
class UIButton;
class UIImageView;
class UILabel;

class CreateCommunityAndTeamAvatarViewDelegate {
public:
    virtual ~CreateCommunityAndTeamAvatarViewDelegate() = default;
    // The round avatar was tapped.
    virtual void onclickAvatar(CircleAvatarView* /*avatarView*/) {}
};

// The avatar field of the community and team forms: the round avatar over a blurred copy of
// itself, with a caption under it. The round avatar's image is what the form submits, so a
// form whose user chose nothing submits the placeholder. Main thread.
class CreateCommunityAndTeamAvatarView : public UIView {
public:
    static inline const QString kPlaceholderImage = QStringLiteral("createCommunity_avatar_new.png");
    static inline const QString kCommunityCaption = QStringLiteral("上传团体头像");
    static inline const QString kTeamCaption = QStringLiteral("上传小组头像");

    CreateCommunityAndTeamAvatarView(const QRectF& frame, bool isCommunity);
    ~CreateCommunityAndTeamAvatarView() override;

    // The round avatar shows the image, the background its blur.
    void setAvatarImage(const UIImage& image);
    static UIImage blur(const UIImage& image);
    void onclickavatarButton();

    CircleAvatarView* avatarView() const { return m_avatarView; }
    UIImageView* backImageView() const { return m_backImageView; }
    UIButton* avatarButton() const { return m_avatarButton; }
    UILabel* captionLabel() const { return m_captionLabel; }

    CreateCommunityAndTeamAvatarViewDelegate* tapdelegate() const { return m_tapdelegate; }
    // Not owned; cleared before the delegate goes.
    void setTapdelegate(CreateCommunityAndTeamAvatarViewDelegate* delegate) { m_tapdelegate = delegate; }

private:
    CircleAvatarView* m_avatarView = nullptr; // owned as a subview
    UIImageView* m_backImageView = nullptr;   // owned as a subview
    UIButton* m_avatarButton = nullptr;       // owned as a subview
    UILabel* m_captionLabel = nullptr;        // owned as a subview
    CreateCommunityAndTeamAvatarViewDelegate* m_tapdelegate = nullptr;
};
