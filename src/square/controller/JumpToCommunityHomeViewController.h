#pragma once

#include "square/model/CommunityRecords.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include <QPointer>

#include <memory>

class GroupService;

// Opens a community known only by id and name: loads its detail and embeds the home that fits
// the user's role, the joined-community screen for a member, the non-member home otherwise.
// Offline or after a failed load the page stays empty under its title. Main thread.
class JumpToCommunityHomeViewController : public ZqBaseViewController {
public:
    JumpToCommunityHomeViewController(quint64 communityId, const QString& communityName);

    void initData() override;
    void initNavigationHeader() override;
    void viewDidLoad() override;

    quint64 communityID() const { return m_communityID; }
    const QString& communityName() const { return m_communityName; }
    const std::shared_ptr<CommunityDetailInfo>& communityInfo() const { return m_communityInfo; }
    // The home embedded, none before the detail came.
    UIViewController* embeddedHome() const { return m_embedded; }
    // The embedded home covers this screen's header: its own back button is the way back.
    UIControl* backControl() const override;

private:
    void embed(UIViewController* home);

    quint64 m_communityID = 0;
    QString m_communityName;
    std::shared_ptr<GroupService> m_groupService;
    std::shared_ptr<CommunityDetailInfo> m_communityInfo;
    QPointer<UIViewController> m_embedded; // a child of this screen
};
