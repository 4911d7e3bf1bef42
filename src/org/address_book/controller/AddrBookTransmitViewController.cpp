#include "org/address_book/controller/AddrBookTransmitViewController.h"

#include "org/address_book/controller/detail/AddrBookPageMakers.h"

#include "foundation/category/CommonMethods.h"

#include "ui_framework/hud/ProgressHUDEx.h"

#include "platform/Bundle.h"

AddrBookTransmitViewController::~AddrBookTransmitViewController()
{
    detachPages();
}

void AddrBookTransmitViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    ZqCommonNavigationHeader* header = navigationHeader();
    header->setupTitle(platform::localizedString(QStringLiteral("AddrBookView_body_lb_Title_ForSelect")));
    header->setupLeftButtonWithDefaultImage();

    m_pages.build(this, AddrBookHeaderView::getDefaultAddrHeaderTitles(), this);
    const QRectF frame = m_pages.pageFrame();
    m_friendListViewController = addr_book_detail::makeFriendPage(frame, this);
    m_pages.addPage(m_friendListViewController);
    m_orgListViewController = addr_book_detail::makeOrgPage(frame, this);
    m_pages.addPage(m_orgListViewController);
    m_pages.addPage(addr_book_detail::makeGroupPage(frame, this));
    m_pages.selectInitial(m_selectType);
}

void AddrBookTransmitViewController::removeObjectsBeforeClose()
{
    detachPages();
}

void AddrBookTransmitViewController::detachPages()
{
    if (CustomSegmentControl* bar = m_pages.tabBarView())
        bar->setDelegate(nullptr);
    if (m_friendListViewController)
        m_friendListViewController->setDelegate(nullptr);
    if (m_orgListViewController) {
        m_orgListViewController->setDelegate(nullptr);
        m_orgListViewController->onClose();
    }
}

void AddrBookTransmitViewController::changeToIndex(qint64 index)
{
    m_pages.moveMarker(index);
    onAddrBookHeadButtonClicked(index);
}

void AddrBookTransmitViewController::onAddrBookHeadButtonClicked(qint64 index)
{
    if (index < Friends || index > Groups)
        return;
    m_selectType = index;
    m_pages.switchTo(index);
}

void AddrBookTransmitViewController::friendListViewControllerDidSelectedRow(quint64 uid)
{
    orgListViewDidSelectedLeafWithUid(uid);
}

void AddrBookTransmitViewController::followListViewControllerDidSelectedRow(quint64 uid)
{
    orgListViewDidSelectedLeafWithUid(uid);
}

void AddrBookTransmitViewController::orgListViewDidSelectedLeafWithUid(std::uint64_t uid)
{
    if (CommonMethods::isMySelf(uid)) {
        ProgressHUDEx::instance().showMsg(
            platform::localizedString(QStringLiteral("OrganizerView_hud_Msg_Transmit_Failed_SelectSelf")),
            kSelectSelfMessageSeconds);
        return;
    }
    if (m_userCompleteBlock)
        m_userCompleteBlock(uid);
}

void AddrBookTransmitViewController::groupListViewDidSelectedRowWithGroupInfo(const GroupInfoPtr& group)
{
    if (m_groupCompleteBlock)
        m_groupCompleteBlock(group);
}
