#pragma once

#include "square/model/CommunityInfo.h"

#include "ui_framework/controller/ZqBasePullRefreshTableViewController.h"

#include "foundation/dispatch/ZqMainThreadArray.h"

#include <memory>

class GroupService;

// The teams of one category, ten a page, with their follower counts; a tap opens a team's
// home. The list is the square cache's shared teams-of-a-category list, emptied when the screen
// is made. The load-more footer follows the has-more answer of each page, the first included,
// so a short first page never asks its page again. Main thread.
class CategoryTeamsViewController : public ZqBasePullRefreshTableViewController {
public:
    static constexpr quint64 kPageSize = 10;
    static constexpr double kFailureSeconds = 1.0;

    static CategoryTeamsViewController* initWithCategoryId(quint64 categoryId, const QString& categoryName);
    CategoryTeamsViewController(quint64 categoryId, QString categoryName);
    ~CategoryTeamsViewController() override;

    void initData() override;
    void initNavigationHeader() override;
    void initContentView() override;
    void loadData() override;
    void loadMoreData() override;

    quint64 categoryId() const { return m_categoryId; }
    const QString& categoryName() const { return m_categoryName; }
    const std::shared_ptr<GroupService>& groupService() const { return m_groupService; }
    // None before the first successful load.
    const std::shared_ptr<ZqMainThreadArray<std::shared_ptr<TeamInfo>>>& teamsCache() const { return m_teamsCache; }

    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

private:
    void load(qint64 wayType);
    std::shared_ptr<TeamInfo> teamAt(qint64 row) const;

    quint64 m_categoryId = 0;
    QString m_categoryName;
    std::shared_ptr<GroupService> m_groupService;
    std::shared_ptr<ZqMainThreadArray<std::shared_ptr<TeamInfo>>> m_teamsCache;
};
