#include "weibo/controller/SelectAtViewController.h"

#include "weibo/WeiboInterfaceInstance.h"

#include "org/OrgInterfaceInstance.h"

#include "user/core/CurUserInfo.h"

#include "shell/core/InterfaceFactory.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "platform/Bundle.h"
#include "uikit/UIButton.h"

#include <cmath>

namespace {

constexpr double kCannotSelectSelfSeconds = 1.0;
const QColor kBackgroundColor(237, 237, 237);

SelectAtUser atUser(const SelectedUserInfoPtr& user)
{
    return SelectAtUser{quint64(user->uid()), user->strName()};
}

} // namespace

SelectAtViewController::SelectAtViewController(YbQXSelectAtDelegate* delegate) : m_delegate(delegate)
{
}

SelectAtViewController* SelectAtViewController::initWithDelegate(YbQXSelectAtDelegate* delegate)
{
    return ZqBaseViewController::create<SelectAtViewController>(delegate);
}

SelectAtViewController::~SelectAtViewController()
{
    if (m_adrHeadView)
        m_adrHeadView->setDelegate(nullptr);
    if (m_multiAtSelListPanel)
        m_multiAtSelListPanel->setDelegate(nullptr);
    if (m_friendListView) {
        m_friendListView->setDelegate(nullptr);
        m_friendListView->setAtSelectDelegate(nullptr);
    }
    if (m_orgListView)
        m_orgListView->setDelegate(nullptr);
}

void SelectAtViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupTitle(
        platform::localizedString(QStringLiteral("YbQXSelectAtViewController_lb_Title_SelectYouWantAt")));
}

void SelectAtViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    addTabButton();
    createPages();
    m_adrHeadView->setAddrBookHeadButtonSelected(0);
    m_curViewCtrl = 0;
}

void SelectAtViewController::addTabButton()
{
    UIView* root = view();
    root->setBackgroundColor(kBackgroundColor);
    m_rectVCSelfView = root->frame();
    const double width = m_rectVCSelfView.width();
    const double height = m_rectVCSelfView.height();

    m_adrHeadView = new YbQXAddrBookHeaderView(QRectF(0, 0, width, 0));
    m_adrHeadView->setBackgroundColor(Qt::transparent);
    m_adrHeadView->setDelegate(this);
    m_adrHeadView->setFrame(QRectF(0, gNavigationHeaderHeight, width, kHeaderHeight));
    m_adrHeadView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth |
                                       UIViewAutoresizingFlag::FlexibleBottomMargin);
    root->addSubview(m_adrHeadView);

    const double panelTop = gNavigationHeaderHeight + kHeaderHeight;
    m_multiAtSelListPanel = new UIScrollView(QRectF(0, panelTop, width, height - panelTop));
    m_multiAtSelListPanel->setContentSize(QSizeF(2 * width, height - panelTop));
    m_multiAtSelListPanel->setBackgroundColor(Qt::transparent);
    m_multiAtSelListPanel->setPagingEnabled(true);
    m_multiAtSelListPanel->setShowsHorizontalScrollIndicator(false);
    m_multiAtSelListPanel->setShowsVerticalScrollIndicator(false);
    m_multiAtSelListPanel->setDelegate(this);
    root->addSubview(m_multiAtSelListPanel);
}

void SelectAtViewController::createPages()
{
    const QSizeF page = m_multiAtSelListPanel->frame().size();
    m_friendListView =
        FollowListForAtSelectViewController::initWithFrame(QRectF(QPointF(0, 0), page), false, false);
    m_friendListView->setDelegate(this);
    m_friendListView->setAtSelectDelegate(this);
    m_multiAtSelListPanel->addSubview(m_friendListView->view());
    addChildViewController(m_friendListView);
    m_friendListView->didMoveToParentViewController(this);

    const auto org = InterfaceFactory::factory().interfaceFor<OrgInterfaceInstance>(InterfaceFactory::kOrgInterface);
    if (!org)
        return;
    m_orgListView = org->createOrgListForSelectViewControllerWithFrame(QRectF(QPointF(page.width(), 0), page));
    m_orgListView->setDelegate(this);
    m_orgListView->setBRadioButtonForCellSelected(true);
    addChildViewController(m_orgListView);
    m_multiAtSelListPanel->addSubview(m_orgListView->view());
    m_orgListView->didMoveToParentViewController(this);
}

void SelectAtViewController::viewWillDisappear(bool animated)
{
    ZqBaseViewController::viewWillDisappear(animated);
    if (isBeingDismissed() || isMovingFromParentViewController())
        notifySubviewsClose();
}

