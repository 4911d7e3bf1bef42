#include "backpack/gift/SelectGiftOrgViewController.h"

#include "backpack/gift/BackpackStrings.h"

#include "org/OrgInterfaceInstance.h"
#include "user/core/CurUserInfo.h"

#include "shell/core/InterfaceFactory.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScrollView.h"

SelectGiftOrgViewController::~SelectGiftOrgViewController()
{
    if (m_orgListViewController) {
        m_orgListViewController->setDelegate(nullptr);
        m_orgListViewController->onClose();
    }
}

void SelectGiftOrgViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    ZqCommonNavigationHeader* header = navigationHeader();
    header->setupTitle(backpackText(QStringLiteral("SelectGiftPeopleViewController_title_text")));
    header->setupLeftButtonWithDefaultImage();
    view()->setBackgroundColor(QColor(237, 237, 237));

    const QRectF bounds = view()->bounds();
    const qreal top = gNavigationHeaderHeight;
    m_addrBookPanel = new UIScrollView(QRectF(0, top, bounds.width(), bounds.height() - top));
    m_addrBookPanel->setBackgroundColor(Qt::transparent);
    view()->addSubview(m_addrBookPanel);

    const auto org = InterfaceFactory::factory().interfaceFor<OrgInterfaceInstance>(InterfaceFactory::kOrgInterface);
    if (!org)
        return;
    const QRectF panel = m_addrBookPanel->bounds();
    m_orgListViewController = org->createOrgListViewControllerWithFrame(QRectF(0, 0, panel.width(), panel.height()));
    m_orgListViewController->setDelegate(this);
    addChildViewController(m_orgListViewController);
    m_addrBookPanel->addSubview(m_orgListViewController->view());
    m_orgListViewController->didMoveToParentViewController(this);
}

void SelectGiftOrgViewController::orgListViewDidSelectedLeafWithUid(std::uint64_t uid)
{
    const MyItemList* gift = GiftRecipientOverlay::onlyGift(data);
    if (!gift)
        return;
    if (CurUserInfo::instance().isCurUserUid(uid)) {
        NotifyHUD::presentNotifyWithImage(UIImage(), backpackText(QStringLiteral("SelectGiftOrgViewController_choose_yourself_text")),
                                          uint(view()->bounds().width()));
        return;
    }
    m_sendGift.open(this, this, uid, *gift);
}

bool SelectGiftOrgViewController::onCloseSendGiftViewController()
{
    m_sendGift.remove();
    return true;
}

void SelectGiftOrgViewController::onSendGiftSuccess()
{
    m_sendGift.remove();
    UINavigationController* navigation = navigationController();
    if (!navigation)
        return;
    // Back to the screen that opened the recipient picker; with fewer than two screens below
    // this one, to the root.
    const QList<UIViewController*> stack = navigation->viewControllers();
    const qsizetype at = stack.indexOf(this);
    if (at >= 2)
        popToViewControllerWithCompletion(navigation, stack.at(at - 2), true, {});
    else
        popToRootViewControllerWithCompletion(navigation, true, {});
}
