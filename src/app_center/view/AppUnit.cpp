#include "app_center/view/AppUnit.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/image/ImageLoadOperation.h"
#include "ui_framework/image/ImageLoader.h"
#include "ui_framework/view/BadgeView.h"

#include "platform/Format.h"
#include "platform/Services.h"

#include "uikit/CALayer.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"

namespace {

const QString kDefaultIcon = QStringLiteral("app_default.png");

// How far the badge moves left for the digits past the first: 2 points each.
qreal badgeShiftForDigits(qint64 value)
{
    if (value < 10)
        return 0;
    return 2.0 * qreal(QString::number(value).size() - 1);
}

} // namespace

AppUnit::AppUnit()
    : m_openAppButton(new UIButton(UIButtonType::Custom)), m_appNameLabel(new UILabel()), m_notifyBadgeView(nullptr)
{
    setBackgroundColor(Qt::transparent);

    m_openAppButton->layer()->setCornerRadius(4);
    m_openAppButton->setClipsToBounds(true);
    m_openAppButton->addTarget(nullptr, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { openApp(); });
    addSubview(m_openAppButton);

    m_appNameLabel->setFont(UIFont::boldSystemFontOfSize(12));
    m_appNameLabel->setTextColor(Qt::black);
    m_appNameLabel->setBackgroundColor(Qt::transparent);
    m_appNameLabel->setTextAlignment(NSTextAlignment::Center);
    m_appNameLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingMiddle);
    addSubview(m_appNameLabel);

    // Added last, so the badge draws over the icon.
    m_notifyBadgeView = new BadgeView(this, BadgeViewAlignment::TopRight);
    m_notifyBadgeView->setBadgeTextFont(UIFont::boldSystemFontOfSize(11));
    m_notifyBadgeView->setBadgeOverlayColor(QColor());

    setBadgeValue(0);
    setNeedsLayout();
}

AppUnit::~AppUnit()
{
    if (m_iconLoad)
        m_iconLoad->cancel();
}

void AppUnit::registerListenMessage(qint64 code, std::function<void()> action)
{
    m_listens.insert(code, std::make_shared<platform::ObserverToken>(platform::NotificationCenter::defaultCenter().addObserver(
                               QString::number(code), [action = std::move(action)](const platform::Notification&) { action(); })));
}

void AppUnit::unRegisterListenMessage(qint64 code)
{
    m_listens.remove(code);
}

void AppUnit::setAppInfo(AppInfoPtr appInfo)
{
    m_appInfo = std::move(appInfo);
    m_appNameLabel->setText(m_appInfo ? m_appInfo->name : QString());
}

void AppUnit::setTextColor(const QColor& color)
{
    m_appNameLabel->setTextColor(color);
}

void AppUnit::setBadgeValue(qint64 value)
{
    setNotifyNum(m_notifyBadgeView, value);
    // Measured from the tile's top-right corner, whatever its width when the count arrives.
    m_notifyBadgeView->setBadgePositionAdjustment(QPointF(-5 - badgeShiftForDigits(value), 4));
}

void AppUnit::setIconUrl(const QUrl& url)
{
    m_iconUrl = url;
    if (m_iconLoad)
        m_iconLoad->cancel();
    m_openAppButton->setBackgroundImage(UIImage::imageNamed(kDefaultIcon), UIControlStateFlag::Normal);
    if (url.isEmpty())
        return;
    // A program's own application carries its bundled picture; nothing to download.
    if (url.isLocalFile()) {
        const UIImage icon = UIImage::imageWithContentsOfFile(url.toLocalFile());
        if (!icon.isNull())
            m_openAppButton->setBackgroundImage(icon, UIControlStateFlag::Normal);
        return;
    }
    QPointer<UIButton> button = m_openAppButton;
    m_iconLoad = ImageLoader::sharedManager().loadImageWithURL(
        url, ImageLoaderOption::RetryFailed, {},
        [button](const UIImage& image, const platform::Error&, ImageCacheType, const QUrl&, bool finished) {
            if (button && finished && !image.isNull())
                button->setBackgroundImage(image, UIControlStateFlag::Normal);
        });
}

void AppUnit::layoutSubviews()
{
    const QSizeF size = bounds().size();
    m_openAppButton->setFrame(QRectF(5, 0, size.width() - 10, size.height() - 20));
    m_appNameLabel->setFrame(QRectF(0, size.height() - 20, size.width(), 20));
}

bool AppUnit::openApp()
{
    const QString name = m_appInfo ? m_appInfo->name : QString();
    if (const auto analytics = platform::Services::analytics())
        analytics->event(platform::format(QStringLiteral("更多-%@"), name));
    return true;
}

bool AppUnit::isAppUnitEqual(const AppUnit* other) const
{
    return other && m_appInfo && other->m_appInfo && m_appInfo->dwAppId == other->m_appInfo->dwAppId &&
           m_appInfo->code == other->m_appInfo->code;
}

void AppUnit::pushFromParent(UIViewController* screen)
{
    if (m_parentViewController)
        zq_pushViewController(m_parentViewController, screen, true);
    else
        delete screen;
}