bool SelectAtViewController::shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const
{
    return orientation == UIInterfaceOrientationPortrait || CurUserInfo::instance().bAutoRotate();
}

void SelectAtViewController::leftHeaderButtonClick(UIButton*)
{
    notifySubviewsClose();
    zq_popViewControllerAnimated(this, true);
}

void SelectAtViewController::notifySubviewsClose()
{
    // Of the two pages only the organisation page has searches to let go of.
    if (m_orgListView)
        m_orgListView->onClose();
}

void SelectAtViewController::selectUser(const SelectAtUser& user)
{
    if (CurUserInfo::instance().isCurUserUid(user.uid)) {
        ProgressHUDEx::instance().showMsg(
            platform::localizedString(QStringLiteral("FollowListForSelectView_hub_Msg_CannotSelectSelf")),
            kCannotSelectSelfSeconds);
        return;
    }
    WeiboInterfaceInstance::markRecentlyAtPeopleWithUid(user.uid);
    if (m_delegate)
        m_delegate->didSelectedAtComplete({user});
    leftHeaderButtonClick(nullptr);
}

UIView* SelectAtViewController::getSubviewByButtonTag(int tag) const
{
    if (tag == 0 && m_friendListView)
        return m_friendListView->view();
    if (tag == 1 && m_orgListView)
        return m_orgListView->view();
    return nullptr;
}

void SelectAtViewController::notifySubviewSwitching(int, int newTag)
{
    // The pages need no notice of being shown or hidden: only the panel moves.
    const double pageWidth = m_multiAtSelListPanel->frame().width();
    m_multiAtSelListPanel->setContentOffset(QPointF(newTag == 1 ? pageWidth : 0, 0), true);
    m_curViewCtrl = newTag;
}

void SelectAtViewController::onSelectAtAddrBookHeadButtonClicked(UIButton* button)
{
    notifySubviewSwitching(m_curViewCtrl, button->tag());
}

void SelectAtViewController::scrollViewDidEndDecelerating(UIScrollView* scrollView)
{
    ZqBaseViewController::scrollViewDidEndDecelerating(scrollView);
    if (scrollView != m_multiAtSelListPanel)
        return;
    const double pageWidth = scrollView->frame().width();
    if (pageWidth <= 0)
        return;
    m_adrHeadView->setAddrBookHeadButtonSelected(qint64(std::abs(scrollView->contentOffset().x()) / pageWidth));
}

void SelectAtViewController::goToSearchMode()
{
    m_multiAtSelListPanel->setScrollEnabled(false);
    animatePanelTo(QRectF(0, gStatusBarOffset, m_rectVCSelfView.width(), m_rectVCSelfView.height() - gStatusBarOffset),
                   {});
}

void SelectAtViewController::leaveFromSearchMode()
{
    const double panelTop = gNavigationHeaderHeight + kHeaderHeight;
    const QPointer<UIScrollView> panel = m_multiAtSelListPanel;
    animatePanelTo(QRectF(0, panelTop, m_rectVCSelfView.width(), m_rectVCSelfView.height() - panelTop),
                   [panel](bool) {
                       if (panel)
                           panel->setScrollEnabled(true);
                   });
}

void SelectAtViewController::animatePanelTo(const QRectF& frame, std::function<void(bool)> completion)
{
    const QPointer<UIScrollView> panel = m_multiAtSelListPanel;
    UIView::animate(
        kSearchModeSeconds,
        [panel, frame] {
            if (!panel)
                return;
            panel->setFrame(frame);
            panel->setContentSize(QSizeF(2 * frame.width(), frame.height()));
        },
        std::move(completion));
}

void SelectAtViewController::followListForSelectViewDidSelectWithUserInfo(const SelectedUserInfoPtr& user)
{
    orgListViewDidSelectedLeafWithUserInfo(user);
}

void SelectAtViewController::searchDisplayControllerWillBeginSearch(FollowListForAtSelectViewController*,
                                                                    UISearchDisplayController*)
{
    goToSearchMode();
}

void SelectAtViewController::searchDisplayControllerWillEndSearch(FollowListForAtSelectViewController*,
                                                                  UISearchDisplayController*)
{
    leaveFromSearchMode();
}

void SelectAtViewController::orgListViewDidSelectedLeafWithUserInfo(const SelectedUserInfoPtr& user)
{
    if (user)
        selectUser(atUser(user));
}

void SelectAtViewController::searchDisplayControllerWillBeginSearch(OrgListForSelectViewController*,
                                                                    UISearchDisplayController*)
{
    goToSearchMode();
}

void SelectAtViewController::searchDisplayControllerWillEndSearch(OrgListForSelectViewController*,
                                                                  UISearchDisplayController*)
{
    leaveFromSearchMode();
}
