#pragma once

#include "ui_framework/controller/ZqBaseTableViewController.h"

#include "platform/NotificationCenter.h"

#include <memory>

struct CommunityDetailInfo;
class GroupService;

// The community information page: the header row (section 0, avatar, category, tags and
// introduction) and the member count (section 1), both empty until the page has a record. It
// takes the record it is given, or loads it by id. It follows the community's avatar, tag and
// introduction changes while it lives. Main thread.
class CommunityInfoViewController : public ZqBaseTableViewController {
public:
    CommunityInfoViewController();
    ~CommunityInfoViewController() override;

    // The page with its handler chain (the header, then the member count), as the square's
    // interface object builds it.
    static CommunityInfoViewController* createWithCommunityDetailInfo(const std::shared_ptr<CommunityDetailInfo>& info,
                                                                      quint64 communityId);

    const std::shared_ptr<CommunityDetailInfo>& communityDetailInfo() const { return m_communityDetailInfo; }
    void setCommunityDetailInfo(const std::shared_ptr<CommunityDetailInfo>& info) { m_communityDetailInfo = info; }
    quint64 communityId() const { return m_communityId; }
    void setCommunityId(quint64 id) { m_communityId = id; }

    void initData() override;
    void initNavigationHeader() override;
    void viewDidLoad() override;
    void initServiceData() override;

    void addAllObserver();
    void removeAllObserver();
    void handleCommunityTagsChange(const platform::Notification& note);
    void handleCommunityIntroChange(const platform::Notification& note);
    void handleCommunityAvatarChanges(const platform::Notification& note);

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForHeaderInSection(UITableView* tableView, int section) override;
    UIView* viewForHeaderInSection(UITableView* tableView, int section) override;

private:
    QVariant rowData(int section) const;

    std::shared_ptr<CommunityDetailInfo> m_communityDetailInfo;
    quint64 m_communityId = 0;
    std::shared_ptr<GroupService> m_groupService;
    bool m_observing = false;
};
