#pragma once

#include "square/controller/ScopeSideMenuViewController.h"
#include "square/model/CommunityRecords.h"

#include <QPointer>

class CommunityQuitDelegate;

// The joined-community home's side drawer: the user's card with the role in the community, the
// row to the community's information page and, for a normal member or a manager, the red row
// that leaves the community after a confirmation (the home does the leaving). Main thread.
class CommunityRightSideViewController : public ScopeSideMenuViewController {
public:
    void initData() override;

    quint64 communityID() const { return m_communityID; }
    void setCommunityID(quint64 id) { m_communityID = id; }
    // The name the confirmation names, as given at creation.
    const QString& communityName() const { return m_communityName; }
    void setCommunityName(const QString& name) { m_communityName = name; }
    // Not owned: the home, beside this drawer in the same container.
    void setQuitDelegate(CommunityQuitDelegate* delegate);
    // None once the home has gone.
    CommunityQuitDelegate* quitDelegate() const;
    const std::shared_ptr<CommunityDetailInfo>& communityInfo() const { return m_communityInfo; }

    // The home's record (none before it loaded counts as role 0) and the role's name.
    void loadData();
    // The localisation key of a role's name; nothing for a role outside 0 to 3.
    static QString roleKey(qint64 role);

protected:
    void gatherData() override { loadData(); }
    bool offersLeaving() const override;
    QStringList rowTitles() const override { return m_array; }
    void openInfoPage() override;
    QString leaveTitle() const override { return QStringLiteral("   "); }
    QString leaveMessage() const override;
    void confirmLeaving() override;
    void cancelLeaving() override;

private:
    quint64 m_communityID = 0;
    QString m_communityName;
    QPointer<QObject> m_quitDelegateGuard; // the delegate's lifetime, when it is a QObject
    CommunityQuitDelegate* m_quitDelegate = nullptr;
    std::shared_ptr<CommunityDetailInfo> m_communityInfo;
    QStringList m_array;
};
