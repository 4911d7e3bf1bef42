#pragma once

#include "ui_framework/controller/ZqBaseTableViewController.h"

#include "platform/NotificationCenter.h"

#include <memory>

struct TeamDetailInfo;
class GroupService;

// The team information page: the header row (section 0: avatar, category, introduction) and
// the follower count (section 1), both empty until the page has a record. A record given empty
// (no name, introduction, categories or tags) is loaded by id. It follows the team's
// introduction changes while it lives. Main thread.
class TeamInfoViewController : public ZqBaseTableViewController {
public:
    TeamInfoViewController();
    ~TeamInfoViewController() override;

    static TeamInfoViewController* createWithTeamDetailInfo(const std::shared_ptr<TeamDetailInfo>& info, quint64 teamId);

    const std::shared_ptr<TeamDetailInfo>& teamInfo() const { return m_teamInfo; }
    void setTeamInfo(const std::shared_ptr<TeamDetailInfo>& info) { m_teamInfo = info; }
    quint64 teamID() const { return m_teamID; }
    void setTeamID(quint64 id) { m_teamID = id; }
    // No record, or one without name, introduction, categories and tags.
    bool teamInfoIsEmpty() const;

    void initData() override;
    void viewDidLoad() override;
    void initServiceData() override;

    void addAllObserver();
    void removeAllObserver();
    void handleTeamIntroChange(const platform::Notification& note);
    void handleTeamAvatarChange(const platform::Notification& note);

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForHeaderInSection(UITableView* tableView, int section) override;
    UIView* viewForHeaderInSection(UITableView* tableView, int section) override;

private:
    QVariant rowData(int section) const;

    std::shared_ptr<TeamDetailInfo> m_teamInfo;
    quint64 m_teamID = 0;
    std::shared_ptr<GroupService> m_groupService;
    bool m_observing = false;
};
