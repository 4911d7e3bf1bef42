#include "weibo/controller/FriendCircleViewController.h"

#include "weibo/WeiboInterfaceInstance.h"
#include "weibo/controller/CircleWeiboViewController.h"
#include "weibo/detail/WeiboScreens.h"
#include "weibo/service/MsgBoxInterface.h"
#include "weibo/service/WeiboDraftManager.h"

#include "backpack/core/BackPackInterface.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/controller/CustomTabViewControllerDelegate.h"
#include "ui_framework/view/BadgeView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "platform/Analytics.h"
#include "platform/Bundle.h"
#include "platform/Services.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITabBar.h"
#include "uikit/UITabBarController.h"

namespace {

const QColor kFriendCircleGround(QStringLiteral("#e6e6e6"));

} // namespace

FriendCircleViewController::~FriendCircleViewController()
{
    willDismissModalViewController();
}

void FriendCircleViewController::init()
{
    ZqBaseViewController::init();
    m_weiboKindsArr = {platform::localizedString(QStringLiteral("YbQXVwCtrlFriendCircleView_lb_Title_LastTopic")),
                       platform::localizedString(QStringLiteral("YbQXVwCtrlFriendCircleView_lb_Title_MyFriendTopic"))};
    const QPointer<FriendCircleViewController> guard(this);
    m_countObservation = platform::NotificationCenter::defaultCenter().addObserver(
        MsgBoxInterface::kMsgBoxCountUpdated, [guard](const platform::Notification&) {
            if (!guard)
                return;
            guard->updateFriendGroupNewMsgCount();
            guard->updateFriendCircleTabItemBadgeValue();
        });
    updateFriendCircleTabItemBadgeValue();
}

void FriendCircleViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
}

void FriendCircleViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    view()->setBackgroundColor(kFriendCircleGround);
    creatDraftTapView();
    creatSignCellView();
    creatContentView();
    creatBackTapView();
    creatSelectView();
    createTopView();
    refreshTitleName();
    const QPointer<FriendCircleViewController> guard(this);
    m_draftsObservation = platform::NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("ReloadHead"), [guard](const platform::Notification&) {
            if (guard)
                guard->refreshDraftTapView();
        });
}

void FriendCircleViewController::viewDidAppear(bool animated)
{
    ZqBaseViewController::viewDidAppear(animated);
    tellTabBarControllerViewControllerWillApappear(this);
}

void FriendCircleViewController::viewWillDisappear(bool animated)
{
    tellTabBarControllerViewControllerWillDispAppear(this);
    ZqBaseViewController::viewWillDisappear(animated);
}

void FriendCircleViewController::willDismissModalViewController()
{
    if (m_contentVC) {
        m_contentVC->willMoveToParentViewController(nullptr);
        m_contentVC->view()->removeFromSuperview();
        m_contentVC->removeFromParentViewController();
        delete m_contentVC;
        m_contentVC = nullptr;
    }
    if (m_selectTableView) {
        m_selectTableView->setDataSource(nullptr);
        m_selectTableView->setDelegate(nullptr);
    }
    m_countObservation.reset();
    m_draftsObservation.reset();
}

void FriendCircleViewController::refreshView()
{
    if (m_contentVC)
        m_contentVC->refreshContentScrollViewForceToStartLoading();
}

void FriendCircleViewController::creatDraftTapView()
{
    m_draftTapView = new UIView(QRectF(0, 0, view()->frame().width(), kDraftEntryHeight));
    m_draftTapView->setBackgroundColor(kFriendCircleGround);
    m_draftTapView->setHidden(true);

    auto* button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(QRectF((m_draftTapView->frame().width() - 180) / 2, 10, 180, 40));
    button->setBackgroundImage(UIImage::imageNamed(QStringLiteral("fc_draft_bk_normal.png")).stretchableImageWithLeftCapWidth(9, 20),
                               UIControlStateFlag::Normal);
    button->setBackgroundImage(UIImage::imageNamed(QStringLiteral("fc_draft_bk_touch.png")).stretchableImageWithLeftCapWidth(9, 20),
                               UIControlStateFlag::Highlighted);
    button->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { visit2Draft(); });
    m_draftTapView->addSubview(button);

    auto* icon = new UIImageView(UIImage::imageNamed(QStringLiteral("fc_draft_tip.png")));
    icon->setFrame(QRectF(15, (40 - 19) / 2.0, 19, 19));
    button->addSubview(icon);
    auto* label = new UILabel(QRectF(icon->frame().right() + 7, icon->frame().top() + 2, 110, 15));
    label->setText(kDraftsTitle);
    label->setTextColor(Qt::white);
    label->setFont(UIFont::systemFontOfSize(15));
    label->setTextAlignment(NSTextAlignment::Center);
    label->setBackgroundColor(Qt::transparent);
    label->setShadowColor(Qt::black);
    label->setShadowOffset(QSizeF(0, 1));
    button->addSubview(label);
    auto* arrow = new UIImageView(UIImage::imageNamed(QStringLiteral("fc_draft_arrow.png")));
    arrow->setFrame(QRectF(button->frame().width() - 21, label->frame().top() + 0.5, 14, 14));
    button->addSubview(arrow);
}

