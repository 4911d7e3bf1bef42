#include "personal_home/view/YbQXVwShowAvatarPortrait.h"

#include "ui_framework/category/UIView_Action.h"
#include "ui_framework/image/ImageLoader.h"

#include "user/model/DetailUserInfoUrls.h"

#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UIWindow.h"

#include <QPointer>

namespace {

constexpr int kLargeAvatarSpec = 2;
constexpr int kNormalPortrait = 1;
constexpr std::uint32_t kOwnPicture = 0;
constexpr qreal kCloseSide = 30;

QUrl pictureUrl(int showingType, std::uint64_t uid)
{
    if (showingType == YbQXVwShowAvatarPortrait::kShowingPortrait)
        return DetailUserInfoUrls::getUserPortraitUrlWithUid(uid, kNormalPortrait).value_or(QUrl());
    return DetailUserInfoUrls::getUserAvatarUrlWithUid(uid, kLargeAvatarSpec, kOwnPicture);
}

} // namespace

YbQXVwShowAvatarPortrait::YbQXVwShowAvatarPortrait(const QRectF& frame, int showingType, std::uint64_t uid)
    : YbModalPanel(frame)
    , m_showingType(showingType == kShowingPortrait ? kShowingPortrait : kShowingAvatar)
{
    setShouldBounce(false);
    setContentColor(QColor(0, 0, 0, 178));
    setBorderWidth(0);
    setCornerRadius(0);
    setInnerMargin(0);
    // The card is the picture's size in the middle of the panel.
    const QSizeF size = pictureSize();
    const qreal side = (frame.width() - size.width()) / 2;
    const qreal top = (frame.height() - size.height()) / 2;
    setLockOuterMargin(false);
    setOuterMargins(UIEdgeInsets{top, side, top, side});

    m_picture = new UIImageView(contentView()->bounds());
    m_picture->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_picture->setContentMode(UIViewContentMode::ScaleAspectFill);
    m_picture->setClipsToBounds(true);
    m_picture->setBackgroundColor(QColor(230, 230, 230));
    m_picture->setImage(UIImage::imageNamed(QStringLiteral("ptotowall_grid_default.png")));
    contentView()->addSubview(m_picture);

    m_closeButton = new UIButton(UIButtonType::Custom);
    m_closeButton->setTitle(QStringLiteral("×"), UIControlStateFlag::Normal);
    m_closeButton->setTitleColor(Qt::white, UIControlStateFlag::Normal);
    m_closeButton->setFrame(QRectF(frame.width() - kCloseSide - 10, 30, kCloseSide, kCloseSide));
    m_closeButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { standardCloseProcess(); });
    addSubview(m_closeButton);
    setTapActionWithBlock(this, [this] { standardCloseProcess(); });

    QPointer<YbQXVwShowAvatarPortrait> self(this);
    m_load = ImageLoader::sharedManager().loadImageWithURL(
        pictureUrl(m_showingType, uid), ImageLoaderOption::RetryFailed, {},
        [self](const UIImage& image, const platform::Error&, ImageCacheType, const QUrl&, bool finished) {
            if (self && finished && !image.isNull())
                self->m_picture->setImage(image);
        });
}

YbQXVwShowAvatarPortrait::~YbQXVwShowAvatarPortrait()
{
    if (m_load)
        m_load->cancel();
}

QSizeF YbQXVwShowAvatarPortrait::pictureSize() const
{
    return m_showingType == kShowingPortrait ? QSizeF(150, 200) : QSizeF(152, 152);
}

void YbQXVwShowAvatarPortrait::showFromPoint(const QPointF& point)
{
    if (UIWindow* window = UIApplication::sharedApplication()->keyWindow())
        window->addSubview(this);
    layoutSubviews();
    YbModalPanel::showFromPoint(point);
}
