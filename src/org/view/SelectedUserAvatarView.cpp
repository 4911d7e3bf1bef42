#include "org/view/SelectedUserAvatarView.h"

#include "ui_framework/view/CircleAvatarView.h"
#include "user/view/AvatarWithUid.h"
#include "user/view/UILabel_UserInterface.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "platform/DispatchQueue.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UILongPressGestureRecognizer.h"

#include <QPointer>

namespace {

constexpr double kLongPressSeconds = 0.3;
constexpr qreal kDeleteSide = 23;
constexpr qreal kNameHeight = 30;

} // namespace

SelectedUserAvatarView::SelectedUserAvatarView(const QRectF& frame) : UIView(frame)
{
    const qreal side = frame.width();
    m_ivAvatar = new CircleAvatarView(QRectF(0, 0, side, side));
    addSubview(m_ivAvatar);

    const auto onTap = [this](UIControl* sender, UIEvent*) { actionButton(sender); };
    m_faceContentButton = new UIButton(UIButtonType::Custom, QRectF(0, 0, side, side));
    m_faceContentButton->setTag(kAvatarButtonTag);
    m_faceContentButton->addAction(UIControlEvent::TouchUpInside, onTap);
    addSubview(m_faceContentButton);

    // The badge overlaps the avatar's upper right corner.
    m_btnDeleteImage = new UIButton(UIButtonType::Custom, QRectF(side - kDeleteSide / 2, -5, kDeleteSide, kDeleteSide));
    m_btnDeleteImage->setTag(kDeleteButtonTag);
    m_btnDeleteImage->setHidden(m_isEditStatus);
    m_btnDeleteImage->setImage(UIImage::imageNamed(QStringLiteral("chat_delete_normal.png")), UIControlStateFlag::Normal);
    m_btnDeleteImage->setImage(UIImage::imageNamed(QStringLiteral("chat_delete_touch.png")),
                               UIControlStateFlag::Highlighted);
    m_btnDeleteImage->addAction(UIControlEvent::TouchUpInside, onTap);
    addSubview(m_btnDeleteImage);
    bringSubviewToFront(m_btnDeleteImage);

    m_lbName = new UILabel;
    m_lbName->setBackgroundColor(Qt::transparent);
    m_lbName->setTextAlignment(NSTextAlignment::Center);
    m_lbName->setTextColor(Qt::white);
    m_lbName->setFont(UIFont::systemFontOfSize(15));
    addSubview(m_lbName);
}

void SelectedUserAvatarView::drawWithUserInfo(const SelectedUserInfoPtr& user)
{
    m_userInfo = user;
    const std::uint64_t uid = user ? user->uid() : 0;
    setAvatarWithUid(m_ivAvatar, uid);
    m_btnDeleteImage->setHidden(!m_isEditStatus);
    if (m_isEditStatus)
        bringSubviewToFront(m_btnDeleteImage);
    setTextWithUid(m_lbName, uid);
    const QRectF avatar = m_ivAvatar->frame();
    m_lbName->setFrame(QRectF(0, avatar.height(), avatar.width(), kNameHeight));
}

void SelectedUserAvatarView::actionButton(UIControl* sender)
{
    if (!sender)
        return;
    if (sender->tag() == kDeleteButtonTag || (sender->tag() == kAvatarButtonTag && m_isEditStatus)) {
        deleteSelfFromSuperView(sender);
        return;
    }
    if (sender->tag() == kAvatarButtonTag && m_delegate)
        m_delegate->didClickedAvatar(m_userInfo);
}

void SelectedUserAvatarView::deleteSelfFromSuperView(UIControl* /*sender*/)
{
    if (m_delegate)
        m_delegate->didClickedAvatar(m_userInfo);
}

void SelectedUserAvatarView::addLongPressGestureRecognizer()
{
    auto* press = new UILongPressGestureRecognizer([this](UIGestureRecognizer* recognizer) {
        handleLongPress(static_cast<UILongPressGestureRecognizer*>(recognizer));
    });
    press->setMinimumPressDuration(kLongPressSeconds);
    addGestureRecognizer(press);
}

void SelectedUserAvatarView::handleLongPress(UILongPressGestureRecognizer* recognizer)
{
    if (!recognizer || recognizer->state() != UIGestureRecognizerState::Began || m_isEditStatus)
        return;
    // Reported after the gesture's own handling, on the main queue, while the tile lives.
    const QPointer<SelectedUserAvatarView> tile(this);
    const SelectedUserInfoPtr user = m_userInfo;
    dispatch_async_counted(platform::DispatchQueue::main(), [tile, user] {
        if (tile && tile->m_delegate)
            tile->m_delegate->longPressAvatar(user);
    });
}
