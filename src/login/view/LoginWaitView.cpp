#include "login/view/LoginWaitView.h"

#include "login/view/LoginImages.h"

#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"

namespace {

const QRectF kAvatarFrame(110, 68, 100, 100);
const QRectF kAnimationFrame(130, 199, 60, 60);
const QRectF kStatusFrame(20, 264, 280, 36);

} // namespace

LoginWaitView::LoginWaitView(const QRectF& frame)
    : UIView(frame)
    , m_background(new UIImageView(QRectF(QPointF(0, 0), frame.size())))
    , m_ivUserHead(new UIImageView(kAvatarFrame))
    , m_ivLoading(new UIImageView(kAnimationFrame))
    , m_lbLoadingInfo(new UILabel(kStatusFrame))
{
    m_background->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    addSubview(m_background);

    m_ivUserHead->layer()->setCornerRadius(2);
    m_ivUserHead->setClipsToBounds(true);
    addSubview(m_ivUserHead); // the built-in avatar when first shown, unless a person's came before

    m_ivLoading->setAnimationDuration(kAnimationCycleSeconds);
    m_ivLoading->setAnimationRepeatCount(0);
    m_ivLoading->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleLeftMargin | UIViewAutoresizingFlag::FlexibleRightMargin
                                     | UIViewAutoresizingFlag::FlexibleBottomMargin);
    addSubview(m_ivLoading);

    m_lbLoadingInfo->setTextColor(Qt::black);
    m_lbLoadingInfo->setTextAlignment(NSTextAlignment::Center);
    m_lbLoadingInfo->setFont(UIFont::systemFontOfSize(17));
    m_lbLoadingInfo->setBackgroundColor(Qt::transparent);
    m_lbLoadingInfo->setText(platform::localizedString(QStringLiteral("LoginViewController_lb_Loading")));
    addSubview(m_lbLoadingInfo);
}

void LoginWaitView::setLoginStatusWithString(const QString& text)
{
    m_lbLoadingInfo->setText(text);
}

void LoginWaitView::setHidden(bool hidden)
{
    if (hidden)
        m_ivLoading->stopAnimating();
    else
        loadPictures();
    UIView::setHidden(hidden);
}

void LoginWaitView::loadPictures()
{
    if (m_picturesLoaded)
        return;
    m_picturesLoaded = true;
    if (m_ivUserHead->image().isNull())
        m_ivUserHead->setImage(login_images::sysAvatar(1));
    m_background->setImage(login_images::background());
    QList<UIImage> frames;
    for (int i = 1; i <= kAnimationFrameCount; ++i)
        frames << login_images::namedAtDisplayDensity(QStringLiteral("loginingAnimation%1.png").arg(i));
    m_ivLoading->setImage(frames.first());
    m_ivLoading->setAnimationImages(frames);
}

void LoginWaitView::releasePictures()
{
    m_ivLoading->stopAnimating();
    m_picturesLoaded = false;
    m_background->setImage(UIImage());
    m_ivLoading->setAnimationImages({});
    m_ivLoading->setImage(UIImage());
}

void LoginWaitView::layoutSubviews()
{
    m_ivUserHead->setFrame(kAvatarFrame);
    m_ivLoading->setFrame(kAnimationFrame);
    m_lbLoadingInfo->setFrame(kStatusFrame);
}
