#include "register/guide/older/YbQXVwGuideAttentionFriends.h"

#include "personal_home/FloatingButton.h"

#include "photowall/wall/YbQXInitAdvisedFollowAvatarWall.h"

#include "sns/core/SNSInterface.h"

#include "weibo/core/WeiboGuide.h"

#include "experience/core/ExperienceInterfaceInstance.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "shell/core/InterfaceFactory.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/network/HTTPRequestOperation.h"

#include "platform/Bundle.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITabBarController.h"

namespace {

constexpr qreal kWallWidth = 320;
constexpr qreal kFinishBarHeight = 49;
constexpr qreal kFinishBarInset = 44;

QString localized(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

// The controller with the containers it sits in: its outermost parent.
UIViewController* outermostContainer(UIViewController* controller)
{
    while (controller->parentViewController())
        controller = controller->parentViewController();
    return controller;
}

} // namespace

YbQXVwGuideAttentionFriends::YbQXVwGuideAttentionFriends() = default;

YbQXVwGuideAttentionFriends::~YbQXVwGuideAttentionFriends()
{
    if (m_hoFollow)
        m_hoFollow->cancel();
}

void YbQXVwGuideAttentionFriends::viewDidLoad()
{
    YbQXVwCtrlBase::viewDidLoad();
    view()->setBackgroundColor(QColor(238, 238, 238));
    auto* tiles = new UIImageView(view()->bounds());
    tiles->setImage(UIImage::imageNamed(QStringLiteral("common_bkg.png")).resizableImageWithCapInsets(UIEdgeInsets{}));
    view()->addSubview(tiles);
    creatTitleView();
    creatPhotoWallView();
    creatFinishView();
    requestIsFirstLogin();
}

void YbQXVwGuideAttentionFriends::creatTitleView()
{
    auto* bar = new UIImageView(QRectF(0, 0, kWallWidth, gNavigationHeaderHeight));
    bar->setImage(UIImage::imageNamed(QStringLiteral("topnav_bkg.png")).stretchableImageWithLeftCapWidth(1, 44));
    bar->setUserInteractionEnabled(true);
    view()->addSubview(bar);
    auto* back = new UIButton(UIButtonType::Custom);
    back->setFrame(QRectF(6, gStatusBarOffset + 7, 42, 30));
    back->setBackgroundImage(UIImage::imageNamed(QStringLiteral("topnav_btn_select.png")), UIControlStateFlag::Highlighted);
    back->setImage(UIImage::imageNamed(QStringLiteral("topnav_back_1.png")), UIControlStateFlag::Normal);
    back->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { backClick(); });
    bar->addSubview(back);
    auto* title = new UILabel(QRectF(0, gStatusBarOffset, kWallWidth, 44));
    title->setText(QStringLiteral("关注好友"));
    title->setTextColor(Qt::white);
    title->setFont(UIFont::systemFontOfSize(20));
    title->setTextAlignment(NSTextAlignment::Center);
    bar->addSubview(title);
}

void YbQXVwGuideAttentionFriends::creatPhotoWallView()
{
    m_pwAdvisedFollowAvatar = new YbQXInitAdvisedFollowAvatarWall(
        QRectF(0, gNavigationHeaderHeight, kWallWidth, view()->bounds().height() - gNavigationHeaderHeight - kFinishBarInset));
    view()->addSubview(m_pwAdvisedFollowAvatar);
    m_pwAdvisedFollowAvatar->reloadPhotos();
}

void YbQXVwGuideAttentionFriends::creatFinishView()
{
    auto* bar = new UIImageView(QRectF(0, view()->bounds().height() - kFinishBarInset, kWallWidth, kFinishBarHeight));
    bar->setImage(UIImage::imageNamed(QStringLiteral("chat_bottom_bkg.png")).stretchableImageWithLeftCapWidth(1, 49));
    bar->setUserInteractionEnabled(true);
    view()->addSubview(bar);
    const UIEdgeInsets insets{10, 5, 10, 5};
    m_finishBtn = new UIButton(UIButtonType::Custom);
    m_finishBtn->setFrame(QRectF(30, 2, 260, 40));
    m_finishBtn->setTitle(localized("YbQXVwCtrlFifthGuide_btn_title_AddEnd"), UIControlStateFlag::Normal);
    m_finishBtn->setTitleColor(Qt::white, UIControlStateFlag::Normal);
    m_finishBtn->titleLabel()->setFont(UIFont::boldSystemFontOfSize(16));
    m_finishBtn->setBackgroundImage(
        UIImage::imageNamed(QStringLiteral("green_button_normal.png")).resizableImageWithCapInsets(insets),
        UIControlStateFlag::Normal);
    m_finishBtn->setBackgroundImage(
        UIImage::imageNamed(QStringLiteral("green_button_touch.png")).resizableImageWithCapInsets(insets),
        UIControlStateFlag::Highlighted);
    m_finishBtn->setEnabled(false);
    m_finishBtn->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onSelectFinishClick(); });
    bar->addSubview(m_finishBtn);
}

