#include "backpack/gift/BackPackViewController.h"

#include "backpack/core/BackpackCache.h"
#include "backpack/gift/BackpackStrings.h"
#include "backpack/gift/GiftBoxViewController.h"
#include "backpack/gift/GiftRedPoint.h"
#include "backpack/gift/MyBackpackModelViewController.h"
#include "backpack/gift/MyBackpackViewController.h"

#include "app_center/net/AppMsgNet.h"
#include "experience/core/ExperienceInterfaceInstance.h"
#include "experience/core/ExperienceNotifications.h"
#include "experience/core/UserLevelInfo.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"
#include "message/ChatMsg.h"
#include "message/ChatMsgProcess.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "user/core/CurUserInfo.h"

#include "uikit/CAAnimation.h"
#include "uikit/CALayer.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include <cmath>

namespace {

// The application type of received items (application 45 or 1064, code "1001").
constexpr quint32 kReceivedItemAppType = 14;
constexpr double kPanelFadeSeconds = 0.3;

UILabel* addCornerLabel(UIView* parent, const QRectF& frame, int tag)
{
    auto* label = new UILabel(frame);
    label->setTextAlignment(NSTextAlignment::Left);
    label->setFont(UIFont::systemFontOfSize(9.5));
    label->setTextColor(Qt::white);
    label->setBackgroundColor(Qt::transparent);
    label->setTag(tag);
    parent->addSubview(label);
    return label;
}

UIButton* addCornerButton(UIView* parent, const QRectF& frame, const QString& background)
{
    auto* button = new UIButton(UIButtonType::Custom, frame);
    const UIImage image = UIImage::imageNamed(background);
    button->setBackgroundImage(image, UIControlStateFlag::Normal);
    button->setBackgroundImage(image, UIControlStateFlag::Highlighted);
    parent->addSubview(button);
    return button;
}

// The points record of a notification's object, if it holds one.
std::optional<UserLevelInfo> levelInfoOf(const std::any& object)
{
    if (const auto* info = std::any_cast<UserLevelInfo>(&object))
        return *info;
    if (const auto* value = std::any_cast<QVariant>(&object); value && value->canConvert<UserLevelInfo>())
        return value->value<UserLevelInfo>();
    return std::nullopt;
}

} // namespace

void BackPackViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    registerNotification();
    BackpackCache::instance().initCache();
    auto* background = new UIImageView(view()->bounds());
    background->setImage(UIImage::imageNamed(QStringLiteral("backpack_bg.png")));
    view()->insertSubview(background, 0);
    drawTitleViewForUniversities();
    drawScrollView();
    drawBottomView();
    getUserInfo();
    if (backpack_gift::giftRedPoint() > 0)
        setUiSmallRedPoint();
}

void BackPackViewController::viewDidDisappear(bool animated)
{
    ZqBaseViewController::viewDidDisappear(animated);
    if (isBeingDismissed() || isMovingFromParentViewController())
        prepareDismissViewController();
}

void BackPackViewController::prepareDismissViewController()
{
    if (m_dismissPrepared)
        return;
    m_dismissPrepared = true;
    m_observers.removeAllObservers();
    for (UIViewController* child : {static_cast<UIViewController*>(m_myBackPackController),
                                    static_cast<UIViewController*>(m_giftBoxController), m_modelViewController.data()}) {
        if (child)
            child->willMoveToParentViewController(nullptr);
    }
    if (m_contentScrollView)
        m_contentScrollView->setDelegate(nullptr);
}

void BackPackViewController::registerNotification()
{
    const QPointer<BackPackViewController> self(this);
    m_observers.addObserverExt(QString::number(AppMsgNet::kAppMsgArrivedEvent),
                               [self](const platform::Notification& notification) {
        const UiNotification* event = UiNotification::from(notification);
        if (!event || event->dwTypeCode() != AppMsgNet::kAppMsgArrivedEvent)
            return;
        const ChatMsgPtr message = event->exData().value<ChatMsgPtr>();
        dispatch_async_counted(platform::DispatchQueue::main(), [self, message] {
            if (!self || !message || self->m_currentPage != 0)
                return;
            if (ChatMsgProcess::appTypeFromAppid(message->appId, message->appCode) != kReceivedItemAppType)
                return;
            backpack_gift::setGiftRedPoint(1);
            self->setUiSmallRedPoint();
        });
    });
    m_observers.addObserverExt(ChangeSignInUserInfoByGetScore, [self](const platform::Notification& notification) {
        const std::optional<UserLevelInfo> info = levelInfoOf(notification.object);
        if (!info)
            return;
        dispatch_async_counted(platform::DispatchQueue::main(), [self, uid = info->qwUid] {
            if (self)
                self->notifyChangeSignInUserInfo(uid);
        });
    });
}

void BackPackViewController::notifyChangeSignInUserInfo(std::uint64_t uid)
{
    if (uid == CurUserInfo::instance().getCurUid())
        getUserInfo();
}

