#pragma once

#include "square/controller/ScopeSideMenuViewController.h"
#include "square/model/TeamRecords.h"

#include <QPointer>

class TeamCancelFollowDelegate;

// The team home's side drawer: the user's card with the role in the team, the row to the
// team's information page and, for a follower or a manager, the red row that unfollows the
// team after a confirmation (the home does the unfollowing). Main thread.
class TeamRightSideViewController : public ScopeSideMenuViewController {
public:
    void initData() override;

    quint64 teamID() const { return m_teamID; }
    void setTeamID(quint64 id) { m_teamID = id; }
    const QString& teamName() const { return m_teamName; }
    void setTeamName(const QString& name) { m_teamName = name; }
    // Not owned: the home, beside this drawer in the same container.
    void setCancelDelegate(TeamCancelFollowDelegate* delegate);
    // None once the home has gone.
    TeamCancelFollowDelegate* cancelDelegate() const;
    const std::shared_ptr<TeamDetailInfo>& teamInfo() const { return m_teamInfo; }

    // The home's record (none before it loaded counts as role 0) and the role's name.
    void getData();
    // The localisation key of a role's name; nothing for a role outside 0 to 3.
    static QString roleKey(qint64 role);

protected:
    void gatherData() override { getData(); }
    bool offersLeaving() const override;
    QStringList rowTitles() const override { return m_array; }
    void openInfoPage() override;
    QString leaveTitle() const override { return QString(); }
    QString leaveMessage() const override;
    void confirmLeaving() override;

private:
    quint64 m_teamID = 0;
    QString m_teamName;
    TeamCancelFollowDelegate* m_cancelDelegate = nullptr;
    QPointer<QObject> m_cancelDelegateGuard; // the delegate's lifetime, when it is a QObject
    std::shared_ptr<TeamDetailInfo> m_teamInfo;
    QStringList m_array;
};