void YbQXVwGuideAttentionFriends::requestIsFirstLogin()
{
    const std::weak_ptr<bool> alive = m_alive;
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Default), [this, alive] {
        if (const auto points = ExperienceInterfaceInstance::experienceInterface())
            (void)points->getInitWizard(QVariant());
        dispatch_async_counted(platform::DispatchQueue::main(), [this, alive] {
            if (!alive.expired())
                m_finishBtn->setEnabled(true);
        });
    });
}

void YbQXVwGuideAttentionFriends::onSelectFinishClick()
{
    const QList<std::uint64_t> chosen = m_pwAdvisedFollowAvatar ? m_pwAdvisedFollowAvatar->arrayUidSelected()
                                                                : QList<std::uint64_t>();
    const auto sns = std::dynamic_pointer_cast<SNSInterface>(InterfaceFactory::factory().snsInterface());
    if (chosen.isEmpty() || !sns) {
        gotoNextGuideStep();
        return;
    }
    showMaskViewForFollow();
    const QList<quint64> uids(chosen.cbegin(), chosen.cend());
    const QPointer<YbQXVwGuideAttentionFriends> self(this);
    m_hoFollow = sns->netReqEntpWbAddFollowWithArrUserID(
        uids, [self](const std::shared_ptr<HTTPRequestOperation>&, const QString& error, bool success, const QVariant&) {
            if (!self)
                return;
            self->hideMaskViewForFollow();
            self->m_hoFollow.reset();
            if (success)
                NotifyHUD::presentCorrectNotify(localized("YbQXVwCtrlFifthGuide_hub_Msg_FocusSucceed"));
            else
                NotifyHUD::presentErrorNotify(error.isEmpty() ? localized("YbQXWeiboEditorViewController_hub_Msg_NetError")
                                                              : error);
            self->gotoNextGuideStep();
        });
}

void YbQXVwGuideAttentionFriends::gotoNextGuideStep()
{
    // Recorded before any screen closes, so a guide whose follow failed still counts as done.
    if (const auto weibo = InterfaceFactory::factory().interfaceFor<WeiboGuide>(InterfaceFactory::kWeiboInterface))
        weibo->markPersonalInfoInputGuideComplete();
    showSuspendButton();
    dismissWholeGuild();
}

void YbQXVwGuideAttentionFriends::showSuspendButton()
{
    FloatingButton::current()->setSuspendButtonStyle(FloatingButton::kSignInStyle);
}

void YbQXVwGuideAttentionFriends::dismissWholeGuild()
{
    // The screens the guide presented, top first: the presentation this wall is part of, then
    // each one that presented it, up to the first tab bar controller. A screen is taken whole,
    // with the containers it sits in, so a stack inside the tabs counts as the tabs: the walk
    // closes nothing of theirs, nor the login screen that presented them.
    QList<QPointer<UIViewController>> closing;
    for (UIViewController* screen = outermostContainer(this); screen && screen->presentingViewController();
         screen = outermostContainer(screen->presentingViewController())) {
        if (dynamic_cast<UITabBarController*>(screen))
            break;
        closing << screen;
    }
    willDismissModalViewController();
    for (const QPointer<UIViewController>& screen : closing) {
        if (screen && screen->presentingViewController())
            screen->presentingViewController()->dismissViewControllerAnimated(false);
    }
}

void YbQXVwGuideAttentionFriends::showMaskViewForFollow()
{
    if (m_maskViewLoad && m_maskViewLoad->isShowing())
        return;
    m_maskViewLoad = new HUDPanelView(view());
    m_maskViewLoad->setRemoveFromSuperViewOnHide(true);
    m_maskViewLoad->setLabelText(localized("YbQXVwCtrlFifthGuide_hub_Msg_InFocus"));
    view()->addSubview(m_maskViewLoad);
    m_maskViewLoad->show(true);
}

void YbQXVwGuideAttentionFriends::hideMaskViewForFollow()
{
    if (!m_maskViewLoad)
        return;
    m_maskViewLoad->hide(false);
    m_maskViewLoad = nullptr;
}

void YbQXVwGuideAttentionFriends::willDismissModalViewController()
{
    if (m_hoFollow) {
        m_hoFollow->cancel();
        m_hoFollow.reset();
    }
    if (m_pwAdvisedFollowAvatar) {
        m_pwAdvisedFollowAvatar->removeFromSuperview();
        delete m_pwAdvisedFollowAvatar;
        m_pwAdvisedFollowAvatar = nullptr;
    }
}

void YbQXVwGuideAttentionFriends::backClick()
{
    willDismissModalViewController();
    zq_popViewControllerAnimated(this, true);
}