// MARK: building

void BackPackViewController::drawTitleViewForUniversities()
{
    ZqCommonNavigationHeader* header = navigationHeader();
    header->setupLeftButtonWithDefaultImage();
    m_tabBarView = new CustomSegmentControl(QRectF(view()->bounds().width() - kSegmentWidth, gStatusBarOffset, kSegmentWidth, 44), 2);
    m_tabBarView->setTitleArray({backpackText(QStringLiteral("BackpackViewController_main_text_myback")),
                                 backpackText(QStringLiteral("BackpackViewController_main_text_giftbox"))});
    m_tabBarView->setNormalTitleColor(QColor(0x78, 0x78, 0x78));
    m_tabBarView->setSelectTitleColor(QColor(0xf8, 0xb2, 0x2c));
    m_tabBarView->setNormalTextFont(UIFont::boldSystemFontOfSize(14));
    m_tabBarView->setSelectTextFont(UIFont::boldSystemFontOfSize(14));
    m_tabBarView->setDelegate(this);
    m_tipImageView = new UIImageView(QRectF(170, 10, 9, 9));
    m_tipImageView->setHidden(true);
    m_tabBarView->addSubview(m_tipImageView);
    m_tabSelectedView = new UIImageView(QRectF(0, 42, 100, 2));
    m_tabSelectedView->setImage(UIImage::imageNamed(QStringLiteral("square_section_thumb.png")));
    m_tabBarView->addSubview(m_tabSelectedView);
    header->headerView()->addSubview(m_tabBarView);
}

void BackPackViewController::drawScrollView()
{
    const QRectF bounds = view()->bounds();
    // The pager ends where the screen does, and its pages are no taller than it: a page of the
    // screen's height would hide the last rows of its list below the screen's bottom.
    const qreal top = gNavigationHeaderHeight + 5;
    const qreal height = bounds.height() - top;
    m_contentScrollView = new UIScrollView(QRectF(0, top, gScreenWidth, height));
    m_contentScrollView->setDelegate(this);
    m_contentScrollView->setContentSize(QSizeF(2 * gScreenWidth, height));
    m_contentScrollView->setContentOffset(QPointF(0, 0));
    m_contentScrollView->setPagingEnabled(true);
    m_contentScrollView->setBounces(false);
    m_contentScrollView->setShowsHorizontalScrollIndicator(false);
    m_contentScrollView->setBackgroundColor(Qt::transparent);
    view()->addSubview(m_contentScrollView);
    showContentForScollView(0);
}

void BackPackViewController::drawBottomView()
{
    const QRectF bounds = view()->bounds();
    m_mallView = new UIView(QRectF(bounds.width() - 110, bounds.height() - 50, 67, 18));
    m_mallView->setBackgroundColor(Qt::transparent);
    m_zqMoneyBtn = addCornerButton(m_mallView, QRectF(0, 0, 67, 18), QStringLiteral("backpack_zqmoney_background.png"));
    addCornerLabel(m_zqMoneyBtn, QRectF(20, -2, 30, 20), kZqMoneyLabelTag);
    m_goldBtn = addCornerButton(m_mallView, QRectF(-10, 20, 73, 18), QStringLiteral("backpack_gold_background.png"));
    addCornerLabel(m_goldBtn, QRectF(19, -2, 63, 20), kGoldLabelTag);
    auto* badge = new UIImageView(QRectF(51, -8, 53, 55));
    badge->setImage(UIImage::imageNamed(QStringLiteral("backpack_mall_noopen.png")));
    m_mallView->addSubview(badge);
    view()->addSubview(m_mallView);
}

void BackPackViewController::getUserInfo()
{
    const QPointer<BackPackViewController> self(this);
    const QVariantMap parameters{{QStringLiteral("uid"), QVariant::fromValue(CurUserInfo::instance().getCurUid())}};
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low), [self, parameters] {
        const auto points = ExperienceInterfaceInstance::experienceInterface();
        const std::shared_ptr<RequestResult> result = points ? points->getSignInUserInfo(parameters) : nullptr;
        dispatch_async_counted(platform::DispatchQueue::main(), [self, result] {
            if (!self || !self->m_zqMoneyBtn || !self->m_goldBtn)
                return;
            if (auto* coins = dynamic_cast<UILabel*>(self->m_zqMoneyBtn->viewWithTag(kZqMoneyLabelTag)))
                coins->setText(QStringLiteral("0"));
            const bool known = result && result->dwRetCode() == 200 && result->extendObject().canConvert<UserLevelInfo>();
            const std::uint64_t money = known ? result->extendObject().value<UserLevelInfo>().qwTotalMoney : 0;
            self->m_goldBtn->setHidden(money == 0);
            if (auto* total = dynamic_cast<UILabel*>(self->m_goldBtn->viewWithTag(kGoldLabelTag)); total && money != 0)
                total->setText(QString::number(money));
        });
    });
}

