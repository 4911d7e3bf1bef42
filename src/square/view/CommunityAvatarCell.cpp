#include "square/view/CommunityAvatarCell.h"

#include "ui_framework/image/ImageBlur.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QPointer>
#include <QUrl>

namespace {
constexpr double kRoundAvatarSide = 80;
} // namespace

CommunityAvatarCell::CommunityAvatarCell(const QRectF& frame)
    : UIView(frame)
{
    const double width = frame.width();
    setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);

    m_backImageView = new UIImageView(bounds());
    m_backImageView->setContentMode(UIViewContentMode::ScaleAspectFill);
    m_backImageView->setClipsToBounds(true);
    m_backImageView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_backImageView->setUserInteractionEnabled(true);
    addSubview(m_backImageView);
    // The blurred avatar may be as light as the white name over it: a dark veil keeps the name
    // readable over any picture.
    auto* veil = new UIView(m_backImageView->bounds());
    veil->setBackgroundColor(QColor(0, 0, 0, 90));
    veil->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    veil->setUserInteractionEnabled(false);
    m_backImageView->addSubview(veil);

    m_avatarView = new CircleAvatarView(QRectF((width - kRoundAvatarSide) / 2, 15, kRoundAvatarSide, kRoundAvatarSide));
    m_avatarView->setBorderColor(Qt::white);
    m_avatarView->setBorderWith(4);
    m_avatarView->setUserInteractionEnabled(true);
    addSubview(m_avatarView);

    m_activityIndicatorView = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::WhiteLarge);
    m_activityIndicatorView->setFrame(m_avatarView->bounds());
    m_activityIndicatorView->setBackgroundColor(Qt::transparent);
    m_activityIndicatorView->stopAnimating();
    m_avatarView->addSubview(m_activityIndicatorView);

    m_avatarButton = new UIButton(UIButtonType::Custom, m_avatarView->bounds());
    m_avatarButton->setBackgroundColor(Qt::transparent);
    m_avatarButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onclickavatarButton(); });
    m_avatarView->addSubview(m_avatarButton);

    m_nameLabel = new UILabel(QRectF(5, 96, width - 10, 45));
    m_nameLabel->setTextColor(Qt::white);
    m_nameLabel->setFont(UIFont::systemFontOfSize(18));
    m_nameLabel->setNumberOfLines(2);
    m_nameLabel->setLineBreakMode(NSLineBreakMode::ByCharWrapping);
    m_nameLabel->setTextAlignment(NSTextAlignment::Center);
    m_nameLabel->setBackgroundColor(Qt::transparent);
    m_backImageView->addSubview(m_nameLabel);
}

CommunityAvatarCell::~CommunityAvatarCell() = default;

void CommunityAvatarCell::drawAvatarCellWithAvatar(const QString& avatar, const QString& name)
{
    const UIImage placeholder = UIImage::imageNamed(kAvatarPlaceholder);
    m_nameLabel->setText(name);
    const QPointer<UIImageView> background(m_backImageView);
    const QUrl url(avatar);
    if (avatar.isEmpty() || !url.isValid()) {
        m_avatarView->cancelCurrentImageLoad();
        m_avatarView->setImage(placeholder);
        m_backImageView->setImage(blur(placeholder));
        return;
    }
    m_avatarView->setRemoteImageWithURL(
        url, placeholder, ImageLoaderOption::RetryFailed, {},
        [background, placeholder](const UIImage& image, const platform::Error&, ImageCacheType, const QUrl&, bool) {
            if (background)
                background->setImage(blur(image.isNull() ? placeholder : image));
        });
}

void CommunityAvatarCell::showAvatarImage(const UIImage& image)
{
    m_avatarView->cancelCurrentImageLoad();
    m_avatarView->setImage(image);
    m_backImageView->setImage(blur(image));
}

void CommunityAvatarCell::onclickavatarButton()
{
    if (m_touchAvatarDelegate)
        m_touchAvatarDelegate->touchAvatar(m_avatarView);
}

void CommunityAvatarCell::showActivityView()
{
    m_activityIndicatorView->startAnimating();
}

void CommunityAvatarCell::hideActivityView()
{
    m_activityIndicatorView->stopAnimating();
}

UIImage CommunityAvatarCell::blur(const UIImage& image)
{
    return blurredAvatarBackground(image);
}
