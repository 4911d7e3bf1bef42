#include "square/controller/TeamRightSideViewController.h"

#include "square/controller/TeamHomeWithAttentionViewController.h"
#include "square/core/LifeSquareContract.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

void TeamRightSideViewController::initData()
{
    ScopeSideMenuViewController::initData();
    m_teamInfo = std::make_shared<TeamDetailInfo>();
    m_array = QStringList{platform::localizedString(QStringLiteral("Team_Info")),
                          platform::localizedString(QStringLiteral("YbQXVwCtrlPeopleHome_alert_Btn_CancelFocus"))};
}

void TeamRightSideViewController::setCancelDelegate(TeamCancelFollowDelegate* delegate)
{
    m_cancelDelegate = delegate;
    m_cancelDelegateGuard = dynamic_cast<QObject*>(delegate);
}

TeamCancelFollowDelegate* TeamRightSideViewController::cancelDelegate() const
{
    // A home that has gone is no delegate.
    if (m_cancelDelegate && dynamic_cast<QObject*>(m_cancelDelegate) && !m_cancelDelegateGuard)
        return nullptr;
    return m_cancelDelegate;
}

QString TeamRightSideViewController::roleKey(qint64 role)
{
    switch (role) {
    case TeamRoleNoFollow:
        return QStringLiteral("TeamRoleType_NoFollow");
    case TeamRoleFollow:
        return QStringLiteral("TeamRoleType_Followed");
    case TeamRoleManager:
        return QStringLiteral("TeamRoleType_Manager");
    case TeamRoleCreater:
        return QStringLiteral("TeamRoleType_Creater");
    default:
        return QString();
    }
}

void TeamRightSideViewController::getData()
{
    if (TeamCancelFollowDelegate* home = cancelDelegate())
        m_teamInfo = home->getTeamDetailInfo();
    const QString key = roleKey(m_teamInfo ? m_teamInfo->role : TeamRoleNoFollow);
    if (!key.isEmpty())
        setRoleName(platform::localizedString(key));
}

bool TeamRightSideViewController::offersLeaving() const
{
    // A creator cannot unfollow; a user who does not follow has nothing to unfollow.
    const qint64 role = m_teamInfo ? m_teamInfo->role : TeamRoleNoFollow;
    return role == TeamRoleFollow || role == TeamRoleManager;
}

void TeamRightSideViewController::openInfoPage()
{
    if (const auto square = LifeSquareContract::lifeSquareInterface())
        pushFromCenter(square->CreateTeamDetailInfoViewControllerWithTeamDetailInfo(m_teamInfo, m_teamID));
}

QString TeamRightSideViewController::leaveMessage() const
{
    return platform::format(platform::localizedString(QStringLiteral("TeamFollow_Cancel_Tips")), m_teamName);
}

void TeamRightSideViewController::confirmLeaving()
{
    if (TeamCancelFollowDelegate* home = cancelDelegate())
        home->cancelFollow(m_teamID);
}
