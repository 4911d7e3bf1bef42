#include "org/controller/OrgListCompleteViewController.h"

#include "org/controller/OrgListViewController.h"

#include "platform/Bundle.h"

#include "uikit/UIView.h"

void OrgListCompleteViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    viewInit();
}

void OrgListCompleteViewController::viewInit()
{
    ZqCommonNavigationHeader* header = navigationHeader();
    header->setupTitle(platform::localizedString(QStringLiteral("AddrBookView_header_lb_Title_Organizer_School")));
    header->setupLeftButtonWithDefaultImage();
    const qreal top = header->headerView()->frame().bottom();
    const QRectF bounds = view()->bounds();
    m_orgListViewController =
        OrgListViewController::createWithFrame(QRectF(0, top, bounds.width(), bounds.height() - top));
    addChildViewController(m_orgListViewController);
    view()->addSubview(m_orgListViewController->view());
    m_orgListViewController->didMoveToParentViewController(this);
}

void OrgListCompleteViewController::removeObjectsBeforeClose()
{
    if (m_orgListViewController)
        m_orgListViewController->onClose();
}
