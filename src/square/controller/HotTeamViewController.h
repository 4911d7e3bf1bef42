#pragma once

#include "square/controller/handler/HotTeamCellHandlers.h"

#include "ui_framework/controller/ZqBasePullRefreshTableViewController.h"

#include <memory>
#include <optional>

class GroupService;

// The teams page of the team browse: at most three hot teams (one page of ten asked), then
// the grid of all categories. A load asks the hot teams, then the categories; rows show only
// once both came, so a failed category load leaves the page without rows until the next good
// load. No load-more: the hot teams come as one page. Main thread.
class HotTeamViewController : public ZqBasePullRefreshTableViewController {
public:
    static constexpr quint64 kHotTeamPageSize = 10;
    static constexpr double kFailureSeconds = 1.0;
    static constexpr qreal kSectionFooterHeight = 20;

    const std::shared_ptr<GroupService>& service() const { return m_service; }
    void setService(std::shared_ptr<GroupService> service) { m_service = std::move(service); }
    // Entries held: 0 before the first load, 1 after the hot teams came, 2 after the categories.
    qsizetype contentEntries() const { return m_entries; }
    const HotTeamLists& contentArray() const { return m_contentArray; }

    void viewDidLoad() override;
    void loadData() override;
    void loadCategory();
    // Starts the pull-down refresh (nothing while one runs).
    void refreshTableView();

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForFooterInSection(UITableView* tableView, int section) override;
    UIView* viewForFooterInSection(UITableView* tableView, int section) override;

private:
    QVariant tableData() const { return QVariant::fromValue(m_contentArray); }

    std::shared_ptr<GroupService> m_service;
    HotTeamLists m_contentArray;
    qsizetype m_entries = 0;
};
