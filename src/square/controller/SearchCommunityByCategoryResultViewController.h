#pragma once

#include "square/model/CommunityRecords.h"

#include "ui_framework/controller/ZqBasePullRefreshTableViewController.h"

#include <QList>

#include <memory>
#include <optional>

class GroupService;

// The communities of one category, twenty a page, titled with the category's name; its cell
// handler draws the rows. The empty-result row shows while the first page loads and when the
// category has none. Main thread.
class SearchCommunityByCategoryResultViewController : public ZqBasePullRefreshTableViewController {
public:
    static constexpr double kFailureSeconds = 1.0;

    // The screen as the community search page opens it, with its handler and its category.
    static SearchCommunityByCategoryResultViewController* createWithCategoryInfo(const std::shared_ptr<CategoryInfo>& category);

    void setCategoryInfo(const std::shared_ptr<CategoryInfo>& category) { m_categoryInfo = category; }
    const std::shared_ptr<CategoryInfo>& categoryInfo() const { return m_categoryInfo; }

    void initData() override;
    void initContentView() override;
    void viewDidLoad() override;

    void loadCategoryCommunityData();
    void loadMoreData() override;

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    // None while offline before the first load.
    const std::optional<QList<std::shared_ptr<CommunityDetailInfo>>>& dataArray() const { return m_dataArray; }
    const std::shared_ptr<GroupService>& groupService() const { return m_groupService; }

private:
    QVariant rows() const;

    std::shared_ptr<CategoryInfo> m_categoryInfo;
    std::optional<QList<std::shared_ptr<CommunityDetailInfo>>> m_dataArray;
    std::shared_ptr<GroupService> m_groupService;
};
