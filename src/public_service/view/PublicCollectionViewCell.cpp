#include "public_service/view/PublicCollectionViewCell.h"

#include "uikit/CAAnimation.h"
#include "uikit/CALayer.h"
#include "uikit/NSStringDrawing.h"
#include "uikit/UIFont.h"
#include "uikit/UILongPressGestureRecognizer.h"

#include <QTransform>

namespace {

const QColor kTileTextColour(148, 139, 111);
constexpr unsigned kTileLogoSize = 100;

UILabel* makeTileLine(const QRectF& frame)
{
    auto* label = new UILabel(frame);
    label->setNumberOfLines(2);
    label->setFont(UIFont::systemFontOfSize(11));
    label->setTextAlignment(NSTextAlignment::Center);
    label->setTextColor(kTileTextColour);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

} // namespace

PublicCollectionViewCell::PublicCollectionViewCell(const QRectF& frame) : UICollectionViewCell(frame)
{
    UIView* content = contentView();
    m_avatarImageView = new CircleAvatarView(QRectF(10, 0, 50, 50));
    m_avatarImageView->setBorderWith(2);
    m_avatarImageView->setBorderColor(Qt::white);
    content->addSubview(m_avatarImageView);

    m_nameLabel = makeTileLine(QRectF(0, 50, content->bounds().width(), 20));
    content->addSubview(m_nameLabel);
    m_publicStatusL = makeTileLine(QRectF(0, 70, 70, 20));
    content->addSubview(m_publicStatusL);

    m_authImageView = new UIImageView(UIImage::imageNamed(QStringLiteral("chat_public_auth.png")));
    m_authImageView->setHidden(true);
    m_authImageView->setFrame(QRectF());
    content->addSubview(m_authImageView);

    m_deleteButton = new UIButton(UIButtonType::Custom, QRectF(0, 0, 22, 22));
    m_deleteButton->setImage(UIImage::imageNamed(QStringLiteral("public_delete.png")), UIControlStateFlag::Normal);
    m_deleteButton->setHidden(true);
    m_deleteButton->addTarget(m_deleteButton, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onClickDeleteButton(); });
    content->addSubview(m_deleteButton);

    m_longPress = new UILongPressGestureRecognizer([this](UIGestureRecognizer* recognizer) { onLongPress(recognizer); });
    content->addGestureRecognizer(m_longPress);
}

void PublicCollectionViewCell::drawCellWithPublicInfo(const PublicSrvInfo& info)
{
    m_publicInfo = info;
    m_avatarImageView->setRemoteImageWithURL(QUrl(info.getPublicSrvAvatarWithSize(kTileLogoSize)),
                                             UIImage::imageNamed(QStringLiteral("public_default_avatar.png")),
                                             ImageLoaderOption::RetryFailed);
    m_nameLabel->setText(info.name);
    m_publicStatusL->setText(info.accountStatus == kAccountDeregistered ? kDeregistered : QString());
    if (info.auth != 1) {
        m_authImageView->setHidden(true);
        m_authImageView->setFrame(QRectF());
        return;
    }
    // Just right of the centred name, as far as the label shows it.
    const QRectF label = m_nameLabel->frame();
    const double nameWidth =
        NSStringSizeWithFont(info.name, m_nameLabel->font(), label.size(), NSLineBreakMode::ByTruncatingTail).width();
    const QSizeF badge = m_authImageView->image().size();
    m_authImageView->setFrame(QRectF((nameWidth + label.width()) / 2 + 2, 52, badge.width() * 0.8, badge.height() * 0.8));
    m_authImageView->setHidden(false);
}

void PublicCollectionViewCell::publicCellBeginEditing()
{
    m_deleteButton->setHidden(false);
    const QTransform now = contentView()->transform();
    auto rock = std::make_shared<CABasicAnimation>(QStringLiteral("transform"));
    rock->fromValue = QVariant::fromValue(QTransform(now).rotateRadians(-kShakeAngle));
    rock->toValue = QVariant::fromValue(QTransform(now).rotateRadians(kShakeAngle));
    rock->duration = kShakeDuration;
    rock->autoreverses = true;
    rock->repeatCount = CAAnimation::HUGE_REPEAT;
    rock->removedOnCompletion = false;
    contentView()->layer()->addAnimation(rock, kShakeAnimationKey);
}

void PublicCollectionViewCell::publicCellEndEditing()
{
    m_deleteButton->setHidden(true);
    contentView()->layer()->removeAnimationForKey(kShakeAnimationKey);
}

bool PublicCollectionViewCell::isShaking() const
{
    return contentView()->layer()->animationForKey(kShakeAnimationKey) != nullptr;
}

void PublicCollectionViewCell::onLongPress(UIGestureRecognizer* recognizer)
{
    if (recognizer->state() != UIGestureRecognizerState::Began)
        return;
    if (m_delegate)
        m_delegate->beginEditingInCell(this);
    publicCellBeginEditing();
}

void PublicCollectionViewCell::onClickDeleteButton()
{
    if (m_delegate)
        m_delegate->deletePublicNoticeInCell(m_publicInfo);
}
