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
    : UIView(frame)
    , m_showingType(showingType == kShowingPortrait ? kShowingPortrait : kShowingAvatar)
{
    setBackgroundColor(QColor(0, 0, 0, 178));
    m_picture = new UIImageView(QRectF(QPointF(), pictureSize()));
    m_picture->setContentMode(UIViewContentMode::ScaleAspectFill);
    m_picture->setClipsToBounds(true);
    m_picture->setBackgroundColor(QColor(230, 230, 230));
    m_picture->setImage(UIImage::imageNamed(QStringLiteral("ptotowall_grid_default.png")));
    addSubview(m_picture);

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
    m_picture->setFrame(QRectF(point, QSizeF(1, 1)));
    setAlpha(0);
    const QSizeF size = pictureSize();
    const QPointF middle(bounds().width() / 2, bounds().height() / 2);
    UIView::animate(kOpenSeconds, [this, size, middle] {
        setAlpha(1);
        m_picture->setFrame(QRectF(middle - QPointF(size.width() / 2, size.height() / 2), size));
    });
}

void YbQXVwShowAvatarPortrait::standardCloseProcess()
{
    removeFromSuperview();
    deleteLater();
}
