#include "chat/view/MessageNavgationbarView.h"

#include "chat/controller/MessageContainerNeighbours.h"

#include "ui_framework/view/BadgeView.h"
#include "ui_framework/view/CustomSegmentControl.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"

namespace {

constexpr double kBarHeight = 44;
constexpr QSizeF kButtonImageSize(22, 22);

UIButton* makeButton(double centreX, const QString& normal, const QString& highlighted)
{
    auto* button = new UIButton(UIButtonType::Custom, QRectF(centreX - 21, 0, 42, 42));
    button->setImage(UIImage::imageNamed(normal).scaledToSize(kButtonImageSize), UIControlStateFlag::Normal);
    button->setImage(UIImage::imageNamed(highlighted).scaledToSize(kButtonImageSize), UIControlStateFlag::Highlighted);
    return button;
}

// Runs `work` on the main queue while the bar lives: at once when already there.
template<typename Work>
void onMainWhileAlive(const std::shared_ptr<bool>& alive, Work work)
{
    if (platform::DispatchQueue::main()->isCurrent()) {
        work();
        return;
    }
    dispatch_async_counted(platform::DispatchQueue::main(), [weak = std::weak_ptr<bool>(alive), work = std::move(work)] {
        if (weak.lock())
            work();
    });
}

} // namespace

MessageNavgationbarView::MessageNavgationbarView(const QRectF& frame) : ZqBaseView(frame) {}

MessageNavgationbarView::~MessageNavgationbarView()
{
    unregistNotificationHandler();
}

void MessageNavgationbarView::initSubViews()
{
    const double width = bounds().width();
    m_titleBarBgView = new UIImageView(QRectF(0, 0, width, bounds().height()));
    m_titleBarBgView->setImage(UIImage::imageNamed(QStringLiteral("top_bar_bg.png")));
    m_titleBarBgView->setBackgroundColor(Qt::transparent);
    addSubview(m_titleBarBgView);

    auto* separator = new UIView(QRectF(kSegmentWidth, 0, 1, kBarHeight));
    separator->setBackgroundColor(QColor(241, 241, 241));
    addSubview(separator);

    m_segmentControl = new CustomSegmentControl(QRectF(0, 0, kSegmentWidth, kBarHeight), 2);
    m_segmentControl->setClipsToBounds(true);
    m_segmentControl->setTitleArray({platform::localizedString(QStringLiteral("MessageContainerViewController_TitleBar_Name_One")),
                                     platform::localizedString(QStringLiteral("MessageContainerViewController_TitleBar_Name_Two"))});
    m_segmentControl->setNormalTitleColor(QColor(196, 195, 199));
    m_segmentControl->setSelectTitleColor(QColor(255, 160, 31));
    addSubview(m_segmentControl);
    m_thumbImageView = new UIImageView(QRectF(0, 41, kSegmentWidth / 2, 3));
    m_thumbImageView->setImage(UIImage::imageNamed(QStringLiteral("square_section_thumb.png")));
    m_segmentControl->addSubview(m_thumbImageView);

    const double room = width - kSegmentWidth;
    m_photoWallButton = makeButton(kSegmentWidth + room / 4, QStringLiteral("photowall_filter_normal.png"),
                                   QStringLiteral("photowall_filter_touch.png"));
    m_photoWallButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { photoWallBtnClick(); });
    addSubview(m_photoWallButton);
    m_addFriendButton = makeButton(kSegmentWidth + 3 * room / 4, QStringLiteral("topnav_add.png"),
                                   QStringLiteral("topnav_add_select.png"));
    m_addFriendButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { addFriendBtnClick(); });
    addSubview(m_addFriendButton);

    m_badgeView = new BadgeView(this, BadgeViewAlignment::TopLeft);
    m_badgeView->setBadgePositionAdjustment(QPointF(197, 15));
    setNotifyNum(m_badgeView, 1);
    m_badgeView->setHidden(true);
    bringSubviewToFront(m_badgeView);

    queryUnreadJuniorRequest();
    registNotificationHandler();
}

void MessageNavgationbarView::queryUnreadJuniorRequest()
{
    dispatch_async_counted(platform::DispatchQueue::global(), [alive = std::weak_ptr<bool>(m_alive), this] {
        const auto& query = MessageContainerNeighbours::installed().haveLastUnReadJuniorInfo;
        const bool waiting = query && query();
        dispatch_async_counted(platform::DispatchQueue::main(), [alive, this, waiting] {
            if (alive.lock())
                m_badgeView->setHidden(!waiting);
        });
    });
}

void MessageNavgationbarView::photoWallBtnClick()
{
    if (m_delegate)
        m_delegate->onPhotoWallClick();
}

void MessageNavgationbarView::addFriendBtnClick()
{
    if (m_delegate)
        m_delegate->onAddFriendClick();
}

void MessageNavgationbarView::registNotificationHandler()
{
    m_observers.addObserverExt(QString::number(kJuniorRequestEvent), [this](const platform::Notification& notification) {
        const UiNotification* event = UiNotification::from(notification);
        if (!event)
            return;
        onMainWhileAlive(m_alive, [this, code = event->dwTypeCode()] { handleNotify(code); });
    });
    m_observers.addObserverExt(kJuniorsRequestHadReadNotification, [this](const platform::Notification&) {
        onMainWhileAlive(m_alive, [this] { handleJuniorNotify(); });
    });
}

void MessageNavgationbarView::unregistNotificationHandler()
{
    m_observers.removeAllObservers();
}

void MessageNavgationbarView::handleNotify(std::uint32_t typeCode)
{
    if (typeCode == kJuniorRequestEvent && m_badgeView->isHidden())
        m_badgeView->setHidden(false);
}

void MessageNavgationbarView::handleJuniorNotify()
{
    m_badgeView->setHidden(true);
}
