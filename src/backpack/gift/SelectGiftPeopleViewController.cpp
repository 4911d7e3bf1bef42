#include "backpack/gift/SelectGiftPeopleViewController.h"

#include "backpack/gift/BackpackStrings.h"
#include "backpack/gift/SelectGiftOrgViewController.h"

#include "user/core/CurUserInfo.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScrollView.h"

SelectGiftPeopleViewController::~SelectGiftPeopleViewController()
{
    if (m_tabBarView)
        m_tabBarView->setDelegate(nullptr);
}

QStringList SelectGiftPeopleViewController::getDefaultAddrHeaderTitles()
{
    const QString third = CurUserInfo::instance().userType() == 1
                              ? appText(QStringLiteral("MsgSendViewController_lb_Title_Department"))
                              : backpackText(QStringLiteral("SelectGiftPeopleViewController_dept_title_text"));
    return {appText(QStringLiteral("AddrBookView_header_lb_Title_Friend_Default")),
            backpackText(QStringLiteral("SelectGiftPeopleViewController_recent_title_text")), third};
}

void SelectGiftPeopleViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    ZqCommonNavigationHeader* header = navigationHeader();
    header->setupTitle(backpackText(QStringLiteral("SelectGiftPeopleViewController_title_text")));
    header->setupLeftButtonWithDefaultImage();
    header->setupRightButtonNormalStateImage(UIImage::imageNamed(QStringLiteral("topnav_search_normal.png")),
                                             UIImage::imageNamed(QStringLiteral("topnav_search_touch.png")));
    view()->setBackgroundColor(QColor(237, 237, 237));

    const QRectF bounds = view()->bounds();
    const qreal top = gNavigationHeaderHeight;
    m_addrBookPanel = new UIScrollView(QRectF(0, top + kTabHeight, bounds.width(), bounds.height() - top - kTabHeight));
    m_addrBookPanel->setBackgroundColor(Qt::transparent);
    view()->addSubview(m_addrBookPanel);

    const QStringList titles = getDefaultAddrHeaderTitles();
    m_tabBarView = new CustomSegmentControl(QRectF(0, top, bounds.width(), kTabHeight), titles.size());
    m_tabBarView->setTitleArray(titles);
    m_tabBarView->backgroundImageView()->setImage(UIImage::imageNamed(QStringLiteral("three_tab_bkg.png")));
    m_tabBarView->setNormalTitleColor(Qt::white);
    m_tabBarView->setSelectTitleColor(QColor(0xf7, 0xb0, 0x2d));
    m_tabBarView->setDelegate(this);
    view()->addSubview(m_tabBarView);
    m_selectImageView = new UIImageView(QRectF((segmentWidth() - 6) / 2, kTabHeight - 4, 6, 4));
    m_selectImageView->setImage(UIImage::imageNamed(QStringLiteral("chat_selected_lbl.png")));
    m_tabBarView->addSubview(m_selectImageView);

    m_friendListViewController = makeList(SelectGiftPeopleDetailViewController::kFriends);
    m_currentViewController = m_friendListViewController.data();
}

qreal SelectGiftPeopleViewController::segmentWidth() const
{
    return m_tabBarView ? m_tabBarView->bounds().width() / qreal(m_tabBarView->segmentArray().size()) : 0;
}

SelectGiftPeopleDetailViewController* SelectGiftPeopleViewController::makeList(std::int64_t type)
{
    auto* list = new SelectGiftPeopleDetailViewController();
    list->type = type;
    list->delegate = this;
    addChildViewController(list);
    list->view()->setFrame(m_addrBookPanel->bounds());
    m_addrBookPanel->addSubview(list->view());
    list->didMoveToParentViewController(this);
    return list;
}

void SelectGiftPeopleViewController::changeToIndex(qint64 index)
{
    onAddrBookHeadButtonClicked(index);
}

void SelectGiftPeopleViewController::onAddrBookHeadButtonClicked(qint64 index)
{
    if (m_selectImageView) {
        QRectF marker = m_selectImageView->frame();
        marker.moveLeft((segmentWidth() - 6) / 2 + qreal(index) * segmentWidth());
        m_selectImageView->setFrame(marker);
    }
    QPointer<SelectGiftPeopleDetailViewController>* slot = nullptr;
    switch (index) {
    case 0: slot = &m_friendListViewController; break;
    case 1: slot = &m_recentListViewController; break;
    case 2: slot = &m_deptListViewController; break;
    default: return;
    }
    if (*slot && slot->data() == m_currentViewController)
        return;
    const bool made = !*slot;
    if (made)
        *slot = makeList(index);
    // The switch is immediate: the old list's view leaves the panel, the new one's comes in front.
    if (m_currentViewController && m_currentViewController->isViewLoaded())
        m_currentViewController->view()->removeFromSuperview();
    if (!made)
        m_addrBookPanel->addSubview((*slot)->view());
    m_currentViewController = slot->data();
}

void SelectGiftPeopleViewController::rightHeaderButtonClick(UIButton*)
{
    auto* org = ZqBaseViewController::create<SelectGiftOrgViewController>();
    org->data = data;
    zq_pushViewController(this, org, true);
}

void SelectGiftPeopleViewController::didSelectRowWithBaseInfo(const DetailUserInfoPtr& info)
{
    const MyItemList* gift = GiftRecipientOverlay::onlyGift(data);
    if (!gift || !info || CurUserInfo::instance().isCurUserUid(info->qwUid))
        return;
    m_sendGift.open(this, this, info->qwUid, *gift);
}

bool SelectGiftPeopleViewController::onCloseSendGiftViewController()
{
    m_sendGift.remove();
    return true;
}

void SelectGiftPeopleViewController::onSendGiftSuccess()
{
    m_sendGift.remove();
    if (UINavigationController* navigation = navigationController())
        popViewControllerWithCompletion(navigation, true, {});
}
