#include "photowall/controller/YbQXVwCtrlPeopleAlbum.h"

#include "ui_framework/image/ImageLoader.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "user/model/DetailUserInfoUrls.h"

#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"

#include <QPointer>

namespace {

constexpr int kFullPhotoWallSpec = 1;
constexpr qreal kMargin = 15;

} // namespace

YbQXVwCtrlPeopleAlbum::YbQXVwCtrlPeopleAlbum(std::uint64_t uid, const QString& userName)
    : m_uid(uid)
    , m_userName(userName)
{
}

YbQXVwCtrlPeopleAlbum::~YbQXVwCtrlPeopleAlbum()
{
    if (m_load)
        m_load->cancel();
}

void YbQXVwCtrlPeopleAlbum::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupTitle(platform::localizedString(QStringLiteral("YbQXVwCtrlPeopleAlbum_lb_title")));
    navigationHeader()->setupLeftButtonWithDefaultImage();
}

void YbQXVwCtrlPeopleAlbum::initContentView()
{
    ZqBaseViewController::initContentView();
    const qreal width = view()->bounds().width();
    m_nameLabel = new UILabel(QRectF(kMargin, gNavigationHeaderHeight + 10, width - 2 * kMargin, 24));
    m_nameLabel->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    m_nameLabel->setFont(UIFont::boldSystemFontOfSize(17));
    m_nameLabel->setTextColor(QColor(51, 51, 51));
    m_nameLabel->setBackgroundColor(Qt::transparent);
    m_nameLabel->setText(m_userName);
    view()->addSubview(m_nameLabel);

    const qreal top = m_nameLabel->frame().bottom() + 10;
    m_pictureView = new UIImageView(QRectF(kMargin, top, width - 2 * kMargin, (width - 2 * kMargin) * 4 / 3));
    m_pictureView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    m_pictureView->setContentMode(UIViewContentMode::ScaleAspectFit);
    m_pictureView->setImage(UIImage::imageNamed(QStringLiteral("ptotowall_grid_default.png")));
    view()->addSubview(m_pictureView);

    QPointer<YbQXVwCtrlPeopleAlbum> self(this);
    m_load = ImageLoader::sharedManager().loadImageWithURL(
        DetailUserInfoUrls::getUserPhotowallUrlWithUid(m_uid, kFullPhotoWallSpec), ImageLoaderOption::RetryFailed, {},
        [self](const UIImage& image, const platform::Error&, ImageCacheType, const QUrl&, bool finished) {
            if (!self || !finished || image.isNull())
                return;
            self->m_pictureView->setImage(image);
            self->m_hasPicture = true;
        });
}