void FriendCircleViewController::creatSignCellView()
{
    m_signCellView = new UIView(QRectF(0, 0, view()->frame().width(), kDraftEntryHeight));
    m_signCellView->setBackgroundColor(Qt::transparent);
    m_signCellView->addSubview(m_draftTapView);
}

void FriendCircleViewController::creatContentView()
{
    const QRectF bounds = view()->bounds();
    m_contentVC = new CircleWeiboViewController(
        QRectF(0, gNavigationHeaderHeight, bounds.width(), bounds.height() - kTabBarHeight - gNavigationHeaderHeight), this);
    m_contentVC->setBMyFriendTopic(false);
    m_contentVC->setHeaderView(m_signCellView);
    addChildViewController(m_contentVC);
    view()->addSubview(m_contentVC->view());
    m_contentVC->didMoveToParentViewController(this);
    m_contentVC->view()->setFrame(QRectF(0, gNavigationHeaderHeight, bounds.width(), bounds.height() - gNavigationHeaderHeight));
    m_contentVC->refreshPersonOtherBlock = [] {
        if (const auto weibo = WeiboInterfaceInstance::singleton())
            weibo->triggerMessageBoxPollingCheck();
    };
    refreshDraftTapView();
}

void FriendCircleViewController::refreshDraftTapView()
{
    const QPointer<FriendCircleViewController> guard(this);
    WeiboDraftManager::shareInstance().isWeiboDraftEmptyComplete([guard](bool empty) {
        if (!guard || !guard->m_contentVC)
            return;
        QRectF sign = guard->m_signCellView->frame();
        if (empty) {
            guard->m_draftTapView->setHidden(true);
            sign.setHeight(0);
        } else if (guard->m_draftTapView->isHidden()) {
            guard->m_draftTapView->setHidden(false);
            sign.setHeight(guard->m_draftTapView->frame().height());
        } else {
            return;
        }
        guard->m_signCellView->setFrame(sign);
        guard->m_contentVC->refreshHeaderView();
    });
}

void FriendCircleViewController::rightHeaderButtonClick(UIButton*)
{
    onMessageBoxClick();
}

void FriendCircleViewController::recordEvent(const QString& name)
{
    if (const auto analytics = platform::Services::analytics())
        analytics->event(name);
}

void FriendCircleViewController::push(UIViewController* screen)
{
    if (screen)
        zq_pushViewController(this, screen, true);
}

void FriendCircleViewController::OnAddNewWeibo()
{
    recordEvent(QStringLiteral("朋友圈-发微博"));
    onShowSelectView(nullptr);
    push(WeiboScreens::shared().editor(0, nullptr, nullptr, nullptr));
}

void FriendCircleViewController::onMessageBoxClick()
{
    recordEvent(QStringLiteral("朋友圈-消息盒子"));
    onShowSelectView(nullptr);
    push(WeiboScreens::shared().messageBox());
}

void FriendCircleViewController::onFlowersClick()
{
    onShowSelectView(nullptr);
    if (const auto backPack = BackPackInterface::backPackInterface())
        push(backPack->createFlowersManageViewController());
}

void FriendCircleViewController::visit2Draft()
{
    push(WeiboScreens::shared().draftsList());
}

qint64 FriendCircleViewController::unreadCount()
{
    const auto weibo = WeiboInterfaceInstance::singleton();
    if (!weibo)
        return 0;
    return qint64(weibo->newReceivedPraiseCount() + weibo->newReceivedCommentCount() + weibo->newReceivedAtWeiboCount()
                  + weibo->newReceivedAtReplyCount());
}

void FriendCircleViewController::updateFriendGroupNewMsgCount()
{
    if (m_ivMsgHint)
        setNotifyNum(m_ivMsgHint, unreadCount());
}

void FriendCircleViewController::updateFriendCircleTabItemBadgeValue()
{
    if (unreadCount() == 0) {
        if (m_tipImageView) {
            m_tipImageView->removeFromSuperview();
            delete m_tipImageView.data();
        }
        return;
    }
    UITabBarController* tabs = tabBarController();
    if (!tabs)
        return;
    if (!m_tipImageView) {
        m_tipImageView = new UIImageView(UIImage::imageNamed(QStringLiteral("topnav_tipcircle_ios7.png")));
        m_tipImageView->setFrame(kTabDotFrame);
    }
    tabs->tabBar()->addSubview(m_tipImageView);
}