void BackPackViewController::setUiSmallRedPoint()
{
    if (!m_tipImageView)
        return;
    m_tipImageView->setImage(UIImage::imageNamed(QStringLiteral("topnav_tipcircle_ios7.png")));
    m_tipImageView->setHidden(false);
}

// MARK: pages

void BackPackViewController::showContentForScollView(int page)
{
    const QRectF bounds = m_contentScrollView->bounds();
    if (page == 1) {
        if (!m_giftBoxController) {
            auto* giftBox = ZqBaseViewController::create<GiftBoxViewController>();
            addChildViewController(giftBox);
            giftBox->view()->setFrame(QRectF(bounds.width(), 0, bounds.width(), bounds.height()));
            m_contentScrollView->addSubview(giftBox->view());
            giftBox->didMoveToParentViewController(this);
            m_giftBoxController = giftBox;
        }
        // The gift box reads the flag before it is cleared.
        m_giftBoxController->displayGiftBox();
        if (m_mallView)
            m_mallView->setHidden(true);
        if (m_tipImageView)
            m_tipImageView->setHidden(true);
        backpack_gift::setGiftRedPoint(0);
    } else {
        if (!m_myBackPackController) {
            auto* list = ZqBaseViewController::create<MyBackpackViewController>();
            list->type = 0;
            list->cellDelegate = this;
            list->modelDelegate = this;
            addChildViewController(list);
            list->view()->setFrame(QRectF(0, 0, bounds.width(), bounds.height()));
            m_contentScrollView->addSubview(list->view());
            list->didMoveToParentViewController(this);
            m_myBackPackController = list;
        }
        if (m_mallView)
            m_mallView->setHidden(false);
        if (m_giftBoxController)
            m_giftBoxController->stopPlayAudio();
    }
    m_currentPage = page;
}

void BackPackViewController::changeToIndex(qint64 index)
{
    if (!m_contentScrollView)
        return;
    m_contentScrollView->setContentOffset(QPointF(qreal(index) * view()->bounds().width(), 0), true);
    showContentForScollView(int(index));
}

void BackPackViewController::scrollViewWillBeginDragging(UIScrollView* scrollView)
{
    ZqBaseViewController::scrollViewWillBeginDragging(scrollView);
    if (scrollView == m_contentScrollView)
        m_preScrollPoint = scrollView->contentOffset();
}

void BackPackViewController::scrollViewDidScroll(UIScrollView* scrollView)
{
    ZqBaseViewController::scrollViewDidScroll(scrollView);
    if (scrollView != m_contentScrollView || !m_tabSelectedView)
        return;
    // One page of scrolling moves the underline one segment.
    const qreal moved = (scrollView->contentOffset().x() - m_preScrollPoint.x()) * (kSegmentWidth / view()->bounds().width()) * 0.5;
    m_tabSelectedView->setFrame(m_tabSelectedView->frame().translated(moved, 0));
    m_preScrollPoint = scrollView->contentOffset();
}

void BackPackViewController::scrollViewDidEndDecelerating(UIScrollView* scrollView)
{
    ZqBaseViewController::scrollViewDidEndDecelerating(scrollView);
    if (scrollView != m_contentScrollView || scrollView->bounds().width() <= 0)
        return;
    const int page = int(std::fabs(scrollView->contentOffset().x() / scrollView->bounds().width()));
    m_tabBarView->setSelectIndex(page);
    showContentForScollView(page);
}

// MARK: the item-use panel

void BackPackViewController::photoClickeWithIndex(const MyItemList& item)
{
    if (m_modelViewController)
        closeModelViewController();
    auto* panel = new MyBackpackModelViewController;
    panel->setDelegate(this);
    addChildViewController(panel);
    panel->view()->setFrame(view()->bounds());
    panel->changeDataHandle(item);
    view()->addSubview(panel->view());
    panel->didMoveToParentViewController(this);
    m_modelViewController = panel;
    panel->view()->setHidden(true);
    fadeView();
    panel->view()->setHidden(false);
}

void BackPackViewController::onCloseMyBackpackModelViewController(int code)
{
    if (code != 0 && code != 1)
        return;
    closeModelViewController();
    if (code == 1 && m_myBackPackController)
        m_myBackPackController->handleFirstReFresh();
}

void BackPackViewController::fadeView()
{
    auto transition = std::make_shared<CATransition>();
    transition->duration = kPanelFadeSeconds;
    transition->timingFunction = CAMediaTimingFunction::EaseInEaseOut;
    transition->type = CATransition::Type::Fade;
    view()->layer()->addAnimation(transition);
}

void BackPackViewController::closeModelViewController()
{
    UIViewController* panel = m_modelViewController;
    if (!panel)
        return;
    m_modelViewController = nullptr;
    panel->view()->setHidden(false);
    fadeView();
    panel->view()->setHidden(true);
    panel->willMoveToParentViewController(nullptr);
    panel->view()->removeFromSuperview();
    panel->removeFromParentViewController();
}
