#include "square/controller/JumpToCommunityHomeViewController.h"

#include "square/core/LifeSquareContract.h"
#include "square/service/group/GroupService.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/category/CommonMethods.h"

#include "platform/Log.h"

JumpToCommunityHomeViewController::JumpToCommunityHomeViewController(quint64 communityId, const QString& communityName)
    : m_communityID(communityId)
    , m_communityName(communityName)
{
}

void JumpToCommunityHomeViewController::initData()
{
    ZqBaseViewController::initData();
    m_groupService = ZqBaseService::create<GroupService>();
}

void JumpToCommunityHomeViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupTitle(m_communityName);
}

void JumpToCommunityHomeViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    const QPointer<JumpToCommunityHomeViewController> guard(this);
    m_groupService->getCommunityWithID(
        m_communityID,
        [guard](const std::shared_ptr<CommunityDetailInfo>& detail) {
            if (!guard || !detail)
                return;
            guard->m_communityInfo = detail;
            detail->communityId = guard->m_communityID;
            const auto square = LifeSquareContract::lifeSquareInterface();
            if (!square)
                return;
            guard->embed(detail->role != CommunityRoleNoMember
                             ? square->createSideViewControllerWithCommunityID(guard->m_communityID, guard->m_communityName)
                             : square->CreateCommunityHomeViewControllerWithCommunityID(guard->m_communityID,
                                                                                       guard->m_communityName, false));
        },
        [](const QString& text) { ProgressHUDExt::instance().show(true, text); });
}

UIControl* JumpToCommunityHomeViewController::backControl() const
{
    return m_embedded ? m_embedded->backControl() : ZqBaseViewController::backControl();
}

void JumpToCommunityHomeViewController::embed(UIViewController* home)
{
    if (!home) {
        LOG_INFO("no community home to show for %llu", m_communityID);
        return;
    }
    m_embedded = home;
    home->view()->setFrame(view()->bounds());
    home->view()->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    addChildViewController(home);
    view()->addSubview(home->view());
    home->didMoveToParentViewController(this);
}
