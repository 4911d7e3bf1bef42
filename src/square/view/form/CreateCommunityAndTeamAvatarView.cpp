#include "square/view/form/CreateCommunityAndTeamAvatarView.h"

#include "uikit/UIImage.h"
#include "ui_framework/image/ImageBlur.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

constexpr double kRoundAvatarSide = 97;
constexpr double kRoundAvatarTop = 17;
constexpr double kAvatarBlurRadius = 8.0;

} // namespace

CreateCommunityAndTeamAvatarView::CreateCommunityAndTeamAvatarView(const QRectF& frame, bool isCommunity)
    : UIView(frame)
{
    const QRectF area = bounds();
    m_backImageView = new UIImageView(area);
    m_backImageView->setContentMode(UIViewContentMode::ScaleAspectFill);
    m_backImageView->setClipsToBounds(true);
    addSubview(m_backImageView);

    const QRectF round((area.width() - kRoundAvatarSide) / 2, kRoundAvatarTop, kRoundAvatarSide, kRoundAvatarSide);
    m_avatarView = new CircleAvatarView(round);
    m_avatarView->setBorderWith(3);
    m_avatarView->setBorderColor(Qt::white);
    addSubview(m_avatarView);

    m_captionLabel = new UILabel(QRectF((area.width() - 80) / 2, round.bottom() + 4, 80, 15));
    m_captionLabel->setFont(UIFont::systemFontOfSize(12));
    m_captionLabel->setTextColor(Qt::white);
    m_captionLabel->setTextAlignment(NSTextAlignment::Center);
    m_captionLabel->setBackgroundColor(Qt::transparent);
    m_captionLabel->setText(isCommunity ? kCommunityCaption : kTeamCaption);
    addSubview(m_captionLabel);

    m_avatarButton = new UIButton(UIButtonType::Custom, round);
    m_avatarButton->setBackgroundColor(Qt::transparent);
    m_avatarButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onclickavatarButton(); });
    addSubview(m_avatarButton);

    setAvatarImage(UIImage::imageNamed(kPlaceholderImage));
}

CreateCommunityAndTeamAvatarView::~CreateCommunityAndTeamAvatarView()
{
    m_tapdelegate = nullptr;
}

void CreateCommunityAndTeamAvatarView::setAvatarImage(const UIImage& image)
{
    m_avatarView->setImage(image);
    m_backImageView->setImage(blur(image));
}

UIImage CreateCommunityAndTeamAvatarView::blur(const UIImage& image)
{
    // Edges clamped, so the blur does not fade at the borders; the input's extent and scale kept.
    return blurredAvatarBackground(image, kAvatarBlurRadius);
}

void CreateCommunityAndTeamAvatarView::onclickavatarButton()
{
    if (m_tapdelegate)
        m_tapdelegate->onclickAvatar(m_avatarView);
}
