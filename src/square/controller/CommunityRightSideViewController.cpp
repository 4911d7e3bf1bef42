#include "square/controller/CommunityRightSideViewController.h"

#include "square/controller/CommunityInfoAfterJionViewController.h"
#include "square/core/LifeSquareContract.h"

#include "platform/Bundle.h"
#include "platform/Format.h"
#include "platform/Log.h"

void CommunityRightSideViewController::initData()
{
    ScopeSideMenuViewController::initData();
    m_array = QStringList{platform::localizedString(QStringLiteral("Community_Info")),
                          platform::localizedString(QStringLiteral("Quit_Community"))};
    m_communityInfo = std::make_shared<CommunityDetailInfo>();
}

void CommunityRightSideViewController::setQuitDelegate(CommunityQuitDelegate* delegate)
{
    m_quitDelegate = delegate;
    m_quitDelegateGuard = dynamic_cast<QObject*>(delegate);
}

CommunityQuitDelegate* CommunityRightSideViewController::quitDelegate() const
{
    // A home that has gone is no delegate.
    if (m_quitDelegate && dynamic_cast<QObject*>(m_quitDelegate) && !m_quitDelegateGuard)
        return nullptr;
    return m_quitDelegate;
}

QString CommunityRightSideViewController::roleKey(qint64 role)
{
    switch (role) {
    case CommunityRoleNoMember:
        return QStringLiteral("CommunityRoleType_NoMember");
    case CommunityRoleNormalMember:
        return QStringLiteral("CommunityRoleType_NormalMember");
    case CommunityRoleCreater:
        return QStringLiteral("CommunityRoleType_Creater");
    case CommunityRoleManager:
        return QStringLiteral("CommunityRoleType_Manager");
    default:
        return QString();
    }
}

void CommunityRightSideViewController::loadData()
{
    if (CommunityQuitDelegate* home = quitDelegate())
        m_communityInfo = home->getCommunityDetailInfo();
    const QString key = roleKey(m_communityInfo ? m_communityInfo->role : CommunityRoleNoMember);
    if (!key.isEmpty())
        setRoleName(platform::localizedString(key));
}

bool CommunityRightSideViewController::offersLeaving() const
{
    // A creator cannot leave from here; a non-member has nothing to leave.
    const qint64 role = m_communityInfo ? m_communityInfo->role : CommunityRoleNoMember;
    return role == CommunityRoleNormalMember || role == CommunityRoleManager;
}

void CommunityRightSideViewController::openInfoPage()
{
    const auto square = LifeSquareContract::lifeSquareInterface();
    if (square)
        pushFromCenter(square->CreateCommunityDetailInfoViewControllerWithCommunityDetailInfo(m_communityInfo, m_communityID));
}

QString CommunityRightSideViewController::leaveMessage() const
{
    return platform::format(platform::localizedString(QStringLiteral("Community_Quit_Tips")), m_communityName);
}

void CommunityRightSideViewController::confirmLeaving()
{
    if (CommunityQuitDelegate* home = quitDelegate())
        home->quitCommunity(m_communityID);
}

void CommunityRightSideViewController::cancelLeaving()
{
    LOG_INFO("----取消退出社团");
}
